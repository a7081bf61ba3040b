#pragma once

#include "notes/ReceivablesAging.h"

#include <QAbstractTableModel>

// The rows of the receivables-by-age grid: customer, currency, the four age buckets and their total,
// amounts with two decimals. The same columns carry each currency's totals under the grid, so that
// the two line up.
class ReceivablesAgingModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        CustId,
        CustName,
        Currency,
        FirstBucket,
        Total = FirstBucket + ReceivablesAging::kBuckets,
        ColumnCount
    };

    explicit ReceivablesAgingModel(QObject *parent = nullptr);

    void setRows(QList<ReceivablesAging::Row> rows);
    // One row per currency, titled "合计".
    void setTotals(const QList<ReceivablesAging::CurrencyTotal> &totals);
    const QList<ReceivablesAging::Row> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // The display role shows amounts as text; the edit role gives them as numbers.
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<ReceivablesAging::Row> m_rows;
};
