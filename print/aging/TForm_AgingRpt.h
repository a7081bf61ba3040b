#pragma once

#include "TForm_RptRoot.h"
#include "notes/ReceivablesAging.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include <memory>

class MemoryRowSet;
class Report;

// The receivables by age as of a day, under the factory's letterhead: a line per customer and
// currency with the four age buckets and their total, and each currency's totals at the end.
class TForm_AgingRpt : public TForm_RptRoot
{
    Q_DECLARE_TR_FUNCTIONS(TForm_AgingRpt)

public:
    explicit TForm_AgingRpt(DbConnection &connection);
    ~TForm_AgingRpt() override;

    bool LoadData() override;
    const Report &report() const override;
    QString reportTitle() const override;
    bool countsPages() const override { return true; }

    QString UserId; // the acting user: a 高级管理员 user's report covers every user's notes
    QDate AsOf;

private:
    void buildReport();
    void addPageHeader();
    void addDetail();
    void addSummary();
    void addPageFooter();

    bool m_everyone = false;
    QList<ReceivablesAging::Row> m_rows;
    std::unique_ptr<MemoryRowSet> m_rowSet;
    std::unique_ptr<Report> QuickRep1;
};
