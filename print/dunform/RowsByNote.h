#pragma once

#include "ReportRowSet.h"

#include <QList>
#include <QString>

#include <map>
#include <memory>

// The rows of one statement, read for all notes of a request at once and handed out note by note in the
// order the statement returned them: one round trip per table instead of one per note. Note numbers
// match without regard to case, as the database compares them.
class RowsByNote
{
public:
    explicit RowsByNote(std::unique_ptr<ReportRowSet> rows);
    ~RowsByNote();

    RowsByNote(const RowsByNote &) = delete;
    RowsByNote &operator=(const RowsByNote &) = delete;

    // The note's rows; null when it has none.
    const ReportRowSet *of(const QVariant &noteNumber) const;

private:
    // The rows of one note: a view onto the whole result by row index.
    class NoteRows : public ReportRowSet
    {
    public:
        explicit NoteRows(const ReportRowSet &all) : m_all(all) {}
        void append(int row) { m_rows.append(row); }
        int rowCount() const override { return int(m_rows.size()); }
        QVariant value(int row, const QString &field) const override;

    private:
        const ReportRowSet &m_all;
        QList<int> m_rows;
    };

    static QString key(const QVariant &noteNumber);

    std::unique_ptr<ReportRowSet> m_all;
    std::map<QString, NoteRows> m_notes;
};
