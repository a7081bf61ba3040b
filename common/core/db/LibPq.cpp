/*
 * Takes libpq's functions from the copy that Qt's driver has already loaded. The filled table is
 * returned only when every one of them is found.
 */
#include "LibPq.h"

#include <dlfcn.h>

namespace {

template <typename Function> bool lookUp(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

bool lookUpAll(void *library, LibPq &pq)
{
    // The && chain stops at the first symbol that is missing, and the table then counts as not
    // found.
    return lookUp(library, "PQstatus", pq.status) && lookUp(library, "PQconsumeInput", pq.consumeInput) &&
           lookUp(library, "PQbackendPID", pq.backendPid) && lookUp(library, "PQexec", pq.exec) &&
           lookUp(library, "PQresultStatus", pq.resultStatus) &&
           lookUp(library, "PQresultErrorMessage", pq.resultErrorMessage) &&
           lookUp(library, "PQclear", pq.clear) && lookUp(library, "PQgetResult", pq.getResult) &&
           lookUp(library, "PQputCopyData", pq.putCopyData) &&
           lookUp(library, "PQputCopyEnd", pq.putCopyEnd) &&
           lookUp(library, "PQgetCopyData", pq.getCopyData) && lookUp(library, "PQfreemem", pq.freemem) &&
           lookUp(library, "PQerrorMessage", pq.errorMessage);
}

} // namespace

const LibPq *LibPq::loaded()
{
    static LibPq pq;
    static bool found = false;
    if (!found) {
        // RTLD_NOLOAD returns a handle only if the library is already loaded. Before the first
        // server connection nothing is loaded, found stays false, and a later call tries again.
        if (void *library = dlopen("libpq.so.5", RTLD_NOW | RTLD_NOLOAD)) {
            found = lookUpAll(library, pq);
            // The handle adds a reference, and this call drops it again.
            dlclose(library); // the driver keeps it loaded
        }
    }
    return found ? &pq : nullptr;
}
