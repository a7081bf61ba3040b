#pragma once

#include <QMap>
#include <QObject>

class QHeaderView;

// The widths the user gave a header's sections by dragging a divider (or double-clicking it), apart from
// the widths the program sets itself: only these are remembered, and they win over a grid's own fitting.
// A resize counts as the user's while a mouse button is down on the header.
class UserColumnWidths : public QObject
{
    Q_OBJECT
public:
    // The record of that header, attached at the first call.
    static UserColumnWidths *of(QHeaderView *header);

    QMap<int, int> widths() const { return m_widths; } // logical section -> width
    // The user's width of a section, or fallback when the user has not set one.
    int widthOr(int section, int fallback) const { return m_widths.value(section, fallback); }
    // Takes widths as the user's (remembered from an earlier session) and applies them to the sections
    // there are; sections that come later get theirs as they come.
    void setWidths(const QMap<int, int> &widths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit UserColumnWidths(QHeaderView *header);

    void sectionResized(int section, int oldSize, int newSize);
    void applyFrom(int firstSection);
    bool sizedByHeader(int section) const;

    QHeaderView *m_header;
    QMap<int, int> m_widths;
    bool m_userAtWork = false;
};
