/*
 * Lays out one delivery note on half an A4 sheet. LoadData opens the head, item and fee rows of
 * NoteNum and then builds the bands; the head rows drive the report. Before printing, head row 0
 * is read into member texts that the header, column heading and footer labels print. Goods lines
 * and fees print under each head row as sub-details over their own row sets, and fee rows print
 * only when there are some.
 */
#include "TForm_Haulslip.h"

#include "BandItems.h"
#include "Report.h"
#include "ReportFont.h"
#include "SqlRowSet.h"
#include "db/SqlQuery.h"

using namespace BandItems;

namespace {

const QString arial = QStringLiteral("Arial");
constexpr qreal fullWidth = 190;

} // namespace

TForm_Haulslip::TForm_Haulslip(DbConnection &connection) : TForm_RptRoot(connection) {}

TForm_Haulslip::~TForm_Haulslip() = default;

bool TForm_Haulslip::LoadData()
{
    // Each statement names :SendNoteNum, which openRows binds to NoteNum.
    ADOQuery_SdNtHead =
        openRows(QStringLiteral("select * from view_SendNoteHeads where 送货单号 = :SendNoteNum"));
    // Lines in the order they were written.
    ADOQuery_ViewItem = openRows(
        QStringLiteral("select * from VIEW_SendNoteItems where 送货单号 = :SendNoteNum order by id"));
    ADOQuery_SdNtFee =
        openRows(QStringLiteral("select * from SendNoteFee where 送货单号 = :SendNoteNum order by id"));
    // No head row means the number matched no note, so PrintEntry::run returns without showing a
    // preview.
    if (ADOQuery_SdNtHead->rowCount() == 0)
        return false;
    buildReport();
    return true;
}

const Report &TForm_Haulslip::report() const
{
    return *QuickRep_SendNotes;
}

QString TForm_Haulslip::reportTitle() const
{
    return tr("送货单预览");
}

std::unique_ptr<SqlRowSet> TForm_Haulslip::openRows(const QString &sql) const
{
    // The number is bound as a parameter, never spliced into the statement text.
    SqlQuery query(connection(), sql);
    query.bind(QStringLiteral("SendNoteNum"), NoteNum);
    query.exec();
    return std::make_unique<SqlRowSet>(query.query());
}

void TForm_Haulslip::buildReport()
{
    // The head rows drive the report, and the sub-detail bands read the other two row sets.
    QuickRep_SendNotes = std::make_unique<Report>(*ADOQuery_SdNtHead);
    applyDefaultSettings(*QuickRep_SendNotes);
    // Only the height changes after the defaults: 210 by 148.5 mm is half an A4 sheet, with the
    // same 10 mm margins and font.
    QuickRep_SendNotes->setPageSize({210, 148.5});
    // This fills the member texts before any band prints them.
    QuickRep_SendNotes->setBeforePrint([this] { QuickRep_SendNotesBeforePrint(); });
    addPageHeader();
    addColumnHeadings();
    addGoodsLines();
    addFees();
    addPageFooter();
}

void TForm_Haulslip::QuickRep_SendNotesBeforePrint()
{
    // Every text is taken from head row 0.
    const auto field = [this](const char *name) {
        return ADOQuery_SdNtHead->value(0, QString::fromUtf8(name)).toString();
    };
    m_remark = field("说明");
    // For example, basis 重量 with weight unit kg puts "(kg)" beside the unit-price heading.
    const QString basis = field("计价单位");
    m_countUnit = field("数量单位");
    m_weightUnit = field("重量单位");
    // Only these two bases can be entered; any other (from an imported file) shows no unit.
    if (basis == QStringLiteral("重量"))
        m_unitPriceUnit = u'(' + m_weightUnit + u')';
    else if (basis == QStringLiteral("数量"))
        m_unitPriceUnit = u'(' + m_countUnit + u')';
    else
        m_unitPriceUnit.clear();
    // The texts carry their own prefixes, so the labels' lambdas only return them.
    m_userName = tr("制表人：") + field("用户ID");
    m_customer = field("CustName");
    m_noteNumber = tr("NO. ") + field("送货单号");
    m_currency = field("货币");
    m_deliverer = field("送货人");
}

