#pragma once

#include "ExchangeCell.h"

// Rows written to one table.
class TableSink
{
public:
    virtual ~TableSink() = default;
    // Writes one row of cells in the order of the sink's columns. Throws DbError when refused.
    virtual void row(const ExchangeCell *cells) = 0;
    // Completes the table; a refusal that the engine reports only at the end throws here.
    virtual void finish() = 0;
};
