#pragma once

#include "SheetColumn.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class PendingFile;

// Writes rows of cells as a spreadsheet file: an Excel workbook (.xlsx) or UTF-8 text with commas
// (.csv). A file holds one or more sections, each a header row and its rows: a worksheet of its own in
// a workbook, the next header after an empty line in CSV. Nothing appears at the target until finish()
// succeeds; a writer destroyed before that, or a failure, leaves no file behind and an existing one as
// it was. Every failure throws DbError naming the file.
//
//     std::unique_ptr<SheetWriter> sheet = SheetWriter::create(path); // by the name's extension
//     sheet->beginSection(tr("送货单"), {{tr("送货单号")}, {tr("日期"), SheetCellKind::Date},
//                                        {tr("金额"), SheetCellKind::Amount}});
//     sheet->writeRow({number, date, amount});                         // one value per column
//     sheet->finish();
//
// or, in one call: SheetWriter::write(path, format, [&](SheetWriter &sheet) { ... });
//
// A cell's value goes by its column's kind: Amount and Number take anything QVariant turns into a
// number ("12.5" too), Date a QDateTime, a QDate or the stored text "yyyy-MM-dd HH:mm:ss". A value that
// does not convert is written as text; a null or empty value leaves the cell empty.
class SheetWriter
{
public:
    enum class Format { Xlsx, Csv };

    // The format the file name's extension names (in any letter case); none for any other name.
    static std::optional<Format> formatOf(const QString &path);
    // The file dialog's filter and the extension of a format.
    static QString fileFilter(Format format);
    static QString suffix(Format format);

    // A writer for the file, in the format its extension names; throws DbError for another extension
    // or when no file can be made beside the target.
    static std::unique_ptr<SheetWriter> create(const QString &path);
    static std::unique_ptr<SheetWriter> create(const QString &path, Format format);
    // Creates the writer, lets fill write the sections and finishes the file.
    static void write(const QString &path, Format format, const std::function<void(SheetWriter &)> &fill);

    virtual ~SheetWriter();
    SheetWriter(const SheetWriter &) = delete;
    SheetWriter &operator=(const SheetWriter &) = delete;

    // Starts a section; name titles its worksheet (cut to the 31 characters a worksheet name may have).
    void beginSection(const QString &name, const QList<SheetColumn> &columns);
    // A row of the current section: one value per column, missing ones empty.
    void writeRow(const QVariantList &cells);
    // Completes the file and puts it at the target, replacing one that is there.
    void finish();

    QString target() const;

protected:
    explicit SheetWriter(const QString &path);

    // Where the format writes meanwhile.
    QString workPath() const;
    const QList<SheetColumn> &columns() const { return m_columns; }
    // The DbError for this file, with why it failed.
    [[noreturn]] void fail(const QString &why) const;

    virtual void startSection(const QString &name) = 0;
    virtual void writeCells(const QVariantList &cells) = 0;
    virtual void complete() = 0;

private:
    std::unique_ptr<PendingFile> m_file;
    QList<SheetColumn> m_columns;
    bool m_finished = false;
};
