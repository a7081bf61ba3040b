#pragma once

#include "db/SqlQuery.h"

#include <QList>
#include <QString>

class DbConnection;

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
    void readLines(SqlQuery &rows);
    void readCharges(SqlQuery &rows);
    static const char *const kLineColumns;
    static const char *const kChargeColumns;
};

// Reads notes' lines and fees as SendNoteContent::load does, through statements prepared once: for a
// caller that reads a note at every write, such as the check before a modify.
class SendNoteContentReader
{
public:
    explicit SendNoteContentReader(DbConnection &db);

    SendNoteContent load(const QString &noteNumber);

private:
    SqlQuery m_lines;
    SqlQuery m_charges;
};
