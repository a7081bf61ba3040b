/*
 * Runs the program's procedures, found by name in Procedures::all(). StoredProc holds one
 * ProcParam per parameter definition, and callers fill them through param or paramByName. execute
 * converts a copy of the values to their declared types and passes them to the definition's body
 * as a ProcCall. The body reads values with in() and writes them with setOut(); afterwards only
 * non-input values are copied back into the StoredProc.
 */
#include "StoredProc.h"

#include "DbError.h"
#include "Procedures.h"
#include "util/TextRules.h"

#include <QCoreApplication>

namespace {

QString normalisedName(const QString &procName)
{
    QString name = procName.trimmed();
    // A suffix after a semicolon is cut off; for example, " Foo;1 " becomes "foo".
    const qsizetype semicolon = name.indexOf(QLatin1Char(';'));
    if (semicolon >= 0)
        name.truncate(semicolon);
    return name.toLower();
}

QString normalisedParam(const QString &name)
{
    // "Id" and "@id" both become "@id", so callers may omit the @.
    return (name.startsWith(QLatin1Char('@')) ? name : QLatin1Char('@') + name).toLower();
}

} // namespace

QVariant ProcCall::in(const QString &name) const
{
    for (const ProcParam &p : m_params)
        if (p.def.name.compare(name, Qt::CaseInsensitive) == 0)
            return p.value;
    throw DbError(QStringLiteral("过程没有参数“%1”。").arg(name));
}

void ProcCall::setOut(const QString &name, const QVariant &value)
{
    for (ProcParam &p : m_params) {
        if (p.def.name.compare(name, Qt::CaseInsensitive) == 0) {
            p.value = value;
            return;
        }
    }
    throw DbError(QStringLiteral("过程没有参数“%1”。").arg(name));
}

const ProcDefinition *StoredProc::find(const QString &procName)
{
    const QString wanted = normalisedName(procName);
    for (const ProcDefinition &def : Procedures::all())
        if (def.name.toLower() == wanted)
            return &def;
    return nullptr;
}

StoredProc::StoredProc(DbConnection &db, const QString &procName) : m_db(db), m_definition(find(procName))
{
    if (!m_definition)
        throw DbError(QStringLiteral("找不到存储过程“%1”。").arg(procName));
    for (const ProcParamDef &def : m_definition->params)
        m_params.append(ProcParam{def, QVariant()});
}

ProcParam &StoredProc::param(int position)
{
    // Positions count from 0 over the definition's parameters in their declared order.
    if (position < 0 || position >= m_params.size())
        throw DbError(
            QStringLiteral("存储过程“%1”没有第 %2 个参数。").arg(m_definition->name).arg(position));
    return m_params[position];
}

ProcParam &StoredProc::paramByName(const QString &name)
{
    const QString wanted = normalisedParam(name);
    for (ProcParam &p : m_params)
        if (p.def.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return p;
    throw DbError(QStringLiteral("存储过程“%1”没有参数“%2”。").arg(m_definition->name, name));
}

void StoredProc::execute()
{
    // The body works on a copy, so input values set by the caller stay as they were after the
    // call.
    QList<ProcParam> call = m_params;
    for (ProcParam &p : call) {
        if (p.def.direction == ParamDirection::ReturnValue) {
            p.value = QVariant();
            continue;
        }
        if (!p.value.isValid())
            continue; // an unset input is NULL
        if (p.def.type == QMetaType::QString) {
            const QString text = p.value.toString();
            // Length is counted by TextRules::characterCount; with size 10, an 11-character value
            // throws before the body runs. A size of 0 sets no limit.
            if (p.def.size > 0 && TextRules::characterCount(text) > p.def.size)
                throw DbError(QCoreApplication::translate("StoredProc", "参数 %1 的值超过 %2 个字符。")
                                  .arg(p.def.name)
                                  .arg(p.def.size));
            p.value = text.isNull() ? QStringLiteral("") : text;
        } else if (p.def.type == QMetaType::Bool) {
            p.value = p.value.toBool();
        } else {
            bool ok = false;
            // Every type other than text and bool goes through toInt; for example, "12" becomes 12
            // and "abc" throws.
            p.value = p.value.toInt(&ok);
            if (!ok)
                throw DbError(
                    QCoreApplication::translate("StoredProc", "参数 %1 的值不是整数。").arg(p.def.name));
        }
    }
    ProcCall args(call);
    m_definition->body(m_db, args);
    // The first parameter is set to 0 after the body, replacing any value the body gave it. It is
    // copied back only when its direction is not Input.
    call.first().value = 0;
    // Only return values and output parameters come back to the caller.
    for (qsizetype i = 0; i < call.size(); ++i)
        if (call.at(i).def.direction != ParamDirection::Input)
            m_params[i].value = call.at(i).value;
}
