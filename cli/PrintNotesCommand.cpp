/*
 * Builds the print notes command, which writes the delivery-note list as a spreadsheet. It fills a
 * SendNoteFilter from the options and resolves the user, letting an administrator's list cover
 * every user. It then runs the list model's search and hands the model to NoteListSheet.
 */
#include "PrintNotesCommand.h"

#include "ActingUser.h"
#include "PrintDestination.h"
#include "datamodule/TDataM_Root.h"
#include "notes/SendNoteListModel.h"
#include "sheets/NoteListSheet.h"

#include <QCoreApplication>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PrintNotesCommand)
};

// The month of --year and --month, which come together or not at all.
std::optional<std::pair<QString, QString>> takeMonth(QStringList &arguments)
{
    const QString year = takeOption(arguments, QStringLiteral("--year"));
    const QString month = takeOption(arguments, QStringLiteral("--month"));
    // Giving one without the other is refused; for example, --year 2003 alone leaves the month
    // empty and fails here.
    if (year.isEmpty() != month.isEmpty())
        throw CliError(Text::tr("请同时给出 --year 年 和 --month 月。"));
    if (year.isEmpty())
        return std::nullopt;
    return std::pair{year, month};
}

} // namespace

CliCommand PrintNotesCommand()
{
    CliCommand command;
    command.words = QStringList{QStringLiteral("print"), QStringLiteral("notes")};
    command.arguments = Text::tr("--user 用户ID [--year 年 --month 月] [--open] --xlsx 文件 | --csv 文件");
    command.summary =
        Text::tr("把该用户的送货单列表（高级管理员为全部用户的送货单）写成 Excel 或 CSV 文件，\n"
                 "      与送货单窗口的列表相同；可只列一个月的，--open 只列未结单的。");
    command.run = [](const QStringList &given) {
        QStringList arguments = given;
        const PrintDestination destination =
            PrintDestination::takeFrom(arguments, PrintDestination::Accepts::Sheets);
        const QString typedUser = ActingUser::takeId(arguments);
        SendNoteFilter filter;
        filter.yearMonth = takeMonth(arguments);
        // removeAll also accepts --open given more than once; without it, filter.closed keeps its
        // default.
        if (arguments.removeAll(QStringLiteral("--open")) > 0)
            filter.closed = false;
        if (!arguments.isEmpty())
            throw CliError(Text::tr("未知的参数“%1”。").arg(arguments.join(u' ')));

        // The connection is opened only after every argument has been checked, so a usage error
        // never touches the database.
        TDataM_Root dataModule;
        if (!dataModule.isConnected())
            throw CliError(Text::tr("无法连接数据库。"));
        const ActingUser user = ActingUser::find(dataModule.ADOCn_Root(), typedUser);
        filter.userId = user.id;
        // allUsers follows the administrator flag, so an administrator's list covers every user's
        // notes.
        filter.allUsers = user.administrator;
        // a year or month that is not a whole number throws DbError, told as any failure
        SendNoteListModel list;
        list.search(dataModule.ADOCn_Root(), filter);
        // The list is written as found; no check for an empty result is made here.
        destination.writeSheet([&list](SheetWriter &sheet) { NoteListSheet::write(sheet, list); });
        return 0;
    };
    return command;
}
