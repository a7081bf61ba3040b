/*
 * Builds the print stats command for one month's trade statistics. A spreadsheet is built from
 * MonthlyTakings rows on a connection opened here, while a document comes from the Ledgerview
 * library's preview, captured by the destination. Year and month are parsed before either path, so
 * a bad number fails before anything is connected or loaded.
 */
#include "PrintStatsCommand.h"

#include "PrintDestination.h"
#include "datamodule/TDataM_Root.h"
#include "notes/MonthRange.h"
#include "notes/MonthlyTakings.h"
#include "sheets/MonthlyTakingsSheet.h"
#include "util/InstallPaths.h"
#include "util/PrintLibrary.h"

#include <QCoreApplication>

class QWidget;

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PrintStatsCommand)
};

} // namespace

CliCommand PrintStatsCommand()
{
    CliCommand command;
    command.words = QStringList{QStringLiteral("print"), QStringLiteral("stats")};
    command.arguments = Text::tr("年 月 --pdf 文件 | --printer 打印机名 | --xlsx 文件 | --csv 文件");
    command.summary = Text::tr("打印一个月的业务统计报表，写成 PDF 文件或送往打印机，或把统计表和汇总\n"
                               "      写成 Excel 或 CSV 文件；该月没有送货单时不写文件，退出状态为 1。");
    command.run = [](const QStringList &given) {
        QStringList arguments = given;
        const PrintDestination destination =
            PrintDestination::takeFrom(arguments, PrintDestination::Accepts::DocumentsOrSheets);
        // Exactly two positional arguments must remain after the destination: the year, then the
        // month.
        if (arguments.size() != 2)
            throw CliError(Text::tr("请给出年和月，例如 2003 5。"));
        // a text that is not a whole number throws DbError, told as any failure
        const qint32 year = MonthRange::wholeNumber(arguments.at(0));
        const qint32 month = MonthRange::wholeNumber(arguments.at(1));
        // Built once and used on both paths, so the empty-month message is the same for files and
        // documents.
        const QString nothingPrinted =
            Text::tr("没有可打印的内容：%1 年 %2 月没有送货单。").arg(year).arg(month);
        if (destination.isSheet()) {
            // Only the spreadsheet path opens a connection in this command.
            TDataM_Root dataModule;
            if (!dataModule.isConnected())
                throw CliError(Text::tr("无法连接数据库。"));
            const QList<MonthlyTakings::Row> rows =
                MonthlyTakings::rows(dataModule.ADOCn_Root(), year, month);
            // No rows means no notes that month, so no file is written and the command exits with
            // status 1.
            if (rows.isEmpty())
                throw CliError(nothingPrinted);
            destination.writeSheet([&rows](SheetWriter &sheet) { MonthlyTakingsSheet::write(sheet, rows); });
            return 0;
        }
        const PrintLibrary ledgerview(InstallPaths::libraryFolder(), QStringLiteral("Ledgerview"));
        const auto entry = ledgerview.entry<void (*)(QWidget *, qint32, qint32)>();
        // year and month are passed by value as qint32, matching the entry's signature.
        destination.capture([&] { entry(nullptr, year, month); }, nothingPrinted);
        return 0;
    };
    return command;
}
