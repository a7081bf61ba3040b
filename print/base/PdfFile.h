#pragma once

#include <QString>

struct PageModel;

// Writes laid-out pages as a PDF file, completely or not at all: the file is written beside its place
// and renamed over it when finished. Throws DbError naming the file when it cannot be written.
namespace PdfFile {

void write(const PageModel &pages, const QString &path, const QString &title);

} // namespace PdfFile
