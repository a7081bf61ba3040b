-- Prepares the embedded database file. Run on the file itself; the file is created when missing.
-- An existing database loses all its objects and data here: export first.
PRAGMA journal_mode = WAL
GO
DROP VIEW IF EXISTS view_stat_trade_fullinfo;
DROP VIEW IF EXISTS view_stat_trade;
DROP VIEW IF EXISTS VIEW_SendNoteHead_SuperQuery;
DROP VIEW IF EXISTS VIEW_Cust_ListQuery;
DROP VIEW IF EXISTS VIEW_SendNoteItems;
DROP VIEW IF EXISTS VIEW_SendNoteHeads;
GO
DROP TABLE IF EXISTS SendNoteFee;
DROP TABLE IF EXISTS SendNoteItems;
DROP TABLE IF EXISTS SendNoteHeads;
DROP TABLE IF EXISTS SignGlbl;
DROP TABLE IF EXISTS FactoryInfo;
DROP TABLE IF EXISTS cust;
DROP TABLE IF EXISTS users;
GO
VACUUM
GO
