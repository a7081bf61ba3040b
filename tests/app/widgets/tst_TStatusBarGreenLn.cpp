/*
 * Tests the status bar whose first panel shows two green bands, a rising one above and a falling
 * one below, painted by a child widget while a timer named AnimationTimer runs. A ten-second
 * ToggleTimer swaps the bands for the plain panel and back. GreenRampBands::levelAfter gives the
 * bands' start level after a time, one shade down per 5 ms with wrapping. setBarVisible(false), a
 * status message and hiding the enclosing window each stop the animation, and undoing them
 * restarts it. The helpers read grabbed pixels: showsRamp checks one row for a ramp, and
 * bandsLevel finds the start level both bands were painted from.
 */
#include "TestSupport.h"

#include "widgets/GreenRampBands.h"
#include "widgets/PaintGreenGradient.h"
#include "widgets/TStatusBarGreenLn.h"

#include <QImage>
#include <QTimer>

// Counts the paint events of the widget it filters.
struct PaintCounter : QObject
{
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes every event on, so counting never keeps the widget from painting.
        return false;
    }
};

class tst_TStatusBarGreenLn : public QObject
{
    Q_OBJECT

    static QTimer *timer(TStatusBarGreenLn &bar, const char *name)
    {
        // Fails a debug build's assertion when no timer of that object name exists.
        auto *timer = bar.findChild<QTimer *>(QLatin1String(name));
        Q_ASSERT(timer);
        return timer;
    }

    // True when row y shows a green ramp over the first panel: pure green, each column one step of
    // 2 (256 / 127 lines) up or down from the last, wrapping at the ends.
    static bool showsRamp(const QImage &image, int y, int step)
    {
        // Column 0 is left out. The first column checked only needs pure green, and each later one
        // is compared with its left neighbour.
        for (int x = 1; x < 128; ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.red() != 0 || colour.blue() != 0)
                return false;
            if (x == 1)
                continue;
            const int last = image.pixelColor(x - 1, y).green();
            // A column at the wrap value passes whatever its neighbour. That covers the jump from
            // 254 or 255 to 0 when rising, and from 0 or 1 to 255 when falling.
            const int wrapped = step > 0 ? 0 : 255;
            if (colour.green() != last + step && colour.green() != wrapped)
                return false;
        }
        return true;
    }

    // The start level from which both bands of the image were painted, or -1 when there is none.
    static int bandsLevel(const QImage &image, int upperRow, int lowerRow)
    {
        const auto row = [&image](int y) {
            QList<int> levels;
            for (int x = 1; x < 128; ++x)
                levels.append(image.pixelColor(x, y).green());
            return levels;
        };
        // Tries each of the 256 start levels and returns the first one for which the upper row
        // matches the rising levels and the lower row the falling ones, over 127 lines.
        for (int level = 0; level < 256; ++level) {
            if (row(upperRow) == GreenGradientLevels(127, level, ggVerticalRising) &&
                row(lowerRow) == GreenGradientLevels(127, level, ggVerticalFalling))
                return level;
        }
        return -1;
    }

