#pragma once

#include "components/TForm_Root.h"

#include <QDate>
#include <QPointer>

#include <functional>

class AgingNotesDialog;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;
class ReceivablesAgingModel;

// Receivables by age: what each customer still owes as of a day, in the buckets 0–30, 31–60, 61–90
// and over 90 days after the notes' dates, with each currency's totals below. A 高级管理员 user sees
// every user's notes, anyone else his own. A double click on a line lists the customer's open notes.
class TForm_Aging : public TForm_Root
{
    Q_OBJECT
public:
    // Shows the print preview of the receivables of the acting user as of a day.
    using AgingPrinter = std::function<void(const QString &userId, const QDate &asOf)>;

    TForm_Aging(DbConnection &connection, AgingPrinter printAging, QWidget *parent = nullptr);
    ~TForm_Aging() override;

private:
    QTableView *createGrid(const char *name, ReceivablesAgingModel *model, QWidget *parent);

    void BitBtn_ComputeClick();
    void BitBtn_PrintClick();
    void showOpenNotes(int row);

    DbConnection &m_connection;
    AgingPrinter m_printAging;
    // The day the grid was computed for; the date edit may have changed since.
    QDate m_shownAsOf;

    QDateEdit *DateEdit_AsOf;
    QPushButton *computeButton;
    ReceivablesAgingModel *m_rows;
    ReceivablesAgingModel *m_totals;
    QTableView *DBGrid_Aging;
    QTableView *DBGrid_Totals;
    QLabel *Label_ItemCount;
    QPushButton *exportButton;
    QPushButton *printButton;
    QPointer<AgingNotesDialog> m_notesDialog;
};
