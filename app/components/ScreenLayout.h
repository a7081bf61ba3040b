#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class QMdiSubWindow;
class QWidget;

// Remembers a screen's window geometry and the column widths the user dragged in its named grids, per
// user and per screen, in the settings key "Layout\<user>\<screen objectName>".
class ScreenLayout : public QObject
{
    Q_OBJECT
public:
    ScreenLayout(QWidget &screen, const QString &userID);

    // Gives the screen's sub-window and grids what was saved for them; nothing changes without a saved
    // layout. Call before the sub-window is first shown, so that the MDI area keeps the position. Only
    // the grids there are by then are remembered.
    void restore(QMdiSubWindow &window);
    // After restore: saves the sub-window's geometry (its normal one, and whether it is maximised) and
    // the user's column widths, unless the user's layouts were forgotten since the screen opened: it
    // then opens with the defaults next time.
    void save(const QMdiSubWindow &window) const;

    // Forgets every screen's layout of that user.
    static void forget(const QString &userID);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString keyPath(const QString &subKey = {}) const;

    QWidget &m_screen;
    QString m_userID;
    int m_forgottenBefore;  // how often the user's layouts had been forgotten when the screen opened
    QRect m_normalGeometry; // the sub-window's last geometry while neither maximised nor minimised
};
