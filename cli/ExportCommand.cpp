#include "ExportCommand.h"

#include "ExchangeRun.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ExportCommand", text);
}

} // namespace

CliCommand ExportCommand()
{
    CliCommand command;
    command.words = QStringList{QStringLiteral("export")};
    command.arguments = QStringLiteral("文件");
    command.summary = tr("把全部数据导出到一个数据交换文件；已有的同名文件将被替换。");
    command.run = [](const QStringList &arguments) {
        if (arguments.size() != 1 || arguments.first().startsWith(QLatin1String("--")))
            throw CliError(tr("请给出一个目标文件。"));
        const QString &file = arguments.first();
        // the user named the file, so it is replaced without a question, but not without a word
        const bool replacing = QFileInfo::exists(file);
        ExchangeRun run;
        run.exportTo(file);
        run.finish((replacing ? tr("已导出 %1 行到“%2”，替换了原有的文件。") : tr("已导出 %1 行到“%2”。"))
                       .arg(run.rows())
                       .arg(file));
        return 0;
    };
    return command;
}
