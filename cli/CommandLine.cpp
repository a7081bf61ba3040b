/*
 * Parses the tool's command line. takeOption pulls one option and its value out of the argument
 * list. help lists every registered command, and run picks a command by its leading words. Any
 * CliError, DbError or std::exception it throws becomes one line on standard error and exit status
 * 1.
 */
#include "CommandLine.h"

#include "db/DbError.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

void write(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

} // namespace

QString takeOption(QStringList &arguments, const QString &option)
{
    const qsizetype at = arguments.indexOf(option);
    if (at < 0)
        return {};
    // The value must be the next, non-empty argument. With ["x", "--user", "li"] the result is
    // "li" and ["x"] remains; ["--user"] alone throws.
    if (at + 1 >= arguments.size() || arguments.at(at + 1).isEmpty())
        throw CliError(QCoreApplication::translate("CommandLine", "选项 %1 后面缺少参数。").arg(option));
    const QString value = arguments.at(at + 1);
    arguments.remove(at, 2);
    return value;
}

QString CommandLine::help() const
{
    QString text = QCoreApplication::translate(
        "CommandLine", "用法：quarrow-cli 命令 [参数]\n"
                       "不打开窗口、不提问，使用与本系统相同的设置和数据库（默认为本机内置数据库）。\n"
                       "本工具不需要登录：凡能读取设置文件和数据库密码文件的人都能使用它，\n"
                       "正如 pg_dump 与 ~/.pgpass 一样。\n\n命令：");
    for (const CliCommand &command : m_commands)
        text += QStringLiteral("\n  %1 %2\n      %3")
                    .arg(command.words.join(QLatin1Char(' ')), command.arguments, command.summary);
    return text;
}

int CommandLine::run(const QStringList &arguments) const
{
    // "--help" or "-h" anywhere wins over any command, even after the command's words.
    if (arguments.isEmpty() || arguments.contains(QStringLiteral("--help")) ||
        arguments.contains(QStringLiteral("-h"))) {
        // An empty command line is a misuse: help goes to standard error with status 1. Help that
        // was asked for goes to standard output with status 0.
        write(arguments.isEmpty() ? stderr : stdout, help());
        return arguments.isEmpty() ? 1 : 0;
    }
    for (const CliCommand &command : m_commands) {
        // The first command whose words equal the leading arguments is taken, so the order of
        // m_commands decides between overlapping word lists. A shorter argument list gives a
        // shorter mid and never matches.
        if (arguments.mid(0, command.words.size()) != command.words)
            continue;
        try {
            return command.run(arguments.mid(command.words.size()));
        } catch (const CliError &e) {
            write(stderr, e.message());
        } catch (const DbError &e) {
            write(stderr, e.message());
        } catch (const std::exception &e) {
            write(stderr, QString::fromLocal8Bit(e.what()));
        }
        // Reached only after one of the catches, once the message is written.
        return 1;
    }
    write(stderr, QCoreApplication::translate("CommandLine", "未知的命令“%1”。\n\n")
                          .arg(arguments.join(QLatin1Char(' '))) +
                      help());
    return 1;
}
