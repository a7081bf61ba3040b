#pragma once

#include "CliCommand.h"

// import FILE --yes: all data replaced by those of an exchange file.
CliCommand ImportCommand();
