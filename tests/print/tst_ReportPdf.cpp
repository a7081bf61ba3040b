/*
 * Builds a 24-row report on half-A4 pages with a page header, a detail band and a page footer,
 * then checks the paginated result from outside. The report is prepared first to learn its page
 * count, then generated and painted into a PDF in a temporary folder. Then pdfinfo and pdftotext
 * read the PDF back to confirm the page count, the page size and which texts land on which page.
 */
#include "MemoryRowSet.h"
#include "Report.h"
#include "ReportFont.h"
#include "ReportPainter.h"

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs an external tool and returns its standard output. It returns an empty text if the tool does
// not start, runs past 30 seconds or exits non-zero, so the checks below then fail with an empty
// message.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class tst_ReportPdf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoHalfA4PagesWithChineseText();
};

void tst_ReportPdf::twoHalfA4PagesWithChineseText()
{
    const QString family = QStringLiteral("WenQuanYi Zen Hei");
    MemoryRowSet rows({QStringLiteral("货品名称"), QStringLiteral("金额")});
    // Amounts are 12.5 times the row number, so row 1 prints as 12.50 and row 24 as 300.00 through
    // the "0.00" format of the amount column.
    for (int n = 1; n <= 24; ++n)
        rows.addRow({QStringLiteral("镀锌螺栓%1号").arg(n), 12.5 * n});
    Report report(rows);
    report.setPageSize({210, 148.5});
    report.setDefaultFont(ReportFont::points(family, 10));

    Band &header = report.setPageHeader(23);
    header.setFrame(Band::Edge::Bottom);
    header.addLabel(QStringLiteral("东方五金厂送货单"), {0, 1.6, 190, 0}, Qt::AlignHCenter)
        .setFont(ReportFont::points(family, 20));
    header.addLabel(QStringLiteral("地址：滨江路8号"), {0, 10.8, 190, 0}, Qt::AlignHCenter)
        .setFont(ReportFont::points(family, 8));
    Band &detail = report.setDetail(5.8);
    detail.addDataText(QStringLiteral("货品名称"), {0.8, 0.5, 0, 0});
    detail.addDataText(QStringLiteral("金额"), {130, 0.5, 18.9, 0}, Qt::AlignRight, QStringLiteral("0.00"));
    detail.addLine(5.6, 0, 190);
    // The footer lambda captures this by reference and reads it only while the report is
    // generated, so it sees the count that prepare() stores below.
    int totalPages = 0;
    Band &footer = report.setPageFooter(10.6);
    footer.setFrame(Band::Edge::Top | Band::Edge::Bottom | Band::Edge::Left | Band::Edge::Right);
    footer.addLabel({}, {163, 2.9, 0, 0})
        .setFont(ReportFont::pixels(family, 13))
        .setOnPrint([&](QString &text, const PrintContext &context) {
            text = QStringLiteral("第%1页/共%2页").arg(context.pageNumber).arg(totalPages);
        });
    // prepare() has to run before generate(), or every footer would print a total of 0.
    totalPages = report.prepare();
    QCOMPARE(totalPages, 2);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    {
        QPdfWriter writer(file);
        QVERIFY(ReportPainter::paint(report.generate(), writer));
    }

    const QString info = run(QStringLiteral("pdfinfo"), {file});
    QVERIFY2(info.contains(QStringLiteral("Pages:           2")), qPrintable(info));
    // 210 x 148.5 mm is 595.28 x 420.94 pt; Qt's PDF writer stores the media box in whole points.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+) pts")).match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    QVERIFY2(qAbs(size.captured(1).toDouble() - 595.28) <= 0.5, qPrintable(info));
    QVERIFY2(qAbs(size.captured(2).toDouble() - 420.94) <= 0.5, qPrintable(info));

    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // pdftotext ends each page with a form feed, so a two-page PDF gives at least two parts.
    const QStringList pages = text.split(u'\f');
    QVERIFY2(pages.size() >= 2, qPrintable(text));
    // The header title and the page numbering must repeat on both pages, with page 1 of 2 and page
    // 2 of 2.
    for (int page = 0; page < 2; ++page) {
        QVERIFY2(pages[page].contains(QStringLiteral("东方五金厂送货单")), qPrintable(pages[page]));
        QVERIFY2(pages[page].contains(QStringLiteral("第%1页/共2页").arg(page + 1)),
                 qPrintable(pages[page]));
    }
    // The first row must land on page 1 and the last row, with its amount of 300.00, on page 2.
    QVERIFY2(pages[0].contains(QStringLiteral("镀锌螺栓1号")), qPrintable(pages[0]));
    QVERIFY2(pages[0].contains(QStringLiteral("12.50")), qPrintable(pages[0]));
    QVERIFY2(pages[1].contains(QStringLiteral("镀锌螺栓24号")), qPrintable(pages[1]));
    QVERIFY2(pages[1].contains(QStringLiteral("300.00")), qPrintable(pages[1]));
}

QTEST_MAIN(tst_ReportPdf)
#include "tst_ReportPdf.moc"
