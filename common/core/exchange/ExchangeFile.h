#pragma once

#include <QString>
#include <memory>

class QTemporaryFile;
struct ExchangeTable;
struct sqlite3;

// An exchange file opened for reading: refused at once when it is not an SQLite file or when one of
// the seven tables is missing or has other columns than its database table.
class ExchangeFileReader
{
public:
    explicit ExchangeFileReader(const QString &path);
    ~ExchangeFileReader();
    ExchangeFileReader(const ExchangeFileReader &) = delete;
    ExchangeFileReader &operator=(const ExchangeFileReader &) = delete;

    sqlite3 *handle() const { return m_db; }
    qint64 rowCount(const ExchangeTable &table) const;
    static QString selectAll(const ExchangeTable &table);

private:
    void checkColumns(const ExchangeTable &table) const;

    QString m_path;
    sqlite3 *m_db = nullptr;
};

// A new exchange file made from the template next to its target, in one transaction; commit() puts it
// in the target's place. Until then, and when anything fails, the target stays as it was.
class ExchangeFileWriter
{
public:
    ExchangeFileWriter(const QString &templatePath, const QString &target);
    ~ExchangeFileWriter();
    ExchangeFileWriter(const ExchangeFileWriter &) = delete;
    ExchangeFileWriter &operator=(const ExchangeFileWriter &) = delete;

    sqlite3 *handle() const { return m_db; }
    void commit();

private:
    void close();

    QString m_target;
    std::unique_ptr<QTemporaryFile> m_file;
    sqlite3 *m_db = nullptr;
};
