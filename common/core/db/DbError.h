#pragma once

#include <QString>
#include <stdexcept>

// An error that carries a message for the user. Database errors carry the server's own text.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};
