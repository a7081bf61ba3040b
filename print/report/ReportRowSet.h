#pragma once

#include <QString>
#include <QVariant>

// The rows a report band prints: a result set read by row index and field name.
class ReportRowSet
{
public:
    virtual ~ReportRowSet() = default;

    virtual int rowCount() const = 0;
    // A field the row set does not hold reads as a null QVariant.
    virtual QVariant value(int row, const QString &field) const = 0;
};
