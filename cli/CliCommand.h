#pragma once

#include <QStringList>

#include <functional>

// One command of the tool: the words that name it ("print note"), what follows them, and the work. The
// work gets the arguments after the words and returns the exit status; a refusal throws CliError.
struct CliCommand
{
    QStringList words;
    QString arguments;
    QString summary;
    std::function<int(const QStringList &arguments)> run;
};

// A refusal or failure of a command, told on standard error; the exit status is 1.
class CliError
{
public:
    explicit CliError(QString message) : m_message(std::move(message)) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The value after option, taken out of the arguments together with it; empty when the option is absent.
// Throws CliError when the value is missing.
QString takeOption(QStringList &arguments, const QString &option);