void TForm_Haulslip::addPageHeader()
{
    Band &band = QuickRep_SendNotes->setPageHeader(23.0);
    band.setFrame(Band::Edge::Bottom);
    // The letterhead is read at print time; if it failed to load, only the fixed texts print.
    band.addLabel({}, centredIn(0, fullWidth, 1.6), Qt::AlignHCenter)
        .setFont(heading(20))
        .setOnPrint(printing([this]() -> QString { return FactoryInfo.FactoryName + tr("送货单"); }));
    band.addLabel({}, centredIn(0, fullWidth, 10.8), Qt::AlignHCenter)
        .setFont(ReportFont::points(arial, 8))
        .setOnPrint(printing([this]() -> QString { return tr("地址：") + FactoryInfo.Address; }));
    band.addLabel({}, centredIn(0, fullWidth, 15.1), Qt::AlignHCenter)
        .setFont(ReportFont::points(arial, 8))
        .setOnPrint(printing([this]() -> QString {
            return tr("电话：") + FactoryInfo.Phone + tr("  传真：") + FactoryInfo.Fax;
        }));
    // The note number, date and currency are centred in a narrow column at the right, near 154 to
    // 187 mm.
    band.addLabel({}, centredIn(154.3, 186.6, 8.7), Qt::AlignHCenter)
        .setFont(ReportFont::points(arial, 10))
        .setOnPrint(printing([this] { return m_noteNumber; }));
    band.addSystemData(ReportItem::SystemField::Date, centredIn(154.5, 186.5, 13.2), Qt::AlignHCenter)
        .setFont(ReportFont::points(arial, 10));
    band.addLabel({}, at(2.9, 17.5)).setFont(heading(10)).setOnPrint(printing([this]() -> QString {
        return tr("厂商：") + m_customer;
    }));
    band.addLabel({}, centredIn(154.5, 186.5, 18.0), Qt::AlignHCenter)
        .setFont(heading(10))
        .setOnPrint(printing([this]() -> QString { return tr("币种：") + m_currency; }));
}

void TForm_Haulslip::addColumnHeadings()
{
    // The detail band prints once per head row and holds only the column headings, which sit above
    // that row's goods lines.
    Band &band = QuickRep_SendNotes->setDetail(5.8);
    band.setFrame(Band::Edge::Left | Band::Edge::Right | Band::Edge::Bottom);
    const QFont font = heading(11, true);
    band.addLabel(tr("订单号码"), at(0.8, 0)).setFont(font);
    band.addLabel(tr("货品名称"), at(32.8, 0)).setFont(font);
    band.addLabel(tr("规格"), at(63.5, 0)).setFont(font);
    band.addLabel(tr("数量"), centredIn(88.4, 97.7, 0), Qt::AlignHCenter).setFont(font);
    band.addLabel(tr("重量"), centredIn(109.0, 118.3, 0), Qt::AlignHCenter).setFont(font);
    band.addLabel(tr("单价"), centredIn(124.9, 134.2, 0), Qt::AlignHCenter).setFont(font);
    // The pricing-basis unit, in small type just after 单价; it is empty for an imported basis.
    band.addLabel({}, at(134.1, 0.8)).setFont(ReportFont::points(arial, 8)).setOnPrint(printing([this] {
        return m_unitPriceUnit;
    }));
    band.addLabel(tr("金额"), centredIn(143.4, 152.7, 0), Qt::AlignHCenter).setFont(font);
    band.addLabel(tr("件数"), centredIn(154.3, 163.6, 0), Qt::AlignHCenter).setFont(font);
    band.addLabel(tr("备注"), centredIn(164.8, 174.1, 0), Qt::AlignHCenter).setFont(font);
}

