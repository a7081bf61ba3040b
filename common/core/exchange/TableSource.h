#pragma once

#include "ExchangeCell.h"

// The rows of one table, read front to back.
class TableSource
{
public:
    virtual ~TableSource() = default;
    // Moves to the next row; false at the end.
    virtual bool next() = 0;
    // A value of the current row, valid until the next call of next().
    virtual ExchangeCell cell(int column) const = 0;
};
