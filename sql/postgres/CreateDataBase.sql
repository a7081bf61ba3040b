-- Run in the server's own database "postgres". Removes the program's database, if there is one,
-- together with the connections to it, and creates it anew: export the data first.
DROP DATABASE IF EXISTS $(DBNAME) WITH (FORCE)
GO
CREATE DATABASE $(DBNAME) ENCODING 'UTF8' TEMPLATE template0
GO
