#pragma once

#include <QList>
#include <QString>

#include <functional>

class QAbstractItemModel;
class QAbstractItemView;
class QAction;
class QWidget;
class SheetWriter;

// Saving what a grid or list shows as a spreadsheet. Two actions, "导出到Excel…" and "导出为CSV…",
// ask for the file (with a question before one is replaced), let the screen write its sections into it
// and say where it went; a grid without rows says so instead. Failures show in the error display.
namespace SheetExport {

// Writes the sections of the file.
using Fill = std::function<void(SheetWriter &sheet)>;

// The two actions, owned by owner. shown is the model whose rows are saved; baseName the file name the
// dialog offers, without its extension.
QList<QAction *> createActions(QWidget *owner, const QAbstractItemModel *shown, const QString &baseName,
                               const Fill &fill);

// The same actions as the view's right-click menu, saving the view's model; they are the view's
// children, named exportXlsxAction and exportCsvAction.
void addToContextMenu(QAbstractItemView *view, const QString &baseName, const Fill &fill);

} // namespace SheetExport
