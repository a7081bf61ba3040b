#pragma once

#include "PageModel.h"

#include <QStringList>

// What tests read off a laid-out page: its texts, and where one of them stands.
inline QStringList texts(const ReportPage &page)
{
    QStringList result;
    for (const PlacedItem &item : page.items) {
        if (item.kind == PlacedItem::Kind::Text)
            result.append(item.text);
    }
    return result;
}

inline const PlacedItem *findText(const ReportPage &page, const QString &text)
{
    for (const PlacedItem &item : page.items) {
        if (item.kind == PlacedItem::Kind::Text && item.text == text)
            return &item;
    }
    return nullptr;
}

// The texts whose top lies within [top, bottom) on the page, in millimetres from the paper's edge.
inline QStringList textsBetween(const ReportPage &page, qreal top, qreal bottom)
{
    QStringList result;
    for (const PlacedItem &item : page.items) {
        if (item.kind == PlacedItem::Kind::Text && !item.text.isEmpty() && item.mm.top() >= top &&
            item.mm.top() < bottom)
            result.append(item.text);
    }
    return result;
}
