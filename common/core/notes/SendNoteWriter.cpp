#include "SendNoteWriter.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "objects/TObj_SendNoteFee.h"
#include "objects/TObj_SendNoteHead.h"
#include "objects/TObj_SendNoteItem.h"

#include <QCoreApplication>

namespace {

// Puts the head's number back unless the operation went through, however it ends.
class NumberKeeper
{
public:
    explicit NumberKeeper(TObj_SendNoteHead &head) : m_head(head), m_number(head.ObjID) {}
    ~NumberKeeper()
    {
        if (!m_kept)
            m_head.ObjID = m_number;
    }
    NumberKeeper(const NumberKeeper &) = delete;
    NumberKeeper &operator=(const NumberKeeper &) = delete;

    void keepNew() { m_kept = true; }

private:
    TObj_SendNoteHead &m_head;
    QString m_number;
    bool m_kept = false;
};

} // namespace

SendNoteWriter::SendNoteWriter(DbConnection &db, TObj_SendNoteHead &head, TObj_SendNoteItem &item,
                               TObj_SendNoteFee &fee)
    : m_db(db), m_head(head), m_item(item), m_fee(fee),
      m_noteExists(db, QStringLiteral("select 1 from SendNoteHeads where 送货单号 = :n")),
      m_deleteLines(db, QStringLiteral("delete from SendNoteItems where 送货单号 = :n")),
      m_deleteFees(db, QStringLiteral("delete from SendNoteFee where 送货单号 = :n")),
      m_takeLines(db, QStringLiteral("delete from SendNoteItems where 送货单号 = :n returning ") +
                          QString::fromUtf8(SendNoteContent::kLineColumns)),
      m_takeFees(db, QStringLiteral("delete from SendNoteFee where 送货单号 = :n returning ") +
                         QString::fromUtf8(SendNoteContent::kChargeColumns)),
      m_storedContent(db)
{
}

// Each operation takes the write lock when it begins, so that what it reads (rights, the note as it was
// loaded) still holds when it writes.
bool SendNoteWriter::addNew(const SendNoteContent &content)
{
    NumberKeeper number(m_head);
    DbConnection::Transaction unit(m_db, DbConnection::Transaction::Write);
    if (!m_head.AddNew() || !writeContent(m_head.ObjID, content))
        return false;
    m_head.contentWritten(content);
    unit.commit();
    number.keepNew();
    return true;
}

// The header's update checks the owner. It changes nothing for an unknown number, and then no line may
// be written under that number (a note the head holds as stored has just been found there).
bool SendNoteWriter::modify(const SendNoteContent &content)
{
    DbConnection::Transaction unit(m_db, DbConnection::Transaction::Write);
    m_head.requireHeaderUnchanged();
    if (!m_head.Modify())
        return false;
    if (!m_head.holdsStoredNote() && !noteExists(m_head.ObjID))
        throw DbError(QCoreApplication::translate("SendNoteWriter", "送货单“%1”不存在。").arg(m_head.ObjID));
    deleteContent(m_head.ObjID);
    if (!writeContent(m_head.ObjID, content))
        return false;
    m_head.contentWritten(content);
    unit.commit();
    return true;
}

// The header goes first, as its delete checks the owner; lines and fees under a number without a
// header belong to nobody we can ask, so an unknown number deletes nothing.
bool SendNoteWriter::remove()
{
    DbConnection::Transaction unit(m_db, DbConnection::Transaction::Write);
    m_head.requireHeaderUnchanged();
    const bool exists = m_head.holdsStoredNote() || noteExists(m_head.ObjID);
    if (!m_head.Delete())
        return false;
    if (exists) {
        deleteContent(m_head.ObjID);
        m_head.contentWritten({});
    }
    unit.commit();
    return true;
}

bool SendNoteWriter::noteExists(const QString &number)
{
    m_noteExists.bind(QStringLiteral("n"), number);
    m_noteExists.exec();
    const bool found = m_noteExists.next();
    m_noteExists.query().finish();
    return found;
}

// The lines and fees of a note that the head holds as loaded are compared with what it loaded before
// they go, after the header check has locked the note. The server gives the deleted rows back in the
// round trip of the delete; the embedded engine reads them faster with a select of their own than it
// hands them back from a delete.
void SendNoteWriter::deleteContent(const QString &number)
{
    const bool compared = m_head.holdsStoredNote();
    const bool takenBack = compared && m_db.engine() == DbEngine::PostgreSQL;
    if (compared && !takenBack)
        m_head.requireContentUnchanged(m_storedContent.load(number));
    SendNoteContent deleted;
    SqlQuery &fees = takenBack ? m_takeFees : m_deleteFees;
    fees.bind(QStringLiteral("n"), number);
    fees.exec();
    if (takenBack)
        deleted.readCharges(fees);
    SqlQuery &lines = takenBack ? m_takeLines : m_deleteLines;
    lines.bind(QStringLiteral("n"), number);
    lines.exec();
    if (takenBack) {
        deleted.readLines(lines);
        m_head.requireContentUnchanged(deleted);
    }
}

bool SendNoteWriter::writeContent(const QString &number, const SendNoteContent &content)
{
    for (const SendNoteLine &line : content.lines) {
        m_item.SendNoteNum = number;
        m_item.OrderNum = line.OrderNum;
        m_item.HuoPinName = line.HuoPinName;
        m_item.GuiGe = line.GuiGe;
        m_item.Count = line.Count;
        m_item.Weight = line.Weight;
        m_item.DanJia = line.DanJia;
        m_item.JianShu = line.JianShu;
        m_item.Memo = line.Memo;
        if (!m_item.AddNew())
            return false;
    }
    for (const SendNoteCharge &charge : content.charges) {
        m_fee.SendNoteNum = number;
        m_fee.FeeMemo = charge.FeeMemo;
        m_fee.JinE = charge.JinE;
        if (!m_fee.AddNew())
            return false;
    }
    return true;
}
