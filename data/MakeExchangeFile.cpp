// Build-time tool: creates an exchange file by running SQL scripts, in order, in a new SQLite file.
//
//     MakeExchangeFile <target> <script>...
//
// The file is built under a temporary name and renamed over the target only when every script ran, so a
// failed build never leaves a half-filled file that a later build would take as up to date.

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

struct CloseDatabase
{
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

std::string readScript(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where the statement starting at `from` begins: past blanks and "--" comment lines.
const char *statementStart(const char *from)
{
    for (;;) {
        while (*from == ' ' || *from == '\t' || *from == '\r' || *from == '\n')
            ++from;
        if (from[0] != '-' || from[1] != '-')
            return from;
        while (*from && *from != '\n')
            ++from;
    }
}

// Runs the statements one by one, so that a failure can name the script line it comes from.
void execute(sqlite3 *db, const std::string &sql, const std::string &name)
{
    const char *next = sql.c_str();
    while (*next) {
        const char *start = next;
        sqlite3_stmt *statement = nullptr;
        int status = sqlite3_prepare_v2(db, start, -1, &statement, &next);
        // A syntax error knows its place in the statement; anything else is reported at the statement.
        const int offset = status == SQLITE_OK ? -1 : sqlite3_error_offset(db);
        if (status == SQLITE_OK && statement) {
            while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
            }
            if (status == SQLITE_DONE)
                status = SQLITE_OK;
        }
        const std::string message = sqlite3_errmsg(db);
        sqlite3_finalize(statement);
        if (status != SQLITE_OK) {
            const char *where = offset >= 0 ? start + offset : statementStart(start);
            const auto line = 1 + std::count(sql.c_str(), where, '\n');
            throw std::runtime_error(name + ":" + std::to_string(line) + ": " + message);
        }
    }
}

void build(const std::filesystem::path &file, int scriptCount, char **scripts)
{
    sqlite3 *handle = nullptr;
    const int opened =
        sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const Database db(handle);
    if (opened != SQLITE_OK)
        throw std::runtime_error(file.string() + ": " + sqlite3_errmsg(handle));

    // One transaction: without it every statement would sync its own journal to disk.
    execute(db.get(), "BEGIN", file.string());
    for (int i = 0; i < scriptCount; ++i)
        execute(db.get(), readScript(scripts[i]), scripts[i]);
    execute(db.get(), "COMMIT", file.string());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::cerr << "usage: " << argv[0] << " <target> <script>...\n";
        return 2;
    }
    const std::filesystem::path target = argv[1];
    std::filesystem::path partial = target;
    partial += ".partial";
    try {
        std::filesystem::remove(partial);
        build(partial, argc - 2, argv + 2);
        std::filesystem::rename(partial, target);
    } catch (const std::exception &e) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        std::cerr << argv[0] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
