#pragma once

// A delivery-note database of realistic size for the benchmarks: 300,000 notes with 1,000,000 lines and
// 300,000 fees, written by 50 users for 2,000 customers (40 owned by each user) over two and a half
// years, so that one user's month holds about 200 notes and the whole office's about 10,000. About half
// of the notes are closed. Numbers are made as the program makes them, from the day and a running
// counter, and the counter is left past them. Loading takes 10 to 20 seconds: one transaction of
// prepared, reused inserts on SQLite, COPY on PostgreSQL; the engine's statistics are gathered afterwards.

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/Procedures.h"
#include "db/SqlQuery.h"

#include <QByteArray>
#include <QDate>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>

Q_DECLARE_OPAQUE_POINTER(PGconn *)
Q_DECLARE_METATYPE(PGconn *)

namespace BenchSendNoteData {

constexpr int kNotes = 300000;
constexpr int kUsers = 50;
constexpr int kCustomers = 2000;
constexpr int kDays = 912; // 14 June 2024 to 12 December 2026
// Lines and fees by the note's place in a cycle of six: 1,000,000 lines and 300,000 fees in all, and
// every sixth note has the five lines and three fees that the editor's grids hold.
constexpr int kLinesInCycle[6] = {2, 3, 5, 2, 3, 5};
constexpr int kFeesInCycle[6] = {0, 1, 0, 2, 0, 3};

inline QDate firstDay()
{
    return {2024, 6, 14};
}

// User 0 is "u01"; every user is an ordinary one (the initial "admin" is the 高级管理员 user).
inline QString userId(int user)
{
    return QStringLiteral("u%1").arg(user + 1, 2, 10, QLatin1Char('0'));
}

// Customer c belongs to user c % kUsers.
inline QString customerId(int customer)
{
    return QStringLiteral("C%1").arg(customer + 1, 4, 10, QLatin1Char('0'));
}

// Notes are numbered in the order of their days, as the counter hands out numbers.
inline QDate dayOf(int note)
{
    return firstDay().addDays(qint64(note) * kDays / kNotes);
}

inline QString numberOf(int note)
{
    return Procedures::noteNumber(dayOf(note), note + 1);
}

inline int userOf(int note)
{
    return note % kUsers;
}

inline int customerOf(int note)
{
    return userOf(note) + kUsers * (note / kUsers % (kCustomers / kUsers));
}

inline int linesOf(int note)
{
    return kLinesInCycle[note % 6];
}

inline int feesOf(int note)
{
    return kFeesInCycle[note % 6];
}

// A scattered half of the notes (a multiplicative hash, so no user or cycle place is all closed).
inline bool isClosed(int note)
{
    return (quint32(note) * 2654435761u) >> 31;
}

// Rows go to one table after the other.
class TableWriter
{
public:
    TableWriter() = default;
    TableWriter(const TableWriter &) = delete;
    TableWriter &operator=(const TableWriter &) = delete;
    virtual ~TableWriter() = default;
    virtual void begin(const QString &table, const QStringList &columns) = 0;
    virtual void row(const QVariantList &values) = 0;
    virtual void end() = 0;
};

// Prepared inserts, each reused for all rows of its table, straight on the SQLite handle under Qt's
// driver; the caller holds the transaction.
class SqliteTableWriter : public TableWriter
{
public:
    explicit SqliteTableWriter(DbConnection &db)
    {
        const QVariant handle = db.database().driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
            throw DbError(QStringLiteral("no SQLite handle under the Qt driver"));
        m_db = *static_cast<sqlite3 *const *>(handle.data());
    }

    // Straight on a file opened with the sqlite3 API.
    explicit SqliteTableWriter(sqlite3 *db) : m_db(db) {}

    ~SqliteTableWriter() override { sqlite3_finalize(m_insert); }

    void begin(const QString &table, const QStringList &columns) override
    {
        const QString places = QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','));
        const QByteArray sql =
            (QStringLiteral("insert into ") + table + QStringLiteral(" (") + columns.join(QLatin1Char(',')) +
             QStringLiteral(") values (") + places + QLatin1Char(')'))
                .toUtf8();
        check(sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &m_insert, nullptr));
    }

    void row(const QVariantList &values) override
    {
        for (int column = 0; column < values.size(); ++column)
            check(bind(column + 1, values[column]));
        if (sqlite3_step(m_insert) != SQLITE_DONE)
            check(sqlite3_errcode(m_db));
        check(sqlite3_reset(m_insert));
    }

    void end() override
    {
        sqlite3_finalize(m_insert);
        m_insert = nullptr;
    }

