/*
 * Builds the monthly trade statistics report. LoadData fetches the month's takings, copies them
 * into an in-memory row set and then lays out the bands over it. The master rows are grouped by
 * case-folded customer ID, with one detail line per row showing the two amounts to three decimals.
 * A summary memo at the end holds per-currency sums recomputed from the same takings. Band
 * handlers read Year, Month, Cust and Memo_StatInfo while the report is generated, so the values
 * of those members at print time are what appear on the page.
 */
#include "TForm_TradeStat.h"

#include "BandItems.h"
#include "MemoryRowSet.h"
#include "Report.h"

#include <QLocale>

using namespace BandItems;

namespace {

const QString arial = QStringLiteral("Arial");
constexpr qreal fullWidth = 190;
constexpr qreal rowHeight = 5.8;

const QString custIdField = QStringLiteral("客户ID");
const QString custNameField = QStringLiteral("客户姓名");
const QString currencyField = QStringLiteral("货币");
const QString receivedField = QStringLiteral("已收货款");
const QString outstandingField = QStringLiteral("未收货款");

QFont arialPoints(qreal size)
{
    return ReportFont::points(arial, size);
}

} // namespace

TForm_TradeStat::TForm_TradeStat(DbConnection &connection) : TForm_RptRoot(connection), Cust(connection) {}

TForm_TradeStat::~TForm_TradeStat() = default;

bool TForm_TradeStat::LoadData()
{
    // An empty month returns false before any report is built, so report() is only usable after
    // LoadData has returned true.
    m_takings = MonthlyTakings::rows(connection(), Year, Month);
    if (m_takings.isEmpty())
        return false;
    // The field names here must be in the same order as the values passed to addRow below, because
    // MemoryRowSet finds a column by the position of its name.
    ADOQuery1 = std::make_unique<MemoryRowSet>(
        QStringList{custIdField, custNameField, currencyField, receivedField, outstandingField});
    for (const MonthlyTakings::Row &row : m_takings)
        ADOQuery1->addRow({row.custId, row.custName, row.currency, row.received, row.outstanding});
    buildReport();
    return true;
}

const Report &TForm_TradeStat::report() const
{
    return *QuickRep1;
}

QString TForm_TradeStat::reportTitle() const
{
    return tr("统计报表预览");
}

void TForm_TradeStat::buildReport()
{
    // The report keeps only a reference to ADOQuery1, so the row set has to exist first and must
    // outlive QuickRep1.
    QuickRep1 = std::make_unique<Report>(*ADOQuery1);
    applyDefaultSettings(*QuickRep1);
    addPageHeader();
    addCustomerGroup();
    addDetail();
    addSummary();
    addPageFooter();
}

void TForm_TradeStat::addPageHeader()
{
    Band &band = QuickRep1->setPageHeader(17.7);
    band.setFrame(Band::Edge::Bottom);
    band.addLabel(tr("业务统计报表"), centredIn(0, fullWidth, 1.6), Qt::AlignHCenter).setFont(heading(20));
    // The text is empty when the report is built and is filled on each print. It therefore shows
    // Year and Month as they are when the report is generated, not as they were at build time.
    band.addLabel({}, at(4.2, 12.7)).setFont(arialPoints(10)).setOnPrint(printing([this] {
        return tr("统计月份：%1 年 %2 月").arg(Year).arg(Month);
    }));
    // Right-aligned in the room left of the margin, which a long date form would otherwise run into.
    band.addSystemData(ReportItem::SystemField::DateTime, QRectF(137.6, 12.7, fullWidth - 137.6, 0),
                       Qt::AlignRight)
        .setFont(arialPoints(10))
        .setOnPrint(prefixed(tr("制表日期：")));

    // The headings sit in a child band, which prints right after the header whenever the header
    // prints, so they repeat under the title on every page.
    Band &headings = band.addChild(6.3);
    headings.setFrame(Band::Edge::Bottom);
    const QFont font = heading(11, true);
    headings.addLabel(tr("客户编号"), at(2.1, 0)).setFont(font);
    headings.addLabel(tr("客户姓名"), at(27.5, 0)).setFont(font);
    headings.addLabel(tr("未收款"), at(99.5, 0)).setFont(font);
    headings.addLabel(tr("已收款"), at(135.5, 0)).setFont(font);
    headings.addLabel(tr("币种"), at(165.1, 0)).setFont(font);
}

