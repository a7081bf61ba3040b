#pragma once

#include "ReportRowSet.h"

// What a band or item handler sees while the report is generated: the page being filled and the row the
// band prints (row -1 when its row set is empty).
struct PrintContext
{
    int pageNumber = 0;
    const ReportRowSet *rows = nullptr;
    int row = -1;

    QVariant value(const QString &field) const
    {
        if (!rows || row < 0 || row >= rows->rowCount())
            return {};
        return rows->value(row, field);
    }
};
