-- The exchange file: the seven tables of the program's database under the prefix "dbo_", with the same
-- columns in the same order. Values are copied by position; the file itself enforces nothing, the
-- import checks every value against the database's rules.
CREATE TABLE dbo_users (userID TEXT, userPwd TEXT, admin INTEGER, userName TEXT);
CREATE TABLE dbo_cust (CustID TEXT, CustName TEXT, userID TEXT, Address TEXT, phone TEXT, fax TEXT,
                       email TEXT, postnumber TEXT, contactor TEXT, memo TEXT, WWW TEXT);
CREATE TABLE dbo_factoryInfo (工厂名称 TEXT, 地址 TEXT, 电话 TEXT, 传真 TEXT);
CREATE TABLE dbo_SignGlbl (SignName TEXT, SignValue INTEGER);
CREATE TABLE dbo_SendNoteHeads (送货单号 TEXT, 数量单位 TEXT, 重量单位 TEXT, 计价单位 TEXT, 货币 TEXT,
                                用户ID TEXT, 货款已收 INTEGER, 说明 TEXT, 日期 TEXT, 客户编号 TEXT,
                                送货人 TEXT);
CREATE TABLE dbo_SendNoteItems (id INTEGER, 送货单号 TEXT, 订单号码 TEXT, 货品名称 TEXT, 规格 TEXT,
                                数量 INTEGER, 重量 REAL, 单价 REAL, 件数 INTEGER, 备注 TEXT);
CREATE TABLE dbo_SendNoteFee (id INTEGER, 送货单号 TEXT, 费用说明 TEXT, 金额 REAL);
