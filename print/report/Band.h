#pragma once

#include "PageModel.h"
#include "PrintContext.h"
#include "ReportItem.h"

#include <QPen>

#include <functional>
#include <memory>
#include <vector>

// A horizontal strip of a report, printed whole, with its items and events.
class Band
{
public:
    enum class Kind { PageHeader, PageFooter, Detail, SubDetail, GroupHeader, GroupFooter, Child, Summary };
    enum class Edge { Top = 1, Bottom = 2, Left = 4, Right = 8 };
    Q_DECLARE_FLAGS(Frame, Edge)

    // Returns false to suppress the band.
    using BeforePrint = std::function<bool(const PrintContext &context)>;
    using AfterPrint = std::function<void(bool printed, const PrintContext &context)>;
    // The rows of a sub-detail band for a master row; null or empty when it has none.
    using RowSource = std::function<const ReportRowSet *(int masterRow)>;
    // A group starts wherever this key changes from one master row to the next.
    using GroupKey = std::function<QVariant(const ReportRowSet &rows, int row)>;

    Band(Kind kind, qreal heightMm);
    ~Band();

    Kind kind() const { return m_kind; }
    qreal height() const { return m_height; }

    ReportItem &addLabel(const QString &text, const QRectF &mm, Qt::Alignment alignment = Qt::AlignLeft);
    ReportItem &addDataText(const QString &field, const QRectF &mm, Qt::Alignment alignment = Qt::AlignLeft,
                            const QString &mask = {});
    ReportItem &addSystemData(ReportItem::SystemField field, const QRectF &mm,
                              Qt::Alignment alignment = Qt::AlignLeft);
    // A wrapping cell showing a field; text beyond the cell's height is cut off.
    ReportItem &addTextCell(const QString &field, const QRectF &mm);
    // Lines of text set by a handler; line breaks are kept.
    ReportItem &addMemo(const QRectF &mm);
    ReportItem &addLine(qreal topMm, qreal leftMm, qreal widthMm);
    const std::vector<std::unique_ptr<ReportItem>> &items() const { return m_items; }

    // Lines along the band's edges over the printable width; the pen width is in millimetres.
    void setFrame(Frame frame, const QPen &pen = QPen(Qt::black, screenPixelMm));
    Frame frame() const { return m_frame; }
    QPen framePen() const { return m_framePen; }

    // A child band prints right after this band whenever this band printed.
    Band &addChild(qreal heightMm);
    Band *child() const { return m_child.get(); }

    void setBeforePrint(BeforePrint handler) { m_beforePrint = std::move(handler); }
    void setAfterPrint(AfterPrint handler) { m_afterPrint = std::move(handler); }
    bool beforePrint(const PrintContext &context) const;
    void afterPrint(bool printed, const PrintContext &context) const;

    void setRowSource(RowSource source) { m_rowSource = std::move(source); }
    const RowSource &rowSource() const { return m_rowSource; }
    // A sub-detail without rows still prints once, its data texts empty, unless this is switched off.
    void setPrintIfEmpty(bool print) { m_printIfEmpty = print; }
    bool printIfEmpty() const { return m_printIfEmpty; }

    void setGroupKey(GroupKey key) { m_groupKey = std::move(key); }
    const GroupKey &groupKey() const { return m_groupKey; }
    void setGroupFooter(Band *footer) { m_groupFooter = footer; }
    Band *groupFooter() const { return m_groupFooter; }

private:
    ReportItem &add(ReportItem::Kind kind, const QRectF &mm);

    Kind m_kind;
    qreal m_height;
    std::vector<std::unique_ptr<ReportItem>> m_items;
    Frame m_frame;
    QPen m_framePen;
    std::unique_ptr<Band> m_child;
    BeforePrint m_beforePrint;
    AfterPrint m_afterPrint;
    RowSource m_rowSource;
    bool m_printIfEmpty = true;
    GroupKey m_groupKey;
    Band *m_groupFooter = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Band::Frame)
