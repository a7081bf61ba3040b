// The delivery-note list of all 300,000 notes (BenchSendNoteData.h) saved as an Excel workbook, as the
// screen's "导出到Excel…" writes it from the listed rows, timed against libxlsxwriter writing the same
// cells straight from UTF-8 strings made beforehand, with the same options and formats; both in every
// iteration, the figures medians. And the memory that writing takes: the growth of this process's peak
// resident size while the workbook is written. On the embedded engine always, on PostgreSQL when the
// test server is there (QUARROW_TEST_PGSERVER, as `make bench` provides).

#include "notes/SendNoteListModel.h"
#include "sheets/NoteListSheet.h"
#include "sheets/SheetWriter.h"

#include "BenchComparison.h"
#include "BenchMain.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <malloc.h>
#include <string>
#include <vector>
#include <xlsxwriter.h>

namespace {

const QString kDatabaseName = QStringLiteral("bench_sheets");

// Every note, listed as the 高级管理员 user lists them, once per engine.
const SendNoteListModel *listedNotes(Engine &measured)
{
    static std::string listedOn;
    static SendNoteListModel list;
    if (listedOn != measured.name) {
        SendNoteFilter all;
        all.userId = QStringLiteral("admin");
        all.allUsers = true;
        list.search(*measured.db, all);
        listedOn = measured.name;
    }
    return &list;
}

// The cells of the list as UTF-8 strings, header first: what the baseline writes.
std::vector<std::vector<std::string>> cellsOf(const SendNoteListModel &list)
{
    std::vector<std::vector<std::string>> rows{{"送货单号", "客户名称", "已结单"}};
    rows.reserve(size_t(list.rowCount()) + 1);
    for (int row = 0; row < list.rowCount(); ++row)
        rows.push_back({list.number(row).toStdString(), list.index(row, 1).data().toString().toStdString(),
                        list.isChecked(row) ? "是" : "否"});
    return rows;
}

bool writeDirectly(const std::vector<std::vector<std::string>> &rows, const QString &path)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!workbook)
        return false;
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "送货单");
    bool written = sheet != nullptr;
    for (size_t row = 0; written && row < rows.size(); ++row)
        for (size_t column = 0; written && column < rows[row].size(); ++column)
            written =
                worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), rows[row][column].c_str(),
                                       row == 0 ? bold : nullptr) == LXW_NO_ERROR;
    return workbook_close(workbook) == LXW_NO_ERROR && written;
}

void writeOurs(const SendNoteListModel &list, const QString &path)
{
    SheetWriter::write(path, SheetWriter::Format::Xlsx,
                       [&list](SheetWriter &sheet) { NoteListSheet::write(sheet, list); });
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/quarrow-bench-sheets-XXXXXX"));
    return dir;
}

void BM_XlsxNotes(benchmark::State &state, DbEngine engine)
{
    Engine *measured = engineFor(state, engine, kDatabaseName);
    if (!measured)
        return;
    const SendNoteListModel &list = *listedNotes(*measured);
    const std::vector<std::vector<std::string>> cells = cellsOf(list);
    const QString ours = folder().filePath(QStringLiteral("ours.xlsx"));
    const QString direct = folder().filePath(QStringLiteral("direct.xlsx"));
    compare(state, "xlsx_notes_" + measured->name, 2,
            {[&] {
                 QFile::remove(ours);
                 QFile::remove(direct);
             },
             [&] { writeOurs(list, ours); }, [&] { return writeDirectly(cells, direct); },
             [&]() -> QString {
                 // the same cells, the same formats: the two files differ only in column widths and
                 // the frozen header row
                 const qint64 size = QFileInfo(ours).size(), baseline = QFileInfo(direct).size();
                 if (list.rowCount() != BenchSendNoteData::kNotes || size < baseline ||
                     size > baseline + baseline / 100)
                     return QStringLiteral("%1 rows listed, the workbook has %2 bytes, the baseline's %3")
                         .arg(list.rowCount())
                         .arg(size)
                         .arg(baseline);
                 return {};
             }});
    state.counters["rows"] = list.rowCount();
}

// A "Vm…:   1234 kB" line of /proc/self/status, in MiB; -1 when missing.
double statusMiB(const char *field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

// The kernel starts counting the peak afresh from the present size, once the memory that the heap holds
// unused has gone back to the system: writing cannot hide in memory that earlier work left behind.
bool resetPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

void BM_XlsxMemory(benchmark::State &state, DbEngine engine)
{
    Engine *measured = engineFor(state, engine, kDatabaseName);
    if (!measured)
        return;
    const SendNoteListModel &list = *listedNotes(*measured);
    const QString path = folder().filePath(QStringLiteral("memory.xlsx"));
    double growth = 0;
    for (auto _ : state) {
        if (!resetPeak()) {
            state.SkipWithError("the peak resident size cannot be reset (/proc/self/clear_refs)");
            return;
        }
        const double before = statusMiB("VmRSS");
        writeOurs(list, path);
        growth = statusMiB("VmHWM") - before;
        state.SetIterationTime(1);
    }
    state.counters["growth_MB"] = growth;
    BenchGoals::megabytes("xlsx_memory_" + measured->name, growth, 150);
}

const bool registered = [] {
    for (const auto &[name, engine] :
         {std::pair{"sqlite", DbEngine::SQLite}, std::pair{"postgres", DbEngine::PostgreSQL}}) {
        benchmark::RegisterBenchmark((std::string("XlsxNotes/") + name).c_str(), BM_XlsxNotes, engine)
            ->Iterations(5)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("XlsxMemory/") + name).c_str(), BM_XlsxMemory, engine)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace

QUARROW_BENCHMARK_MAIN()
