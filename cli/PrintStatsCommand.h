#pragma once

#include "CliCommand.h"

// print stats YEAR MONTH --pdf FILE | --printer NAME: the trade statistics of the month, as its preview
// would show them.
CliCommand PrintStatsCommand();
