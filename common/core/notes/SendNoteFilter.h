#pragma once

#include <QString>
#include <optional>

// What the note list shows: the acting user's notes (every user's for a 高级管理员 user), narrowed by
// the filters that are set.
struct SendNoteFilter
{
    QString userId;                // the acting user
    bool allUsers = false;         // the acting user is a 高级管理员 user
    std::optional<QString> custId; // only this customer's notes (an empty ID lists nothing)
    // The month of 日期, as typed: whole numbers or the search throws DbError. A year or month that no
    // date has (month 13) lists nothing.
    std::optional<std::pair<QString, QString>> yearMonth;
    std::optional<bool> closed; // only closed (true) or only open (false) notes
};
