#pragma once

#include "CliCommand.h"

// print request --user ID NUMBER... --pdf FILE | --printer NAME: the payment request over the delivery
// notes, drawn up by the named user, as its preview would show it.
CliCommand PrintRequestCommand();
