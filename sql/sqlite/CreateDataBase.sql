-- Prepares the embedded database file being built. Run on that file itself, which is created new; it
-- takes the program's file's place only once it is complete.
PRAGMA journal_mode = WAL
GO
