#pragma once

#include "CliCommand.h"

// backup [FOLDER]: all data into a new backup named by the date and time.
CliCommand BackupCommand();
