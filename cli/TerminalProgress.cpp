#include "TerminalProgress.h"

#include <cstdio>
#include <unistd.h>

namespace {

constexpr qint64 kShowEveryMs = 50;

void write(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

} // namespace

TerminalProgress::TerminalProgress() : m_terminal(isatty(STDOUT_FILENO) == 1) {}

TerminalProgress::~TerminalProgress()
{
    // a failed run leaves its last progress line standing, so that its error starts on a line of its own
    if (m_lineShown)
        write(QStringLiteral("\n"));
}

void TerminalProgress::tableStarted(const QString &label, qint64 rows)
{
    m_label = label;
    m_tableRows = rows;
    m_done = 0;
    m_rows += rows;
    show();
}

void TerminalProgress::rowsCopied(qint64 done)
{
    m_done = done;
    show();
}

void TerminalProgress::finish(const QString &text)
{
    clearLine();
    write(text + QLatin1Char('\n'));
}

void TerminalProgress::show()
{
    if (!m_terminal || (m_sinceShown.isValid() && m_sinceShown.elapsed() < kShowEveryMs))
        return;
    m_sinceShown.start();
    const qint64 percent = m_tableRows > 0 ? m_done * 100 / m_tableRows : 100;
    clearLine();
    write(m_label + QLatin1Char(' ') + QString::number(percent) + QLatin1Char('%'));
    m_lineShown = true;
}

void TerminalProgress::clearLine()
{
    // back to the line's start and erase it: the new text may be shorter than the old one
    if (m_lineShown)
        write(QStringLiteral("\r\x1b[K"));
    m_lineShown = false;
}
