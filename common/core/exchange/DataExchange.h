#pragma once

#include <QString>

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
    DbConnection &m_db;
    ExchangeProgress *m_progress;
};
