#pragma once

#include <libpq-fe.h>

// The libpq functions the program calls itself, on the connection under Qt's PostgreSQL driver. libpq
// comes with that driver, which loads it for the first server connection; it is looked up there rather
// than linked, since linking would load it, and the fifty libraries it needs, into every start of the
// program, also on the embedded engine.
struct LibPq
{
    // The loaded library's functions; null before the first server connection.
    static const LibPq *loaded();

    ConnStatusType (*status)(const PGconn *) = nullptr;
    int (*consumeInput)(PGconn *) = nullptr;
    int (*backendPid)(const PGconn *) = nullptr;
    PGresult *(*exec)(PGconn *, const char *) = nullptr;
    ExecStatusType (*resultStatus)(const PGresult *) = nullptr;
    char *(*resultErrorMessage)(const PGresult *) = nullptr;
    void (*clear)(PGresult *) = nullptr;
    PGresult *(*getResult)(PGconn *) = nullptr;
    int (*putCopyData)(PGconn *, const char *, int) = nullptr;
    int (*putCopyEnd)(PGconn *, const char *) = nullptr;
    int (*getCopyData)(PGconn *, char **, int) = nullptr;
    void (*freemem)(void *) = nullptr;
    char *(*errorMessage)(const PGconn *) = nullptr;
};
