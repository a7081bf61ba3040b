#pragma once

#include "StoredProc.h"

// The program's stored procedures, run by StoredProc on either engine.
namespace Procedures {

const QList<ProcDefinition> &all();

// The format of note numbers: the day of the note followed by a running number.
QString noteNumber(const QDate &day, qint64 counter);

} // namespace Procedures
