#pragma once

#include <QString>

// Told by a running export or import what it is doing, so that a window or a terminal can show it.
class ExchangeProgress
{
public:
    virtual ~ExchangeProgress() = default;
    // A table's copy begins: `label` is the text to show ("正在导入表：users......"), `rows` the number of
    // rows it will copy.
    virtual void tableStarted(const QString &label, qint64 rows) = 0;
    // `done` rows of the current table are copied. Told every few thousand rows and at the table's end.
    virtual void rowsCopied(qint64 done) = 0;
};
