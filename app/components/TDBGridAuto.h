#pragma once

#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QTableView>
#include <QVariant>
#include <QVariantMap>

class DbConnection;
class QSortFilterProxyModel;
class QSqlQueryModel;
class UserColumnWidths;

// A read-only data grid over the result of a statement. Each opening of its data fits every column to
// the widest text shown in it over all rows, its title included, plus a small margin; changes of the
// layout while the same data stays open leave the widths alone; a width the user dragged wins over the
// fitted one, at every opening. After an opening the first row is current.
// The fetched rows can be sorted in the view (sortByColumn) without querying again; each opening shows
// them in the statement's order.
class TDBGridAuto : public QTableView
{
    Q_OBJECT
public:
    explicit TDBGridAuto(QWidget *parent = nullptr);

    // Runs the statement with its named parameters bound, fetches every row, fits the columns and makes
    // the first row current. On an error (DbError) the grid stays closed.
    void open(DbConnection &db, const QString &sql, const QVariantMap &params = {});
    // Runs the last opened statement again with the same parameters; does nothing before the first open.
    void refresh();
    void close();
    bool isOpen() const { return m_open; }

    // The title shown for a result column, matched by name without regard to case. Kept across openings;
    // set on an open grid it changes the title but not the widths.
    void setColumnTitle(const QString &field, const QString &title);

    int rowCount() const;
    int currentRow() const;           // as shown; -1 without a current row
    QSqlRecord currentRecord() const; // the fields without values when there is no current row
    // A field of the current row; an invalid value without a current row. An unknown field throws DbError.
    QVariant value(const QString &field) const;
    QSqlQueryModel *queryModel() const { return m_model; }

Q_SIGNALS:
    // The current row changed: after every opening with rows (to the first row) and on every move.
    void currentRowChanged(int row);

private:
    void applyColumnTitles();
    void fetchAndFitColumns();

    int currentSourceRow() const;

    QSqlQueryModel *m_model;
    QSortFilterProxyModel *m_rows;    // the view's order of the fetched rows
    QHash<QString, QString> m_titles; // lower-case field name -> title
    UserColumnWidths *m_userWidths;   // owned by the header
    DbConnection *m_db = nullptr;
    QString m_sql;
    QVariantMap m_params;
    bool m_open = false;
};
