#pragma once

// The program's start: settings and help file, the data module (or the initialisation window), the
// login and the main window. Returns the exit code.
int RunQuarrow();
