/*
 * Defines the backup command. It accepts at most one folder and backs up all data through
 * ExchangeRun, into that folder or into the configured backup store. It then reports the row count
 * and the file written.
 */
#include "BackupCommand.h"

#include "ExchangeRun.h"

#include <QCoreApplication>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(BackupCommand)
};

} // namespace

CliCommand BackupCommand()
{
    CliCommand command;
    command.words = QStringList{QStringLiteral("backup")};
    command.arguments = Text::tr("[文件夹]");
    command.summary =
        Text::tr("把全部数据备份到文件夹中按日期和时间命名的新文件。不给文件夹时写入设置中的备份\n"
                 "      文件夹，与本系统的自动备份一样只保留最近的若干个；给出的文件夹中不删除任何文件。");
    command.run = [](const QStringList &arguments) {
        // A lone argument beginning with "--" is refused too, so a mistyped option is never taken
        // as a folder name.
        if (arguments.size() > 1 ||
            (!arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--"))))
            throw CliError(Text::tr("最多给出一个文件夹。"));
        // a folder of the user's choosing may be a medium kept elsewhere: nothing there is removed
        const BackupStore store = arguments.isEmpty() ? ExchangeRun::configuredBackups()
                                                      : BackupStore(arguments.first(), std::nullopt);
        ExchangeRun run;
        const QString file = run.backUp(store);
        // finish is given the message only after backUp has returned; any exception from the run
        // reaches the caller before anything is reported.
        run.finish(Text::tr("已备份 %1 行到“%2”。").arg(run.rows()).arg(file));
        return 0;
    };
    return command;
}
