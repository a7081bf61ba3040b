#pragma once

#include <QtGlobal>

// One value on its way between a table and an exchange file. Text is UTF-8 and points into memory that
// the cell's source (or the rules' scratch space) owns until its next row.
struct ExchangeCell
{
    enum Type : quint8 { Null, Integer, Real, Text, Blob };

    Type type = Null;
    qint64 integer = 0;
    double real = 0;
    const char *text = nullptr;
    int size = 0; // bytes of text

    static ExchangeCell ofText(const char *text, int size) { return {Text, 0, 0, text, size}; }
};
