-- Tables, views and the first administrator of the program's database (embedded engine).
-- Text compares without regard to letter case; widths count characters and are enforced.

CREATE TABLE users (
    userID   TEXT NOT NULL COLLATE NOCASE PRIMARY KEY CHECK (length(userID) <= 50),
    userPwd  TEXT NOT NULL DEFAULT '' CHECK (length(userPwd) <= 128),
    admin    INTEGER NOT NULL DEFAULT 0 CHECK (admin IN (0, 1)),
    userName TEXT COLLATE NOCASE DEFAULT '' CHECK (length(userName) <= 50)
);
-- IDs also ignore trailing blanks when the program compares them: one account per ID so compared.
CREATE UNIQUE INDEX ux_users_id ON users (rtrim(userID) COLLATE NOCASE);
GO
CREATE TABLE cust (
    CustID     TEXT NOT NULL COLLATE NOCASE PRIMARY KEY CHECK (length(CustID) <= 10),
    CustName   TEXT COLLATE NOCASE CHECK (length(CustName) <= 100),
    userID     TEXT COLLATE NOCASE CHECK (length(userID) <= 50),
    Address    TEXT COLLATE NOCASE CHECK (length(Address) <= 200),
    phone      TEXT COLLATE NOCASE CHECK (length(phone) <= 50),
    fax        TEXT COLLATE NOCASE CHECK (length(fax) <= 50),
    email      TEXT COLLATE NOCASE CHECK (length(email) <= 100),
    postnumber TEXT COLLATE NOCASE CHECK (length(postnumber) <= 20),
    contactor  TEXT COLLATE NOCASE CHECK (length(contactor) <= 50),
    memo       TEXT COLLATE NOCASE CHECK (length(memo) <= 255),
    WWW        TEXT COLLATE NOCASE CHECK (length(WWW) <= 100)
);
-- Customer IDs and owners as the program compares IDs (case and trailing blanks do not count).
CREATE UNIQUE INDEX ux_cust_id ON cust (rtrim(CustID) COLLATE NOCASE);
CREATE INDEX ix_cust_user ON cust (rtrim(userID) COLLATE NOCASE, CustID);
GO
CREATE TABLE FactoryInfo (
    工厂名称 TEXT COLLATE NOCASE CHECK (length(工厂名称) <= 100),
    地址     TEXT COLLATE NOCASE CHECK (length(地址) <= 200),
    电话     TEXT COLLATE NOCASE CHECK (length(电话) <= 50),
    传真     TEXT COLLATE NOCASE CHECK (length(传真) <= 50)
);
GO
-- Named counters; the note numbers are taken from the row 'SendNoteNum'.
CREATE TABLE SignGlbl (
    SignName  TEXT NOT NULL COLLATE NOCASE PRIMARY KEY CHECK (length(SignName) <= 50),
    SignValue INTEGER NOT NULL DEFAULT 0
);
INSERT INTO SignGlbl (SignName, SignValue) VALUES ('SendNoteNum', 0);
GO
CREATE TABLE SendNoteHeads (
    送货单号 TEXT NOT NULL COLLATE NOCASE PRIMARY KEY CHECK (length(送货单号) <= 20),
    数量单位 TEXT COLLATE NOCASE CHECK (length(数量单位) <= 10),
    重量单位 TEXT COLLATE NOCASE CHECK (length(重量单位) <= 10),
    计价单位 TEXT COLLATE NOCASE CHECK (length(计价单位) <= 10),
    货币     TEXT COLLATE NOCASE CHECK (length(货币) <= 10),
    用户ID   TEXT COLLATE NOCASE CHECK (length(用户ID) <= 10),
    货款已收 INTEGER NOT NULL DEFAULT 0 CHECK (货款已收 IN (0, 1)),
    说明     TEXT COLLATE NOCASE CHECK (length(说明) <= 100),
    日期     TEXT NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')),
    客户编号 TEXT COLLATE NOCASE CHECK (length(客户编号) <= 10),
    送货人   TEXT COLLATE NOCASE CHECK (length(送货人) <= 50)
);
-- The note list selects one writer's notes as the program compares IDs, within a month.
CREATE INDEX ix_heads_user_date ON SendNoteHeads (rtrim(用户ID) COLLATE NOCASE, 日期);
CREATE INDEX ix_heads_date ON SendNoteHeads (日期);
CREATE INDEX ix_heads_cust ON SendNoteHeads (客户编号);
GO
CREATE TABLE SendNoteItems (
    id       INTEGER PRIMARY KEY AUTOINCREMENT,
    送货单号 TEXT COLLATE NOCASE CHECK (length(送货单号) <= 20),
    订单号码 TEXT COLLATE NOCASE CHECK (length(订单号码) <= 50),
    货品名称 TEXT COLLATE NOCASE CHECK (length(货品名称) <= 100),
    规格     TEXT COLLATE NOCASE CHECK (length(规格) <= 100),
    数量     INTEGER,
    重量     REAL,
    单价     REAL,
    件数     INTEGER,
    备注     TEXT COLLATE NOCASE CHECK (length(备注) <= 100)
);
CREATE INDEX ix_items_note ON SendNoteItems (送货单号);
GO
CREATE TABLE SendNoteFee (
    id       INTEGER PRIMARY KEY AUTOINCREMENT,
    送货单号 TEXT COLLATE NOCASE CHECK (length(送货单号) <= 20),
    费用说明 TEXT COLLATE NOCASE CHECK (length(费用说明) <= 100),
    金额     REAL
);
CREATE INDEX ix_fee_note ON SendNoteFee (送货单号);
GO
CREATE VIEW VIEW_SendNoteHeads AS
SELECT h.送货单号, h.数量单位, h.重量单位, h.计价单位, h.货币, h.用户ID, h.货款已收, h.说明, h.日期,
       h.客户编号, h.送货人, c.CustName AS custName
