#pragma once

#include <QString>

// The program's start: the print libraries (from printLibraryFolder), settings and help file, the data
// module (or the initialisation window), the login and the main window. Returns the exit code.
int RunQuarrow(const QString &printLibraryFolder);
