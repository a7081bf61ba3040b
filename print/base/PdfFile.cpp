/*
 * Writes a page model to a PDF through a save file. Failing to open, paint or commit throws a
 * DbError naming the path, and the file already at that path is left as it was.
 */
#include "PdfFile.h"

#include "PageModel.h"
#include "ReportPainter.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QPdfWriter>
#include <QSaveFile>

namespace PdfFile {

void write(const PageModel &pages, const QString &path, const QString &title)
{
    const auto refused = [&path](const QString &why) {
        return DbError(QCoreApplication::translate("PdfFile", "无法写入文件“%1”：%2").arg(path, why));
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw refused(file.errorString());
    {
        // The writer lives only in this block, so it is destroyed and done with the file before
        // commit renames the file into place.
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(QCoreApplication::applicationName());
        if (!ReportPainter::paint(pages, writer))
            throw refused(QCoreApplication::translate("PdfFile", "无法绘制页面。"));
    }
    if (!file.commit())
        throw refused(file.errorString());
}

} // namespace PdfFile
