#pragma once

#include "CliCommand.h"

// import-sample --yes: all data replaced by the sample data that come with the program.
CliCommand ImportSampleCommand();
