#pragma once

#include <QFrame>

class QLabel;
class QTimer;

// A small message panel that slides in from its parent's right edge, rests there for a while and hides.
class TPanelPopMsg : public QFrame
{
    Q_OBJECT
public:
    enum TDirection { drLeft, drTop, drRight, drBottom };
    Q_ENUM(TDirection)
    Q_PROPERTY(TDirection Direction READ Direction WRITE setDirection)

    explicit TPanelPopMsg(QWidget *parent = nullptr);
    ~TPanelPopMsg() override;

    // Shows text for displayMs milliseconds once the panel has arrived. Only drRight slides and hides
    // by itself; the other directions show the panel where it stands until its text is clicked.
    void PopMsg(const QString &text, int displayMs);

    TDirection Direction() const { return m_direction; }
    void setDirection(TDirection direction) { m_direction = direction; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void timerTick();
    void slideStep();
    void hideStep();

    QLabel *m_image;
    QLabel *m_text;
    QTimer *m_timer;
    TDirection m_direction = drLeft;
    bool m_sliding = false;
    int m_targetLeft = 0;
    int m_displayMs = 0;
};