FROM SendNoteHeads h
LEFT JOIN cust c ON c.CustID = h.客户编号;
GO
-- The amount of a line follows the note's pricing basis, rounded to cents.
CREATE VIEW VIEW_SendNoteItems AS
SELECT i.id, i.送货单号, i.订单号码, i.货品名称, i.规格, i.数量, i.重量, i.单价, i.件数, i.备注,
       round(CASE h.计价单位
                 WHEN '数量' THEN coalesce(i.单价, 0) * coalesce(i.数量, 0)
                 WHEN '重量' THEN coalesce(i.单价, 0) * coalesce(i.重量, 0)
             END, 2) AS 金额
FROM SendNoteItems i
LEFT JOIN SendNoteHeads h ON h.送货单号 = i.送货单号;
GO
CREATE VIEW VIEW_Cust_ListQuery AS
SELECT CustID AS 客户ID, CustName AS 客户姓名, userID AS 用户ID
FROM cust;
GO
CREATE VIEW VIEW_SendNoteHead_SuperQuery AS
SELECT h.送货单号, h.客户编号, c.CustName AS 客户姓名, h.日期, h.货币, h.计价单位, h.数量单位, h.重量单位,
       h.送货人, h.说明, h.用户ID, h.货款已收
FROM SendNoteHeads h
LEFT JOIN cust c ON c.CustID = h.客户编号;
GO
-- Takings per customer, currency and month: goods and fees of closed notes are received, of open
-- notes outstanding. A month without notes has no row.
CREATE VIEW view_stat_trade AS
SELECT h.客户编号 AS 客户ID, h.货币,
       CAST(strftime('%Y', h.日期) AS INTEGER) AS 年,
       CAST(strftime('%m', h.日期) AS INTEGER) AS 月,
       round(sum(CASE WHEN h.货款已收 = 1 THEN coalesce(a.金额, 0) ELSE 0 END), 2) AS 已收货款,
       round(sum(CASE WHEN h.货款已收 = 0 THEN coalesce(a.金额, 0) ELSE 0 END), 2) AS 未收货款
FROM SendNoteHeads h
LEFT JOIN (SELECT 送货单号, 金额 FROM VIEW_SendNoteItems
           UNION ALL
           SELECT 送货单号, round(金额, 2) FROM SendNoteFee) a ON a.送货单号 = h.送货单号
GROUP BY h.客户编号, h.货币, CAST(strftime('%Y', h.日期) AS INTEGER), CAST(strftime('%m', h.日期) AS INTEGER);
GO
CREATE VIEW view_stat_trade_fullinfo AS
SELECT s.客户ID, s.货币, s.年, s.月, s.已收货款, s.未收货款, c.CustName AS 客户姓名
FROM view_stat_trade s
LEFT JOIN cust c ON c.CustID = s.客户ID;
GO
-- The first administrator, password "admin" (changed at once when another initial password is set).
INSERT INTO users (userID, userPwd, admin, userName)
VALUES ('admin', '$argon2id$v=19$m=65536,t=2,p=1$yV2O314TkrBKom5hKq7qmg$2WwPlrpb/Z55CMVj17hlrYUfNUnLB0SB4htfVuFGgNM', 1, '系统管理员');
GO
