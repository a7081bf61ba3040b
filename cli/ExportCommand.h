#pragma once

#include "CliCommand.h"

// export FILE: all data into an exchange file, which replaces a file of that name.
CliCommand ExportCommand();
