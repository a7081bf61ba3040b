/*
 * Remembers the widths a user sets by hand on one header and puts them back on its sections. An
 * event filter on the header's viewport marks when a left button is down, sectionResized stores a
 * width only while that mark is set, and applyFrom pushes stored widths onto sections that exist.
 * Widths are applied when setWidths is called and again whenever the header gains sections.
 * Sections whose size the header controls are never stored.
 */
#include "UserColumnWidths.h"

#include <QHeaderView>
#include <QMouseEvent>

UserColumnWidths *UserColumnWidths::of(QHeaderView *header)
{
    // Only direct children are searched, so a second call for the same header returns the existing
    // record rather than installing another filter and connection.
    auto *existing = header->findChild<UserColumnWidths *>(QString(), Qt::FindDirectChildrenOnly);
    return existing ? existing : new UserColumnWidths(header);
}

UserColumnWidths::UserColumnWidths(QHeaderView *header) : QObject(header), m_header(header)
{
    // the header takes its mouse events on its viewport
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this, &UserColumnWidths::sectionResized);
    connect(header, &QHeaderView::sectionCountChanged, this,
            [this](int oldCount, int) { applyFrom(oldCount); });
}

void UserColumnWidths::setWidths(const QMap<int, int> &widths)
{
    m_widths = widths;
    applyFrom(0);
}

bool UserColumnWidths::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: // on a divider: the view fits that column, as the user asked
        // A press or double click with any other button clears the mark, so a right click on a
        // divider never counts as the user's resize.
        m_userAtWork = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        break;
    case QEvent::MouseButtonRelease:
        m_userAtWork = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void UserColumnWidths::sectionResized(int section, int, int newSize)
{
    // A width of zero, as a hidden section has, is not stored, so hiding a column never overwrites
    // its remembered width.
    if (m_userAtWork && newSize > 0 && !sizedByHeader(section))
        m_widths.insert(section, newSize);
}

void UserColumnWidths::applyFrom(int firstSection)
{
    // Example: stored {0:80, 3:120, 5:60} and the header grows from 3 to 5 sections: applyFrom(3)
    // sets section 3 to 120 and stops at key 5, because 5 is not below the count of 5.
    for (auto it = m_widths.lowerBound(firstSection); it != m_widths.cend() && it.key() < m_header->count();
         ++it)
        m_header->resizeSection(it.key(), it.value());
}

// Sections the header sizes itself follow the user's drag of another section: not the user's width.
bool UserColumnWidths::sizedByHeader(int section) const
{
    if (m_header->sectionResizeMode(section) != QHeaderView::Interactive)
        return true;
    if (!m_header->stretchLastSection())
        return false;
    // Walking from the rightmost visual position finds the last visible section, which is the one
    // stretchLastSection stretches; hidden sections to its right are skipped.
    for (int visual = m_header->count() - 1; visual >= 0; --visual) {
        const int logical = m_header->logicalIndex(visual);
        if (!m_header->isSectionHidden(logical))
            return logical == section;
    }
    return false;
}
