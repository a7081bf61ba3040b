#pragma once

#include <QList>
#include <QString>
#include <memory>

class DbConnection;

// Marks notes closed or open as the note list's check boxes say, all of them or none in one
// transaction. A 高级管理员 user writes every listed note; anybody else only the own ones, and a note of
// another user makes the whole closing fail with DbError. A number that no longer exists is skipped.
namespace SendNoteClosing {

struct Mark
{
    QString number;
    bool closed;
};

void apply(DbConnection &db, const QString &actingUser, const QList<Mark> &marks);

// The one rule for closing and reopening a note, shared by the bulk closing and the editor's button:
// the note's writer may, and a 高级管理员 user may for any note. Whether the acting user is a
// 高级管理员 is looked up once per actFor(); every write then carries the owner condition in its own
// update statement, prepared once and reused. Run actFor() and the writes it allows in one transaction.
class Closer
{
public:
    explicit Closer(DbConnection &db);
    ~Closer();

    Closer(const Closer &) = delete;
    Closer &operator=(const Closer &) = delete;

    // Throws DbError without an acting user.
    void actFor(const QString &actingUser);
    // 货款已收 := closed for the note. An unknown number changes nothing; a note the acting user may
    // not close throws DbError naming it.
    void write(const QString &number, bool closed);

private:
    struct Statements;
    std::unique_ptr<Statements> m_statements;
    bool m_decided = false; // actFor() has bound an acting user and what that user may close
};

} // namespace SendNoteClosing
