#pragma once

#include "SheetWriter.h"

#include <QByteArray>
#include <QFile>

// Comma-separated text as RFC 4180 has it (CRLF line ends, quotes where needed), in UTF-8 behind a byte
// order mark so that spreadsheet programs read the Chinese right. A text cell that a spreadsheet would
// take for a formula gets a leading apostrophe; amounts have two decimals, dates read
// "yyyy-MM-dd HH:mm:ss".
class CsvSheetWriter : public SheetWriter
{
public:
    explicit CsvSheetWriter(const QString &path);

    // A text cell as the file holds it.
    static QByteArray field(const QString &text);

protected:
    void startSection(const QString &name) override;
    void writeCells(const QVariantList &cells) override;
    void complete() override;

private:
    void endLine();
    void flush();

    QFile m_file;
    QByteArray m_buffer;
    bool m_anySection = false;
};
