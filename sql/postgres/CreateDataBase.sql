-- Run in the server's own database "postgres"; $(DBNAME) is the database being built, which takes the
-- program's database's place only once it is complete. A leftover of an earlier failed build goes first.
DROP DATABASE IF EXISTS $(DBNAME)
GO
CREATE DATABASE $(DBNAME) ENCODING 'UTF8' TEMPLATE template0
GO
