#pragma once

#include <QElapsedTimer>
#include <QRect>
#include <QWidget>

class QTimer;

// Two green ramps painted as PaintGreenGradient paints them, the upper one rising (mode 1) and the lower
// one falling (mode 3), both from one shade that moves one step per 5 ms while the widget is shown and
// keeps its value while it is hidden. The shade is taken from the time shown, and the widget repaints
// at a film's frame rate; being opaque, a frame repaints this small widget alone.
class GreenRampBands : public QWidget
{
    Q_OBJECT
public:
    // The bands in the parent's coordinates; the widget covers both.
    GreenRampBands(const QRect &upperBand, const QRect &lowerBand, QWidget *parent);
    ~GreenRampBands() override;

    int level() const;
    // The shade after elapsedMs of animation from startLevel: one shade less per 5 ms, below 0 to 255.
    static int levelAfter(int startLevel, qint64 elapsedMs);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QRect m_upperBand; // in the widget's own coordinates
    QRect m_lowerBand;
    QTimer *m_frameTimer;
    int m_startLevel = 255;     // the shade when the widget was last shown
    QElapsedTimer m_shownSince; // invalid while hidden
};
