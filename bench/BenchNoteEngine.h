#pragma once

// The generated delivery-note data (BenchSendNoteData.h) on either engine, for the benchmarks of the
// screens that work on them. One engine's data are held at a time.

#include "BenchDatabase.h"
#include "BenchSendNoteData.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

// The engine measured, with its data and the program's connection to it.
struct Engine
{
    DbEngine engine;
    std::string name;
    ConnectionSettings settings;
    std::unique_ptr<DbConnection> db;
};

inline std::unique_ptr<Engine> &currentEngine()
{
    static std::unique_ptr<Engine> current;
    return current;
}

// The connections are closed while the application still exists, as the drivers need.
inline void releaseEngine()
{
    currentEngine().reset();
}

// The engine with the generated notes in the database databaseName. The data are generated when the first
// benchmark of an engine runs; another engine's data then take their place. A failure skips the state.
inline Engine *engineFor(benchmark::State &state, DbEngine engine, const QString &databaseName)
{
    [[maybe_unused]] static const bool releasedAtExit = (qAddPostRoutine(releaseEngine), true);
    static std::map<DbEngine, std::string> failures;
    std::unique_ptr<Engine> &current = currentEngine();
    if (current && current->engine == engine)
        return current.get();
    current.reset();
    if (failures.count(engine) == 0) {
        try {
            const QString why = prepareDatabase(engine, databaseName);
            if (!why.isEmpty())
                throw DbError(why);
            TAppReg settings;
            settings.OpenKey(TAppReg::AppRegPath());
            auto measured = std::make_unique<Engine>();
            measured->engine = engine;
            measured->name = engine == DbEngine::SQLite ? "sqlite" : "postgres";
            measured->settings = StoredConnection::fromSettings(settings);
            // loaded on a connection of its own, whose settings for the load the program's does not share
            const double loading = millisecondsOf([&] {
                BenchSendNoteData::load(*DbConnection::open(measured->settings, DbCatalog::Application));
            });
            measured->db = DbConnection::open(measured->settings, DbCatalog::Application);
            std::fprintf(stderr, "%s: %d notes generated and loaded in %.1f s\n", measured->name.c_str(),
                         BenchSendNoteData::kNotes, loading / 1000);
            current = std::move(measured);
            return current.get();
        } catch (const DbError &e) {
            failures[engine] = e.message().toStdString();
        }
    }
    state.SkipWithError(failures[engine].c_str());
    return nullptr;
}
