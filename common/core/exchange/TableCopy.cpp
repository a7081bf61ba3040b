/*
 * Copies one table row by row: each cell from the first copied column on passes through one
 * CellRules, the converted row goes to the sink, then to the observer and the progress reporter,
 * and finish() completes the sink. Refusals from the rules, the sink's row() or finish() come out
 * as DbError naming the table and, for a row, its number counted from 1.
 */
#include "TableCopy.h"

#include "CellRules.h"
#include "ExchangeProgress.h"
#include "TableSink.h"
#include "TableSource.h"
#include "db/DbError.h"

#include <QCoreApplication>

namespace {
constexpr qint64 kProgressEvery = 4096; // rows between two progress reports
}

TableCopy::TableCopy(const ExchangeTable &table, int firstColumn, ExchangeProgress *progress)
    : m_table(table), m_firstColumn(firstColumn), m_progress(progress)
{
}

qint64 TableCopy::run(TableSource &source, TableSink &sink, const QString &tableName) const
{
    CellRules rules;
    // Holds at most 16 cells; the widest of the seven tables, cust, has 11 columns.
    ExchangeCell cells[16];
    const int count = int(m_table.columns.size()) - m_firstColumn;
    qint64 row = 0;
    // Captures `row` by reference, so the message names the row being copied.
    const auto refused = [&](const QString &column, const QString &why) {
        return DbError(QCoreApplication::translate("TableCopy", "表“%1”第 %2 行“%3”列：%4")
                           .arg(tableName)
                           .arg(row)
                           .arg(column, why));
    };
    while (source.next()) {
        ++row;
        for (int i = 0; i < count; ++i) {
            const int column = m_firstColumn + i;
            try {
                // The rules get the cell's position within the copy; one CellRules serves every
                // row of the run.
                cells[i] = rules.apply(m_table.columns.at(column), i, source.cell(column));
            } catch (const CellRules::CellRefused &refusal) {
                throw refused(m_table.columns.at(column).name, refusal.reason);
            }
        }
        try {
            sink.row(cells);
        } catch (const DbError &error) {
            throw DbError(QCoreApplication::translate("TableCopy", "表“%1”第 %2 行：%3")
                              .arg(tableName)
                              .arg(row)
                              .arg(error.message()));
        }
        if (m_observer)
            m_observer->rowWritten(cells);
        // With 10000 rows, reports go out at 4096 and 8192, and at 10000 after finish().
        if (m_progress && row % kProgressEvery == 0)
            m_progress->rowsCopied(row);
    }
    try {
        sink.finish();
    } catch (const DbError &error) {
        throw DbError(
            QCoreApplication::translate("TableCopy", "表“%1”：%2").arg(tableName, error.message()));
    }
    // Reported even for an empty table, as 0.
    if (m_progress)
        m_progress->rowsCopied(row);
    return row;
}
