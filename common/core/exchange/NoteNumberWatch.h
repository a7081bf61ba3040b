#pragma once

#include "TableCopy.h"

#include <QtGlobal>

// Notes the highest running number among note numbers of the program's form "yyyyMMdd-NNNNNN" that go
// by, so that the counter can be set above every number that came in.
class NoteNumberWatch : public TableCopy::RowObserver
{
public:
    void rowWritten(const ExchangeCell *cells) override;
    qint64 highest() const { return m_highest; }

private:
    qint64 m_highest = 0;
};
