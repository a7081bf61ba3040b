/*
 * Lays a report out on pages in millimetres. run fires the report's beforePrint and opens the
 * first page. It then prints each master row through its group headers, detail and sub-detail
 * bands, closes the open groups, prints the summary and finishes the last page. printBand is the
 * one path every band takes: it asks the band whether to print, starts a new page when a body band
 * would reach into the room kept for the page footer, places the band and recurses into its child.
 * m_y holds the next free height on the current page, and m_inPageFrame marks page header and
 * footer bands so they never break pages.
 */
#include "ReportLayout.h"

#include "Report.h"
#include "TextMeasure.h"

namespace {
// Rounding of millimetre sums must not push a band that fits exactly onto the next page.
constexpr qreal fitTolerance = 1e-6;
} // namespace

ReportLayout::ReportLayout(const Report &report) : m_report(report) {}

PageModel ReportLayout::run()
{
    // The model starts with no pages; startPage appends the first one.
    m_model = PageModel{m_report.pageSize(), m_report.margins(), {}};
    m_report.beforePrint();
    // Page header and footer bands printed before the loop read master row 0, or row -1 when the
    // master has no rows.
    m_masterRow = m_report.master().rowCount() > 0 ? 0 : -1;
    startPage();
    printRows();
    finishPage();
    return std::move(m_model);
}

void ReportLayout::printRows()
{
    const ReportRowSet &master = m_report.master();
    const std::vector<const Band *> groups = m_report.groupHeaders();
    QVariantList keys;
    const int rowCount = master.rowCount();
    for (int row = 0; row < rowCount; ++row) {
        m_masterRow = row;
        qsizetype changed = 0;
        // changed stops at the first group level whose key differs from the previous row's. For
        // example, keys (region, town) going from (N, A) to (N, B) give changed = 1, so only the
        // town group closes and reopens.
        if (row > 0) {
            while (changed < qsizetype(groups.size()) &&
                   groups[changed]->groupKey()(master, row) == keys[changed])
                ++changed;
            // The footers of the changed groups print before the new row's headers and take the
            // previous row as their data.
            printGroupFooters(changed, row - 1);
        }
        // keys keeps one slot per group level. On row 0, changed stays 0, so every group header
        // prints.
        keys.resize(groups.size());
        for (qsizetype level = changed; level < qsizetype(groups.size()); ++level) {
            keys[level] = groups[level]->groupKey()(master, row);
            printBand(*groups[level], &master, row);
        }
        if (const Band *detail = m_report.detail())
            printBand(*detail, &master, row);
        printSubDetails(row);
    }
    // With no rows no group was ever opened, so no group footers print. The summary then gets row
    // -1.
    if (rowCount > 0)
        printGroupFooters(0, rowCount - 1);
    if (const Band *summary = m_report.summary())
        printBand(*summary, &master, rowCount - 1);
}

// Closes the groups from the innermost out to the given level, on the last row they held.
void ReportLayout::printGroupFooters(qsizetype outermostLevel, int lastRow)
{
    const std::vector<const Band *> groups = m_report.groupHeaders();
    for (qsizetype level = qsizetype(groups.size()) - 1; level >= outermostLevel; --level) {
        if (const Band *footer = groups[level]->groupFooter())
            printBand(*footer, &m_report.master(), lastRow);
    }
}

void ReportLayout::printSubDetails(int masterRow)
{
    for (const Band *band : m_report.subDetails()) {
        // A band with no row source, or whose source returns null, counts as having no rows.
        const ReportRowSet *rows = band->rowSource() ? band->rowSource()(masterRow) : nullptr;
        const int count = rows ? rows->rowCount() : 0;
        for (int row = 0; row < count; ++row)
            printBand(*band, rows, row);
        if (count == 0 && band->printIfEmpty())
            printBand(*band, rows, -1);
    }
}

void ReportLayout::printBand(const Band &band, const ReportRowSet *rows, int row)
{
    // The page number is the count of pages so far, so the first page is 1.
    PrintContext context{int(m_model.pages.size()), rows, row};
    // afterPrint runs even when beforePrint declines the band, and it is told which way it went.
    const bool printed = band.beforePrint(context);
    if (printed) {
        const qreal bodyBottom = m_report.pageSize().height() - m_report.margins().bottom() - footerHeight();
        // Only body bands break pages, and only once the page holds body. A band taller than the
        // whole body area is therefore placed on a fresh page instead of forcing empty pages
        // forever.
        if (!m_inPageFrame && m_pageHasBody && m_y + band.height() > bodyBottom + fitTolerance) {
            finishPage();
            startPage();
            // startPage has already printed the new page's header and moved m_y below it. The
            // band's context gets the new page number.
            context.pageNumber = int(m_model.pages.size());
        }
        placeBand(band, context);
        // Page header and footer bands never count as body.
        m_pageHasBody = m_pageHasBody || !m_inPageFrame;
    }
    band.afterPrint(printed, context);
    // A child prints only after its parent printed, on the same row, and may break to a new page
    // itself.
    if (printed && band.child())
        printBand(*band.child(), rows, row);
}

