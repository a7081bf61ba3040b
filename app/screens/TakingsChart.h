#pragma once

#include "notes/MonthlyTakings.h"

#include <QWidget>

#include <optional>

class DbConnection;
class QChartView;
class QPrinter;
class QPushButton;
class QScrollArea;

// The statistics as charts, per currency: the month's received and outstanding per customer as stacked
// bars, and the twelve months up to it as lines. It shows the month of the last statistics run; the
// twelve months are read then when the chart is in sight, else when it comes into sight, so that
// statistics looked at in the grid alone cost nothing more. The charts can be saved as a PNG image and
// printed, one page per currency.
class TakingsChart : public QWidget
{
    Q_OBJECT
public:
    explicit TakingsChart(DbConnection &connection, QWidget *parent = nullptr);
    ~TakingsChart() override;

    // The month the statistics show now, with their rows. Throws DbError when the twelve months cannot
    // be read; the charts shown then stay.
    void showMonth(qint32 year, qint32 month, QList<MonthlyTakings::Row> rows);

    // Each currency on a page of its own: its bars above its lines.
    void paint(QPrinter *printer) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Month
    {
        qint32 year;
        qint32 month;
        QList<MonthlyTakings::Row> rows;
    };

    void draw(const Month &month);
    void enableOutput();
    void SaveImageClick();
    void PrintClick();

    DbConnection &m_connection;
    std::optional<Month> m_pending; // the month to draw when the chart comes into sight
    QScrollArea *m_scroll;
    QList<std::pair<QChartView *, QChartView *>> m_views; // per currency: bars, lines
    QPushButton *saveButton;
    QPushButton *printButton;
};
