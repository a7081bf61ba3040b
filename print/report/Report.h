#pragma once

#include "Band.h"
#include "PageModel.h"

#include <QFont>
#include <QMarginsF>
#include <QSizeF>

#include <functional>
#include <memory>
#include <vector>

// A band report over a master row set. Bands print in this order: page header at the top of every page,
// group headers where a group key changes, the detail once per master row, each sub-detail once per of its
// rows, group footers at the end of their group, the summary after the last row, and the page footer at the
// bottom margin of every page.
class Report
{
public:
    explicit Report(const ReportRowSet &master);
    ~Report();

    const ReportRowSet &master() const { return m_master; }

    void setPageSize(const QSizeF &mm) { m_pageSize = mm; }
    QSizeF pageSize() const { return m_pageSize; }
    void setMargins(const QMarginsF &mm) { m_margins = mm; }
    QMarginsF margins() const { return m_margins; }
    void setDefaultFont(const QFont &font) { m_defaultFont = font; }
    QFont defaultFont() const { return m_defaultFont; }

    Band &setPageHeader(qreal heightMm);
    Band &setPageFooter(qreal heightMm);
    Band &setDetail(qreal heightMm);
    Band &addSubDetail(qreal heightMm, Band::RowSource rows);
    // Groups nest in the order they are added, the first one outermost.
    Band &addGroupHeader(qreal heightMm, Band::GroupKey key);
    Band &addGroupFooter(Band &groupHeader, qreal heightMm);
    Band &setSummary(qreal heightMm);

    Band *pageHeader() const { return m_pageHeader.get(); }
    Band *pageFooter() const { return m_pageFooter.get(); }
    Band *detail() const { return m_detail.get(); }
    Band *summary() const { return m_summary.get(); }
    std::vector<const Band *> subDetails() const;
    std::vector<const Band *> groupHeaders() const;

    void setBeforePrint(std::function<void()> handler) { m_beforePrint = std::move(handler); }
    void beforePrint() const;

    // Lays out every page; handlers run again on each call, as on every print.
    PageModel generate() const;
    // Generates the pages without showing them and tells how many there are.
    int prepare() const;

private:
    const ReportRowSet &m_master;
    QSizeF m_pageSize{210, 297};
    QMarginsF m_margins{10, 10, 10, 10};
    QFont m_defaultFont;
    std::unique_ptr<Band> m_pageHeader;
    std::unique_ptr<Band> m_pageFooter;
    std::unique_ptr<Band> m_detail;
    std::unique_ptr<Band> m_summary;
    std::vector<std::unique_ptr<Band>> m_subDetails;
    std::vector<std::unique_ptr<Band>> m_groupHeaders;
    std::vector<std::unique_ptr<Band>> m_groupFooters;
    std::function<void()> m_beforePrint;
};
