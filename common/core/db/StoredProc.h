#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <functional>

class DbConnection;

enum class ParamDirection { ReturnValue, Input, InputOutput };

struct ProcParamDef
{
    QString name;               // with the leading "@"
    QMetaType::Type type;       // QString, Int or Bool
    int size;                   // characters, for strings; 0 otherwise
    ParamDirection direction;
};

struct ProcParam
{
    ProcParamDef def;
    QVariant value;
};

// The arguments of one call as a procedure body sees them.
class ProcCall
{
public:
    explicit ProcCall(QList<ProcParam> &params) : m_params(params) {}
    QVariant in(const QString &name) const;
    QString text(const QString &name) const { return in(name).toString(); }
    void setOut(const QString &name, const QVariant &value);

private:
    QList<ProcParam> &m_params;
};

struct ProcDefinition
{
    QString name;
    QList<ProcParamDef> params;    // position 0 is the return value
    std::function<void(DbConnection &, ProcCall &)> body;
};

// A stored-procedure call by name ("usp_CheckUser;1" or "usp_CheckUser") with parameters by position
// or by name. The procedures themselves live in the database layer and run on either engine.
class StoredProc
{
public:
    StoredProc(DbConnection &db, const QString &procName);

    int paramCount() const { return int(m_params.size()); }
    ProcParam &param(int position);
    ProcParam &paramByName(const QString &name);
    void setParam(const QString &name, const QVariant &value) { paramByName(name).value = value; }
    QVariant paramValue(const QString &name) { return paramByName(name).value; }

    // Checks and converts the inputs, then runs the procedure. Throws DbError.
    void execute();

    static const ProcDefinition *find(const QString &procName);

private:
    DbConnection &m_db;
    const ProcDefinition *m_definition;
    QList<ProcParam> m_params;
};
