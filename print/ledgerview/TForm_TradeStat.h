#pragma once

#include "TForm_RptRoot.h"
#include "notes/MonthlyTakings.h"
#include "objects/TObj_Cust.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

class MemoryRowSet;
class Report;

// The business statistics of one month: a group per customer with one line per currency, amounts not
// yet received and received, and the month's sums per currency at the end.
class TForm_TradeStat : public TForm_RptRoot
{
    Q_DECLARE_TR_FUNCTIONS(TForm_TradeStat)

public:
    explicit TForm_TradeStat(DbConnection &connection);
    ~TForm_TradeStat() override;

    bool LoadData() override;
    const Report &report() const override;
    QString reportTitle() const override;
    bool countsPages() const override { return true; }

    qint32 Year = 0;
    qint32 Month = 0;
    // The customer of the group being printed: its ID and name.
    TObj_Cust Cust;

private:
    void buildReport();
    void addPageHeader();
    void addCustomerGroup();
    void addDetail();
    void addSummary();
    void addPageFooter();
    QString summaryLines() const;

    QList<MonthlyTakings::Row> m_takings;
    std::unique_ptr<MemoryRowSet> ADOQuery1;
    std::unique_ptr<Report> QuickRep1;
    // The summary's three lines, written before the summary band prints.
    QString Memo_StatInfo;
};
