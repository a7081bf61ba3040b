#pragma once

#include <QString>
#include <optional>

class DbConnection;
class ExchangeProgress;

// The whole data set of the seven tables, written to or read from an exchange file: an SQLite file
// holding the tables "dbo_users" … "dbo_SendNoteFee" with the database tables' columns in the same order.
//
// An export fills a copy of the template file beside the target and puts it in the target's place only
// when complete. An import empties and fills the seven tables in one transaction: a file that cannot be
// read, lacks a table, has other columns or holds a value a column refuses leaves the database as it was,
// and the error names the table, the row and the column. Failures throw DbError.
class DataExchange
{
public:
    explicit DataExchange(DbConnection &db, ExchangeProgress *progress = nullptr);

    // The program's user on whose behalf the data are copied: only an administrator may, checked in the
    // copy's own transaction. Without one (the command-line tool, which holds the database's own
    // credentials) nothing is checked.
    void setActingUser(const QString &userId) { m_actingUser = userId; }

    void exportTo(const QString &target) const;
    void importFrom(const QString &source) const;

    // Whether the file's users table has rows; an import of a file without any leaves nobody able to log
    // in. Throws DbError when the file is not a usable exchange file.
    static bool fileHasUsers(const QString &source);

    // The empty template and the sample data, beside the program.
    static QString templatePath();
    static QString samplePath();
    // The password of every user in the sample file; the import stores it hashed.
    static QString samplePassword();
    // The exchange files' extension ("qex", without the dot) and the file dialogs' filter.
    static QString fileSuffix();
    static QString fileFilter();

private:
    void requireAdministrator() const;

    DbConnection &m_db;
    std::optional<QString> m_actingUser;
    ExchangeProgress *m_progress;
};
