#pragma once

#include "CliCommand.h"

#include <QList>

// Finds the command named by the first words of the arguments and runs it; --help, or no command, lists
// them. Errors go to standard error with exit status 1.
class CommandLine
{
public:
    explicit CommandLine(QList<CliCommand> commands) : m_commands(std::move(commands)) {}

    int run(const QStringList &arguments) const;
    QString help() const;

private:
    QList<CliCommand> m_commands;
};
