/*
 * Stores a band's items, frame, child band and print handlers. Each add method appends a
 * ReportItem owned by the band and returns a reference to it, so callers can chain setters on it.
 * Items keep their insertion order in m_items.
 */
#include "Band.h"

Band::Band(Kind kind, qreal heightMm) : m_kind(kind), m_height(heightMm) {}

Band::~Band() = default;

ReportItem &Band::add(ReportItem::Kind kind, const QRectF &mm)
{
    // The returned reference stays valid as the vector grows, because only the unique_ptr moves
    // and the item itself does not.
    m_items.push_back(std::make_unique<ReportItem>(kind, mm));
    return *m_items.back();
}

ReportItem &Band::addLabel(const QString &text, const QRectF &mm, Qt::Alignment alignment)
{
    return add(ReportItem::Kind::Label, mm).setText(text).setAlignment(alignment);
}

ReportItem &Band::addDataText(const QString &field, const QRectF &mm, Qt::Alignment alignment,
                              const QString &mask)
{
    return add(ReportItem::Kind::DataText, mm).setField(field).setAlignment(alignment).setMask(mask);
}

ReportItem &Band::addSystemData(ReportItem::SystemField field, const QRectF &mm, Qt::Alignment alignment)
{
    return add(ReportItem::Kind::SystemData, mm).setSystemField(field).setAlignment(alignment);
}

ReportItem &Band::addTextCell(const QString &field, const QRectF &mm)
{
    return add(ReportItem::Kind::TextBox, mm).setField(field);
}

ReportItem &Band::addMemo(const QRectF &mm)
{
    // A memo is a text box with no field, so its text has to come from a handler.
    return add(ReportItem::Kind::TextBox, mm);
}

ReportItem &Band::addLine(qreal topMm, qreal leftMm, qreal widthMm)
{
    return add(ReportItem::Kind::Line, QRectF(leftMm, topMm, widthMm, 0));
}

void Band::setFrame(Frame frame, const QPen &pen)
{
    m_frame = frame;
    m_framePen = pen;
}

Band &Band::addChild(qreal heightMm)
{
    // Calling addChild again replaces the previous child band and destroys that band's items.
    m_child = std::make_unique<Band>(Kind::Child, heightMm);
    return *m_child;
}

bool Band::beforePrint(const PrintContext &context) const
{
    // A band without a handler always prints.
    return !m_beforePrint || m_beforePrint(context);
}

void Band::afterPrint(bool printed, const PrintContext &context) const
{
    if (m_afterPrint)
        m_afterPrint(printed, context);
}
