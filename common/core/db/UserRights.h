#pragma once

#include <QString>
#include <QVariant>

class DbConnection;

// Who may write the users table. The procedures and the user object call these inside the transaction
// of the write they guard; a refusal throws DbError with a message for the user.
namespace UserRights {

// Makes the writers of users wait for each other until the transaction ends, so that a check and the
// write it allows see the same rows. The embedded engine lets one writer through at a time already.
void lockUsers(DbConnection &db);

// Whether the ID names an account with the 高级管理员 flag.
bool isAdministrator(DbConnection &db, const QVariant &userId);

// Adding, changing and deleting accounts is for administrators only.
void requireAdministrator(DbConnection &db, const QVariant &actingUserId);

// An administrator sets any password; anybody else only the own one, and only with the old password.
void requirePasswordChange(DbConnection &db, const QVariant &actingUserId, const QVariant &userId,
                           const QVariant &oldPassword);

// The account whose ID, upper-cased, reads "ADMIN": it is never deleted.
bool isProtectedAccount(const QString &storedId);

} // namespace UserRights
