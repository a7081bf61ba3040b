/*
 * Builds two export actions, to an Excel workbook and to CSV, and the routine they run. Each
 * action's lambda holds the model pointer, format, base name and fill, and runs save inside
 * Application::Guarded. save stops on a model without rows, a cancelled dialog or a declined
 * overwrite; otherwise it writes the file under a wait cursor and reports its path.
 */
#include "SheetExport.h"

#include "sheets/SheetWriter.h"
#include "ui/Application.h"
#include "ui/FileDialog.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

struct Text
{
    // Gives this non-QObject code tr() in the SheetExport context.
    Q_DECLARE_TR_FUNCTIONS(SheetExport)
};

void save(QWidget *parent, const QAbstractItemModel &shown, SheetWriter::Format format,
          const QString &baseName, const SheetExport::Fill &fill)
{
    if (shown.rowCount() == 0) {
        MsgBox::information(parent, Text::tr("没有可导出的数据。"), Text::tr("提示"));
        return;
    }
    const QString suffix = SheetWriter::suffix(format);
    const QString file =
        FileDialog::saveFile(parent, Text::tr("导出到文件"), QDir::home().filePath(baseName + u'.' + suffix),
                             SheetWriter::fileFilter(format), suffix);
    if (file.isEmpty())
        return;
    if (QFileInfo::exists(file) &&
        MsgBox::show(parent, Text::tr("目标文件已存在，覆盖该文件吗？"), Text::tr("提示"),
                     QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    {
        // Scoped so the normal cursor returns before the closing message.
        WaitCursor wait;
        // the format the user chose, even where the typed name ends otherwise
        SheetWriter::write(file, format, fill);
    }
    MsgBox::information(parent, Text::tr("已导出到“%1”。").arg(file), Text::tr("提示"));
}

} // namespace

namespace SheetExport {

QList<QAction *> createActions(QWidget *owner, const QAbstractItemModel *shown, const QString &baseName,
                               const Fill &fill)
{
    QList<QAction *> actions;
    for (const auto &[format, text, name] :
         {std::tuple{SheetWriter::Format::Xlsx, Text::tr("导出到Excel…"), "exportXlsxAction"},
          std::tuple{SheetWriter::Format::Csv, Text::tr("导出为CSV…"), "exportCsvAction"}}) {
        auto *action = new QAction(text, owner);
        action->setObjectName(QString::fromLatin1(name));
        // shown is dereferenced only when triggered, so the model must still exist then.
        QObject::connect(action, &QAction::triggered, owner, [owner, shown, format, baseName, fill] {
            Application::Guarded(owner, [&] { save(owner, *shown, format, baseName, fill); });
        });
        actions.append(action);
    }
    return actions;
}

void addToContextMenu(QAbstractItemView *view, const QString &baseName, const Fill &fill)
{
    view->addActions(createActions(view, view->model(), baseName, fill));
    // With ActionsContextMenu the view's own actions make up its right-click menu.
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
}

} // namespace SheetExport
