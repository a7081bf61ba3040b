#pragma once

#include "CliCommand.h"

// print note NUMBER --pdf FILE | --printer NAME: the delivery note as its preview would show it.
CliCommand PrintNoteCommand();
