#pragma once

#include <span>

class DbConnection;

// Notes, goods lines and fees written straight into the tables, owned by "admin", for tests of what the
// program adds up over them.
namespace StoredNotes {

struct Note
{
    const char *number;
    const char *cust;
    const char *currency;
    const char *basis;
    int closed;
    const char *date;
};

struct Line
{
    const char *number;
    double price;
    int count;
    double weight;
};

struct Fee
{
    const char *number;
    double amount;
};

void insert(DbConnection &db, std::span<const Note> notes, std::span<const Line> lines,
            std::span<const Fee> fees);

} // namespace StoredNotes
