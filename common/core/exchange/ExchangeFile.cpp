/*
 * Opens exchange files for reading and builds new ones for writing, using the SQLite C API
 * directly. The reader opens read-only, forces the header to be read and checks that every
 * expected table exists with the expected column names in order, closing the handle and throwing
 * on any mismatch. The writer copies the template into a temporary file beside the target and
 * opens it with no journal inside one transaction; commit ends that transaction, syncs the file to
 * disk and renames it over the target. Until commit succeeds, the temporary file is removed when
 * the writer is destroyed.
 */
#include "ExchangeFile.h"

#include "ExchangeTables.h"
#include "SqliteTable.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <unistd.h>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(ExchangeFile)
};

QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

void run(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // sqlite3_exec may leave its message null, in which case the connection's last error is
        // used; the message is freed once copied.
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw DbError(message);
    }
}

} // namespace

ExchangeFileReader::ExchangeFileReader(const QString &path) : m_path(path)
{
    const auto cannotOpen = [&](const QString &why) -> DbError {
        return DbError(Text::tr("无法打开数据交换文件“%1”：%2").arg(path, why));
    };
    if (!QFileInfo(path).isFile())
        throw cannotOpen(Text::tr("文件不存在。"));
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(m_db));
        // sqlite3_open_v2 usually hands back a handle even when it fails, so it is closed here.
        sqlite3_close(m_db);
        throw cannotOpen(why);
    }
    try {
        run(m_db, "select count(*) from sqlite_master"); // reads the header: is it an SQLite file?
        for (const ExchangeTable &table : ExchangeTables::all())
            checkColumns(table);
    } catch (const DbError &error) {
        sqlite3_close(m_db);
        throw cannotOpen(error.message());
    }
}

ExchangeFileReader::~ExchangeFileReader()
{
    sqlite3_close(m_db);
}

void ExchangeFileReader::checkColumns(const ExchangeTable &table) const
{
    SqliteStatement info(m_db, QStringLiteral("select name from pragma_table_info(?)"));
    const QByteArray name = table.fileTable.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the name, since the QByteArray is a local.
    sqlite3_bind_text(info.handle(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    QStringList columns;
    while (sqlite3_step(info.handle()) == SQLITE_ROW)
        columns.append(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info.handle(), 0))));
    if (columns.isEmpty())
        throw DbError(Text::tr("文件中没有表“%1”。").arg(table.fileTable));
    bool same = columns.size() == table.columns.size();
    for (int i = 0; same && i < columns.size(); ++i)
        same = columns.at(i).compare(table.columns.at(i).name, Qt::CaseInsensitive) == 0;
    if (!same) {
        throw DbError(Text::tr("表“%1”的列（%2）与数据库表“%3”的列（%4）不同。")
                          .arg(table.fileTable, columns.join(QStringLiteral(", ")), table.databaseTable,
                               table.columnList(0)));
    }
}

qint64 ExchangeFileReader::rowCount(const ExchangeTable &table) const
{
    SqliteStatement count(m_db, QStringLiteral("select count(*) from ") + quoted(table.fileTable));
    if (sqlite3_step(count.handle()) != SQLITE_ROW)
        count.fail();
    return sqlite3_column_int64(count.handle(), 0);
}

// In the file's own order, which is the order its rows were written in.
QString ExchangeFileReader::selectAll(const ExchangeTable &table)
{
    return QStringLiteral("select * from ") + quoted(table.fileTable);
}

ExchangeFileWriter::ExchangeFileWriter(const QString &templatePath, const QString &target) : m_target(target)
{
    QFile templateFile(templatePath);
    if (!templateFile.open(QIODevice::ReadOnly))
        throw DbError(
            Text::tr("无法读取导出模板文件“%1”：%2").arg(templatePath, templateFile.errorString()));
    // Beside the target, so that the finished file takes its place in one rename.
    m_file = std::make_unique<QTemporaryFile>(target + QStringLiteral(".XXXXXX"));
    // Comparing the written size with the template's catches a short write.
    if (!m_file->open() || m_file->write(templateFile.readAll()) != templateFile.size() || !m_file->flush())
        throw DbError(Text::tr("无法写入文件“%1”：%2").arg(target, m_file->errorString()));
    // Closed before SQLite opens it, so only SQLite writes the file from here on; the
    // QTemporaryFile object still holds its name for commit.
    m_file->close();
    if (sqlite3_open_v2(m_file->fileName().toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(m_db));
        close();
        throw DbError(Text::tr("无法写入文件“%1”：%2").arg(target, why));
    }
    // No journal: the file is a draft until it is renamed, and a failure throws it away whole.
    try {
        run(m_db, "pragma journal_mode = off; pragma synchronous = off; begin");
    } catch (const DbError &) {
        close();
        throw;
    }
}

ExchangeFileWriter::~ExchangeFileWriter()
{
    close();
}

void ExchangeFileWriter::close()
{
    sqlite3_close(m_db);
    // Nulled after closing, so a later close, such as the destructor's after commit, passes null
    // to sqlite3_close, which ignores it.
    m_db = nullptr;
}

void ExchangeFileWriter::commit()
{
    // Ends the transaction begun in the constructor.
    run(m_db, "commit");
    close();
    // On the disk before it takes the target's name, so that a crash leaves the old file or the new one.
    QFile written(m_file->fileName());
    if (!written.open(QIODevice::ReadOnly) || ::fsync(written.handle()) != 0)
        throw DbError(Text::tr("无法写入文件“%1”：%2").arg(m_target, written.errorString()));
    written.close();
    if (std::rename(QFile::encodeName(m_file->fileName()).constData(),
                    QFile::encodeName(m_target).constData()) != 0)
        throw DbError(
            Text::tr("无法写入文件“%1”：%2").arg(m_target, QString::fromLocal8Bit(strerror(errno))));
    // Set only after a successful rename; any throw above leaves auto-removal on, so the draft is
    // deleted with the writer.
    m_file->setAutoRemove(false);
}
