#pragma once

#include "TForm_RptRoot.h"
#include "util/AmountSum.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <memory>

class Report;
class RowsByNote;
class SqlRowSet;

// The payment request over chosen delivery notes: grouped by currency, each note with its date, number,
// goods lines and fees, each currency closed by its total in figures and in capital-amount words.
class TForm_PrtReward : public TForm_RptRoot
{
    Q_DECLARE_TR_FUNCTIONS(TForm_PrtReward)

public:
    explicit TForm_PrtReward(DbConnection &connection);
    ~TForm_PrtReward() override;

    bool LoadData() override;
    const Report &report() const override;
    QString reportTitle() const override;
    bool countsPages() const override { return true; }

    QStringList NoteNums;
    QString AuthorID;

private:
    // Which of a goods line's quantities the note is priced by, and the unit shown for it.
    struct PricingBasis
    {
        QString quantityField;
        QString unit;
    };

    std::unique_ptr<SqlRowSet> openRows(const QString &select, const QString &orderBy) const;
    PricingBasis pricingBasis(int headRow) const;
    void buildReport();
    void addPageHeader();
    void addCurrencyGroup();
    void addNoteLine();
    void addGoodsLines();
    void addFees();
    void addPageFooter();
    void QRBand1BeforePrint();

    std::unique_ptr<SqlRowSet> ADOQuery_SendHeads;
    std::unique_ptr<RowsByNote> ADOQuery_SendItems;
    std::unique_ptr<RowsByNote> ADOQuery_SendFee;
    std::unique_ptr<Report> QuickRep_PrtReward;

    // The goods and the fees of the currency group being printed.
    AmountSum ItemSum;
    AmountSum FeeSum;

    // Set while printing: the customer at the start, the head row of the note being printed, and the
    // texts of the group total.
    QString m_customer;
    int m_noteRow = -1;
    QString m_totalText;
    QString m_totalWords;
};
