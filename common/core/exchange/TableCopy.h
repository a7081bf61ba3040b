#pragma once

#include <QString>

class ExchangeProgress;
class TableSink;
class TableSource;
struct ExchangeCell;
struct ExchangeTable;

// Copies the rows of one table from a source to a sink by position, from column `firstColumn` of the
// table on, each value checked and converted by its column's rules. A value the column refuses throws
// DbError naming `tableName`, the row (counted from 1) and the column.
class TableCopy
{
public:
    // Sees every row as written, e.g. to note the numbers that came in.
    class RowObserver
    {
    public:
        virtual ~RowObserver() = default;
        // `cells` start at the copy's first column.
        virtual void rowWritten(const ExchangeCell *cells) = 0;
    };

    TableCopy(const ExchangeTable &table, int firstColumn, ExchangeProgress *progress);

    void setObserver(RowObserver *observer) { m_observer = observer; }
    // Returns the number of rows copied.
    qint64 run(TableSource &source, TableSink &sink, const QString &tableName) const;

private:
    const ExchangeTable &m_table;
    int m_firstColumn;
    ExchangeProgress *m_progress;
    RowObserver *m_observer = nullptr;
};
