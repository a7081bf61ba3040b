/*
 * Prints receivables by age: LoadData reads the rows from ReceivablesAging, copies them as
 * formatted text into an in-memory row set and builds the report over it. The report has a page
 * header with letterhead, scope and column headings, one detail line per row, a summary with one
 * line per currency and a footer with page numbers. Detail cells, headings and totals share the
 * right edges in amountEdges, so the columns line up. report() can be used only after LoadData has
 * returned true.
 */
#include "TForm_AgingRpt.h"

#include "BandItems.h"
#include "MemoryRowSet.h"
#include "Report.h"
#include "db/UserRights.h"

using namespace BandItems;

namespace {

const QString arial = QStringLiteral("Arial");
constexpr qreal fullWidth = 190;
// Height of one line in the report's units; the summary spaces its currency lines by the same
// amount.
constexpr qreal rowHeight = 5.8;
constexpr qreal headerHeight = 30.5;
// The buckets plus one column for their total; amountEdges gives their right edges, 21.5 apart
// from 103, with the total ending at 189, inside fullWidth.
constexpr int amountColumns = ReceivablesAging::kBuckets + 1; // the buckets and their total
// Where the amount columns end, the buckets' and then the total's.
constexpr qreal amountEdges[amountColumns] = {103, 124.5, 146, 167.5, 189};

const QString custIdField = QStringLiteral("客户ID");
const QString custNameField = QStringLiteral("客户姓名");
const QString currencyField = QStringLiteral("货币");

QString amountField(int column)
{
    // Gives the field names 金额0, 金额1 and so on; the one at index kBuckets holds the row's total.
    return QStringLiteral("金额%1").arg(column);
}

QFont arialPoints(qreal size, bool bold = false)
{
    return ReportFont::points(arial, size, bold);
}

// The printed headings follow the documents' language, which may differ from the screen's.
QString bucketHeading(int bucket)
{
    // The texts are only marked at compile time; tr translates them when called, under the context
    // the markers name.
    static const char *const headings[ReceivablesAging::kBuckets] = {
        QT_TRANSLATE_NOOP("TForm_AgingRpt", "0–30天"), QT_TRANSLATE_NOOP("TForm_AgingRpt", "31–60天"),
        QT_TRANSLATE_NOOP("TForm_AgingRpt", "61–90天"), QT_TRANSLATE_NOOP("TForm_AgingRpt", "90天以上")};
    return TForm_AgingRpt::tr(headings[bucket]);
}

// Two decimals, as the screen shows them.
QString amountText(const AmountSum &amount)
{
    // For example 1234.5 becomes 1234.50; no thousands separators are added.
    return QString::number(amount.value(), 'f', 2);
}

} // namespace

TForm_AgingRpt::TForm_AgingRpt(DbConnection &connection) : TForm_RptRoot(connection) {}

TForm_AgingRpt::~TForm_AgingRpt() = default;

bool TForm_AgingRpt::LoadData()
{
    // In this file it decides only the scope line in the page header.
    m_everyone = UserRights::isAdministrator(connection(), UserId);
    m_rows = ReceivablesAging{UserId, AsOf}.rows(connection());
    // With no rows nothing is built, and false tells the caller there is no report.
    if (m_rows.isEmpty())
        return false;
    // The field order must match the order of values in each addRow: id, name, currency, then the
    // buckets and the total.
    QStringList fields{custIdField, custNameField, currencyField};
    for (int column = 0; column < amountColumns; ++column)
        fields << amountField(column);
    m_rowSet = std::make_unique<MemoryRowSet>(fields);
    for (const ReceivablesAging::Row &row : m_rows) {
        QVariantList values{row.custId, row.custName, row.currency};
        for (double amount : row.amounts) {
            // Each bucket amount is passed through AmountSum so that it is formatted by the same
            // amountText as the totals.
            AmountSum exact;
            exact.add(amount);
            values << amountText(exact);
        }
        // The total goes last, into the field amountField(kBuckets).
        m_rowSet->addRow(values << amountText(row.total()));
    }
    buildReport();
    return true;
}

const Report &TForm_AgingRpt::report() const
{
    // Dereferences the report made by buildReport, so LoadData must have returned true first.
    return *QuickRep1;
}

QString TForm_AgingRpt::reportTitle() const
{
    return tr("账龄分析报表预览");
}

void TForm_AgingRpt::buildReport()
{
    // The report reads the row set that LoadData has just filled.
    QuickRep1 = std::make_unique<Report>(*m_rowSet);
    applyDefaultSettings(*QuickRep1);
    addPageHeader();
    addDetail();
    addSummary();
    addPageFooter();
}

