#include "ScreenLayout.h"

#include "UserColumnWidths.h"
#include "settings/TAppReg.h"

#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTreeView>

namespace {

const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kMaximized = QStringLiteral("Maximized");

// Open screens of a user whose layouts were forgotten must not store theirs again when they close.
QHash<QString, int> &forgetCounts()
{
    static QHash<QString, int> counts;
    return counts;
}

// A user ID or name as one part of a settings path, percent-encoded: the separators of paths and
// groups must not appear in it.
QString keyPart(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding(QByteArray(), "/\\"));
}

QString layoutRoot(const QString &userID)
{
    return TAppReg::AppRegPath() + QStringLiteral("\\Layout\\") + keyPart(userID);
}

// The horizontal headers of the screen's named grids, by the grid's name.
QList<std::pair<QString, QHeaderView *>> namedGridHeaders(const QWidget &screen)
{
    QList<std::pair<QString, QHeaderView *>> headers;
    for (QAbstractItemView *view : screen.findChildren<QAbstractItemView *>()) {
        if (view->objectName().isEmpty())
            continue;
        if (auto *table = qobject_cast<QTableView *>(view))
            headers.append({view->objectName(), table->horizontalHeader()});
        else if (auto *tree = qobject_cast<QTreeView *>(view))
            headers.append({view->objectName(), tree->header()});
    }
    return headers;
}

// "0=120;3=80": the width of each section the user resized
QString widthsText(const QMap<int, int> &widths)
{
    QStringList parts;
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        parts.append(QString::number(it.key()) + QLatin1Char('=') + QString::number(it.value()));
    return parts.join(QLatin1Char(';'));
}

QMap<int, int> widthsFrom(const QString &text)
{
    QMap<int, int> widths;
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool sectionOk = false;
        bool widthOk = false;
        const int section = part.section(QLatin1Char('='), 0, 0).toInt(&sectionOk);
        const int width = part.section(QLatin1Char('='), 1, 1).toInt(&widthOk);
        if (sectionOk && widthOk && section >= 0 && width > 0) // a damaged entry is left out
            widths.insert(section, width);
    }
    return widths;
}

} // namespace

ScreenLayout::ScreenLayout(QWidget &screen, const QString &userID)
    : m_screen(screen), m_userID(userID), m_forgottenBefore(forgetCounts().value(userID))
{
}

QString ScreenLayout::keyPath(const QString &subKey) const
{
    QString path = layoutRoot(m_userID) + QLatin1Char('\\') + keyPart(m_screen.objectName());
    return subKey.isEmpty() ? path : path + QLatin1Char('\\') + subKey;
}

void ScreenLayout::restore(QMdiSubWindow &window)
{
    TAppReg settings;
    settings.OpenKey(keyPath());
    const QVariant width = settings.ReadValue(kWidth, rvInteger);
    const QVariant height = settings.ReadValue(kHeight, rvInteger);
    if (width.isValid() && height.isValid()) {
        window.resize(width.toInt(), height.toInt());
        const QPoint topLeft(settings.ReadValue(kLeft, rvInteger).toInt(),
                             settings.ReadValue(kTop, rvInteger).toInt());
        // a position outside a now smaller area is left to the area's own placing
        const QMdiArea *area = window.mdiArea();
        if (!area || area->viewport()->rect().contains(topLeft))
            window.move(topLeft);
    }
    // read as a number: an absent value is not maximised
    if (settings.ReadValue(kMaximized, rvInteger).toInt() != 0) {
        // once shown: a sub-window maximised while hidden forgets its normal geometry
        QMetaObject::invokeMethod(&window, &QMdiSubWindow::showMaximized, Qt::QueuedConnection);
    }

    m_normalGeometry = window.geometry();
    window.installEventFilter(this);

    TAppReg columns;
    columns.OpenKey(keyPath(QStringLiteral("Columns")));
    // from here on the user's drags are told from the program's own widths
    for (const auto &[name, header] : namedGridHeaders(m_screen))
        UserColumnWidths::of(header)->setWidths(widthsFrom(columns.ReadValue(name, rvString).toString()));
}

void ScreenLayout::save(const QMdiSubWindow &window) const
{
    if (forgetCounts().value(m_userID) != m_forgottenBefore)
        return;
    TAppReg settings;
    settings.OpenKey(keyPath());
    settings.WriteValue(kLeft, rvInteger, m_normalGeometry.x());
    settings.WriteValue(kTop, rvInteger, m_normalGeometry.y());
    settings.WriteValue(kWidth, rvInteger, m_normalGeometry.width());
    settings.WriteValue(kHeight, rvInteger, m_normalGeometry.height());
    settings.WriteValue(kMaximized, rvBoolean, window.isMaximized());

    TAppReg columns;
    columns.OpenKey(keyPath(QStringLiteral("Columns")));
    for (const auto &[name, header] : namedGridHeaders(m_screen)) {
        const QMap<int, int> widths = UserColumnWidths::of(header)->widths();
        if (!widths.isEmpty())
            columns.WriteValue(name, rvString, widthsText(widths));
    }
}

bool ScreenLayout::eventFilter(QObject *watched, QEvent *event)
{
    // a maximised window reopens maximised, and back to normal in the geometry it had before
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        const auto *window = static_cast<QWidget *>(watched);
        if (!window->isMaximized() && !window->isMinimized())
            m_normalGeometry = window->geometry();
    }
    return QObject::eventFilter(watched, event);
}

void ScreenLayout::forget(const QString &userID)
{
    TAppReg layouts;
    layouts.OpenKey(TAppReg::AppRegPath() + QStringLiteral("\\Layout"));
    layouts.RemoveKey(keyPart(userID));
    ++forgetCounts()[userID];
}
