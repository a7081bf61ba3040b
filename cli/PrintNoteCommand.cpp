/*
 * Builds the print note command. It loads the Haulslip library and calls its entry with the note
 * number, capturing the preview that entry would show into a PDF file or a printer.
 */
#include "PrintNoteCommand.h"

#include "PrintDestination.h"
#include "util/InstallPaths.h"
#include "util/PrintLibrary.h"

#include <QCoreApplication>

class QWidget;

CliCommand PrintNoteCommand()
{
    CliCommand command;
    command.words = QStringList{QStringLiteral("print"), QStringLiteral("note")};
    command.arguments =
        QCoreApplication::translate("PrintNoteCommand", "送货单号 --pdf 文件 | --printer 打印机名");
    command.summary =
        QCoreApplication::translate("PrintNoteCommand", "打印一张送货单，写成 PDF 文件或送往打印机。");
    command.run = [](const QStringList &given) {
        QStringList arguments = given;
        const PrintDestination destination = PrintDestination::takeFrom(arguments);
        // Once the destination is removed, exactly one argument must remain: the note number.
        if (arguments.size() != 1 || arguments.first().startsWith(QLatin1String("--")))
            throw CliError(QCoreApplication::translate("PrintNoteCommand", "请给出一个送货单号。"));
        // Passed as UTF-8 bytes; the QByteArray outlives the capture call that uses its pointer.
        const QByteArray number = arguments.first().toUtf8();
        const PrintLibrary haulslip(InstallPaths::libraryFolder(), QStringLiteral("Haulslip"));
        const auto entry = haulslip.entry<void (*)(QWidget *, const char *)>();
        destination.capture(
            [&] { entry(nullptr, number.constData()); },
            QCoreApplication::translate("PrintNoteCommand", "没有可打印的内容：找不到送货单“%1”。")
                .arg(arguments.first()));
        return 0;
    };
    return command;
}
