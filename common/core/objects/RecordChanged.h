#pragma once

#include "db/DbError.h"

// The refusal of a write whose record another user has changed or deleted since it was loaded: the
// user finds the record again, sees what the other user wrote, and makes the change anew.
class RecordChanged : public DbError
{
public:
    RecordChanged();
};
