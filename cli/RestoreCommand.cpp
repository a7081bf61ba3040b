/*
 * Builds the restore command, which is the import command run on a backup file: the same --yes
 * check and the same prior backup of the current data, with only its wording different.
 */
#include "RestoreCommand.h"

#include "ExchangeRun.h"

#include <QCoreApplication>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(RestoreCommand)
};

} // namespace

CliCommand RestoreCommand()
{
    CliCommand command;
    command.words = QStringList{QStringLiteral("restore")};
    command.arguments = Text::tr("文件 --yes");
    command.summary =
        Text::tr("用备份文件中的数据替换数据库中的全部数据（包括用户和密码），之前先备份现有数据；\n"
                 "      不加 --yes 时不恢复。");
    command.run = [](const QStringList &given) {
        // A copy, because takeConfirmation removes --yes from it.
        QStringList arguments = given;
        ExchangeRun::takeConfirmation(arguments);
        if (arguments.size() != 1 || arguments.first().startsWith(QLatin1String("--")))
            throw CliError(Text::tr("请给出一个备份文件。"));
        const QString &file = arguments.first();
        ExchangeRun run;
        // The work word names this command in importFrom's message if the prior backup fails.
        run.importFrom(file, Text::tr("恢复"));
        run.finish(Text::tr("已从备份“%1”恢复 %2 行，原有的数据已被替换。").arg(file).arg(run.rows()));
        return 0;
    };
    return command;
}
