#pragma once

#include "PageModel.h"
#include "PrintContext.h"

#include <QFont>
#include <QPen>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

// One printable thing in a band, placed in millimetres from the band's top-left corner.
// A rectangle with no width takes the width of its text; one with no height takes one line.
class ReportItem
{
public:
    enum class Kind {
        Label,      // fixed text
        DataText,   // a field of the band's row, through an optional display mask
        SystemData, // today's date, or date and time
        TextBox,    // several lines: line breaks kept, optionally wrapped, cut at the box's height
        Line,       // a horizontal line along the top of its rectangle
    };
    enum class SystemField { Date, DateTime };
    // May replace the text about to be printed.
    using OnPrint = std::function<void(QString &text, const PrintContext &context)>;

    ReportItem(Kind kind, const QRectF &mm);

    Kind kind() const { return m_kind; }
    QRectF rect() const { return m_rect; }

    ReportItem &setText(const QString &text);
    QString text() const { return m_text; }
    ReportItem &setField(const QString &field);
    QString field() const { return m_field; }
    ReportItem &setMask(const QString &mask);
    ReportItem &setSystemField(SystemField field);
    ReportItem &setFont(const QFont &font);
    std::optional<QFont> font() const { return m_font; }
    ReportItem &setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return m_alignment; }
    ReportItem &setWordWrap(bool wrap);
    bool wordWrap() const { return m_wordWrap; }
    // A pen whose width is in millimetres.
    ReportItem &setPen(const QPen &pen);
    QPen pen() const { return m_pen; }
    ReportItem &setOnPrint(OnPrint handler);

    // The text this item prints for the band's current row, after its on-print handler.
    QString resolveText(const PrintContext &context) const;

private:
    QString sourceText(const PrintContext &context) const;

    Kind m_kind;
    QRectF m_rect;
    QString m_text;
    QString m_field;
    QString m_mask;
    SystemField m_systemField = SystemField::Date;
    std::optional<QFont> m_font;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_wordWrap = true;
    QPen m_pen;
    OnPrint m_onPrint;
};
