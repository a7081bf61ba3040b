#pragma once

#include "components/TForm_Root.h"

#include <functional>

class MonthlyTakingsModel;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TakingsChart;
class YearMonthBoxes;

// Monthly statistics, for administrators: the takings of one month per customer and currency over all
// users' notes, received and outstanding, with each currency's totals in a summary below, and the
// printed report of the same month.
class TForm_Stat : public TForm_Root
{
    Q_OBJECT
public:
    // Shows the print preview of the statistics of a month.
    using StatsPrinter = std::function<void(qint32 year, qint32 month)>;

    TForm_Stat(DbConnection &connection, StatsPrinter printStats, QWidget *parent = nullptr);
    ~TForm_Stat() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTableView *createGrid(QWidget *parent);
    QWidget *createSummaryPanel(QWidget *parent);

    void FormShow();
    void BitBtn2Click();
    void BitBtn1Click();

    DbConnection &m_connection;
    StatsPrinter m_printStats;
    bool m_shown = false;

    YearMonthBoxes *dateBoxes;
    QPushButton *statButton;
    MonthlyTakingsModel *m_takings;
    QTableView *DBGrid1;
    TakingsChart *m_chart;
    QLabel *Label_ItemCount;
    QPushButton *reportButton;
    QPushButton *exportButton;
    QPlainTextEdit *Memo_StatInfo;
};
