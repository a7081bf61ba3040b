#pragma once

#include "ExchangeCell.h"
#include "ExchangeTables.h"

#include <QString>
#include <string>

// Checks a value against its column and brings it into the column's own form: numbers as numbers,
// flags as 0 or 1, dates as "yyyy-MM-dd HH:mm:ss", text within its width, passwords as hashes. A value
// the column would refuse throws CellRefused, saying why in the user's words.
class CellRules
{
public:
    struct CellRefused
    {
        QString reason;
    };

    // The cell in its column's form. Text it writes lives in this object until the same column's next
    // value.
    ExchangeCell apply(const ExchangeColumn &column, int columnIndex, const ExchangeCell &value);

private:
    ExchangeCell keep(std::string &scratch, const char *text, int size) const;

    std::string m_scratch[16]; // one per column, so that a row's cells stay valid together
};
