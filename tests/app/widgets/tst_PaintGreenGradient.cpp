/*
 * Checks the green gradient in two layers: GreenGradientLevels gives one green level per line of
 * an extent from a start level and a mode, and PaintGreenGradient paints those levels into a
 * rectangle. The paint test computes the levels itself and compares every pixel of a white image
 * against them, so the two functions must agree line for line. Modes 1 and 3 paint vertical lines,
 * one level per column, and 2 and 4 horizontal ones, one per row. A mode outside 1 to 4 must paint
 * nothing and show exactly one error box.
 */
#include "TestSupport.h"

#include "ui/Application.h"
#include "ui/MsgBox.h"
#include "widgets/PaintGreenGradient.h"

#include <QImage>
#include <QPainter>

class tst_PaintGreenGradient : public QObject
{
    Q_OBJECT

    static QImage whiteImage()
    {
        // 150 by 140 holds every rectangle of the paint rows: the widest spans all 150 columns and
        // the tallest reaches row 128. An opaque format lets pixel colours compare exactly.
        QImage image(150, 140, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }

private Q_SLOTS:
    void levels_data()
    {
        QTest::addColumn<int>("extent");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("expected"); // the first lines, or all of them
        // The step is 256 divided by the extent in whole numbers, and the first line already takes
        // one step. 256 / 300 is 0, so all 300 lines stay at 100. 256 / 256 is 1, so start 7 gives
        // 8, 9, 10.
        QTest::newRow("over 256 lines: step 0, one flat shade") << 300 << 100 << 1 << QList<int>(300, 100);
        QTest::newRow("exactly 256 lines: step 1") << 256 << 7 << 1 << QList<int>{8, 9, 10};
        // With 127 lines the step is 2, and 255 + 2 yields 0, not 1; 254 + 4 also yields 0. Modes
        // 1 and 4 rise and 2 and 3 fall. Falling below 0 yields 255: start 10 falling by 4 gives
        // 6, 2, then 255 rather than 254.
        QTest::newRow("rising past 255 wraps to 0") << 127 << 255 << 1 << QList<int>{0, 2, 4};
        QTest::newRow("rising past 255 gives 0, whatever the excess") << 64 << 254 << 4 << QList<int>{0, 4};
        QTest::newRow("falling below 0 wraps to 255") << 127 << 1 << 3 << QList<int>{255, 253};
        QTest::newRow("falling by 4") << 64 << 10 << 2 << QList<int>{6, 2, 255, 251};
        QTest::newRow("empty extent") << 0 << 100 << 1 << QList<int>();
        QTest::newRow("negative extent") << -5 << 100 << 1 << QList<int>();
    }

    void levels()
    {
        QFETCH(int, extent);
        QFETCH(int, start);
        QFETCH(int, mode);
        QFETCH(QList<int>, expected);
        const QList<int> levels = GreenGradientLevels(extent, start, mode);
        // A zero or negative extent gives an empty list, not an error.
        QCOMPARE(levels.size(), qMax(extent, 0));
        // Only the leading lines are compared, as many as the row lists.
        QCOMPARE(levels.mid(0, expected.size()), expected);
    }

    void paintsLinesInsideTheRectangle_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("1: vertical lines") << 1 << QRect(3, 4, 127, 6);
        QTest::newRow("2: horizontal lines") << 2 << QRect(5, 2, 20, 127);
        QTest::newRow("3: vertical lines") << 3 << QRect(10, 10, 64, 3);
        QTest::newRow("4: horizontal lines") << 4 << QRect(0, 7, 150, 100);
    }

    void paintsLinesInsideTheRectangle()
    {
        QFETCH(int, mode);
        QFETCH(QRect, rect);
        const bool vertical = mode == 1 || mode == 3;
        // Start 200 with the width for vertical modes and the height for horizontal ones, the same
        // extent the painter uses.
        const QList<int> levels = GreenGradientLevels(vertical ? rect.width() : rect.height(), 200, mode);

        QImage image = whiteImage();
        {
            QPainter painter(&image);
            PaintGreenGradient(painter, rect, 200, mode);
        }
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor expected =
                    !rect.contains(x, y)
                        ? QColor(Qt::white)
                        : QColor(0, levels.at(vertical ? x - rect.left() : y - rect.top()), 0);
                // Fails at the first wrong pixel, naming its position and both colours.
                if (image.pixelColor(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, not %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(image.pixelColor(x, y).name(), expected.name())));
            }
        }
    }

    void unknownModeShowsErrorAndPaintsNothing_data()
    {
        QTest::addColumn<int>("mode");
        // 0 and 5 lie just outside the modes 1 to 4.
        QTest::newRow("0") << 0;
        QTest::newRow("5") << 5;
    }

    void unknownModeShowsErrorAndPaintsNothing()
    {
        QFETCH(int, mode);
        MsgBox::Recorder recorder;
        QImage image = whiteImage();
        {
            QPainter painter(&image);
            PaintGreenGradient(painter, QRect(0, 0, 100, 10), 255, mode);
        }
        // Pixels equal to a fresh white image mean nothing was painted around the error.
        QCOMPARE(image, whiteImage());
        QCOMPARE(recorder.shown().size(), 1);
        QCOMPARE(recorder.last().text, QStringLiteral("error"));
        QCOMPARE(recorder.last().caption, Application::Title());
        QCOMPARE(recorder.last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
};

QUARROW_TEST_MAIN(tst_PaintGreenGradient)
#include "tst_PaintGreenGradient.moc"
