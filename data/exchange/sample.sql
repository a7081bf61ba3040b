-- Sample data: one year (January to early December 2026) of a small metal-parts factory, run after
-- template.sql. Users, customers and the letterhead are plain rows; the delivery notes, their goods lines
-- and fees are generated from small catalogues with fixed arithmetic, so every build gives the same file.
-- Helper tables are TEMP: they vanish with the connection and never reach the exchange file.

INSERT INTO dbo_factoryInfo (工厂名称, 地址, 电话, 传真)
VALUES ('宁波永泰精密五金制品有限公司', '浙江省宁波市北仑区大碶街道庐山西路88号', '0574-86871234', '0574-86871235');

-- Every password is the plain text below; the import stores it hashed.
INSERT INTO dbo_users (userID, userPwd, admin, userName) VALUES
    ('admin', 'qorvu', 1, '系统管理员'),
    ('chenjing', 'qorvu', 1, '陈静'),
    ('zhangli', 'qorvu', 0, '张丽'),
    ('wangqiang', 'qorvu', 0, '王强');

INSERT INTO dbo_cust (CustID, CustName, userID, Address, phone, fax, email, postnumber, contactor, memo, WWW)
VALUES
    ('HZXD01', '杭州兴达机电设备有限公司', 'zhangli', '浙江省杭州市余杭区临平经济开发区宏达路118号',
     '0571-86231578', '0571-86231579', 'caigou@hzxingda.com.cn', '311100', '刘建国', '老客户，月结30天',
     'www.hzxingda.com.cn'),
    ('SZHT02', '苏州恒通精密机械有限公司', 'zhangli', '江苏省苏州市吴中区木渎镇金枫南路1258号',
     '0512-66157820', '0512-66157821', 'purchase@szhengtong.cn', '215101', '沈美华', '', ''),
    ('SHJY03', '上海锦域电气成套有限公司', 'zhangli', '上海市闵行区颛桥镇光华路599号3幢',
     '021-64892210', '021-64892211', 'jy_cg@shjinyu.com', '201108', '顾伟', '开票须注明合同号',
     'www.shjinyu.com'),
    ('WXDL04', '无锡东立液压件有限公司', 'wangqiang', '江苏省无锡市惠山区堰桥街道锡澄路322号',
     '0510-83576609', '0510-83576610', '', '214174', '钱永福', '铸件按实重结算', ''),
    ('NBHF05', '宁波海丰阀门有限公司', 'wangqiang', '浙江省宁波市镇海区骆驼街道荣吉路56号',
     '0574-86590318', '0574-86590319', 'hf_valve@nbhaifeng.cn', '315202', '王海丰', '', ''),
    ('TZLS06', '台州联盛汽配有限公司', 'wangqiang', '浙江省台州市路桥区峰江街道汽配城东路17号',
     '0576-82417735', '', 'lianshengqp@163.com', '318050', '林晓东', '按重量计价', ''),
    ('CZMK07', '常州美凯家具五金有限公司', 'wangqiang', '江苏省常州市武进区横林镇崔桥工业园8号',
     '0519-88508862', '0519-88508863', '', '213101', '周丽娟', '', ''),
    ('JXRH08', '嘉兴瑞华机柜制造有限公司', 'chenjing', '浙江省嘉兴市秀洲区王店镇建设路199号',
     '0573-83726651', '0573-83726652', 'rh_purchase@jxruihua.com', '314011', '孙立新', '', ''),
    ('HKLF09', '香港联丰贸易有限公司', 'chenjing', '香港九龙观塘道388号创纪之城1期12楼',
     '+852-27935566', '+852-27935567', 'order@lianfung.com.hk', '', '陈家豪', '美元结算，FOB宁波',
     'www.lianfung.com.hk'),
    ('SGNY10', '新加坡南洋工业私人有限公司', 'chenjing', '新加坡裕廊西大道21号',
     '+65-62658830', '+65-62658831', 'sourcing@nanyang-ind.com.sg', '648341', '黄志明', '美元结算，T/T 60天',
     ''),
    ('USPI11', '美国太平洋工业供应公司', 'chenjing', '美国加利福尼亚州加迪纳市罗斯克兰斯大道1450号',
     '+1-310-5328840', '+1-310-5328841', 'buyer@pacific-ind.com', '90248', 'David Wong', '美元结算，信用证',
     'www.pacific-ind.com'),
    ('NJKY12', '南京科远自动化设备有限公司', 'zhangli', '江苏省南京市江宁区将军大道159号',
     '025-52101836', '025-52101837', 'ky_supply@njkeyuan.com', '211106', '赵磊', '', '');

