/*
 * Checks that a row set read from a forward-only SQLite query in memory gives its values by row
 * index and field name. Values that are null, rows past the end and unknown field names all come
 * back as null.
 */
#include "SqlRowSet.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QTest>

class tst_SqlRowSet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsEveryRowByFieldName();
};

void tst_SqlRowSet::readsEveryRowByFieldName()
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rows"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        // Forward-only means the query cannot be rewound, yet rowCount and random access still
        // work, so the row set must read every row up front.
        query.setForwardOnly(true);
        QVERIFY2(query.exec(QStringLiteral("select '人民币' as 货币, 12.5 as 金额 "
                                           "union all select '美元', null")),
                 qPrintable(query.lastError().text()));

        const SqlRowSet rows(query);

        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(rows.value(0, QStringLiteral("货币")).toString(), QStringLiteral("人民币"));
        QCOMPARE(rows.value(0, QStringLiteral("金额")).toDouble(), 12.5);
        QVERIFY(rows.value(1, QStringLiteral("金额")).isNull());
        QVERIFY(rows.value(2, QStringLiteral("货币")).isNull());
        QVERIFY(rows.value(0, QStringLiteral("no_such_field")).isNull());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("rows"));
}

QTEST_GUILESS_MAIN(tst_SqlRowSet)
#include "tst_SqlRowSet.moc"