void TForm_Haulslip::addGoodsLines()
{
    // The row index is ignored: the whole item result already belongs to NoteNum.
    Band &band = QuickRep_SendNotes->addSubDetail(11.4, [this](int) { return ADOQuery_ViewItem.get(); });
    // Each line is closed by a dashed rule one screen pixel wide.
    band.setFrame(Band::Edge::Bottom, QPen(Qt::black, screenPixelMm, Qt::DashDotLine));
    constexpr qreal cellTop = 0.8;
    // The cells run from 0.8 mm to 10.6 mm in the 11.4 mm band, leaving 0.8 mm below.
    constexpr qreal cellHeight = 9.8;
    const QFont cellFont = ReportFont::pixels(arial, 13);
    const auto cell = [&](const char *field, qreal left, qreal right, const QFont &font) {
        band.addTextCell(QString::fromUtf8(field), QRectF(left, cellTop, right - left, cellHeight))
            .setFont(font);
    };
    cell("订单号码", 0.5, 29.9, cellFont);
    cell("货品名称", 30.2, 53.2, cellFont);
    cell("规格", 53.4, 87.0, cellFont);
    // Remarks are set in 11-pixel type, smaller than the other cells.
    cell("备注", 163.5, 188.6, ReportFont::pixels(arial, 11));

    // Numbers print on one line, starting 3.7 mm down, lower than the cells' 0.8 mm.
    constexpr qreal numberTop = 3.7;
    const QFont numberFont = ReportFont::points(arial, 10);
    // Each number is right-aligned in a 25 mm box ending at its edge; 数量 ends at 96.3, so its box
    // spans 71.3 to 96.3.
    const auto number = [&](const char *field, qreal edge) {
        band.addDataText(QString::fromUtf8(field), endingAt(edge, numberTop), Qt::AlignRight)
            .setFont(numberFont);
    };
    number("数量", 96.3);
    number("重量", 114.3);
    number("单价", 133.6);
    number("金额", 148.9);
    number("件数", 160.8);

    const QFont unitFont = ReportFont::points(arial, 8);
    // Each unit sits just right of its number's edge: the count unit at 96.6 after 96.3, and the
    // weight unit at 115.1 after 114.3.
    band.addLabel({}, at(96.6, numberTop)).setFont(unitFont).setOnPrint(printing([this] {
        return m_countUnit;
    }));
    band.addLabel({}, at(115.1, numberTop)).setFont(unitFont).setOnPrint(printing([this] {
        return m_weightUnit;
    }));
}

void TForm_Haulslip::addFees()
{
    // Fee rows are not filtered by head row either.
    Band &band = QuickRep_SendNotes->addSubDetail(5.3, [this](int) { return ADOQuery_SdNtFee.get(); });
    // A note without fees prints no fee row.
    band.setPrintIfEmpty(false);
    const QFont font = ReportFont::points(arial, 10);
    band.addLabel(tr("附加说明："), at(1.6, 0)).setFont(font);
    band.addDataText(QStringLiteral("费用说明"), at(27.3, 0)).setFont(font);
    band.addLabel(tr("金额："), at(94.7, 0)).setFont(font);
    // Unlike the goods amounts, the fee amount is left-aligned at 111.9 mm.
    band.addDataText(QStringLiteral("金额"), at(111.9, 0)).setFont(font);
}

void TForm_Haulslip::addPageFooter()
{
    // The footer is 26.7 mm tall and boxed on all four sides.
    Band &band = QuickRep_SendNotes->setPageFooter(26.7);
    band.setFrame(Band::Edge::Top | Band::Edge::Bottom | Band::Edge::Left | Band::Edge::Right);
    const QFont font = heading(11, true);
    band.addLabel(tr("备注："), at(2.1, 0.8)).setFont(font);
    // The head's remark fills a memo box 159 mm wide and 8.7 mm tall, ending 9.5 mm down.
    band.addMemo(QRectF(19.1, 0.8, 178.1 - 19.1, 8.7))
        .setFont(ReportFont::points(arial, 10))
        .setOnPrint(printing([this] { return m_remark; }));
    // The full-width rule separates the remark from the signature line.
    band.addLine(10.1, 0, fullWidth);
    band.addLabel({}, at(2.1, 12.4)).setFont(font).setOnPrint(printing([this] { return m_userName; }));
    // This label keeps its fixed text and appends the deliverer, where the others replace their
    // text.
    band.addLabel(tr("送货人："), at(56.6, 12.4))
        .setFont(font)
        .setOnPrint([this](QString &text, const PrintContext &) { text += m_deliverer; });
    band.addLabel(tr("收货单位签章："), at(124.4, 12.4)).setFont(font);
    // Names the four copies by colour, as the payment request's footer does.
    band.addLabel(tr("白联：存根                  红联：请款                  蓝联：会计                  "
                     "黄联：客户"),
                  at(41.5, 20.1))
        .setFont(ReportFont::points(arial, 8));
}
