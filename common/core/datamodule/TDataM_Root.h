#pragma once

#include "db/DbConnection.h"

#include <memory>

// Holds the shared connection, opened from the settings. When it cannot be opened the installed
// failure handler is told (the windowed program shows the initialisation window and ends).
class TDataM_Root
{
public:
    TDataM_Root();
    ~TDataM_Root();

    bool isConnected() const { return m_connection != nullptr; }
    DbConnection &ADOCn_Root();

private:
    std::unique_ptr<DbConnection> m_connection;
};
