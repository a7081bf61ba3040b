#pragma once

#include "CliCommand.h"

// print aging --user ID [--as-of DATE] --pdf FILE | --printer NAME | --xlsx FILE | --csv FILE: the
// receivables by age as of the day, as the screen's preview or its spreadsheet export would give them
// to that user.
CliCommand PrintAgingCommand();
