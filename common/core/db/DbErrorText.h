#pragma once

#include "ConnectionSettings.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QVariant>

class QSqlError;

// Words a value that the database refuses (too long for its column, a duplicate key, a missing value)
// in Chinese, naming the field as the screens show it, instead of the engine's English text.
class DbErrorText
{
    Q_DECLARE_TR_FUNCTIONS(DbErrorText)

public:
    // `definitions`: the conditions of check constraints and the definitions of indexes by their
    // names in lower case, for messages that name only the constraint or index.
    explicit DbErrorText(DbEngine engine, QHash<QString, QString> definitions = {});

    // The sentence for a refused value, or an empty text when the error is no such refusal.
    // `boundValues` (the statement's parameters by name, lower case) give the duplicate value where
    // the engine's message leaves it out.
    QString refusal(const QSqlError &error, const QVariantHash &boundValues = {}) const;

    // The name the screens give a column; a column they do not show keeps its own name.
    static QString fieldName(const QString &column);

private:
    QString sqliteRefusal(int code, const QString &message, const QVariantHash &boundValues) const;
    QString postgresRefusal(const QString &sqlState, const QString &message) const;

    DbEngine m_engine;
    QHash<QString, QString> m_definitions;
};