void ReportLayout::placeBand(const Band &band, const PrintContext &context)
{
    const qreal left = m_report.margins().left();
    placeItems(band, context, left, m_y);
    placeFrame(band, left, m_y, printableWidth());
    m_y += band.height();
}

void ReportLayout::placeItems(const Band &band, const PrintContext &context, qreal left, qreal top)
{
    ReportPage &page = m_model.pages.last();
    for (const auto &item : band.items()) {
        // Item rectangles are relative to the band; translating them puts them on the page.
        const QRectF box = item->rect().translated(left, top);
        if (item->kind() == ReportItem::Kind::Line) {
            addLine(box.topLeft(), box.topRight(), item->pen());
            continue;
        }
        const QFont font = item->font().value_or(m_report.defaultFont());
        const QString text = item->resolveText(context);
        const qreal lineHeight = TextMeasure::lineHeightMm(font);
        if (item->kind() != ReportItem::Kind::TextBox) {
            // A zero width takes the measured text width, and a zero height takes one line.
            const qreal width = box.width() > 0 ? box.width() : TextMeasure::widthMm(font, text);
            const qreal height = box.height() > 0 ? box.height() : lineHeight;
            page.items.append({PlacedItem::Kind::Text,
                               text,
                               QRectF(box.x(), box.y(), width, height),
                               font,
                               item->alignment(),
                               {}});
            continue;
        }
        const QStringList lines =
            item->wordWrap() ? TextMeasure::wrap(font, text, box.width()) : TextMeasure::paragraphs(text);
        // Lines stop once the next one would pass the box bottom. For example, a 10 mm box with
        // 4.2 mm lines holds 2 lines (8.4 mm) but not a third (12.6 mm).
        for (qsizetype i = 0; i < lines.size() && (i + 1) * lineHeight <= box.height() + fitTolerance; ++i) {
            // An empty line still takes its height but adds no item.
            if (!lines[i].isEmpty())
                page.items.append({PlacedItem::Kind::Text,
                                   lines[i],
                                   QRectF(box.x(), box.y() + i * lineHeight, box.width(), lineHeight),
                                   font,
                                   item->alignment(),
                                   {}});
        }
    }
}

void ReportLayout::placeFrame(const Band &band, qreal left, qreal top, qreal width)
{
    const QRectF box(left, top, width, band.height());
    const Band::Frame frame = band.frame();
    if (frame.testFlag(Band::Edge::Top))
        addLine(box.topLeft(), box.topRight(), band.framePen());
    if (frame.testFlag(Band::Edge::Bottom))
        addLine(box.bottomLeft(), box.bottomRight(), band.framePen());
    if (frame.testFlag(Band::Edge::Left))
        addLine(box.topLeft(), box.bottomLeft(), band.framePen());
    if (frame.testFlag(Band::Edge::Right))
        addLine(box.topRight(), box.bottomRight(), band.framePen());
}

void ReportLayout::addLine(const QPointF &from, const QPointF &to, const QPen &pen)
{
    m_model.pages.last().items.append(
        {PlacedItem::Kind::Line, {}, QRectF(from, to), {}, Qt::AlignLeft, pen});
}

void ReportLayout::startPage()
{
    m_model.pages.append(ReportPage{});
    m_y = m_report.margins().top();
    // With no body yet on the page, the first body band is always placed here, even if it does not
    // fit.
    m_pageHasBody = false;
    if (const Band *header = m_report.pageHeader()) {
        m_inPageFrame = true;
        printBand(*header, &m_report.master(), m_masterRow);
        m_inPageFrame = false;
    }
}

void ReportLayout::finishPage()
{
    const Band *footer = m_report.pageFooter();
    if (!footer)
        return;
    // The footer sits just above the bottom margin, wherever the body ended.
    m_y = m_report.pageSize().height() - m_report.margins().bottom() - footerHeight();
    m_inPageFrame = true;
    printBand(*footer, &m_report.master(), m_masterRow);
    m_inPageFrame = false;
}

// The footer and its children keep this much room at the bottom of every page.
qreal ReportLayout::footerHeight() const
{
    qreal height = 0;
    for (const Band *band = m_report.pageFooter(); band; band = band->child())
        height += band->height();
    return height;
}

qreal ReportLayout::printableWidth() const
{
    // Frames span this full width between the side margins, whatever the band's items cover.
    return m_report.pageSize().width() - m_report.margins().left() - m_report.margins().right();
}
