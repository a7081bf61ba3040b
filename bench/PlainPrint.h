#pragma once

// The baseline of the print benchmarks: the same rows read with plain queries and the same texts and
// lines drawn with a plain QPainter on a PDF, at the places the program's own page model gives.

#include "BenchDatabase.h"
#include "BenchGoals.h"
#include "Median.h"
#include "PageModel.h"
#include "ReportFont.h"

#include <QBuffer>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <functional>
#include <string>
#include <vector>

// One item of a page as the plain painter draws it: already in device units and device-sized fonts.
struct DeviceItem
{
    PlacedItem::Kind kind;
    QString text;
    QRectF rect; // a line runs from the top-left to the bottom-right corner
    QFont font;
    int flags;
    QPen pen;
};

// What the plain print draws, taken once from the program's own page model.
struct PlainDocument
{
    QPageLayout layout;
    QList<QList<DeviceItem>> pages;
};

inline PlainDocument plainDocumentOf(const PageModel &model)
{
    PlainDocument document;
    document.layout =
        QPageLayout(QPageSize(model.pageSizeMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, model.marginsMm, QPageLayout::Millimeter);
    QBuffer probeBuffer;
    probeBuffer.open(QIODevice::WriteOnly);
    const qreal dotsPerInch = QPdfWriter(&probeBuffer).logicalDpiX();
    const qreal scale = dotsPerInch / 25.4;
    const auto point = [&](const QPointF &mm) {
        return QPointF((mm.x() - model.marginsMm.left()) * scale, (mm.y() - model.marginsMm.top()) * scale);
    };
    for (const ReportPage &page : model.pages) {
        QList<DeviceItem> items;
        for (const PlacedItem &item : page.items) {
            QPen pen(item.pen);
            pen.setWidthF(item.pen.widthF() * scale);
            items.append({item.kind, item.text,
                          QRectF(point(item.mm.topLeft()), point(item.mm.bottomRight())),
                          ReportFont::forResolution(item.font, dotsPerInch),
                          int(item.alignment | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip), pen});
        }
        document.pages.append(items);
    }
    return document;
}

inline bool drawPlainly(const PlainDocument &document, QIODevice &output)
{
    QPdfWriter writer(&output);
    writer.setPageLayout(document.layout);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (qsizetype page = 0; page < document.pages.size(); ++page) {
        if (page > 0)
            writer.newPage();
        for (const DeviceItem &item : document.pages[page]) {
            if (item.kind == PlacedItem::Kind::Line) {
                painter.setPen(item.pen);
                painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            } else {
                painter.setPen(Qt::black);
                painter.setFont(item.font);
                painter.drawText(item.rect, item.flags, item.text);
            }
        }
    }
    return painter.end();
}

// Reads every row of the statement with its positional values, as the print keeps them.
inline bool readAll(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(db);
    if (!query.prepare(sql))
        return false;
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values[i]);
    if (!query.exec())
        return false;
    QList<QSqlRecord> records;
    while (query.next())
        records.append(query.record());
    return true;
}

// Times a print through its library against the plain baseline, round after round, and records the
// goal as the ratio of the medians. ourPrint writes the library's PDF and gives its page count (-1 for
// a failure); plainPrint reads and draws the same and says whether it could.
inline void comparePrints(benchmark::State &state, const std::string &goal, double limit, qsizetype pages,
                          const std::function<qsizetype(QIODevice &)> &ourPrint,
                          const std::function<bool(QIODevice &)> &plainPrint)
{
    std::vector<double> ours, plain;
    qint64 ourBytes = 0, plainBytes = 0;
    for (auto _ : state) {
        QBuffer ourOutput, plainOutput;
        ourOutput.open(QIODevice::WriteOnly);
        plainOutput.open(QIODevice::WriteOnly);
        qsizetype ourPages = 0;
        const double ourTime = millisecondsOf([&] { ourPages = ourPrint(ourOutput); });
        bool drawn = false;
        plain.push_back(millisecondsOf([&] { drawn = plainPrint(plainOutput); }));
        if (ourPages != pages || !drawn || ourOutput.data().isEmpty()) {
            state.SkipWithError("the document could not be printed");
            return;
        }
        ours.push_back(ourTime);
        ourBytes = ourOutput.size();
        plainBytes = plainOutput.size();
        state.SetIterationTime(ourTime / 1000.0);
    }
    state.counters["pages"] = double(pages);
    state.counters["library_ms"] = median(ours);
    state.counters["plain_ms"] = median(plain);
    // Both PDFs about the same size shows that both drew the same.
    state.counters["library_pdf_bytes"] = double(ourBytes);
    state.counters["plain_pdf_bytes"] = double(plainBytes);
    BenchGoals::ratio(goal, median(ours) / median(plain), limit);
}
