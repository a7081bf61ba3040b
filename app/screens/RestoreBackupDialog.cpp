/*
 * Shows the backups in a single-selection table, with the first row chosen, and enables Restore
 * only while a row is chosen. Restore or a double-click asks for confirmation, then accepts the
 * dialog. The backup list is copied into m_backups, and table rows are created in the same order,
 * so a row number maps straight to its backup.
 */
#include "RestoreBackupDialog.h"

#include "ui/KeyboardAccess.h"
#include "ui/MsgBox.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum Column { Taken, Size, ColumnCount };

// The same format is used in the table and in the confirmation message, so both show the same time
// text.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Sizes under 1 MiB show in KB, and larger ones in MB, both with one decimal. For example, 512
// bytes gives "0.5 KB" and 3145728 bytes gives "3.0 MB".
QString sizeText(qint64 bytes)
{
    constexpr double kKiB = 1024.0;
    if (bytes < kKiB * kKiB)
        return QString::number(bytes / kKiB, 'f', 1) + QStringLiteral(" KB");
    return QString::number(bytes / (kKiB * kKiB), 'f', 1) + QStringLiteral(" MB");
}

// Cells are read-only, and the given horizontal alignment is combined with vertical centering.
QTableWidgetItem *item(const QString &text, Qt::Alignment alignment)
{
    auto *cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    cell->setTextAlignment(alignment | Qt::AlignVCenter);
    return cell;
}

} // namespace

RestoreBackupDialog::RestoreBackupDialog(const QString &folder, const QList<BackupFile> &backups,
                                         QWidget *parent)
    : QDialog(parent), m_backups(backups)
{
    setObjectName(QStringLiteral("Dialog_RestoreBackup"));
    setWindowTitle(tr("恢复备份"));

    // An empty list gets a message saying the folder has no backups yet. The folder path is shown
    // with the platform's native separators.
    Label_Folder = new QLabel(backups.isEmpty()
                                  ? tr("备份文件夹“%1”中还没有备份。").arg(QDir::toNativeSeparators(folder))
                                  : tr("备份文件夹：%1").arg(QDir::toNativeSeparators(folder)),
                              this);
    Label_Folder->setObjectName(QStringLiteral("Label_Folder"));
    Label_Folder->setWordWrap(true);

    // One row per backup, in the order of the given list.
    TableWidget_Backups = new QTableWidget(int(backups.size()), ColumnCount, this);
    TableWidget_Backups->setObjectName(QStringLiteral("TableWidget_Backups"));
    TableWidget_Backups->setHorizontalHeaderLabels({tr("备份时间"), tr("大小")});
    TableWidget_Backups->verticalHeader()->hide();
    TableWidget_Backups->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Single selection means chosenRow() only ever sees one row.
    TableWidget_Backups->setSelectionMode(QAbstractItemView::SingleSelection);
    TableWidget_Backups->setTabKeyNavigation(false);
    for (int row = 0; row < backups.size(); ++row) {
        TableWidget_Backups->setItem(row, Taken,
                                     item(backups.at(row).taken.toString(kTimeFormat), Qt::AlignLeft));
        TableWidget_Backups->setItem(row, Size, item(sizeText(backups.at(row).size), Qt::AlignRight));
    }
    TableWidget_Backups->resizeColumnsToContents();
    // The size column stretches to fill whatever width the time column leaves.
    TableWidget_Backups->horizontalHeader()->setStretchLastSection(true);
    // The first row is chosen at the start, so Restore works without a click first.
    if (!backups.isEmpty())
        TableWidget_Backups->selectRow(0);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    Button_Restore = buttons->addButton(tr("恢复(&R)"), QDialogButtonBox::ActionRole);
    Button_Restore->setObjectName(QStringLiteral("Button_Restore"));
    // With no backups, Restore starts disabled, and no selection can enable it.
    Button_Restore->setEnabled(!backups.isEmpty());
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Button_Restore, &QPushButton::clicked, this, &RestoreBackupDialog::restoreClick);
    connect(TableWidget_Backups, &QTableWidget::itemSelectionChanged, this,
            [this] { Button_Restore->setEnabled(chosenRow() >= 0); });
    // A double-click on a row goes through the same confirmation as the Restore button.
    connect(TableWidget_Backups, &QTableWidget::cellDoubleClicked, this, &RestoreBackupDialog::restoreClick);

    TableWidget_Backups->setAccessibleName(tr("备份列表"));
    QPushButton *closeButton = buttons->button(QDialogButtonBox::Close);
    closeButton->setObjectName(QStringLiteral("Button_Close"));
    KeyboardAccess::setTabOrderChain({TableWidget_Backups, Button_Restore, closeButton});
    KeyboardAccess::addCloseKey(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label_Folder);
    layout->addWidget(TableWidget_Backups, 1);
    layout->addWidget(buttons);
    resize(420, 360);
}

// The row of the first selected item, or -1 with nothing chosen. With whole-row selection, every
// selected item shares that row.
int RestoreBackupDialog::chosenRow() const
{
    const QList<QTableWidgetItem *> selected = TableWidget_Backups->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->row();
}

// Empty when no row is chosen; otherwise the path of the backup on that row.
QString RestoreBackupDialog::chosenFile() const
{
    const int row = chosenRow();
    return row < 0 ? QString() : m_backups.at(row).path;
}

// Returns quietly when nothing is chosen. The warning names the backup's time, and only Ok accepts
// the dialog; Cancel leaves it open so another backup can be chosen.
void RestoreBackupDialog::restoreClick()
{
    const int row = chosenRow();
    if (row < 0)
        return;
    const QString taken = m_backups.at(row).taken.toString(kTimeFormat);
    if (MsgBox::show(this,
                     tr("恢复将用 %1 的备份替换系统中的全部现有数据，包括现有用户和密码资料。"
                        "恢复前系统会先备份现有数据。你确定要恢复吗？")
                         .arg(taken),
                     tr("警告"), QMessageBox::Warning,
                     QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok)
        accept();
}
