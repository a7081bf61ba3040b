#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class DbConnection;

// The notes a payment request may bill: those of one customer, written by the acting user (a 高级管理员
// user too bills only his own), whose payment has not come in, optionally of one month.
struct OpenNotesQuery
{
    QString custId;
    QString userId;
    // The month of 日期, as typed: whole numbers or numbers() throws DbError. A year or month that no
    // date has (month 13) selects nothing.
    std::optional<std::pair<QString, QString>> yearMonth;

    // The note numbers in ascending order. Throws DbError when the statement fails.
    QStringList numbers(DbConnection &db) const;
};