-- Product families: every note sells one family, whose count and weight units it shows; weights in tonnes
-- keep three decimals.
CREATE TEMP TABLE family (fam INTEGER PRIMARY KEY, qty_unit TEXT, weight_unit TEXT, weight_digits INTEGER);
INSERT INTO family VALUES (1, '个', '公斤', 2), (2, '件', '公斤', 2), (3, '套', '公斤', 2), (4, '件', '吨', 3);

-- Five goods per family: weight of one piece (in the family's weight unit), prices in yuan per piece and
-- per weight unit, order sizes (step × 1..span) and pieces per package.
CREATE TEMP TABLE goods (fam INTEGER, item INTEGER, name TEXT, spec TEXT, unit_weight REAL, price_qty REAL,
                         price_weight REAL, qty_step INTEGER, qty_span INTEGER, pack INTEGER);
INSERT INTO goods VALUES
    (1, 0, '不锈钢安装支架', 'SUS304 δ1.5 120×80', 0.12, 3.85, 32.00, 100, 30, 200),
    (1, 1, '镀锌连接片', 'DX51D δ2.0 60×40', 0.04, 0.62, 15.50, 500, 20, 1000),
    (1, 2, '冷轧电器安装板', 'SPCC δ1.2 300×200', 0.56, 6.80, 12.10, 50, 20, 50),
    (1, 3, '铝合金散热片', '6063-T5 85×60×20', 0.09, 4.20, 46.00, 100, 25, 300),
    (1, 4, '弹簧垫圈', '65Mn M10 发黑', 0.003, 0.08, 26.50, 1000, 30, 5000),
    (2, 0, '传动轴', '45#钢 Φ30×420 调质', 2.33, 86.00, 36.90, 10, 20, 10),
    (2, 1, '平焊法兰', 'Q235 DN80 PN16', 3.60, 58.00, 16.10, 10, 15, 10),
    (2, 2, '铜轴套', 'H62 Φ40×Φ30×50', 0.28, 24.50, 87.50, 20, 20, 50),
    (2, 3, '齿轮坯', '40Cr m2 z36 粗车', 1.15, 45.00, 39.10, 10, 20, 20),
    (2, 4, '带座轴承座', 'HT200 UCP206', 1.90, 38.50, 20.26, 10, 20, 10),
    (3, 0, '不锈钢门铰链', '4寸 含螺丝', 0.35, 12.60, 36.00, 50, 20, 50),
    (3, 1, '抽屉滑轨', '三节 450mm 承重35kg', 1.20, 18.80, 15.66, 20, 25, 20),
    (3, 2, '机柜门锁', 'MS705 含钥匙两把', 0.15, 9.75, 65.00, 50, 20, 100),
    (3, 3, '管夹组件', 'Φ50 双螺栓 镀锌', 0.22, 3.40, 15.45, 100, 20, 100),
    (3, 4, '调节地脚', 'M12×80 底盘Φ60', 0.18, 4.60, 25.55, 100, 20, 100),
    (4, 0, '灰铸铁底座', 'HT250 800×500×120', 0.185, 2150.00, 11620.00, 2, 10, 1),
    (4, 1, '球墨铸铁阀体', 'QT450-10 DN100', 0.032, 420.00, 13125.00, 5, 12, 5),
    (4, 2, '铸钢齿轮箱壳', 'ZG270-500 精加工', 0.26, 3980.00, 15300.00, 1, 8, 1),
    (4, 3, '阀盖', 'QT450-10 DN150', 0.021, 280.00, 13330.00, 10, 12, 10),
    (4, 4, '泵体铸件', 'HT200 IS80-65', 0.058, 760.00, 13100.00, 5, 10, 5);

-- Each customer's trade: currency, family, pricing basis, share of the notes (weight), its own order-number
-- prefix, who delivers (two alternatives) and the remark some of its notes carry.
CREATE TEMP TABLE terms (CustID TEXT, currency TEXT, fam INTEGER, basis TEXT, weight INTEGER, po_prefix TEXT,
                         deliverer1 TEXT, deliverer2 TEXT, remark TEXT);
INSERT INTO terms VALUES
    ('HZXD01', '人民币', 1, '数量', 14, 'XD', '李建军', '周海涛', '月结30天'),
    ('SZHT02', '人民币', 2, '数量', 10, 'HT-PO', '德邦物流', '李建军', '请核对数量后签收'),
    ('SHJY03', '人民币', 3, '数量', 8, 'JY', '德邦物流', '顺丰速运', '开票须注明合同号'),
    ('WXDL04', '人民币', 4, '重量', 6, 'DL', '周海涛', '德邦物流', '按过磅单结算'),
    ('NBHF05', '人民币', 4, '重量', 7, 'HF', '李建军', '周海涛', '月结30天'),
    ('TZLS06', '人民币', 1, '重量', 9, 'LS', '周海涛', '李建军', '按过磅单结算'),
    ('CZMK07', '人民币', 3, '数量', 6, 'MK', '德邦物流', '顺丰速运', ''),
    ('JXRH08', '人民币', 1, '数量', 8, 'RH', '李建军', '周海涛', '款到发货'),
    ('HKLF09', '美元', 3, '数量', 5, 'LF-PO', '中远海运', '中远海运', 'FOB宁波'),
    ('SGNY10', '美元', 2, '数量', 4, 'NY', '中远海运', '中远海运', 'FOB宁波 T/T 60天'),
    ('USPI11', '美元', 4, '重量', 3, 'PI', '中远海运', '中远海运', 'FOB宁波 信用证'),
    ('NJKY12', '人民币', 2, '重量', 8, 'KY', '德邦物流', '顺丰速运', '');

-- Days without deliveries besides weekends: New Year, Spring Festival, Qingming, Labour Day, Dragon Boat,
-- Mid-Autumn and National Day.
CREATE TEMP TABLE holiday (first TEXT, last TEXT);
INSERT INTO holiday VALUES
    ('2026-01-01', '2026-01-03'), ('2026-02-14', '2026-02-23'), ('2026-04-04', '2026-04-06'),
    ('2026-05-01', '2026-05-05'), ('2026-06-19', '2026-06-21'), ('2026-09-25', '2026-09-27'),
    ('2026-10-01', '2026-10-07');

-- The notes: none to three per working day, numbered by a running counter in the order written, at office
-- hours, each for one customer picked by the customers' weights.
CREATE TEMP TABLE notes (counter INTEGER PRIMARY KEY, number TEXT, written TEXT, CustID TEXT, lines INTEGER);
WITH RECURSIVE
    day(d) AS (SELECT '2026-01-05' UNION ALL SELECT date(d, '+1 day') FROM day WHERE d < '2026-12-04'),
    workday(d, w) AS (
        SELECT d, row_number() OVER (ORDER BY d) FROM day
        WHERE strftime('%w', d) NOT IN ('0', '6')
          AND NOT EXISTS (SELECT 1 FROM holiday WHERE d BETWEEN first AND last)),
    slot(k) AS (VALUES (0), (1), (2)),
    planned(d, k, counter) AS (
        SELECT d, k, row_number() OVER (ORDER BY d, k) FROM workday
        JOIN slot ON k < CAST(substr('0111122233', (w * 7 + w / 4) % 10 + 1, 1) AS INTEGER)),
    share(CustID, low, high) AS (
        SELECT CustID, sum(weight) OVER (ORDER BY CustID) - weight, sum(weight) OVER (ORDER BY CustID)
        FROM terms),
    minute(counter, d, m) AS (
        SELECT counter, d, 8 * 60 + 30 + k * 150 + (counter * 37) % 120 FROM planned)
INSERT INTO notes (counter, number, written, CustID, lines)
SELECT counter, strftime('%Y%m%d', d) || '-' || printf('%06d', counter),
       printf('%s %02d:%02d:%02d', d, m / 60, m % 60, (counter * 13) % 60), share.CustID,
       CAST(substr('12223334512', (counter * 13) % 11 + 1, 1) AS INTEGER)
FROM minute
JOIN share ON (counter * 53 + 11) % (SELECT sum(weight) FROM terms) >= low
          AND (counter * 53 + 11) % (SELECT sum(weight) FROM terms) < high;

-- Written by the customer's owner. Older notes are mostly paid; of the last months' notes few are.
INSERT INTO dbo_SendNoteHeads (送货单号, 数量单位, 重量单位, 计价单位, 货币, 用户ID, 货款已收, 说明, 日期,
                               客户编号, 送货人)
SELECT n.number, f.qty_unit, f.weight_unit, t.basis, t.currency, c.userID,
       CASE WHEN n.written < '2026-09-01' THEN n.counter % 29 <> 0
            WHEN n.written < '2026-11-01' THEN n.counter % 3 <> 0
            ELSE n.counter % 5 = 0 END,
       CASE WHEN n.counter % 3 = 0 THEN t.remark ELSE '' END, n.written, n.CustID,
       CASE WHEN n.counter % 2 = 0 THEN t.deliverer1 ELSE t.deliverer2 END
FROM notes n
JOIN terms t ON t.CustID = n.CustID
JOIN family f ON f.fam = t.fam
JOIN dbo_cust c ON c.CustID = n.CustID
ORDER BY n.counter;

-- Goods lines: distinct goods of the customer's family, weighed a little off the nominal weight; prices
-- rise by 3 % from July; dollar prices converted at 7.10 with four decimals below ten dollars.
WITH RECURSIVE
    line(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM line WHERE j < 4),
    planned AS (
        SELECT n.counter, j, n.number, n.written, t.po_prefix, t.currency, t.basis, f.weight_digits, g.*,
               g.qty_step * (1 + (n.counter * 31 + j * 17) % g.qty_span) AS qty,
               CASE WHEN t.basis = '数量' THEN g.price_qty ELSE g.price_weight END
                   * CASE WHEN n.written >= '2026-07-01' THEN 1.03 ELSE 1 END AS yuan
        FROM notes n
        JOIN line ON j < n.lines
        JOIN terms t ON t.CustID = n.CustID
        JOIN family f ON f.fam = t.fam
        JOIN goods g ON g.fam = t.fam AND g.item = (n.counter + j) % 5)
INSERT INTO dbo_SendNoteItems (id, 送货单号, 订单号码, 货品名称, 规格, 数量, 重量, 单价, 件数, 备注)
SELECT row_number() OVER (ORDER BY counter, j), number,
       po_prefix || substr(written, 3, 2) || substr(written, 6, 2) || '-'
           || printf('%03d', (counter * 7 + j / 3) % 1000),
       name, spec, qty, round(qty * unit_weight * (0.98 + ((counter * 3 + j) % 5) * 0.01), weight_digits),
       CASE WHEN currency = '人民币' THEN round(yuan, 2)
            WHEN yuan / 7.10 < 10 THEN round(yuan / 7.10, 4)
            ELSE round(yuan / 7.10, 2) END,
       (qty + pack - 1) / pack,
       CASE (counter + j * 5) % 19 WHEN 0 THEN '补发上批短缺' WHEN 7 THEN '附材质证明' WHEN 12 THEN '加急'
            ELSE '' END
FROM planned
ORDER BY counter, j;

-- Fees by currency: a kind applies to the notes whose counter leaves `residue` modulo `every`; the amount
-- is base + step × (0..span-1).
CREATE TEMP TABLE fee_kind (currency TEXT, kind INTEGER, text TEXT, every INTEGER, residue INTEGER,
                            base REAL, step REAL, span INTEGER);
INSERT INTO fee_kind VALUES
    ('人民币', 0, '运费', 4, 1, 100, 50, 9),
    ('人民币', 1, '包装费', 6, 2, 20, 10, 8),
    ('人民币', 2, '加急费', 10, 5, 200, 0, 1),
    ('美元', 0, '海运费', 3, 1, 180, 40, 6),
    ('美元', 1, '报关费', 2, 0, 35, 0, 1),
    ('美元', 2, '保险费', 5, 3, 12.5, 2.5, 4);

INSERT INTO dbo_SendNoteFee (id, 送货单号, 费用说明, 金额)
SELECT row_number() OVER (ORDER BY n.counter, k.kind), n.number, k.text,
       round(k.base + k.step * ((n.counter * 7) % k.span), 2)
FROM notes n
JOIN terms t ON t.CustID = n.CustID
JOIN fee_kind k ON k.currency = t.currency AND n.counter % k.every = k.residue
ORDER BY n.counter, k.kind;

-- The note counter continues after the highest number used.
INSERT INTO dbo_SignGlbl (SignName, SignValue) SELECT 'SendNoteNum', max(counter) FROM notes;
