#include "TestSupport.h"

#include "widgets/TStatusBarGreenLn.h"

#include <QImage>
#include <QTimer>

class tst_TStatusBarGreenLn : public QObject
{
    Q_OBJECT

    static QTimer *timer(TStatusBarGreenLn &bar, const char *name)
    {
        auto *timer = bar.findChild<QTimer *>(QLatin1String(name));
        Q_ASSERT(timer);
        return timer;
    }

    // True when row y shows a green ramp over the first panel: pure green, each column one step of
    // 2 (256 / 127 lines) up or down from the last, wrapping at the ends.
    static bool showsRamp(const QImage &image, int y, int step)
    {
        for (int x = 1; x < 128; ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.red() != 0 || colour.blue() != 0)
                return false;
            if (x == 1)
                continue;
            const int last = image.pixelColor(x - 1, y).green();
            const int wrapped = step > 0 ? 0 : 255;
            if (colour.green() != last + step && colour.green() != wrapped)
                return false;
        }
        return true;
    }

private Q_SLOTS:
    void barVisibleSwitchesBothTimers()
    {
        TStatusBarGreenLn bar;
        bar.show();
        QTimer *animation = timer(bar, "AnimationTimer");
        QTimer *toggle = timer(bar, "ToggleTimer");
        QVERIFY(bar.BarVisible());
        QVERIFY(animation->isActive());
        QVERIFY(toggle->isActive());
        QCOMPARE(animation->interval(), 5);
        QCOMPARE(toggle->interval(), 10000);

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
        const int middle = bar.height() / 2 + 1;

        QImage image = bar.grab().toImage();
        QVERIFY(showsRamp(image, 3, 2)); // upper band rising
        QVERIFY(showsRamp(image, middle - 1, 2));
        QVERIFY(showsRamp(image, middle, -2)); // lower band falling
        QVERIFY(showsRamp(image, bar.height() - 3, -2));
        QVERIFY(!showsRamp(image, 2, 2)); // above the bands the panel shows

        // the ten-second rhythm, shortened
        QTimer *animation = timer(bar, "AnimationTimer");
        timer(bar, "ToggleTimer")->setInterval(30);
        QTRY_VERIFY(!animation->isActive());
        image = bar.grab().toImage();
        QVERIFY(!showsRamp(image, 3, 2));
        QVERIFY(!showsRamp(image, middle, -2));
        QTRY_VERIFY(animation->isActive());
    }
};

QUARROW_TEST_MAIN(tst_TStatusBarGreenLn)
#include "tst_TStatusBarGreenLn.moc"
