/*
 * Carries out the exchange commands' database work through DataExchange, on the one connection
 * that the member data module opens, and reports rows to the member progress line. The constructor
 * refuses to go on without that connection, so every later method can rely on it. An import first
 * writes a backup of the current data through the configured BackupStore and only then replaces
 * it. The commands call the static --yes check before they construct a run, so a refused import
 * never connects.
 */
#include "ExchangeRun.h"

#include "CliCommand.h"
#include "exchange/DataExchange.h"
#include "settings/TAppReg.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(ExchangeRun)
};

} // namespace

ExchangeRun::ExchangeRun()
{
    if (!m_dataModule.isConnected())
        throw CliError(Text::tr("无法连接数据库。"));
}

void ExchangeRun::exportTo(const QString &file)
{
    DataExchange(m_dataModule.ADOCn_Root(), &m_progress).exportTo(file);
}

QString ExchangeRun::backUp(const BackupStore &store)
{
    return store.write(DataExchange(m_dataModule.ADOCn_Root(), &m_progress));
}

void ExchangeRun::importFrom(const QString &file, const QString &work)
{
    // This is only a warning: the import still goes ahead, since the user has already confirmed
    // with --yes.
    if (!DataExchange::fileHasUsers(file)) {
        const QString warning =
            Text::tr("警告：文件“%1”中没有用户，导入后任何人都无法登录，除非重新初始化数据库。").arg(file);
        std::fputs((warning + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    }
    // without progress: its rows are not the ones the closing line counts
    const QString backup = configuredBackups().writeBefore(work, DataExchange(m_dataModule.ADOCn_Root()));
    std::fputs(
        (Text::tr("已将原有数据备份到“%1”。").arg(backup) + QLatin1Char('\n')).toLocal8Bit().constData(),
        stdout);
    // Flushed so that the backup line is out before the progress line, which the import then
    // rewrites in place. If writeBefore throws, the import never starts.
    std::fflush(stdout);
    DataExchange(m_dataModule.ADOCn_Root(), &m_progress).importFrom(file);
}

void ExchangeRun::takeConfirmation(QStringList &arguments)
{
    // removeAll takes out every --yes, so giving it twice is accepted; removing none means there
    // was no confirmation.
    if (arguments.removeAll(QStringLiteral("--yes")) == 0)
        throw CliError(Text::tr("导入将用文件中的数据替换数据库中的全部数据，包括现有的用户和密码；"
                                "确定要导入时请加上 --yes。"));
}

BackupStore ExchangeRun::configuredBackups()
{
    TAppReg settings;
    settings.OpenKey(TAppReg::AppRegPath());
    return BackupStore::fromSettings(settings);
}
