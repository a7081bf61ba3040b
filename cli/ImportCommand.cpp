/*
 * Builds the import command, which replaces all data from an exchange file once --yes is given,
 * and backs up the current data first.
 */
#include "ImportCommand.h"

#include "ExchangeRun.h"

#include <QCoreApplication>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(ImportCommand)
};

} // namespace

CliCommand ImportCommand()
{
    CliCommand command;
    command.words = QStringList{QStringLiteral("import")};
    command.arguments = Text::tr("文件 --yes");
    command.summary = Text::tr("用数据交换文件中的数据替换数据库中的全部数据（包括用户和密码）；\n"
                               "      不加 --yes 时不导入。");
    command.run = [](const QStringList &given) {
        // Copied, because takeConfirmation removes --yes from the list it is handed.
        QStringList arguments = given;
        // Confirmation is checked before the argument count, so --yes is not counted as the file,
        // and without it nothing connects.
        ExchangeRun::takeConfirmation(arguments);
        if (arguments.size() != 1 || arguments.first().startsWith(QLatin1String("--")))
            throw CliError(Text::tr("请给出一个源文件。"));
        const QString &file = arguments.first();
        ExchangeRun run;
        run.importFrom(file, Text::tr("导入"));
        run.finish(Text::tr("已从“%1”导入 %2 行，原有的数据已被替换。").arg(file).arg(run.rows()));
        return 0;
    };
    return command;
}
