#pragma once

#include "TForm_RptRoot.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

class Band;
class Report;
class SqlRowSet;

// The delivery note on a half-A4 sheet: letterhead, header, one row per goods line and per fee, remark,
// signatures and the copy legend.
class TForm_Haulslip : public TForm_RptRoot
{
    Q_DECLARE_TR_FUNCTIONS(TForm_Haulslip)

public:
    explicit TForm_Haulslip(DbConnection &connection);
    ~TForm_Haulslip() override;

    bool LoadData() override;
    const Report &report() const override;
    QString reportTitle() const override;

    QString NoteNum;

private:
    std::unique_ptr<SqlRowSet> openRows(const QString &sql) const;
    void buildReport();
    void QuickRep_SendNotesBeforePrint();
    void addPageHeader();
    void addColumnHeadings();
    void addGoodsLines();
    void addFees();
    void addPageFooter();

    std::unique_ptr<SqlRowSet> ADOQuery_SdNtHead;
    std::unique_ptr<SqlRowSet> ADOQuery_ViewItem;
    std::unique_ptr<SqlRowSet> ADOQuery_SdNtFee;
    std::unique_ptr<Report> QuickRep_SendNotes;

    // Set at the start of each print from the header row.
    QString m_remark;
    QString m_unitPriceUnit;
    QString m_userName;
    QString m_customer;
    QString m_noteNumber;
    QString m_currency;
    QString m_countUnit;
    QString m_weightUnit;
    QString m_deliverer;
};
