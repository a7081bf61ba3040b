#pragma once

#include "exchange/ExchangeProgress.h"

#include <QElapsedTimer>

// The progress of an export or import on standard output. On a terminal it is one line, the table's
// label and its percentage, rewritten in place at most every 50 ms; in a pipe or a log nothing shows
// but the closing line.
class TerminalProgress : public ExchangeProgress
{
public:
    TerminalProgress();
    ~TerminalProgress() override;
    TerminalProgress(const TerminalProgress &) = delete;
    TerminalProgress &operator=(const TerminalProgress &) = delete;

    void tableStarted(const QString &label, qint64 rows) override;
    void rowsCopied(qint64 done) override;

    // The rows of every table begun so far.
    qint64 rows() const { return m_rows; }
    // Puts the closing text in the progress line's place.
    void finish(const QString &text);

private:
    void show();
    void clearLine();

    const bool m_terminal;
    bool m_lineShown = false;
    QString m_label;
    qint64 m_tableRows = 0;
    qint64 m_done = 0;
    qint64 m_rows = 0;
    QElapsedTimer m_sinceShown;
};
