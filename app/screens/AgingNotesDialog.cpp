/*
 * Builds a read-only dialog for one customer's open notes. A heading names the customer, the
 * cut-off date and the note count. Below it, a five-column table gets one row per given note, in
 * the order given, and a Close button ends the dialog.
 */
#include "AgingNotesDialog.h"

#include "ui/KeyboardAccess.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order matches the header labels set below; ColumnCount comes last, so it equals the number
// of columns.
enum Column { Number, Date, Days, Currency, Amount, ColumnCount };

// Leaving out Qt::ItemIsEditable keeps each cell selectable but not editable; number cells are
// right-aligned.
QTableWidgetItem *item(const QString &text, bool number = false)
{
    auto *cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (number)
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return cell;
}

} // namespace

AgingNotesDialog::AgingNotesDialog(const QString &custId, const QString &custName, const QDate &asOf,
                                   const QList<ReceivablesAging::OpenNote> &notes, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Dialog_AgingNotes"));
    setWindowTitle(tr("未收款送货单"));

    // The first arg() fills %1 to %3 from the three strings, and the second fills %4 with the note
    // count.
    Label_Customer = new QLabel(tr("客户：%1 %2    截止日期：%3    共 %4 张送货单")
                                    .arg(custId, custName, asOf.toString(QStringLiteral("yyyy-MM-dd")))
                                    .arg(notes.size()),
                                this);
    Label_Customer->setObjectName(QStringLiteral("Label_Customer"));

    // The table is sized to one row per note before filling, so every setItem below has its row.
    TableWidget_Notes = new QTableWidget(int(notes.size()), ColumnCount, this);
    TableWidget_Notes->setObjectName(QStringLiteral("TableWidget_Notes"));
    TableWidget_Notes->setHorizontalHeaderLabels(
        {tr("送货单号"), tr("日期"), tr("天数"), tr("货币"), tr("金额")});
    TableWidget_Notes->verticalHeader()->hide();
    TableWidget_Notes->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows get a fixed height of the font height plus 4 pixels: a 16-pixel font gives 20-pixel
    // rows.
    TableWidget_Notes->verticalHeader()->setDefaultSectionSize(TableWidget_Notes->fontMetrics().height() +
                                                               4);
    TableWidget_Notes->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab moves focus out of the table instead of stepping from cell to cell.
    TableWidget_Notes->setTabKeyNavigation(false);
    TableWidget_Notes->setWordWrap(false);
    for (int row = 0; row < notes.size(); ++row) {
        const ReceivablesAging::OpenNote &note = notes.at(row);
        TableWidget_Notes->setItem(row, Number, item(note.number));
        TableWidget_Notes->setItem(row, Date, item(note.date.toString(QStringLiteral("yyyy-MM-dd"))));
        TableWidget_Notes->setItem(row, Days, item(QString::number(note.days), true));
        TableWidget_Notes->setItem(row, Currency, item(note.currency));
        // Amounts always show two decimals: 12.5 becomes "12.50".
        TableWidget_Notes->setItem(row, Amount, item(QString::number(note.amount, 'f', 2), true));
    }
    TableWidget_Notes->resizeColumnsToContents();
    // After fitting to content, the Amount column is widened to at least 100 pixels.
    TableWidget_Notes->setColumnWidth(Amount, qMax(TableWidget_Notes->columnWidth(Amount), 100));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button emits rejected, which closes the dialog through reject().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    TableWidget_Notes->setAccessibleName(tr("未收款送货单"));
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("Button_Close"));
    KeyboardAccess::addCloseKey(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label_Customer);
    layout->addWidget(TableWidget_Notes, 1);
    layout->addWidget(buttons);
    resize(480, 340);
}
