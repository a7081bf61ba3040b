#pragma once

#include "ReportRowSet.h"

#include <QList>
#include <QStringList>

// Rows held in memory, for reports built from values already at hand.
class MemoryRowSet : public ReportRowSet
{
public:
    explicit MemoryRowSet(const QStringList &fields, const QList<QVariantList> &rows = {});

    void addRow(const QVariantList &row);

    int rowCount() const override;
    QVariant value(int row, const QString &field) const override;

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
};
