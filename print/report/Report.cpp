/*
 * Holds the bands of a report and passes layout to ReportLayout. Each set method replaces the
 * single band of its kind, discarding the earlier band and its items. Sub-details, group headers
 * and group footers accumulate in the order they are added. The report keeps only a reference to
 * its master row set, so that row set must outlive it. The default font is 13-pixel Arial until
 * setDefaultFont changes it.
 */
#include "Report.h"

#include "ReportFont.h"
#include "ReportLayout.h"

Report::Report(const ReportRowSet &master)
    : m_master(master), m_defaultFont(ReportFont::pixels(QStringLiteral("Arial"), 13))
{
}

Report::~Report() = default;

Band &Report::setPageHeader(qreal heightMm)
{
    m_pageHeader = std::make_unique<Band>(Band::Kind::PageHeader, heightMm);
    return *m_pageHeader;
}

Band &Report::setPageFooter(qreal heightMm)
{
    m_pageFooter = std::make_unique<Band>(Band::Kind::PageFooter, heightMm);
    return *m_pageFooter;
}

Band &Report::setDetail(qreal heightMm)
{
    m_detail = std::make_unique<Band>(Band::Kind::Detail, heightMm);
    return *m_detail;
}

Band &Report::addSubDetail(qreal heightMm, Band::RowSource rows)
{
    m_subDetails.push_back(std::make_unique<Band>(Band::Kind::SubDetail, heightMm));
    m_subDetails.back()->setRowSource(std::move(rows));
    return *m_subDetails.back();
}

Band &Report::addGroupHeader(qreal heightMm, Band::GroupKey key)
{
    m_groupHeaders.push_back(std::make_unique<Band>(Band::Kind::GroupHeader, heightMm));
    m_groupHeaders.back()->setGroupKey(std::move(key));
    return *m_groupHeaders.back();
}

Band &Report::addGroupFooter(Band &groupHeader, qreal heightMm)
{
    m_groupFooters.push_back(std::make_unique<Band>(Band::Kind::GroupFooter, heightMm));
    // The report owns the footer, while the header only keeps a pointer to it. A second footer for
    // the same header replaces that pointer, but the earlier band remains owned by the report.
    groupHeader.setGroupFooter(m_groupFooters.back().get());
    return *m_groupFooters.back();
}

Band &Report::setSummary(qreal heightMm)
{
    m_summary = std::make_unique<Band>(Band::Kind::Summary, heightMm);
    return *m_summary;
}

std::vector<const Band *> Report::subDetails() const
{
    // The pointers come in insertion order and stay valid for as long as the report lives.
    std::vector<const Band *> bands;
    for (const auto &band : m_subDetails)
        bands.push_back(band.get());
    return bands;
}

std::vector<const Band *> Report::groupHeaders() const
{
    std::vector<const Band *> bands;
    for (const auto &band : m_groupHeaders)
        bands.push_back(band.get());
    return bands;
}

void Report::beforePrint() const
{
    if (m_beforePrint)
        m_beforePrint();
}

PageModel Report::generate() const
{
    return ReportLayout(*this).run();
}

int Report::prepare() const
{
    // Counting pages runs a full layout, so every band and item handler runs once more.
    return int(generate().pages.size());
}
