#pragma once

#include <QString>

// Where the program's own read-only files are: the creation scripts, the help file, the exchange
// templates, the translations and the print libraries. A build tree keeps them beside the program;
// an installed copy keeps them under its prefix.
namespace InstallPaths {

// A data file, given relative to the data folder, e.g. "sql/sqlite/CreateTable.sql".
QString dataFile(const QString &relative);

// The folder the print libraries are loaded from.
QString libraryFolder();

} // namespace InstallPaths
