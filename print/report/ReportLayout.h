/*
 * Holds the state of one layout pass. run resets the model each time, and the other members serve
 * it. m_y is the next free height in millimetres from the paper top. m_pageHasBody records whether
 * a body band is on the current page. m_masterRow is the master row that page bands read.
 */
#pragma once

#include "PageModel.h"
#include "PrintContext.h"

class Band;
class Report;

// One generation run of a report: walks the rows, fires the events and places the bands on pages.
class ReportLayout
{
public:
    explicit ReportLayout(const Report &report);

    PageModel run();

private:
    void printRows();
    void printGroupFooters(qsizetype outermostLevel, int lastRow);
    void printSubDetails(int masterRow);
    void printBand(const Band &band, const ReportRowSet *rows, int row);
    void placeBand(const Band &band, const PrintContext &context);
    void placeItems(const Band &band, const PrintContext &context, qreal left, qreal top);
    void placeFrame(const Band &band, qreal left, qreal top, qreal width);
    void addLine(const QPointF &from, const QPointF &to, const QPen &pen);
    void startPage();
    void finishPage();
    qreal footerHeight() const;
    qreal printableWidth() const;

    const Report &m_report;
    PageModel m_model;
    qreal m_y = 0;
    bool m_pageHasBody = false;
    bool m_inPageFrame = false;
    int m_masterRow = -1;
};
