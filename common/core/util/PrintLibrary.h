#pragma once

#include <QString>

// One print library, bound at start-up. The libraries all export the same C function, PrtDllEntry, so
// each is opened privately (RTLD_LOCAL) and its entry looked up in that library alone; a missing library
// or entry is an error with a clear message, as a missing library would stop a program at load time.
class PrintLibrary
{
public:
    // Opens lib<name>.so in folder and finds its entry; throws DbError naming what is missing.
    PrintLibrary(const QString &folder, const QString &name);
    ~PrintLibrary();
    PrintLibrary(const PrintLibrary &) = delete;
    PrintLibrary &operator=(const PrintLibrary &) = delete;

    QString name() const { return m_name; }

    // The entry as the caller's function type, e.g. entry<void (*)(QWidget *, const char *)>().
    template <class Function> Function entry() const { return reinterpret_cast<Function>(m_entry); }

private:
    QString m_name;
    void *m_handle = nullptr;
    void *m_entry = nullptr;
};
