#include "TForm_PrtReward.h"

#include "BandItems.h"
#include "DisplayMask.h"
#include "Figcaps.h"
#include "Report.h"
#include "RowsByNote.h"
#include "SqlRowSet.h"
#include "db/SqlQuery.h"

#include <QLocale>

using namespace BandItems;

namespace {

const QString arial = QStringLiteral("Arial");
constexpr qreal fullWidth = 190;
constexpr qreal rowHeight = 5.8;

QFont arialPoints(qreal size)
{
    return ReportFont::points(arial, size);
}

// A thick rule, two screen pixels wide.
QPen thickLine()
{
    return QPen(Qt::black, 2 * screenPixelMm);
}

QString field(const char *name)
{
    return QString::fromUtf8(name);
}

} // namespace

TForm_PrtReward::TForm_PrtReward(DbConnection &connection) : TForm_RptRoot(connection) {}

TForm_PrtReward::~TForm_PrtReward() = default;

bool TForm_PrtReward::LoadData()
{
    if (NoteNums.isEmpty())
        return false;
    // Within a currency the notes come by number, so the same request always prints the same way.
    ADOQuery_SendHeads = openRows(QStringLiteral("select * from View_SendNoteHeads"),
                                  QStringLiteral(" order by 货币, 送货单号"));
    if (ADOQuery_SendHeads->rowCount() == 0)
        return false;
    // Each note's lines and fees in the order they were written.
    ADOQuery_SendItems = std::make_unique<RowsByNote>(
        openRows(QStringLiteral("select * from View_SendNoteItems"), QStringLiteral(" order by id")));
    ADOQuery_SendFee = std::make_unique<RowsByNote>(
        openRows(QStringLiteral("select * from SendNoteFee"), QStringLiteral(" order by id")));
    buildReport();
    return true;
}

const Report &TForm_PrtReward::report() const
{
    return *QuickRep_PrtReward;
}

QString TForm_PrtReward::reportTitle() const
{
    return tr("请款单预览");
}

// The rows of the chosen notes. Every number is a parameter of its own: a number never becomes part of
// the statement, and an "in" list of a few hundred parameters is cheap on both engines.
std::unique_ptr<SqlRowSet> TForm_PrtReward::openRows(const QString &select, const QString &orderBy) const
{
    QStringList numbers = NoteNums;
    numbers.removeDuplicates();
    QStringList places;
    for (qsizetype i = 0; i < numbers.size(); ++i)
        places.append(QStringLiteral(":n%1").arg(i));
    SqlQuery query(connection(),
                   select + QStringLiteral(" where 送货单号 in (") + places.join(u", ") + u')' + orderBy);
    for (qsizetype i = 0; i < numbers.size(); ++i)
        query.bind(places[i], numbers[i]);
    query.exec();
    return std::make_unique<SqlRowSet>(query.query());
}

TForm_PrtReward::PricingBasis TForm_PrtReward::pricingBasis(int headRow) const
{
    const auto head = [&](const char *name) {
        return ADOQuery_SendHeads->value(headRow, field(name)).toString();
    };
    const QString basis = head("计价单位");
    if (basis == QStringLiteral("重量"))
        return {field("重量"), u'(' + head("重量单位") + u')'};
    if (basis == QStringLiteral("数量"))
        return {field("数量"), u'(' + head("数量单位") + u')'};
    // Only an imported note can have another basis. Its lines have no amount; the count still shows,
    // but no unit is claimed for it.
    return {field("数量"), QString()};
}

void TForm_PrtReward::buildReport()
{
    QuickRep_PrtReward = std::make_unique<Report>(*ADOQuery_SendHeads);
    applyDefaultSettings(*QuickRep_PrtReward);
    // All chosen notes belong to one customer; the first names it.
    QuickRep_PrtReward->setBeforePrint(
        [this] { m_customer = ADOQuery_SendHeads->value(0, field("custName")).toString(); });
    addPageHeader();
    addCurrencyGroup();
    addNoteLine();
    addGoodsLines();
    addFees();
    addPageFooter();
}

void TForm_PrtReward::addPageHeader()
{
    Band &band = QuickRep_PrtReward->setPageHeader(22.5);
    band.setFrame(Band::Edge::Bottom, thickLine());
    band.addLabel({}, centredIn(0, fullWidth, 2.4), Qt::AlignHCenter)
        .setFont(heading(20))
        .setOnPrint(printing([this] { return FactoryInfo.FactoryName; }));
    band.addLabel(tr("请 款 明 细"), at(84.9, 10.8)).setFont(arialPoints(10));
    band.addLabel({}, at(2.1, 16.9)).setFont(heading(10)).setOnPrint(printing([this]() -> QString {
        return tr("厂商：") + m_customer;
    }));
    band.addSystemData(ReportItem::SystemField::Date, at(148.2, 16.9))
        .setFont(arialPoints(10))
        .setOnPrint(prefixed(tr("制单日期：")));
    band.addChild(1.1);
}

