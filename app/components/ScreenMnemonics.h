#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QKeyEvent;
class QMdiArea;

// Alt+letter presses the active screen's button with that mnemonic, ahead of the main window's menu bar
// with the same letter ("设  置(&S)" in a screen against the menu "视图(&S)"): the screen a user works in
// wins. Keys that no button of the active screen claims reach the menu bar as before.
class ScreenMnemonics : public QObject
{
    Q_OBJECT
public:
    explicit ScreenMnemonics(QMdiArea *area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractButton *buttonFor(const QKeyEvent &key) const;

    QPointer<QMdiArea> m_area;
    int m_pressedKey = 0; // the key whose press is swallowed after its button was clicked
};
