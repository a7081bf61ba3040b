/*
 * Builds the import-sample command: the same confirmed import as import, but from the sample file
 * that DataExchange names, ending with a line that shows the sample users' password.
 */
#include "ImportSampleCommand.h"

#include "ExchangeRun.h"
#include "exchange/DataExchange.h"

#include <QCoreApplication>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(ImportSampleCommand)
};

} // namespace

CliCommand ImportSampleCommand()
{
    CliCommand command;
    command.words = QStringList{QStringLiteral("import-sample")};
    command.arguments = QStringLiteral("--yes");
    command.summary = Text::tr("用实例数据替换数据库中的全部数据（包括用户和密码）；不加 --yes 时不导入。");
    command.run = [](const QStringList &given) {
        QStringList arguments = given;
        ExchangeRun::takeConfirmation(arguments);
        // Once --yes is taken out, any argument left is refused, since this command takes no file.
        if (!arguments.isEmpty())
            throw CliError(Text::tr("多余的参数“%1”。").arg(arguments.join(QLatin1Char(' '))));
        ExchangeRun run;
        run.importFrom(DataExchange::samplePath(), Text::tr("导入"));
        // The closing line names DataExchange::samplePassword(), which the message states every
        // sample user has.
        run.finish(Text::tr("已导入实例数据 %1 行。注意！！！！实例数据中用户密码均为 %2 ！")
                       .arg(run.rows())
                       .arg(DataExchange::samplePassword()));
        return 0;
    };
    return command;
}
