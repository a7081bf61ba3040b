#include "Figcaps.h"

#include "CapitalWords.h"
#include "CentAmount.h"

#include <string>

const char *OrvikFigcaps(const char *amount)
{
    // One answer per thread: callers on different threads never overwrite each other's text.
    thread_local std::string words;
    const std::optional<CentAmount> parsed = amount ? CentAmount::parse(amount) : std::nullopt;
    words = parsed ? CapitalWords::of(*parsed) : std::string();
    return words.c_str();
}
