/*
 * Checks that ReportFont::forResolution gives the pixel size for a device's dots per inch while
 * keeping family and boldness. For example, 13 screen pixels at 1200 dpi are 13 / 96 × 1200 =
 * 162.5, expected as 163, and 10 points at 1200 dpi are 10 / 72 × 1200 ≈ 166.7, expected as 167.
 */
#include "ReportFont.h"

#include <QTest>

class tst_ReportFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void forResolution_data();
    void forResolution();
};

void tst_ReportFont::forResolution_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<qreal>("dotsPerInch");
    QTest::addColumn<int>("pixelSize");

    // Screen pixels are 1/96 inch, points 1/72 inch, whatever the device.
    QTest::newRow("pixels on the screen") << ReportFont::pixels("Arial", 13) << 96.0 << 13;
    QTest::newRow("pixels on a PDF") << ReportFont::pixels("Arial", 13) << 1200.0 << 163;
    QTest::newRow("points on a printer") << ReportFont::points("Arial", 72) << 300.0 << 300;
    QTest::newRow("points on a PDF") << ReportFont::points("Arial", 10, true) << 1200.0 << 167;
}

void tst_ReportFont::forResolution()
{
    QFETCH(QFont, font);
    QFETCH(qreal, dotsPerInch);
    QFETCH(int, pixelSize);

    const QFont scaled = ReportFont::forResolution(font, dotsPerInch);

    QCOMPARE(scaled.pixelSize(), pixelSize);
    QCOMPARE(scaled.family(), font.family());
    QCOMPARE(scaled.bold(), font.bold());
}

QTEST_MAIN(tst_ReportFont)
#include "tst_ReportFont.moc"
