#pragma once

#include <QStringList>

class DbConnection;

// The stored user on whose behalf a command acts ("--user ID"): the ID as stored, which may differ from
// the typed one in letter case and trailing blanks, and whether the account is a 高级管理员 one.
struct ActingUser
{
    QString id;
    bool administrator = false;

    // Takes "--user ID" out of the arguments; throws CliError when it is not there.
    static QString takeId(QStringList &arguments);
    // Reads the account; throws CliError when there is none of that ID or it cannot be read (why is
    // on standard error already).
    static ActingUser find(DbConnection &db, const QString &typedId);
};
