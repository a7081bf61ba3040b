#pragma once

#include <QList>
#include <QStatusBar>

class GreenRampBands;
class QTimer;

// A status bar of text panels whose first panel is taken over, ten seconds on and ten seconds off, by
// two green ramps scrolling in opposite directions.
class TStatusBarGreenLn : public QStatusBar
{
    Q_OBJECT
public:
    struct Panel
    {
        int width;
        Qt::Alignment alignment;
        QString text;
    };

    explicit TStatusBarGreenLn(QWidget *parent = nullptr);
    ~TStatusBarGreenLn() override;

    // Replaces the panels. A panel widens for a text that does not fit; the last one reaches to the
    // bar's right edge.
    void setPanels(const QList<Panel> &panels);
    int panelCount() const { return m_panels.size(); }
    QString panelText(int index) const { return m_panels.at(index).text; }
    void setPanelText(int index, const QString &text);

    // Visibility of the bar together with the animation and its ten-second rhythm; showing it starts
    // with the animation.
    bool BarVisible() const;
    void setBarVisible(bool visible);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void toggleStep();
    void showBands();
    int panelWidth(int index) const;
    QRect panelRect(int index) const;

    GreenRampBands *m_bands;
    QTimer *m_toggleTimer;
    QList<Panel> m_panels;
    bool m_animating = true;
};
