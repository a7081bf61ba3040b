#pragma once

#include "notes/ReceivablesAging.h"

#include <QDialog>

class QLabel;
class QTableWidget;

// The open notes behind one customer's line of the receivables by age: number, date, age in days,
// currency and amount, oldest first. It only shows them; the screen that opened it stays usable.
class AgingNotesDialog : public QDialog
{
    Q_OBJECT
public:
    AgingNotesDialog(const QString &custId, const QString &custName, const QDate &asOf,
                     const QList<ReceivablesAging::OpenNote> &notes, QWidget *parent = nullptr);

private:
    QLabel *Label_Customer;
    QTableWidget *TableWidget_Notes;
};
