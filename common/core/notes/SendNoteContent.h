#pragma once

#include <QList>
#include <QString>
#include <memory>

class DbConnection;
class SqliteStatement;
class SqlQuery;

// The goods lines and fees of one note as the editor shows and writes them.
struct SendNoteLine
{
    QString OrderNum;
    QString HuoPinName;
    QString GuiGe;
    int Count = 0;
    double Weight = 0;
    double DanJia = 0;
    int JianShu = 0;
    QString Memo;

    bool operator==(const SendNoteLine &) const = default;
};

struct SendNoteCharge
{
    QString FeeMemo;
    double JinE = 0;

    bool operator==(const SendNoteCharge &) const = default;
};

struct SendNoteContent
{
    QList<SendNoteLine> lines;
    QList<SendNoteCharge> charges;

    bool operator==(const SendNoteContent &) const = default;

    // Every line and fee stored under the number, each in the order it was written (ascending id):
    // two statements, whatever the number of rows. An unknown number gives no rows.
    static SendNoteContent load(DbConnection &db, const QString &noteNumber);

    // Take the lines (columns kLineColumns) or fees (kChargeColumns) that an executed statement gives,
    // in ascending id whatever order its rows come in. Each statement is read before the next runs.
    // Rows is SqlQuery or SqliteStatement.
    template <typename Rows> void readLines(Rows &rows);
    template <typename Rows> void readCharges(Rows &rows);
    static const char *const kLineColumns;
    static const char *const kChargeColumns;
};

// Reads notes' lines and fees on the embedded engine, through statements bound directly on its handle
// and prepared once: the check before every modify reads the stored note, and Qt's driver would cost
// that check more than the write itself. The values are converted as load() converts them.
class EmbeddedNoteContentReader
{
public:
    explicit EmbeddedNoteContentReader(DbConnection &db);
    ~EmbeddedNoteContentReader();

    SendNoteContent load(const QString &noteNumber);

private:
    DbConnection &m_db;
    int m_preparedSession = -1; // statements of an earlier opening of the connection are prepared anew
    std::unique_ptr<SqliteStatement> m_lines;
    std::unique_ptr<SqliteStatement> m_charges;
};