void TForm_PrtReward::addCurrencyGroup()
{
    // Case does not tell currencies apart, as the database's ordering does not.
    Band &header = QuickRep_PrtReward->addGroupHeader(6.9, [](const ReportRowSet &rows, int row) {
        return QVariant(rows.value(row, field("货币")).toString().toCaseFolded());
    });
    header.setFrame(Band::Edge::Top);
    header.setBeforePrint([this](const PrintContext &) {
        ItemSum.reset();
        FeeSum.reset();
        return true;
    });
    header.addDataText(field("货币"), at(0.5, 1.3))
        .setFont(heading(12, true))
        .setOnPrint(prefixed(tr("币种：")));

    Band &footer = QuickRep_PrtReward->addGroupFooter(header, 6.9);
    footer.setFrame(Band::Edge::Bottom);
    footer.setBeforePrint([this](const PrintContext &) {
        QRBand1BeforePrint();
        return true;
    });
    const QFont font = heading(12, true);
    footer.addLabel({}, at(0.5, 1.3)).setFont(font).setOnPrint(printing([this]() -> QString {
        return tr("金额合计：") + m_totalText;
    }));
    footer.addLabel({}, at(51.3, 1.3)).setFont(font).setOnPrint(printing([this]() -> QString {
        return tr("金额大写：") + m_totalWords;
    }));
    footer.addChild(3.4);
}

// The group total in figures, printed in the system's form, and in words, which the words library
// takes in plain decimal form whatever the locale. Its text is copied at once: it lives only until the
// library's next call.
void TForm_PrtReward::QRBand1BeforePrint()
{
    const AmountSum total = ItemSum + FeeSum;
    m_totalText = total.printedText(QLocale::system());
    m_totalWords = QString::fromUtf8(OrvikFigcaps(total.plainText().toUtf8().constData()));
}

void TForm_PrtReward::addNoteLine()
{
    Band &band = QuickRep_PrtReward->setDetail(rowHeight);
    band.setBeforePrint([this](const PrintContext &context) {
        m_noteRow = context.row;
        return true;
    });
    band.addDataText(field("日期"), at(8.7, 0), Qt::AlignLeft, QStringLiteral("yyyy-mm-dd"))
        .setFont(arialPoints(10))
        .setOnPrint(prefixed(tr("送货日期:")));
    band.addDataText(field("送货单号"), at(46.8, 0))
        .setFont(arialPoints(10))
        .setOnPrint(prefixed(tr("送货单号:")));

    // The column headings follow every note line, with the unit of the note's pricing basis.
    Band &headings = band.addChild(rowHeight);
    const QFont font = heading(10);
    headings.addLabel(tr("订单号码"), at(19.1, 0)).setFont(font);
    headings.addLabel(tr("货品名称"), at(70.6, 0)).setFont(font);
    headings.addLabel(tr("规格"), at(89.7, 0)).setFont(font);
    headings.addLabel(tr("数量"), at(149.5, 0)).setFont(font);
    headings.addLabel({}, at(158.0, 0))
        .setFont(font)
        .setOnPrint([this](QString &text, const PrintContext &) { text = pricingBasis(m_noteRow).unit; });
    headings.addLabel(tr("单价"), at(169.6, 0)).setFont(font);
    headings.addLabel(tr("金额"), at(179.1, 0)).setFont(font);
}

void TForm_PrtReward::addGoodsLines()
{
    Band &band = QuickRep_PrtReward->addSubDetail(rowHeight, [this](int headRow) {
        return ADOQuery_SendItems->of(ADOQuery_SendHeads->value(headRow, field("送货单号")));
    });
    // A note without lines prints one empty row and adds nothing.
    band.setAfterPrint([this](bool printed, const PrintContext &context) {
        if (printed)
            ItemSum.add(context.value(field("金额")));
    });
    const QFont font = arialPoints(10);
    band.addDataText(field("订单号码"), at(20.9, 0)).setFont(font);
    band.addDataText(field("货品名称"), endingAt(87.6, 0), Qt::AlignRight).setFont(font);
    band.addDataText(field("规格"), at(89.4, 0)).setFont(font);
    band.addLabel({}, endingAt(162.4, 0), Qt::AlignRight)
        .setFont(font)
        .setOnPrint([this](QString &text, const PrintContext &context) {
            text = DisplayMask::format(context.value(pricingBasis(m_noteRow).quantityField), {});
        });
    band.addDataText(field("单价"), endingAt(175.4, 0), Qt::AlignRight).setFont(font);
    band.addDataText(field("金额"), endingAt(186.0, 0), Qt::AlignRight).setFont(font);
}

void TForm_PrtReward::addFees()
{
    Band &band = QuickRep_PrtReward->addSubDetail(rowHeight, [this](int headRow) {
        return ADOQuery_SendFee->of(ADOQuery_SendHeads->value(headRow, field("送货单号")));
    });
    band.setPrintIfEmpty(false);
    band.setAfterPrint([this](bool printed, const PrintContext &context) {
        if (printed)
            FeeSum.add(context.value(field("金额")));
    });
    const QFont font = heading(10);
    band.addDataText(field("费用说明"), at(19.1, 0)).setFont(font).setOnPrint(prefixed(tr("附加费用：")));
    band.addDataText(field("金额"), endingAt(186.0, 0), Qt::AlignRight).setFont(font);
}

void TForm_PrtReward::addPageFooter()
{
    Band &band = QuickRep_PrtReward->setPageFooter(10.6);
    band.setFrame(Band::Edge::Top, thickLine());
    const QFont font = arialPoints(8);
    band.addLabel(tr("白联：存根                  红联：请款                  蓝联：会计                  "
                     "黄联：客户"),
                  at(2.4, 3.4))
        .setFont(font);
    band.addLabel({}, at(124.9, 2.9)).setFont(font).setOnPrint(printing([this]() -> QString {
        return tr("制表人：") + AuthorID;
    }));
    band.addLabel({}, at(163.0, 2.9))
        .setFont(font)
        .setOnPrint([this](QString &text, const PrintContext &context) {
            text = tr("第%1页/共%2页").arg(context.pageNumber).arg(TotalPages);
        });
}
