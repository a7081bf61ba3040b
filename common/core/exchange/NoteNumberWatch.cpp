/*
 * Checks the first cell of every written row for a note number and keeps the largest running part
 * seen after the eight digits and the dash.
 */
#include "NoteNumberWatch.h"

#include "ExchangeCell.h"

#include <charconv>

void NoteNumberWatch::rowWritten(const ExchangeCell *cells)
{
    const ExchangeCell &number = cells[0];
    if (number.type != ExchangeCell::Text || number.size < 10 || number.text[8] != '-')
        return;
    for (int i = 0; i < 8; ++i) {
        if (number.text[i] < '0' || number.text[i] > '9')
            return;
    }
    qint64 running = 0;
    const char *end = number.text + number.size;
    // "12345678-000123" gives 123, while "12345678-12a" is skipped because parsing stops before
    // the end.
    const auto [stop, error] = std::from_chars(number.text + 9, end, running);
    if (error == std::errc() && stop == end && running > m_highest)
        m_highest = running;
}