// The letterhead as the delivery note prints it, the report's title, and what the report covers.
void TForm_AgingRpt::addPageHeader()
{
    Band &band = QuickRep1->setPageHeader(headerHeight);
    band.setFrame(Band::Edge::Bottom);
    band.addLabel({}, centredIn(0, fullWidth, 1.6), Qt::AlignHCenter)
        .setFont(heading(20))
        .setOnPrint(printing([this] { return FactoryInfo.FactoryName; }));
    band.addLabel({}, centredIn(0, fullWidth, 10.8), Qt::AlignHCenter)
        .setFont(arialPoints(8))
        .setOnPrint(printing([this]() -> QString {
            return tr("地址：") + FactoryInfo.Address + tr("  电话：") + FactoryInfo.Phone + tr("  传真：") +
                   FactoryInfo.Fax;
        }));
    band.addLabel(tr("账龄分析表"), centredIn(0, fullWidth, 15.6), Qt::AlignHCenter).setFont(heading(14));
    const QFont font = arialPoints(10);
    band.addLabel(tr("截止日期：%1").arg(AsOf.toString(QStringLiteral("yyyy-MM-dd"))), at(2.1, 24))
        .setFont(font);
    band.addLabel(m_everyone ? tr("范围：全部用户的送货单") : tr("范围：用户 %1 的送货单").arg(UserId),
                  at(60, 24))
        .setFont(font);
    // Right-aligned in the strip from 130 to the page width, with 制表日期： in front.
    band.addSystemData(ReportItem::SystemField::DateTime, QRectF(130, 24, fullWidth - 130, 0),
                       Qt::AlignRight)
        .setFont(font)
        .setOnPrint(prefixed(tr("制表日期：")));

    // A child band under the header carries the column headings, each right-aligned to the same
    // edge as its detail cells.
    Band &headings = band.addChild(6.3);
    headings.setFrame(Band::Edge::Bottom);
    const QFont bold = heading(10, true);
    headings.addLabel(tr("客户编号"), at(1, 0.5)).setFont(bold);
    headings.addLabel(tr("客户姓名"), at(24, 0.5)).setFont(bold);
    headings.addLabel(tr("币种"), at(66, 0.5)).setFont(bold);
    for (int column = 0; column < amountColumns; ++column)
        headings
            .addLabel(column < ReceivablesAging::kBuckets ? bucketHeading(column) : tr("合计"),
                      endingAt(amountEdges[column], 0.5), Qt::AlignRight)
            .setFont(bold);
}

void TForm_AgingRpt::addDetail()
{
    Band &band = QuickRep1->setDetail(rowHeight);
    const QFont font = arialPoints(9);
    // The name cell below spans 24 to 65, stopping one unit before the currency column at 66.
    band.addDataText(custIdField, at(1, 0.4)).setFont(font);
    // a long name is cut at the currency column instead of running into it
    band.addTextCell(custNameField, QRectF(24, 0.4, 41, rowHeight - 0.4)).setFont(font);
    band.addDataText(currencyField, at(66, 0.4)).setFont(font);
    for (int column = 0; column < amountColumns; ++column)
        band.addDataText(amountField(column), endingAt(amountEdges[column], 0.4), Qt::AlignRight)
            .setFont(font);
}

// Each currency's totals in the amount columns, one line per currency.
void TForm_AgingRpt::addSummary()
{
    const QList<ReceivablesAging::CurrencyTotal> totals = ReceivablesAging::totals(m_rows);
    // Margins of 2.1 above and below the lines: two currencies give 2.1 + 2 × 5.8 + 2.1 = 15.8.
    Band &band = QuickRep1->setSummary(2.1 + rowHeight * qreal(totals.size()) + 2.1);
    band.setFrame(Band::Edge::Top);
    // the detail's font in bold, so that the totals stand on the lines' baseline
    const QFont font = arialPoints(9, true);
    for (qsizetype line = 0; line < totals.size(); ++line) {
        const ReceivablesAging::CurrencyTotal &total = totals.at(line);
        // The first currency starts at 2.1, the second at 7.9, and so on.
        const qreal top = 2.1 + rowHeight * qreal(line);
        band.addLabel(tr("合计"), at(24, top)).setFont(font);
        band.addLabel(total.currency, at(66, top)).setFont(font);
        // The bucket columns get the currency's bucket sums, and the last column gets its total.
        for (int column = 0; column < amountColumns; ++column)
            band.addLabel(
                    amountText(column < ReceivablesAging::kBuckets ? total.amounts[column] : total.total()),
                    endingAt(amountEdges[column], top), Qt::AlignRight)
                .setFont(font);
    }
}

void TForm_AgingRpt::addPageFooter()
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
            // Filled in as each page prints, from the context's page number and TotalPages.
            text = tr("第%1页/共%2页").arg(context.pageNumber).arg(TotalPages);
        });
}
