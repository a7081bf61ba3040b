#pragma once

#include "notes/MonthlyTakings.h"

#include <QAbstractTableModel>

// The statistics grid's rows: one per customer and currency of the month, with the columns 客户姓名,
// 客户ID, 已收货款, 未收货款, 货币, 年 and 月, each titled by its field name. Amounts show as plain
// decimal text without digit grouping or trailing zeros (12.5).
class MonthlyTakingsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { CustName, CustId, Received, Outstanding, Currency, Year, Month, ColumnCount };

    explicit MonthlyTakingsModel(QObject *parent = nullptr);

    // Replaces the rows by those of the month year / month.
    void setRows(QList<MonthlyTakings::Row> rows, qint32 year, qint32 month);
    const QList<MonthlyTakings::Row> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString text(const MonthlyTakings::Row &row, int column) const;

    QList<MonthlyTakings::Row> m_rows;
    qint32 m_year = 0;
    qint32 m_month = 0;
};
