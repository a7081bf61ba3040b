// What refusing to overwrite another computer's change costs a modify: a note of five lines and three
// fees changed through the real note writer, once by an editor that holds the note as it loaded it
// (the write locks and reads the note again and compares it first, then remembers what it wrote), and
// once by one that has not loaded its note, whose write runs the same statements without the check.
// Each writes a note of its own of the same shape in every iteration, on 300,000 notes
// (BenchSendNoteData.h), on the embedded engine always and on PostgreSQL when the test server is there
// (`make bench`).

#include "notes/SendNoteContent.h"
#include "notes/SendNoteWriter.h"
#include "objects/TObj_SendNoteFee.h"
#include "objects/TObj_SendNoteHead.h"
#include "objects/TObj_SendNoteItem.h"

#include "BenchComparison.h"
#include "BenchMain.h"
#include "BenchSendNoteData.h"

namespace {

namespace data = BenchSendNoteData;

const QString kDatabaseName = QStringLiteral("bench_conflict");
constexpr int kWriter = 7; // an odd user: some of his notes have five lines and three fees

// Notes of the writer with five lines and three fees, the first at or after the given one.
int fullNoteFrom(int note)
{
    while (data::userOf(note) != kWriter || data::linesOf(note) != 5 || data::feesOf(note) != 3)
        ++note;
    return note;
}

// The lines and fees an editor writes, in one of two versions, so that every modify changes them.
SendNoteContent content(int version)
{
    SendNoteContent c;
    for (int line = 0; line < 5; ++line)
        c.lines.append({QStringLiteral("PO-%1").arg(version), QStringLiteral("镀锌螺栓%1").arg(line),
                        QStringLiteral("M8"), 10 + line + version, 2.5 * line, 3.25, line, QString()});
    for (int fee = 0; fee < 3; ++fee)
        c.charges.append({QStringLiteral("运费%1").arg(version), 10.5 + fee});
    return c;
}

// One editor's objects and writer, with the note's header as the editor fills it.
struct Editor
{
    Editor(DbConnection &db, const QString &number)
        : head(db), item(db), fee(db), writer(db, head, item, fee)
    {
        for (TObj_Gene *object : std::initializer_list<TObj_Gene *>{&head, &item, &fee})
            object->ActingUser = data::userId(kWriter);
        head.ObjID = number;
        head.CountUnit = QStringLiteral("个");
        head.WeightUnit = QStringLiteral("公斤");
        head.JiJiaUnit = QStringLiteral("数量");
        head.HuoBi = QStringLiteral("人民币");
        head.UserID = data::userId(kWriter);
        head.CustID = data::customerId(data::customerOf(fullNoteFrom(data::kNotes / 2)));
        head.Sendor = QStringLiteral("王五");
    }

    // False when the modify failed or was refused.
    bool modify(int version)
    {
        head.Memo = QStringLiteral("第%1版").arg(version);
        try {
            return writer.modify(content(version));
        } catch (const DbError &) {
            return false;
        }
    }

    TObj_SendNoteHead head;
    TObj_SendNoteItem item;
    TObj_SendNoteFee fee;
    SendNoteWriter writer;
};

void BM_Modify(benchmark::State &state, DbEngine engine)
{
    Engine *measured = engineFor(state, engine, kDatabaseName);
    if (!measured)
        return;
    DbConnection &db = *measured->db;
    const int checkedNote = fullNoteFrom(data::kNotes / 2);
    const int uncheckedNote = fullNoteFrom(checkedNote + 1);
    Editor checked(db, data::numberOf(checkedNote));
    Editor unchecked(db, data::numberOf(uncheckedNote));
    if (!checked.head.Open()) {
        state.SkipWithError("the note could not be loaded");
        return;
    }
    BoxWatch boxes;
    int version = 0;
    bool written = false;
    bool writtenUnchecked = false;
    compare(state, "modify_check_" + measured->name, 1.2,
            {[&] { ++version; }, [&] { written = checked.modify(version); },
             [&] { return writtenUnchecked = unchecked.modify(version); },
             [&]() -> QString {
                 const QString shown = boxes.unexpected();
                 if (!shown.isEmpty())
                     return shown;
                 if (!written || !writtenUnchecked)
                     return QStringLiteral("a modify was refused");
                 if (SendNoteContent::load(db, checked.head.ObjID) != content(version))
                     return QStringLiteral("the note does not hold the lines just written");
                 return {};
             }});
}

const bool registered = [] {
    for (const auto &[name, engine] :
         {std::pair{"sqlite", DbEngine::SQLite}, std::pair{"postgres", DbEngine::PostgreSQL}})
        benchmark::RegisterBenchmark((std::string("Modify/") + name).c_str(), BM_Modify, engine)
            ->Iterations(300)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

QUARROW_BENCHMARK_MAIN()
