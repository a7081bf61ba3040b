#pragma once

#include "CliCommand.h"

// print notes --user ID [--year Y --month M] [--open] --xlsx FILE | --csv FILE: the delivery-note list
// that user sees in the delivery-note screen (every user's notes for a 高级管理员 user), as that screen
// saves it.
CliCommand PrintNotesCommand();
