#pragma once

#include "SendNoteFilter.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <vector>

class DbConnection;

// The note list: one row per note with its number and customer name, and a check box in the first
// column telling whether the note is closed. The user may tick and clear the boxes; nothing is written
// until the list is applied by SendNoteClosing. Rows are kept as plain columns, not objects, so that
// every note of the database fits in little memory.
class SendNoteListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit SendNoteListModel(QObject *parent = nullptr);

    // Replaces the rows by the notes the filter selects, ordered by number. Throws DbError and keeps
    // the old rows when the statement fails or the year or month is not a whole number.
    void search(DbConnection &db, const SendNoteFilter &filter);
    void clear();

    QString number(int row) const;
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<QString> m_numbers;
    std::vector<QString> m_customerNames;
    std::vector<bool> m_checked;
};