// The rows come ordered by customer; IDs that differ only in letter case are one customer, as the
// database groups them.
void TForm_TradeStat::addCustomerGroup()
{
    // Case folding makes IDs such as c01 and C01 one key, so consecutive rows with either spelling
    // share a single group header.
    Band &band = QuickRep1->addGroupHeader(rowHeight, [](const ReportRowSet &rows, int row) {
        return QVariant(rows.value(row, custIdField).toString().toCaseFolded());
    });
    // The name comes with the month's rows instead of a lookup per customer, which would cost a round
    // trip for each of a month's thousands of customers, twice per print. A customer without a record
    // has an empty name.
    band.setBeforePrint([this](const PrintContext &context) {
        // Cust is overwritten for each group just before its items print. The name label below
        // reads it back through Cust.CustName.
        Cust.ObjID = context.value(custIdField).toString();
        Cust.CustName = context.value(custNameField).toString();
        return true;
    });
    const QFont font = heading(11);
    band.addDataText(custIdField, at(2.1, 0)).setFont(font);
    band.addLabel({}, at(27.5, 0)).setFont(font).setOnPrint(printing([this] { return Cust.CustName; }));
}

void TForm_TradeStat::addDetail()
{
    Band &band = QuickRep1->setDetail(rowHeight);
    const QFont font = arialPoints(11);
    const QString threeDecimals = QStringLiteral("0.000");
    // The mask "0.000" keeps exactly three decimals. For example, 1234.5 prints as 1234.500 and
    // 2.6755 rounds to 2.676.
    band.addDataText(outstandingField, endingAt(110.3, 0), Qt::AlignRight, threeDecimals).setFont(font);
    band.addDataText(receivedField, endingAt(146.3, 0), Qt::AlignRight, threeDecimals).setFont(font);
    band.addDataText(currencyField, at(165.1, 0)).setFont(font);
    // This empty 1.1 mm child prints after every detail row and only adds spacing.
    band.addChild(1.1);
}

void TForm_TradeStat::addSummary()
{
    Band &band = QuickRep1->setSummary(27.5);
    band.setFrame(Band::Edge::Top);
    // The sums are recomputed each time the summary is about to print, so they are rebuilt on
    // every generate call.
    band.setBeforePrint([this](const PrintContext &) {
        Memo_StatInfo = summaryLines();
        return true;
    });
    band.addMemo(QRectF(4.2, 2.1, 182.3, 23.5))
        .setFont(ReportFont::pixels(QStringLiteral("幼圆"), 14))
        .setOnPrint(printing([this] { return Memo_StatInfo; }));
}

// The month's sums per currency, in the system's decimal form without a mask; every entry, the last
// one too, ends in a full-width semicolon.
QString TForm_TradeStat::summaryLines() const
{
    // Each currency from totals appends one entry to all three lines in the same order, so the nth
    // entry of each line names the same currency.
    QString total = tr("%1 年 %2 月，所有送货单款项总和：").arg(Year).arg(Month);
    QString received = tr("已收货款总和：");
    QString outstanding = tr("未收货款总和：");
    // The system locale decides the decimal and grouping characters of the amounts, independent of
    // the language of the translated labels.
    const QLocale locale = QLocale::system();
    const auto entry = [&locale](const QString &currency, const AmountSum &amount) -> QString {
        return currency + u' ' + amount.printedText(locale) + tr("；");
    };
    for (const MonthlyTakings::CurrencyTotal &sum : MonthlyTakings::totals(m_takings)) {
        total += entry(sum.currency, sum.total());
        received += entry(sum.currency, sum.received);
        outstanding += entry(sum.currency, sum.outstanding);
    }
    return total + u'\n' + received + u'\n' + outstanding;
}

void TForm_TradeStat::addPageFooter()
{
    Band &band = QuickRep1->setPageFooter(8.5);
    band.setFrame(Band::Edge::Top);
    const QFont font = arialPoints(8);
    band.addLabel({}, at(6.3, 2.1)).setFont(font).setOnPrint(printing([this] {
        return FactoryInfo.FactoryName;
    }));
    band.addLabel({}, at(137.6, 2.1))
        .setFont(font)
        .setOnPrint([this](QString &text, const PrintContext &context) {
            // The page number is the page being filled by the layout at the moment this label is
            // printed.
            text = tr("第%1页/共%2页").arg(context.pageNumber).arg(TotalPages);
        });
}
