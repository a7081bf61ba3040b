/*
 * Builds the export command: it checks for exactly one target that is not an option, exports all
 * data to it, and reports the row count, noting when an existing file was replaced.
 */
#include "ExportCommand.h"

#include "ExchangeRun.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(ExportCommand)
};

} // namespace

CliCommand ExportCommand()
{
    CliCommand command;
    command.words = QStringList{QStringLiteral("export")};
    command.arguments = Text::tr("文件");
    command.summary = Text::tr("把全部数据导出到一个数据交换文件；已有的同名文件将被替换。");
    command.run = [](const QStringList &arguments) {
        // A lone argument starting with -- is taken as an option, not a file name, so it is
        // refused rather than exported to.
        if (arguments.size() != 1 || arguments.first().startsWith(QLatin1String("--")))
            throw CliError(Text::tr("请给出一个目标文件。"));
        const QString &file = arguments.first();
        // the user named the file, so it is replaced without a question, but not without a word
        const bool replacing = QFileInfo::exists(file);
        ExchangeRun run;
        run.exportTo(file);
        run.finish((replacing ? Text::tr("已导出 %1 行到“%2”，替换了原有的文件。")
                              : Text::tr("已导出 %1 行到“%2”。"))
                       .arg(run.rows())
                       .arg(file));
        return 0;
    };
    return command;
}
