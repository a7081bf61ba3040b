#pragma once

#include "CliCommand.h"

// restore FILE --yes: all data replaced by those of a backup, the current ones backed up first.
CliCommand RestoreCommand();
