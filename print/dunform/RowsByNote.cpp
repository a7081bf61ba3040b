/*
 * Splits one statement's rows by note number into views that keep the statement's order, and lends
 * out a view for each note.
 */
#include "RowsByNote.h"

RowsByNote::RowsByNote(std::unique_ptr<ReportRowSet> rows) : m_all(std::move(rows))
{
    const QString numberField = QStringLiteral("送货单号");
    for (int row = 0; row < m_all->rowCount(); ++row) {
        const QString note = key(m_all->value(row, numberField));
        // try_emplace creates a note's view only at its first row; a later row whose number
        // case-folds to the same key, such as "a1" after "A1", joins that view.
        m_notes.try_emplace(note, *m_all).first->second.append(row);
    }
}

RowsByNote::~RowsByNote() = default;

const ReportRowSet *RowsByNote::of(const QVariant &noteNumber) const
{
    const auto found = m_notes.find(key(noteNumber));
    return found == m_notes.end() ? nullptr : &found->second;
}

QString RowsByNote::key(const QVariant &noteNumber)
{
    return noteNumber.toString().toCaseFolded();
}

QVariant RowsByNote::NoteRows::value(int row, const QString &field) const
{
    // An index outside the note's rows gives a null QVariant instead of reading the whole result.
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_all.value(m_rows[row], field);
}