private Q_SLOTS:
    void levelAfter_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<int>("level");
        QTest::newRow("at once") << 255 << qint64(0) << 255;
        QTest::newRow("within the first 5 ms") << 255 << qint64(4) << 255;
        // Levels fall by one per whole 5 ms, so 4 ms still gives the start.
        QTest::newRow("one shade per 5 ms") << 255 << qint64(5) << 254;
        QTest::newRow("down to 0") << 255 << qint64(5 * 255) << 0;
        QTest::newRow("below 0 to 255") << 0 << qint64(5) << 255;
        QTest::newRow("a whole round") << 100 << qint64(5 * 256) << 100;
        // 86400200 ms are 17280040 steps of 5 ms, which is 40 more than a multiple of 256. 37 − 40
        // = −3, which wraps to 253.
        QTest::newRow("after a day and 200 ms") << 37 << qint64(86400200) << 253;
    }

    void levelAfter()
    {
        QFETCH(int, start);
        QFETCH(qint64, elapsedMs);
        QFETCH(int, level);
        QCOMPARE(GreenRampBands::levelAfter(start, elapsedMs), level);
    }

    void barVisibleSwitchesBothTimers()
    {
        TStatusBarGreenLn bar;
        bar.show();
        QTimer *animation = timer(bar, "AnimationTimer");
        QTimer *toggle = timer(bar, "ToggleTimer");
        QVERIFY(bar.BarVisible());
        QVERIFY(animation->isActive());
        QVERIFY(toggle->isActive());
        QVERIFY(animation->interval() >= 16); // no more frames than a screen shows
        QCOMPARE(toggle->interval(), 10000);

        // Hiding the bar stops both timers, and showing it again restarts them.
        bar.setBarVisible(false);
        QVERIFY(!bar.BarVisible());
        QVERIFY(bar.isHidden());
        QVERIFY(!animation->isActive());
        QVERIFY(!toggle->isActive());

        bar.setBarVisible(true);
        QVERIFY(bar.BarVisible());
        QVERIFY(bar.isVisible());
        QVERIFY(animation->isActive());
        QVERIFY(toggle->isActive());
    }

    void animationAlternatesWithThePlainPanel()
    {
        TStatusBarGreenLn bar;
        bar.resize(400, bar.height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // The first row of the lower band. Rows 3 to middle − 1 hold the rising band, and rows
        // middle to height − 3 the falling one.
        const int middle = bar.height() / 2 + 1;

        QImage image = bar.grab().toImage();
        QVERIFY(showsRamp(image, 3, 2)); // upper band rising
        QVERIFY(showsRamp(image, middle - 1, 2));
        QVERIFY(showsRamp(image, middle, -2)); // lower band falling
        QVERIFY(showsRamp(image, bar.height() - 3, -2));
        QVERIFY(!showsRamp(image, 2, 2)); // above the bands the panel shows

        // the ten-second rhythm, shortened
        QTimer *animation = timer(bar, "AnimationTimer");
        // A 30 ms toggle soon brings the plain panel, which stops the animation, and then the
        // bands again, which restart it.
        timer(bar, "ToggleTimer")->setInterval(30);
        QTRY_VERIFY(!animation->isActive());
        image = bar.grab().toImage();
        QVERIFY(!showsRamp(image, 3, 2));
        QVERIFY(!showsRamp(image, middle, -2));
        QTRY_VERIFY(animation->isActive());
    }

    void bandsScrollTogetherFromOneShade()
    {
        TStatusBarGreenLn bar;
        PaintCounter frames;
        // The filter sits on the child widget that paints the bands.
        bar.findChild<QWidget *>(QStringLiteral("GreenRampBands"))->installEventFilter(&frames);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // the frames reach the screen by themselves
        frames.paints = 0;
        QTRY_VERIFY(frames.paints >= 2);

        const int middle = bar.height() / 2 + 1;
        const int first = bandsLevel(bar.grab().toImage(), 3, middle);
        QVERIFY(first >= 0);
        // Waits for a frame from another start level, then checks that the new frame still paints
        // both bands from one level.
        QTRY_VERIFY(bandsLevel(bar.grab().toImage(), 3, middle) != first);
        QVERIFY(bandsLevel(bar.grab().toImage(), 3, middle) >= 0);
    }

    void aPassingMessageCoversTheBands()
    {
        TStatusBarGreenLn bar;
        bar.resize(400, bar.height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // The message covers the bands and stops the animation at once; clearing it brings both
        // back.
        bar.showMessage(QStringLiteral("tip"));
        QVERIFY(!showsRamp(bar.grab().toImage(), 3, 2));
        QVERIFY(!timer(bar, "AnimationTimer")->isActive());
        bar.clearMessage();
        QVERIFY(showsRamp(bar.grab().toImage(), 3, 2));
        QVERIFY(timer(bar, "AnimationTimer")->isActive());
    }

    void animationRestsWhileItsWindowIsHidden()
    {
        QWidget window;
        auto *bar = new TStatusBarGreenLn(&window);
        window.show();
        QTimer *animation = timer(*bar, "AnimationTimer");
        QVERIFY(animation->isActive());
        // Hiding the window, not the bar, stops the animation while BarVisible stays true; showing
        // the window restarts it.
        window.hide();
        QVERIFY(!animation->isActive());
        QVERIFY(bar->BarVisible());
        window.show();
        QVERIFY(animation->isActive());
    }
};

QUARROW_TEST_MAIN(tst_TStatusBarGreenLn)
#include "tst_TStatusBarGreenLn.moc"
