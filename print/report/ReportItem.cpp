/*
 * Keeps one report item's settings behind setters that return the item, so calls can be chained.
 * It turns those settings into the text to print in two steps: sourceText picks the text by kind
 * (fixed text, the current row's field, or the clock), then resolveText lets the on-print handler
 * rewrite it.
 */
#include "ReportItem.h"

#include "DisplayMask.h"

#include <QDateTime>
#include <QLocale>

// The default pen is screenPixelMm wide, in millimetres, because the layout and the painter read
// pen widths as millimetres.
ReportItem::ReportItem(Kind kind, const QRectF &mm)
    : m_kind(kind), m_rect(mm), m_pen(Qt::black, screenPixelMm)
{
}

ReportItem &ReportItem::setText(const QString &text)
{
    m_text = text;
    return *this;
}

ReportItem &ReportItem::setField(const QString &field)
{
    m_field = field;
    return *this;
}

ReportItem &ReportItem::setMask(const QString &mask)
{
    m_mask = mask;
    return *this;
}

ReportItem &ReportItem::setSystemField(SystemField field)
{
    m_systemField = field;
    return *this;
}

ReportItem &ReportItem::setFont(const QFont &font)
{
    m_font = font;
    return *this;
}

ReportItem &ReportItem::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    return *this;
}

ReportItem &ReportItem::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    return *this;
}

ReportItem &ReportItem::setPen(const QPen &pen)
{
    m_pen = pen;
    return *this;
}

ReportItem &ReportItem::setOnPrint(OnPrint handler)
{
    m_onPrint = std::move(handler);
    return *this;
}

QString ReportItem::resolveText(const PrintContext &context) const
{
    QString text = sourceText(context);
    // The handler gets the text by reference and may change it. With no handler, the source text
    // is returned unchanged.
    if (m_onPrint)
        m_onPrint(text, context);
    return text;
}

QString ReportItem::sourceText(const PrintContext &context) const
{
    switch (m_kind) {
    case Kind::DataText:
        return DisplayMask::format(context.value(m_field), m_mask);
    case Kind::SystemData: {
        const QLocale locale = QLocale::system();
        // Both the date and the time come from this one reading of the clock, so the two parts of
        // a DateTime agree.
        const QDateTime now = QDateTime::currentDateTime();
        const QString date = locale.toString(now.date(), QLocale::ShortFormat);
        if (m_systemField == SystemField::Date)
            return date;
        // The short date and the long time, less the time zone that Qt's long format adds.
        QString timeFormat = locale.timeFormat(QLocale::LongFormat);
        // Every time-zone letter is removed from the format, and trimmed then drops the space it
        // leaves.
        timeFormat.remove(u't');
        return date + u' ' + locale.toString(now.time(), timeFormat.trimmed());
    }
    case Kind::TextBox:
        // A text box bound to a field prints the value's default text, with no mask. Without a
        // field it prints its fixed text.
        return m_field.isEmpty() ? m_text : DisplayMask::defaultText(context.value(m_field));
    case Kind::Label:
    case Kind::Line:
        // Labels fall through to their fixed text. The layout draws Line items without asking for
        // their text.
        break;
    }
    return m_text;
}
