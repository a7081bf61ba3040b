#pragma once

#include "CliCommand.h"

// print stats YEAR MONTH --pdf FILE | --printer NAME | --xlsx FILE | --csv FILE: the trade statistics of
// the month, as its preview would show them, or as the statistics screen saves its grid and summary.
CliCommand PrintStatsCommand();