private:
    int bind(int place, const QVariant &value)
    {
        if (value.isNull())
            return sqlite3_bind_null(m_insert, place);
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::LongLong:
            return sqlite3_bind_int64(m_insert, place, value.toLongLong());
        case QMetaType::Double:
            return sqlite3_bind_double(m_insert, place, value.toDouble());
        case QMetaType::QByteArray: {
            // text held in UTF-8 already, bound without a copy: the row outlives the statement's step
            const QByteArray &text = *static_cast<const QByteArray *>(value.constData());
            return sqlite3_bind_text(m_insert, place, text.constData(), int(text.size()), SQLITE_STATIC);
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            return sqlite3_bind_text(m_insert, place, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
    }

    void check(int result) const
    {
        if (result != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)));
    }

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_insert = nullptr;
};

// COPY … FROM STDIN in text format through the libpq connection under Qt's driver.
class CopyTableWriter : public TableWriter
{
public:
    explicit CopyTableWriter(DbConnection &db)
        : m_connection(db.database().driver()->handle().value<PGconn *>())
    {
        if (!m_connection)
            throw DbError(QStringLiteral("no libpq connection under the Qt driver"));
    }

    void begin(const QString &table, const QStringList &columns) override
    {
        const QByteArray copy = (QStringLiteral("copy ") + table + QStringLiteral(" (") +
                                 columns.join(QLatin1Char(',')) + QStringLiteral(") from stdin"))
                                    .toUtf8();
        expect(PQexec(m_connection, copy.constData()), PGRES_COPY_IN);
    }

    void row(const QVariantList &values) override
    {
        for (int column = 0; column < values.size(); ++column) {
            if (column > 0)
                m_buffer.append('\t');
            appendValue(values[column]);
        }
        m_buffer.append('\n');
        if (m_buffer.size() > (1 << 20))
            flush();
    }

    void end() override
    {
        flush();
        if (PQputCopyEnd(m_connection, nullptr) != 1)
            throw DbError(QString::fromUtf8(PQerrorMessage(m_connection)));
        expect(PQgetResult(m_connection), PGRES_COMMAND_OK);
        while (PGresult *rest = PQgetResult(m_connection))
            PQclear(rest);
    }

private:
    void appendValue(const QVariant &value)
    {
        if (value.isNull()) {
            m_buffer.append("\\N");
            return;
        }
        switch (value.typeId()) {
        case QMetaType::Bool:
            m_buffer.append(value.toBool() ? '1' : '0');
            return;
        case QMetaType::Int:
        case QMetaType::LongLong:
            m_buffer.append(QByteArray::number(value.toLongLong()));
            return;
        case QMetaType::Double:
            m_buffer.append(QByteArray::number(value.toDouble(), 'g', 17));
            return;
        default:
            break;
        }
        const QByteArray text =
            value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
        for (const char c : text) {
            switch (c) {
            case '\\':
                m_buffer.append("\\\\");
                break;
            case '\t':
                m_buffer.append("\\t");
                break;
            case '\n':
                m_buffer.append("\\n");
                break;
            case '\r':
                m_buffer.append("\\r");
                break;
            default:
                m_buffer.append(c);
            }
        }
    }

    void flush()
    {
        if (!m_buffer.isEmpty() &&
            PQputCopyData(m_connection, m_buffer.constData(), int(m_buffer.size())) != 1)
            throw DbError(QString::fromUtf8(PQerrorMessage(m_connection)));
        m_buffer.clear();
    }

    void expect(PGresult *result, ExecStatusType status)
    {
        const bool ok = PQresultStatus(result) == status;
        const QString message = QString::fromUtf8(PQresultErrorMessage(result));
        PQclear(result);
        if (!ok)
            throw DbError(message);
    }

    PGconn *m_connection;
    QByteArray m_buffer;
};

inline QString dateTimeOf(int note)
{
    const int secondOfDay = 8 * 3600 + int(quint32(note) * 7919u % (10 * 3600));
    return dayOf(note).toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
           QTime::fromMSecsSinceStartOfDay(secondOfDay * 1000).toString(QStringLiteral("HH:mm:ss"));
}

