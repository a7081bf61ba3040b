#pragma once

#include "ConnectionSettings.h"

#include <memory>

class DbConnection;

// A database is built under a temporary name and takes the place of the program's database only when
// it is complete: a failed build leaves the old database as it was. The temporary database is
// "<name>_init" on the server, the file "<name>.sqlite.init" for the embedded engine.
class DatabaseSwap
{
public:
    explicit DatabaseSwap(const ConnectionSettings &target);

    const ConnectionSettings &temporary() const { return m_temporary; }

    // Embedded engine: removes the temporary file an earlier failed build left behind. (On the server
    // the creation script drops a leftover database itself.)
    void discardLeftover() const;

    // Closes the connection to the finished temporary database and puts that database in place of the
    // program's one, which is removed. The server refuses while other sessions use the old database;
    // that DbError leaves everything as it was.
    void moveIntoPlace(std::unique_ptr<DbConnection> temporary) const;

private:
    void moveFileIntoPlace(std::unique_ptr<DbConnection> temporary) const;
    void renameOnServer(std::unique_ptr<DbConnection> temporary) const;

    ConnectionSettings m_target;
    ConnectionSettings m_temporary;
};
