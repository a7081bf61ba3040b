/*
 * Builds the print request command, which prints one payment request over several delivery notes
 * through the Dunform library, with the given user recorded as its author.
 */
#include "PrintRequestCommand.h"

#include "ActingUser.h"
#include "PrintDestination.h"
#include "datamodule/TDataM_Root.h"
#include "util/InstallPaths.h"
#include "util/PrintLibrary.h"

#include <QCoreApplication>

class QWidget;

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PrintRequestCommand)
};

// The user's ID as stored, which the request prints as its author.
QString storedUserId(const QString &typed)
{
    // The data module lives only for this lookup and is destroyed before the library runs.
    TDataM_Root dataModule;
    if (!dataModule.isConnected())
        throw CliError(Text::tr("无法连接数据库。"));
    return ActingUser::find(dataModule.ADOCn_Root(), typed).id;
}

} // namespace

CliCommand PrintRequestCommand()
{
    CliCommand command;
    command.words = QStringList{QStringLiteral("print"), QStringLiteral("request")};
    command.arguments = Text::tr("--user 用户ID 送货单号... --pdf 文件 | --printer 打印机名");
    command.summary = Text::tr("按几张送货单打印一张请款单，写成 PDF 文件或送往打印机；该用户记为制表人。");
    command.run = [](const QStringList &given) {
        QStringList numbers = given;
        const PrintDestination destination = PrintDestination::takeFrom(numbers);
        // Once the destination and --user are taken out, every argument left is a note number.
        const QString user = takeOption(numbers, QStringLiteral("--user"));
        if (user.isEmpty())
            throw CliError(Text::tr("请用 --user 给出制表人的用户ID。"));
        if (numbers.isEmpty())
            throw CliError(Text::tr("请给出至少一个送货单号。"));
        // A leftover option is refused here; otherwise it would be passed to the library as a note
        // number.
        for (const QString &number : numbers)
            if (number.startsWith(QLatin1String("--")))
                throw CliError(Text::tr("未知的选项“%1”。").arg(number));
        const QString author = storedUserId(user);
        const PrintLibrary dunform(InstallPaths::libraryFolder(), QStringLiteral("Dunform"));
        // The library receives pointers to numbers and author, and both stay alive through the
        // capture call.
        const auto entry = dunform.entry<void (*)(QWidget *, const QStringList *, const QString *)>();
        destination.capture(
            [&] { entry(nullptr, &numbers, &author); },
            Text::tr("没有可打印的内容：找不到送货单“%1”。").arg(numbers.join(QStringLiteral("”、“"))));
        return 0;
    };
    return command;
}