inline void writeRows(TableWriter &writer)
{
    writer.begin(QStringLiteral("users"), {QStringLiteral("userID"), QStringLiteral("userPwd"),
                                           QStringLiteral("admin"), QStringLiteral("userName")});
    for (int user = 0; user < kUsers; ++user)
        writer.row({userId(user), QStringLiteral(""), 0, QStringLiteral("用户%1").arg(user + 1)});
    writer.end();

    writer.begin(QStringLiteral("cust"),
                 {QStringLiteral("CustID"), QStringLiteral("CustName"), QStringLiteral("userID")});
    for (int customer = 0; customer < kCustomers; ++customer)
        writer.row({customerId(customer), QStringLiteral("客户%1贸易有限公司").arg(customer * 7919 % 10007),
                    userId(customer % kUsers)});
    writer.end();

    const QStringList currencies = {QStringLiteral("人民币"), QStringLiteral("人民币"),
                                    QStringLiteral("港币"), QStringLiteral("美元")};
    writer.begin(QStringLiteral("SendNoteHeads"),
                 {QStringLiteral("送货单号"), QStringLiteral("数量单位"), QStringLiteral("重量单位"),
                  QStringLiteral("计价单位"), QStringLiteral("货币"), QStringLiteral("用户ID"),
                  QStringLiteral("货款已收"), QStringLiteral("说明"), QStringLiteral("日期"),
                  QStringLiteral("客户编号"), QStringLiteral("送货人")});
    for (int note = 0; note < kNotes; ++note)
        writer.row({numberOf(note), QStringLiteral("个"), QStringLiteral("公斤"),
                    note % 4 == 0 ? QStringLiteral("重量") : QStringLiteral("数量"), currencies[note % 4],
                    userId(userOf(note)), isClosed(note) ? 1 : 0, QStringLiteral("当日送达"),
                    dateTimeOf(note), customerId(customerOf(note)), QStringLiteral("王五")});
    writer.end();

    const QStringList goods = {QStringLiteral("镀锌螺栓"), QStringLiteral("六角螺母"),
                               QStringLiteral("平垫圈"), QStringLiteral("弹簧垫圈"),
                               QStringLiteral("自攻螺钉")};
    writer.begin(QStringLiteral("SendNoteItems"),
                 {QStringLiteral("送货单号"), QStringLiteral("订单号码"), QStringLiteral("货品名称"),
                  QStringLiteral("规格"), QStringLiteral("数量"), QStringLiteral("重量"),
                  QStringLiteral("单价"), QStringLiteral("件数"), QStringLiteral("备注")});
    for (int note = 0; note < kNotes; ++note) {
        const QString number = numberOf(note);
        for (int line = 0; line < linesOf(note); ++line)
            writer.row({number, QStringLiteral("PO-%1-%2").arg(note).arg(line + 1), goods[line],
                        QStringLiteral("M8x%1").arg(20 + 5 * line), 100 * (line + 1), 2.5 * (line + 1),
                        (35 + 10 * line) / 100.0, line + 1,
                        line == 0 ? QStringLiteral("加急") : QStringLiteral("")});
    }
    writer.end();

    const QStringList fees = {QStringLiteral("运费"), QStringLiteral("包装费"), QStringLiteral("装卸费")};
    writer.begin(QStringLiteral("SendNoteFee"),
                 {QStringLiteral("送货单号"), QStringLiteral("费用说明"), QStringLiteral("金额")});
    for (int note = 0; note < kNotes; ++note) {
        const QString number = numberOf(note);
        for (int fee = 0; fee < feesOf(note); ++fee)
            writer.row({number, fees[fee], 20.0 * (fee + 1)});
    }
    writer.end();
}

// Fills the freshly created, empty database of the connection. Throws DbError.
inline void load(DbConnection &db)
{
    if (db.engine() == DbEngine::SQLite) {
        // the whole load fits in the cache: index pages are not spilt to the log and read back
        db.executeBatch(QStringLiteral("PRAGMA cache_size = -1000000"));
        DbConnection::Transaction transaction(db);
        SqliteTableWriter writer(db);
        writeRows(writer);
        transaction.commit();
    } else {
        CopyTableWriter writer(db);
        writeRows(writer);
    }
    SqlQuery counter(
        db, QStringLiteral("update SignGlbl set SignValue = :value where SignName = 'SendNoteNum'"));
    counter.bind(QStringLiteral("value"), kNotes);
    counter.exec();
    db.executeBatch(QStringLiteral("ANALYZE"));
}

} // namespace BenchSendNoteData
