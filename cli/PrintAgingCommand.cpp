/*
 * Builds the print aging command, which prints the receivables aging report for one user as of a
 * day, or writes its rows as a spreadsheet. Arguments are taken out in turn (destination, --user,
 * --as-of) and anything left is refused. A spreadsheet is filled from ReceivablesAging rows
 * directly, while a document comes from AgingPrint's preview, captured by the destination. On both
 * paths, nothing to show ends with status 1 and no file.
 */
#include "PrintAgingCommand.h"

#include "ActingUser.h"
#include "AgingPrint.h"
#include "PrintDestination.h"
#include "datamodule/TDataM_Root.h"
#include "notes/ReceivablesAging.h"
#include "sheets/ReceivablesAgingSheet.h"

#include <QCoreApplication>
#include <QDate>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PrintAgingCommand)
};

// The day given by --as-of, today without it.
QDate takeAsOf(QStringList &arguments)
{
    // An empty value is treated as no --as-of, which gives today.
    const QString text = takeOption(arguments, QStringLiteral("--as-of"));
    if (text.isEmpty())
        return QDate::currentDate();
    // Only the exact yyyy-MM-dd form is accepted; for example 2026-02-30 yields an invalid date
    // and is refused.
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        throw CliError(Text::tr("日期“%1”无效：请写成 年-月-日，例如 2026-06-30。").arg(text));
    return day;
}

} // namespace

CliCommand PrintAgingCommand()
{
    CliCommand command;
    command.words = QStringList{QStringLiteral("print"), QStringLiteral("aging")};
    command.arguments = Text::tr("--user 用户ID [--as-of 年-月-日] --pdf 文件 | --printer 打印机名 | "
                                 "--xlsx 文件 | --csv 文件");
    command.summary =
        Text::tr("打印截至某日（默认今天）的账龄分析表，或写成 Excel 或 CSV 文件：该用户为\n"
                 "      高级管理员时含全部用户的送货单，否则只含他自己的；没有未收款的送货单时\n"
                 "      不写文件，退出状态为 1。");
    command.run = [](const QStringList &given) {
        QStringList arguments = given;
        // The destination is taken out first, so its options and file names are not mistaken for
        // leftover arguments.
        const PrintDestination destination =
            PrintDestination::takeFrom(arguments, PrintDestination::Accepts::DocumentsOrSheets);
        const QString typedUser = takeOption(arguments, QStringLiteral("--user"));
        if (typedUser.isEmpty())
            throw CliError(Text::tr("请用 --user 给出用户ID。"));
        const QDate asOf = takeAsOf(arguments);
        if (!arguments.isEmpty())
            throw CliError(Text::tr("未知的参数“%1”。").arg(arguments.join(u' ')));
        TDataM_Root dataModule;
        if (!dataModule.isConnected())
            throw CliError(Text::tr("无法连接数据库。"));
        // The typed ID is resolved to the stored user, whose id is what both ReceivablesAging and
        // AgingPrint are given.
        const ActingUser user = ActingUser::find(dataModule.ADOCn_Root(), typedUser);
        const QString nothingPrinted = Text::tr("没有可打印的内容：截至 %1 没有未收款的送货单。")
                                           .arg(asOf.toString(QStringLiteral("yyyy-MM-dd")));
        // Spreadsheets skip the preview and are built from the rows here, so the empty check
        // happens before any file is written.
        if (destination.isSheet()) {
            const QList<ReceivablesAging::Row> rows =
                ReceivablesAging{user.id, asOf}.rows(dataModule.ADOCn_Root());
            if (rows.isEmpty())
                throw CliError(nothingPrinted);
            destination.writeSheet(
                [&rows](SheetWriter &sheet) { ReceivablesAgingSheet::write(sheet, rows); });
            return 0;
        }
        // AgingPrint::preview gets no parent window; the destination's hook takes the report it
        // would otherwise show.
        destination.capture([&] { AgingPrint::preview(nullptr, user.id, asOf); }, nothingPrinted);
        return 0;
    };
    return command;
}
