/*
 * Measures text in millimetres by sizing the font for a 1200 dpi reference device and converting
 * its metrics back, so the results do not depend on the screen. wrap breaks each paragraph with
 * QTextLayout at that same resolution, so the lines agree with widthMm and lineHeightMm.
 */
#include "TextMeasure.h"

#include "ReportFont.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace TextMeasure {

namespace {

constexpr qreal referenceDotsPerInch = 1200;
// One reference dot is 25.4 / 1200 ≈ 0.0212 mm.
constexpr qreal mmPerReferenceDot = 25.4 / referenceDotsPerInch;

QFont referenceFont(const QFont &font)
{
    return ReportFont::forResolution(font, referenceDotsPerInch);
}

} // namespace

qreal lineHeightMm(const QFont &font)
{
    return QFontMetricsF(referenceFont(font)).height() * mmPerReferenceDot;
}

qreal widthMm(const QFont &font, const QString &text)
{
    return QFontMetricsF(referenceFont(font)).horizontalAdvance(text) * mmPerReferenceDot;
}

QStringList paragraphs(const QString &text)
{
    QString normalised = text;
    // "\r\n" is replaced first so it becomes one break rather than two.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return normalised.split(u'\n');
}

QStringList wrap(const QFont &font, const QString &text, qreal widthMm)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (const QString &paragraph : paragraphs(text)) {
        // An empty paragraph keeps one empty line, so a blank line still takes a line of height in
        // a text box.
        if (paragraph.isEmpty()) {
            lines.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, referenceFont(font));
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width is converted from millimetres to reference dots. For example, 50 mm is 50
            // × 1200 / 25.4 ≈ 2362 dots.
            line.setLineWidth(widthMm / mmPerReferenceDot);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            // Spaces left at a break are dropped, so they do not shift right- or centre-aligned
            // lines.
            while (piece.endsWith(u' '))
                piece.chop(1);
            lines.append(piece);
        }
        layout.endLayout();
    }
    return lines;
}

} // namespace TextMeasure
