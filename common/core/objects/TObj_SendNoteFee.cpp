/*
 * Reads, deletes and inserts SendNoteFee rows through three statements prepared on first use. Open
 * fills the fields from the row with the current id. AddNew inserts the note number, memo and
 * amount, and the database assigns the id.
 */
#include "TObj_SendNoteFee.h"

#include "db/SqlQuery.h"

struct TObj_SendNoteFee::Statements
{
    explicit Statements(DbConnection &db)
        : open(db, QStringLiteral("select * from SendNoteFee\nwhere id = :id")),
          remove(db, QStringLiteral("delete from SendNoteFee where id = :id")),
          addNew(db, QStringLiteral("insert into SendNoteFee\n(送货单号,费用说明,金额)\nvalues\n"
                                    "(:SendNoteNum,:FeeMemo,:JinE)"))
    {
    }

    SqlQuery open;
    SqlQuery remove;
    SqlQuery addNew;
};

TObj_SendNoteFee::TObj_SendNoteFee(DbConnection &connection) : TObj_Gene(connection) {}

TObj_SendNoteFee::~TObj_SendNoteFee() = default;

TObj_SendNoteFee::Statements &TObj_SendNoteFee::statements()
{
    // The statements are created on first use, so construction does no database work; after that
    // they are reused for every row.
    if (!m_statements)
        m_statements = std::make_unique<Statements>(connection());
    return *m_statements;
}

// The id stays as set.
void TObj_SendNoteFee::DoOpen()
{
    SqlQuery &query = statements().open;
    query.bind(QStringLiteral("id"), id);
    query.exec();
    const bool found = query.next();
    // A missing row gives an empty note number and memo and an amount of 0.
    const auto value = [&](const QString &column) { return found ? query.value(column) : QVariant(); };
    SendNoteNum = value(QStringLiteral("送货单号")).toString();
    FeeMemo = value(QStringLiteral("费用说明")).toString();
    JinE = value(QStringLiteral("金额")).toDouble();
    // The statement is reset so that it holds no open result between uses.
    query.query().finish();
}

void TObj_SendNoteFee::DoModify() {}

void TObj_SendNoteFee::DoDelete()
{
    // The delete matches on id alone; the note number is not checked.
    SqlQuery &query = statements().remove;
    query.bind(QStringLiteral("id"), id);
    query.exec();
}

// The database gives the new fee its id; the field keeps what it held.
void TObj_SendNoteFee::DoAddNew()
{
    SqlQuery &query = statements().addNew;
    query.bind(QStringLiteral("SendNoteNum"), SendNoteNum);
    query.bind(QStringLiteral("FeeMemo"), FeeMemo);
    query.bind(QStringLiteral("JinE"), JinE);
    query.exec();
}
