<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>ActingUser</name>
    <message>
        <source>请用 --user 给出用户ID。</source>
        <translation>Please give the user ID with --user.</translation>
    </message>
    <message>
        <source>无法读取用户“%1”。</source>
        <translation>Cannot read user &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>找不到用户“%1”。</source>
        <translation>User &quot;%1&quot; not found.</translation>
    </message>
</context>
<context>
    <name>AgingNotesDialog</name>
    <message>
        <source>未收款送货单</source>
        <translation>Outstanding Delivery Notes</translation>
    </message>
    <message>
        <source>客户：%1 %2    截止日期：%3    共 %4 张送货单</source>
        <translation>Customer: %1 %2    As of: %3    %4 delivery notes</translation>
    </message>
    <message>
        <source>送货单号</source>
        <translation>Note No.</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>天数</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>货币</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>金额</source>
        <translation>Amount</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>沐垣  销售系统</source>
        <translation>Muyuan Sales System</translation>
    </message>
</context>
<context>
    <name>BackupCommand</name>
    <message>
        <source>[文件夹]</source>
        <translation>[FOLDER]</translation>
    </message>
    <message>
        <source>把全部数据备份到文件夹中按日期和时间命名的新文件。不给文件夹时写入设置中的备份
      文件夹，与本系统的自动备份一样只保留最近的若干个；给出的文件夹中不删除任何文件。</source>
        <translation>Back up all data to a new file named by date and time in a folder. Without a folder the backup
      folder of the settings is used, and only the latest backups are kept, as with the automatic
      backups; nothing is deleted in a folder you name.</translation>
    </message>
    <message>
        <source>最多给出一个文件夹。</source>
        <translation>Give at most one folder.</translation>
    </message>
    <message>
        <source>已备份 %1 行到“%2”。</source>
        <translation>Backed up %1 rows to &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>BackupStore</name>
    <message>
        <source>无法在备份文件夹“%1”中写入备份：%2</source>
        <translation>Cannot write a backup in the backup folder &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法设定文件“%1”的权限。</source>
        <translation>Cannot set the permissions of file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>自动备份失败，%1没有进行，数据没有改动。
%2</source>
        <translation>The automatic backup failed, so the %1 did not take place; the data is unchanged.
%2</translation>
    </message>
    <message>
        <source>无法创建该文件夹。</source>
        <translation>Cannot create the folder.</translation>
    </message>
    <message>
        <source>同一秒内的备份太多。</source>
        <translation>Too many backups within one second.</translation>
    </message>
</context>
<context>
    <name>CellRules</name>
    <message>
        <source>空值</source>
        <translation>null</translation>
    </message>
    <message>
        <source>二进制数据</source>
        <translation>binary data</translation>
    </message>
    <message>
        <source>不能为空</source>
        <translation>must not be empty</translation>
    </message>
    <message>
        <source>%1不能存入此列</source>
        <translation>%1 cannot be stored in this column</translation>
    </message>
    <message>
        <source>%1不是整数</source>
        <translation>%1 is not a whole number</translation>
    </message>
    <message>
        <source>%1不是数字</source>
        <translation>%1 is not a number</translation>
    </message>
    <message>
        <source>%1不是 0 或 1</source>
        <translation>%1 is not 0 or 1</translation>
    </message>
    <message>
        <source>%1不是“年-月-日 时:分:秒”形式的日期时间</source>
        <translation>%1 is not a date and time in the form &quot;year-month-day hour:minute:second&quot;</translation>
    </message>
    <message>
        <source>%1超过 %2 个字符</source>
        <translation>%1 is longer than %2 characters</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>选项 %1 后面缺少参数。</source>
        <translation>Option %1 needs a value.</translation>
    </message>
    <message>
        <source>用法：quarrow-cli 命令 [参数]
不打开窗口、不提问，使用与本系统相同的设置和数据库（默认为本机内置数据库）。
本工具不需要登录：凡能读取设置文件和数据库密码文件的人都能使用它，
正如 pg_dump 与 ~/.pgpass 一样。

命令：</source>
        <translation>Usage: quarrow-cli COMMAND [ARGUMENTS]
Runs without a window and asks nothing; uses the same settings and database as the program
(by default the built-in local database). This tool needs no login: anyone who can read the
settings file and the database password file can use it, just as with pg_dump and ~/.pgpass.

Commands:</translation>
    </message>
    <message>
        <source>未知的命令“%1”。

</source>
        <translation>Unknown command &quot;%1&quot;.

</translation>
    </message>
</context>
<context>
    <name>ConnectionSettings</name>
    <message>
        <source>设置 VoraQuarrowDBName 中的数据库名称“%1”无效：只能由英文字母、数字和下划线组成，不能以数字开头，最多%2个字符。</source>
        <translation>The database name &quot;%1&quot; in the setting VoraQuarrowDBName is not valid: use only English letters, digits and underscores, do not start with a digit, at most %2 characters.</translation>
    </message>
</context>
<context>
    <name>DataExchange</name>
    <message>
        <source>只有高级管理员才能导出或导入数据。</source>
        <translation>Only an administrator can export or import data.</translation>
    </message>
    <message>
        <source>正在导出表：</source>
        <translation>Exporting table:</translation>
    </message>
    <message>
        <source>正在导入表：</source>
        <translation>Importing table:</translation>
    </message>
    <message>
        <source>Quarrow数据交换文件（SQLite格式） (*.qex)</source>
        <translation>Quarrow exchange file (SQLite format) (*.qex)</translation>
    </message>
</context>
<context>
    <name>DatabaseCreator</name>
    <message>
        <source>设置 VoraQuarrowInitialAdminPwd 中的初始管理员密码无效：最多%1个字符，且不能包含控制字符。数据库没有改动。</source>
        <translation>The initial administrator password in the setting VoraQuarrowInitialAdminPwd is not valid: at most %1 characters and no control characters. The database was not changed.</translation>
    </message>
</context>
<context>
    <name>DatabaseSwap</name>
    <message>
        <source>无法%1数据库文件“%2”：%3</source>
        <translation>Cannot %1 the database file &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>delete</translation>
    </message>
    <message>
        <source>数据库“%1”正被其他用户使用，请先关闭其他电脑上的本系统。</source>
        <translation>The database &quot;%1&quot; is in use by other users. Please close the program on the other computers first.</translation>
    </message>
    <message>
        <source>数据库文件“%1”没有写完整。</source>
        <translation>The database file &quot;%1&quot; was not written completely.</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>replace</translation>
    </message>
</context>
<context>
    <name>DbConnection</name>
    <message>
        <source>连接错误</source>
        <translation>Connection error</translation>
    </message>
    <message>
        <source>语句错误</source>
        <translation>Statement error</translation>
    </message>
    <message>
        <source>事务错误</source>
        <translation>Transaction error</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>数据库操作失败（%1）。</source>
        <translation>Database operation failed (%1).</translation>
    </message>
    <message>
        <source>数据库服务器地址“%1:%2”无效。</source>
        <translation>The database server address &quot;%1:%2&quot; is not valid.</translation>
    </message>
    <message>
        <source>无法打开数据库“%1”：文件不存在。</source>
        <translation>Cannot open database &quot;%1&quot;: the file does not exist.</translation>
    </message>
    <message>
        <source>无法创建文件夹“%1”。</source>
        <translation>Cannot create folder &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>与数据库的连接已断开，事务中的修改没有保存。</source>
        <translation>The connection to the database was lost; the changes in the transaction were not saved.</translation>
    </message>
    <message>
        <source>事务中有一步没有完成，修改没有保存。</source>
        <translation>A step of the transaction did not complete; the changes were not saved.</translation>
    </message>
</context>
<context>
    <name>DbErrorText</name>
    <message>
        <source>“%1”的内容超过 %2 个字符。</source>
        <translation>&quot;%1&quot; is longer than %2 characters.</translation>
    </message>
    <message>
        <source>“%1”的值已存在。</source>
        <translation>The value of &quot;%1&quot; already exists.</translation>
    </message>
    <message>
        <source>“%1”的值“%2”已存在。</source>
        <translation>The value &quot;%2&quot; of &quot;%1&quot; already exists.</translation>
    </message>
    <message>
        <source>“%1”不能为空。</source>
        <translation>&quot;%1&quot; must not be empty.</translation>
    </message>
    <message>
        <source>客户ID</source>
        <translation>Customer ID</translation>
    </message>
    <message>
        <source>客户名称</source>
        <translation>Customer Name</translation>
    </message>
    <message>
        <source>用户ID</source>
        <translation>User ID</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>电话</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>传真</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>邮编</source>
        <translation>Postcode</translation>
    </message>
    <message>
        <source>联系人</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>网址</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>用户名称</source>
        <translation>User Name</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>输入的内容超过 %1 个字符。</source>
        <translation>The text entered is longer than %1 characters.</translation>
    </message>
</context>
<context>
    <name>EmbeddedLogin</name>
    <message>
        <source>用户“%1”登录失败：密码不正确。</source>
        <translation>Login of user &quot;%1&quot; failed: wrong password.</translation>
    </message>
</context>
<context>
    <name>ExchangeFile</name>
    <message>
        <source>无法打开数据交换文件“%1”：%2</source>
        <translation>Cannot open the exchange file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>文件不存在。</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>文件中没有表“%1”。</source>
        <translation>The file has no table &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>表“%1”的列（%2）与数据库表“%3”的列（%4）不同。</source>
        <translation>The columns of table &quot;%1&quot; (%2) differ from those of database table &quot;%3&quot; (%4).</translation>
    </message>
    <message>
        <source>无法读取导出模板文件“%1”：%2</source>
        <translation>Cannot read the export template file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法写入文件“%1”：%2</source>
        <translation>Cannot write file &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>ExchangeRun</name>
    <message>
        <source>无法连接数据库。</source>
        <translation>Cannot connect to the database.</translation>
    </message>
    <message>
        <source>警告：文件“%1”中没有用户，导入后任何人都无法登录，除非重新初始化数据库。</source>
        <translation>Warning: the file &quot;%1&quot; holds no users; after the import nobody can log in until the database is initialised again.</translation>
    </message>
    <message>
        <source>已将原有数据备份到“%1”。</source>
        <translation>The existing data was backed up to &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>导入将用文件中的数据替换数据库中的全部数据，包括现有的用户和密码；确定要导入时请加上 --yes。</source>
        <translation>Importing replaces all data in the database with the data in the file, including the existing users and passwords; add --yes to import.</translation>
    </message>
</context>
<context>
    <name>ExportCommand</name>
    <message>
        <source>文件</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>把全部数据导出到一个数据交换文件；已有的同名文件将被替换。</source>
        <translation>Export all data to an exchange file; an existing file of that name is replaced.</translation>
    </message>
    <message>
        <source>请给出一个目标文件。</source>
        <translation>Please give a target file.</translation>
    </message>
    <message>
        <source>已导出 %1 行到“%2”，替换了原有的文件。</source>
        <translation>Exported %1 rows to &quot;%2&quot;, replacing the existing file.</translation>
    </message>
    <message>
        <source>已导出 %1 行到“%2”。</source>
        <translation>Exported %1 rows to &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>ImportCommand</name>
    <message>
        <source>文件 --yes</source>
        <translation>FILE --yes</translation>
    </message>
    <message>
        <source>用数据交换文件中的数据替换数据库中的全部数据（包括用户和密码）；
      不加 --yes 时不导入。</source>
        <translation>Replace all data in the database (users and passwords included) with the data in an exchange file;
      nothing is imported without --yes.</translation>
    </message>
    <message>
        <source>请给出一个源文件。</source>
        <translation>Please give a source file.</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>import</translation>
    </message>
    <message>
        <source>已从“%1”导入 %2 行，原有的数据已被替换。</source>
        <translation>Imported %2 rows from &quot;%1&quot;; the previous data was replaced.</translation>
    </message>
</context>
<context>
    <name>ImportSampleCommand</name>
    <message>
        <source>用实例数据替换数据库中的全部数据（包括用户和密码）；不加 --yes 时不导入。</source>
        <translation>Replace all data in the database (users and passwords included) with the sample data;
      nothing is imported without --yes.</translation>
    </message>
    <message>
        <source>多余的参数“%1”。</source>
        <translation>Unexpected argument &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>import</translation>
    </message>
    <message>
        <source>已导入实例数据 %1 行。注意！！！！实例数据中用户密码均为 %2 ！</source>
        <translation>Imported %1 rows of sample data. Note: every user password in the sample data is %2!</translation>
    </message>
</context>
<context>
    <name>LabeledEdit</name>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>ModelSheet</name>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>MonthRange</name>
    <message>
        <source>“年”和“月”必须是整数。</source>
        <translation>&quot;Year&quot; and &quot;Month&quot; must be whole numbers.</translation>
    </message>
</context>
<context>
    <name>MonthlyTakingsModel</name>
    <message>
        <source>客户姓名</source>
        <translation>Customer Name</translation>
    </message>
    <message>
        <source>客户ID</source>
        <translation>Customer ID</translation>
    </message>
    <message>
        <source>已收货款</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>未收货款</source>
        <translation>Outstanding</translation>
    </message>
    <message>
        <source>货币</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month</translation>
    </message>
</context>
<context>
    <name>MonthlyTakingsSheet</name>
    <message>
        <source>统计</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>客户姓名</source>
        <translation>Customer Name</translation>
    </message>
    <message>
        <source>客户ID</source>
        <translation>Customer ID</translation>
    </message>
    <message>
        <source>已收货款</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>未收货款</source>
        <translation>Outstanding</translation>
    </message>
    <message>
        <source>货币</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>汇总</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>款项总和</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>已收货款总和</source>
        <translation>Total Received</translation>
    </message>
    <message>
        <source>未收货款总和</source>
        <translation>Total Outstanding</translation>
    </message>
</context>
<context>
    <name>MsgBox</name>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>NoteListSheet</name>
    <message>
        <source>送货单</source>
        <translation>Delivery Notes</translation>
    </message>
    <message>
        <source>已结单</source>
        <translation>Closed</translation>
    </message>
</context>
<context>
    <name>PaintGreenGradient</name>
    <message>
        <source>error</source>
        <translation>error</translation>
    </message>
</context>
<context>
    <name>PdfFile</name>
    <message>
        <source>无法写入文件“%1”：%2</source>
        <translation>Cannot write file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法绘制页面。</source>
        <translation>Cannot draw the page.</translation>
    </message>
</context>
<context>
    <name>PrintAgingCommand</name>
    <message>
        <source>日期“%1”无效：请写成 年-月-日，例如 2026-06-30。</source>
        <translation>The date &quot;%1&quot; is not valid: write it as year-month-day, e.g. 2026-06-30.</translation>
    </message>
    <message>
        <source>--user 用户ID [--as-of 年-月-日] --pdf 文件 | --printer 打印机名 | --xlsx 文件 | --csv 文件</source>
        <translation>--user USER-ID [--as-of YYYY-MM-DD] --pdf FILE | --printer PRINTER | --xlsx FILE | --csv FILE</translation>
    </message>
    <message>
        <source>打印截至某日（默认今天）的账龄分析表，或写成 Excel 或 CSV 文件：该用户为
      高级管理员时含全部用户的送货单，否则只含他自己的；没有未收款的送货单时
      不写文件，退出状态为 1。</source>
        <translation>Print the receivables aging report as of a day (today by default), or write it as an Excel or CSV
      file: for an administrator it covers every user&apos;s delivery notes, otherwise only the user&apos;s own;
      with no outstanding notes no file is written and the exit status is 1.</translation>
    </message>
    <message>
        <source>请用 --user 给出用户ID。</source>
        <translation>Please give the user ID with --user.</translation>
    </message>
    <message>
        <source>未知的参数“%1”。</source>
        <translation>Unknown argument &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>无法连接数据库。</source>
        <translation>Cannot connect to the database.</translation>
    </message>
    <message>
        <source>没有可打印的内容：截至 %1 没有未收款的送货单。</source>
        <translation>Nothing to print: no outstanding delivery notes as of %1.</translation>
    </message>
</context>
<context>
    <name>PrintDestination</name>
    <message>
        <source>请给出 --pdf 文件 或 --printer 打印机名（二者选一）。</source>
        <translation>Please give --pdf FILE or --printer PRINTER (one of the two).</translation>
    </message>
    <message>
        <source>请给出 --xlsx 文件 或 --csv 文件（二者选一）。</source>
        <translation>Please give --xlsx FILE or --csv FILE (one of the two).</translation>
    </message>
    <message>
        <source>请给出 --pdf 文件、--printer 打印机名、--xlsx 文件 或 --csv 文件（四者选一）。</source>
        <translation>Please give --pdf FILE, --printer PRINTER, --xlsx FILE or --csv FILE (one of the four).</translation>
    </message>
    <message>
        <source>找不到打印机“%1”。</source>
        <translation>Printer &quot;%1&quot; not found.</translation>
    </message>
    <message>
        <source>无法在打印机“%1”上打印。</source>
        <translation>Cannot print on printer &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>PrintLibrary</name>
    <message>
        <source>无法加载打印模块“%1”：%2</source>
        <translation>Cannot load print module &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>打印模块“%1”中没有入口“%2”。</source>
        <translation>Print module &quot;%1&quot; has no entry &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>PrintNoteCommand</name>
    <message>
        <source>送货单号 --pdf 文件 | --printer 打印机名</source>
        <translation>NOTE-NO --pdf FILE | --printer PRINTER</translation>
    </message>
    <message>
        <source>打印一张送货单，写成 PDF 文件或送往打印机。</source>
        <translation>Print one delivery note to a PDF file or a printer.</translation>
    </message>
    <message>
        <source>请给出一个送货单号。</source>
        <translation>Please give one delivery note number.</translation>
    </message>
    <message>
        <source>没有可打印的内容：找不到送货单“%1”。</source>
        <translation>Nothing to print: delivery note &quot;%1&quot; not found.</translation>
    </message>
</context>
<context>
    <name>PrintNotesCommand</name>
    <message>
        <source>请同时给出 --year 年 和 --month 月。</source>
        <translation>Please give both --year YEAR and --month MONTH.</translation>
    </message>
    <message>
        <source>--user 用户ID [--year 年 --month 月] [--open] --xlsx 文件 | --csv 文件</source>
        <translation>--user USER-ID [--year YEAR --month MONTH] [--open] --xlsx FILE | --csv FILE</translation>
    </message>
    <message>
        <source>把该用户的送货单列表（高级管理员为全部用户的送货单）写成 Excel 或 CSV 文件，
      与送货单窗口的列表相同；可只列一个月的，--open 只列未结单的。</source>
        <translation>Write the user&apos;s list of delivery notes (every user&apos;s for an administrator) as an Excel or CSV file,
      as the delivery note window lists them; optionally one month only, --open lists open notes only.</translation>
    </message>
    <message>
        <source>未知的参数“%1”。</source>
        <translation>Unknown argument &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>无法连接数据库。</source>
        <translation>Cannot connect to the database.</translation>
    </message>
</context>
<context>
    <name>PrintRequestCommand</name>
    <message>
        <source>无法连接数据库。</source>
        <translation>Cannot connect to the database.</translation>
    </message>
    <message>
        <source>--user 用户ID 送货单号... --pdf 文件 | --printer 打印机名</source>
        <translation>--user USER-ID NOTE-NO... --pdf FILE | --printer PRINTER</translation>
    </message>
    <message>
        <source>按几张送货单打印一张请款单，写成 PDF 文件或送往打印机；该用户记为制表人。</source>
        <translation>Print a payment request for one or more delivery notes to a PDF file or a printer;
      the user is named as its author.</translation>
    </message>
    <message>
        <source>请用 --user 给出制表人的用户ID。</source>
        <translation>Please give the author&apos;s user ID with --user.</translation>
    </message>
    <message>
        <source>请给出至少一个送货单号。</source>
        <translation>Please give at least one delivery note number.</translation>
    </message>
    <message>
        <source>未知的选项“%1”。</source>
        <translation>Unknown option &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>没有可打印的内容：找不到送货单“%1”。</source>
        <translation>Nothing to print: delivery note &quot;%1&quot; not found.</translation>
    </message>
</context>
<context>
    <name>PrintStatsCommand</name>
    <message>
        <source>年 月 --pdf 文件 | --printer 打印机名 | --xlsx 文件 | --csv 文件</source>
        <translation>YEAR MONTH --pdf FILE | --printer PRINTER | --xlsx FILE | --csv FILE</translation>
    </message>
    <message>
        <source>打印一个月的业务统计报表，写成 PDF 文件或送往打印机，或把统计表和汇总
      写成 Excel 或 CSV 文件；该月没有送货单时不写文件，退出状态为 1。</source>
        <translation>Print a month&apos;s business statistics report to a PDF file or a printer, or write the statistics and
      summary as an Excel or CSV file; with no delivery notes that month no file is written, exit status 1.</translation>
    </message>
    <message>
        <source>请给出年和月，例如 2003 5。</source>
        <translation>Please give a year and a month, e.g. 2003 5.</translation>
    </message>
    <message>
        <source>没有可打印的内容：%1 年 %2 月没有送货单。</source>
        <translation>Nothing to print: no delivery notes in %2/%1.</translation>
    </message>
    <message>
        <source>无法连接数据库。</source>
        <translation>Cannot connect to the database.</translation>
    </message>
</context>
<context>
    <name>Procedures</name>
    <message>
        <source>用户ID“%1”已存在。</source>
        <translation>User ID &quot;%1&quot; already exists.</translation>
    </message>
    <message>
        <source>无法取得新的送货单号。</source>
        <translation>Cannot get a new delivery note number.</translation>
    </message>
</context>
<context>
    <name>QueryConditions</name>
    <message>
        <source>类似于</source>
        <translation>like</translation>
    </message>
    <message>
        <source>大于</source>
        <translation>greater than</translation>
    </message>
    <message>
        <source>小于</source>
        <translation>less than</translation>
    </message>
    <message>
        <source>大于等于</source>
        <translation>at least</translation>
    </message>
    <message>
        <source>小于等于</source>
        <translation>at most</translation>
    </message>
    <message>
        <source>属性“%1”的值“%2”不是数字。</source>
        <translation>The value &quot;%2&quot; of attribute &quot;%1&quot; is not a number.</translation>
    </message>
    <message>
        <source>属性“%1”的值“%2”不是日期。</source>
        <translation>The value &quot;%2&quot; of attribute &quot;%1&quot; is not a date.</translation>
    </message>
    <message>
        <source>结果中没有列“%1”。</source>
        <translation>The result has no column &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>查询条件缺少属性。</source>
        <translation>The query condition has no attribute.</translation>
    </message>
    <message>
        <source>“%1”不是可查询的属性。</source>
        <translation>&quot;%1&quot; is not an attribute that can be queried.</translation>
    </message>
    <message>
        <source>“%1”不是可用的比较符。</source>
        <translation>&quot;%1&quot; is not a valid comparison.</translation>
    </message>
</context>
<context>
    <name>ReInitDB</name>
    <message>
        <source>您需要重新初始化数据库吗？建议您先将数据导出保存。</source>
        <translation>Do you need to initialise the database again? We recommend exporting the data first.</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>系统已更改数据连接设置，重新启动本系统将进入数据库初始化窗口；系统即将退出。</source>
        <translation>The data connection settings were changed; the next start of the program opens the database initialisation window. The program will now close.</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>ReceivablesAging</name>
    <message>
        <source>0–30天</source>
        <translation>0–30 days</translation>
    </message>
    <message>
        <source>31–60天</source>
        <translation>31–60 days</translation>
    </message>
    <message>
        <source>61–90天</source>
        <translation>61–90 days</translation>
    </message>
    <message>
        <source>90天以上</source>
        <translation>90+ days</translation>
    </message>
</context>
<context>
    <name>ReceivablesAgingModel</name>
    <message>
        <source>合计</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>客户ID</source>
        <translation>Customer ID</translation>
    </message>
    <message>
        <source>客户姓名</source>
        <translation>Customer Name</translation>
    </message>
    <message>
        <source>货币</source>
        <translation>Currency</translation>
    </message>
</context>
<context>
    <name>ReceivablesAgingSheet</name>
    <message>
        <source>合计</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>账龄分析</source>
        <translation>Receivables Aging</translation>
    </message>
    <message>
        <source>客户ID</source>
        <translation>Customer ID</translation>
    </message>
    <message>
        <source>客户姓名</source>
        <translation>Customer Name</translation>
    </message>
    <message>
        <source>货币</source>
        <translation>Currency</translation>
    </message>
</context>
<context>
    <name>RecordChanged</name>
    <message>
        <source>该记录已被其他用户修改，请重新查找后再修改。</source>
        <translation>Another user has changed this record. Please look it up again before changing it.</translation>
    </message>
</context>
<context>
    <name>ReportPreview</name>
    <message>
        <source>保存为PDF(&amp;S)</source>
        <translation>&amp;Save as PDF</translation>
    </message>
    <message>
        <source>保存为PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>PDF 文件 (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
</context>
<context>
    <name>RestoreBackupDialog</name>
    <message>
        <source>恢复备份</source>
        <translation>Restore Backup</translation>
    </message>
    <message>
        <source>备份文件夹“%1”中还没有备份。</source>
        <translation>There are no backups in the backup folder &quot;%1&quot; yet.</translation>
    </message>
    <message>
        <source>备份文件夹：%1</source>
        <translation>Backup folder: %1</translation>
    </message>
    <message>
        <source>备份时间</source>
        <translation>Backup Time</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>恢复(&amp;R)</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>恢复将用 %1 的备份替换系统中的全部现有数据，包括现有用户和密码资料。恢复前系统会先备份现有数据。你确定要恢复吗？</source>
        <translation>Restoring replaces all current data with the backup of %1, including the existing users and passwords. The current data is backed up first. Do you want to restore?</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>备份列表</source>
        <translation>Backups</translation>
    </message>
</context>
<context>
    <name>RestoreCommand</name>
    <message>
        <source>文件 --yes</source>
        <translation>FILE --yes</translation>
    </message>
    <message>
        <source>用备份文件中的数据替换数据库中的全部数据（包括用户和密码），之前先备份现有数据；
      不加 --yes 时不恢复。</source>
        <translation>Replace all data in the database (users and passwords included) with the data in a backup file,
      backing up the current data first; nothing is restored without --yes.</translation>
    </message>
    <message>
        <source>请给出一个备份文件。</source>
        <translation>Please give a backup file.</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>restore</translation>
    </message>
    <message>
        <source>已从备份“%1”恢复 %2 行，原有的数据已被替换。</source>
        <translation>Restored %2 rows from backup &quot;%1&quot;; the previous data was replaced.</translation>
    </message>
</context>
<context>
    <name>ScriptRunner</name>
    <message>
        <source>无法读取文件“%1”：%2</source>
        <translation>Cannot read file &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>SendNoteClosing</name>
    <message>
        <source>没有当前用户，不能结单或取消结单。</source>
        <translation>No current user: notes cannot be closed or reopened.</translation>
    </message>
    <message>
        <source>送货单“%1”不属于您，您只能对自己的送货单结单或取消结单。</source>
        <translation>Delivery note &quot;%1&quot; is not yours; you can only close or reopen your own delivery notes.</translation>
    </message>
</context>
<context>
    <name>SendNoteEntry</name>
    <message>
        <source>第%1行%2</source>
        <translation>%2 in row %1</translation>
    </message>
    <message>
        <source>订单号码</source>
        <translation>Order No.</translation>
    </message>
    <message>
        <source>货品名称</source>
        <translation>Goods</translation>
    </message>
    <message>
        <source>规格</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>件数</source>
        <translation>Packages</translation>
    </message>
    <message>
        <source>“%1”的数值超出范围，只能在 %2 到 %3 之间。</source>
        <translation>The value of &quot;%1&quot; is out of range; it must be between %2 and %3.</translation>
    </message>
    <message>
        <source>附加费用说明</source>
        <translation>Extra Charge</translation>
    </message>
</context>
<context>
    <name>SendNoteListModel</name>
    <message>
        <source>送货单号</source>
        <translation>Note No.</translation>
    </message>
    <message>
        <source>客户名称</source>
        <translation>Customer Name</translation>
    </message>
</context>
<context>
    <name>SendNoteWriter</name>
    <message>
        <source>送货单“%1”不存在。</source>
        <translation>Delivery note &quot;%1&quot; does not exist.</translation>
    </message>
</context>
<context>
    <name>SheetExport</name>
    <message>
        <source>没有可导出的数据。</source>
        <translation>There is no data to export.</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>导出到文件</source>
        <translation>Export to File</translation>
    </message>
    <message>
        <source>目标文件已存在，覆盖该文件吗？</source>
        <translation>The target file already exists. Overwrite it?</translation>
    </message>
    <message>
        <source>已导出到“%1”。</source>
        <translation>Exported to &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>导出到Excel…</source>
        <translation>Export to Excel…</translation>
    </message>
    <message>
        <source>导出为CSV…</source>
        <translation>Export as CSV…</translation>
    </message>
</context>
<context>
    <name>SheetWriter</name>
    <message>
        <source>Excel 工作簿 (*.xlsx)</source>
        <translation>Excel workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
    <message>
        <source>无法写入文件“%1”：只能写成 .xlsx 或 .csv 文件。</source>
        <translation>Cannot write file &quot;%1&quot;: only .xlsx or .csv files can be written.</translation>
    </message>
    <message>
        <source>无法写入文件“%1”：%2</source>
        <translation>Cannot write file &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>ShowHelpPage</name>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>StoredProc</name>
    <message>
        <source>参数 %1 的值超过 %2 个字符。</source>
        <translation>The value of parameter %1 is longer than %2 characters.</translation>
    </message>
    <message>
        <source>参数 %1 的值不是整数。</source>
        <translation>The value of parameter %1 is not a whole number.</translation>
    </message>
</context>
<context>
    <name>TAppReg</name>
    <message>
        <source>无法写入设置文件“%1”。</source>
        <translation>Cannot write the settings file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>无法写入文件“%1”。</source>
        <translation>Cannot write file &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>TDBGridAuto</name>
    <message>
        <source>结果中没有列“%1”。</source>
        <translation>The result has no column &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>TDataM_Root</name>
    <message>
        <source>数据库没有连接。</source>
        <translation>The database is not connected.</translation>
    </message>
</context>
<context>
    <name>TForm_Aging</name>
    <message>
        <source>账龄分析</source>
        <translation>Receivables Aging</translation>
    </message>
    <message>
        <source>截止日期：</source>
        <translation>As of:</translation>
    </message>
    <message>
        <source>分析(&amp;A)</source>
        <translation>&amp;Analyse</translation>
    </message>
    <message>
        <source>打印(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>导出(&amp;E)</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <source>截止 %1，共 %2 条未收款记录。</source>
        <translation>As of %1: %2 outstanding records.</translation>
    </message>
    <message>
        <source>账龄分析表</source>
        <translation>Receivables aging table</translation>
    </message>
    <message>
        <source>合计</source>
        <translation>Total</translation>
    </message>
</context>
<context>
    <name>TForm_ChangPwd</name>
    <message>
        <source>修改密码</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>用户名：</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>旧密码：</source>
        <translation>Old password:</translation>
    </message>
    <message>
        <source>新密码：</source>
        <translation>New password:</translation>
    </message>
    <message>
        <source>确认新密码：</source>
        <translation>Confirm new password:</translation>
    </message>
    <message>
        <source>修改(&amp;M)</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>两次输入的新密码不一致</source>
        <translation>The two new passwords do not match</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>您的密码已修改！</source>
        <translation>Your password has been changed!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>修改失败，请检查您的旧密码是否正确。</source>
        <translation>The change failed. Please check that your old password is correct.</translation>
    </message>
</context>
<context>
    <name>TForm_CreateDB</name>
    <message>
        <source>初始化数据库</source>
        <translation>Initialise Database</translation>
    </message>
    <message>
        <source>数据库：</source>
        <translation>Database:</translation>
    </message>
    <message>
        <source>sa密码：</source>
        <translation>sa password:</translation>
    </message>
    <message>
        <source>重新设定(&amp;S)</source>
        <translation>&amp;Set</translation>
    </message>
    <message>
        <source>初始化数据库(&amp;D)</source>
        <translation>Initialise &amp;Database</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>您将把数据库从“%1”改为“%2”，确定吗？</source>
        <translation>You are changing the database from &quot;%1&quot; to &quot;%2&quot;. Are you sure?</translation>
    </message>
    <message>
        <source>本机内置数据库</source>
        <translation>Built-in local database</translation>
    </message>
    <message>
        <source>数据库“%1”中已有数据，初始化将删除其中的全部数据且无法恢复。建议您先将数据导出保存。确定要继续吗？</source>
        <translation>The database &quot;%1&quot; already holds data. Initialising deletes all of it, and it cannot be recovered. We recommend exporting the data first. Continue?</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>初始化</source>
        <translation>initialisation</translation>
    </message>
    <message>
        <source>设定完成，您需要重新启动系统使设定生效。</source>
        <translation>Settings saved. Restart the program for them to take effect.</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>初始密码为 admin</source>
        <translation>the initial password is admin</translation>
    </message>
    <message>
        <source>初始密码为设置中指定的密码</source>
        <translation>the initial password is the one given in the settings</translation>
    </message>
    <message>
        <source>数据库初始化完成。初始管理员的用户名为 %1，%2，请登录后立即修改密码。</source>
        <translation>The database has been initialised. The initial administrator&apos;s user name is %1, %2; please change the password right after logging in.</translation>
    </message>
    <message>
        <source>初始化进度</source>
        <translation>Initialisation progress</translation>
    </message>
</context>
<context>
    <name>TForm_CustAdm</name>
    <message>
        <source>客户管理</source>
        <translation>Customers</translation>
    </message>
    <message>
        <source>客户ID</source>
        <translation>Customer ID</translation>
    </message>
    <message>
        <source>客户姓名</source>
        <translation>Customer Name</translation>
    </message>
    <message>
        <source>用户ID</source>
        <translation>User ID</translation>
    </message>
    <message>
        <source>客户ID：</source>
        <translation>Customer ID:</translation>
    </message>
    <message>
        <source>客户名称：</source>
        <translation>Customer name:</translation>
    </message>
    <message>
        <source>地址：</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>电话：</source>
        <translation>Phone:</translation>
    </message>
    <message>
        <source>传真：</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <source>E-mail：</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>邮编：</source>
        <translation>Postcode:</translation>
    </message>
    <message>
        <source>联系人：</source>
        <translation>Contact:</translation>
    </message>
    <message>
        <source>网址：</source>
        <translation>Website:</translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>Notes:</translation>
    </message>
    <message>
        <source>新增(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>修改(&amp;M)</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>删除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>刷新(&amp;F)</source>
        <translation>Re&amp;fresh</translation>
    </message>
    <message>
        <source>找到%1条客户记录</source>
        <translation>Found %1 customer records</translation>
    </message>
    <message>
        <source>您要新增一个客户吗？</source>
        <translation>Do you want to add a new customer?</translation>
    </message>
    <message>
        <source>您要修改客户资料吗？</source>
        <translation>Do you want to change the customer&apos;s details?</translation>
    </message>
    <message>
        <source>您要删除该客户吗？</source>
        <translation>Do you want to delete this customer?</translation>
    </message>
    <message>
        <source>客户列表</source>
        <translation>Customer list</translation>
    </message>
</context>
<context>
    <name>TForm_DataMng</name>
    <message>
        <source>数据管理</source>
        <translation>Data Management</translation>
    </message>
    <message>
        <source>处理进度：</source>
        <translation>Progress:</translation>
    </message>
    <message>
        <source>选择目标文件</source>
        <translation>Choose Target File</translation>
    </message>
    <message>
        <source>目标文件已存在，覆盖该文件吗？</source>
        <translation>The target file already exists. Overwrite it?</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>选择源文件</source>
        <translation>Choose Source File</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>import</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>restore</translation>
    </message>
    <message>
        <source>导入文件中没有任何用户。导入后将无人能够登录，直到重新初始化数据库。仍要导入吗？</source>
        <translation>The import file holds no users. After the import nobody can log in until the database is initialised again. Import anyway?</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>正在备份现有数据......</source>
        <translation>Backing up the current data......</translation>
    </message>
    <message>
        <source>处理进度</source>
        <translation>Progress</translation>
    </message>
</context>
<context>
    <name>TForm_FactInfo</name>
    <message>
        <source>工厂信息</source>
        <translation>Factory Information</translation>
    </message>
    <message>
        <source>工厂名称：</source>
        <translation>Factory name:</translation>
    </message>
    <message>
        <source>地址：</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>电话：</source>
        <translation>Phone:</translation>
    </message>
    <message>
        <source>传真：</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <source>设  置(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>修改完成</source>
        <translation>Changes saved</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>TForm_LbedQry</name>
    <message>
        <source>超级查询器</source>
        <translation>Advanced Search</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Attribute</translation>
    </message>
    <message>
        <source>比较符</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>查询条件</source>
        <translation>Search Conditions</translation>
    </message>
    <message>
        <source>记录列表</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>查询窗口没有数据库连接。</source>
        <translation>The search window has no database connection.</translation>
    </message>
</context>
<context>
    <name>TForm_Login</name>
    <message>
        <source>沐垣销售系统登录</source>
        <translation>Muyuan Sales System Login</translation>
    </message>
    <message>
        <source>用户名(&amp;U)：</source>
        <translation>&amp;User name:</translation>
    </message>
    <message>
        <source>密码(&amp;P)：</source>
        <translation>&amp;Password:</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Log In</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>密码错误或不存在该用户</source>
        <translation>Wrong password or unknown user</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>TForm_MainCtrl</name>
    <message>
        <source>沐垣  销售系统</source>
        <translation>Muyuan Sales System</translation>
    </message>
    <message>
        <source>用户管理</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>客户管理</source>
        <translation>Customers</translation>
    </message>
    <message>
        <source>送货单</source>
        <translation>Delivery Notes</translation>
    </message>
    <message>
        <source>请款单</source>
        <translation>Payment Requests</translation>
    </message>
    <message>
        <source>工厂信息</source>
        <translation>Factory Info</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>统    计(&amp;T)</source>
        <translation>S&amp;tatistics</translation>
    </message>
    <message>
        <source>统计</source>
        <translation>Stats</translation>
    </message>
    <message>
        <source>账龄分析</source>
        <translation>Receivables Aging</translation>
    </message>
    <message>
        <source>重新初始化</source>
        <translation>Reinitialise</translation>
    </message>
    <message>
        <source>导入实例数据</source>
        <translation>Import Sample Data</translation>
    </message>
    <message>
        <source>数据导出</source>
        <translation>Export Data</translation>
    </message>
    <message>
        <source>数据导入</source>
        <translation>Import Data</translation>
    </message>
    <message>
        <source>恢复备份…</source>
        <translation>Restore Backup…</translation>
    </message>
    <message>
        <source>水平排列(&amp;S)</source>
        <translation>Tile &amp;Horizontally</translation>
    </message>
    <message>
        <source>水平排列</source>
        <translation>Tile H</translation>
    </message>
    <message>
        <source>垂直排列(&amp;C)</source>
        <translation>Tile &amp;Vertically</translation>
    </message>
    <message>
        <source>垂直排列</source>
        <translation>Tile V</translation>
    </message>
    <message>
        <source>层叠排列(&amp;D)</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message>
        <source>层叠排列</source>
        <translation>Cascade</translation>
    </message>
    <message>
        <source>下个窗口</source>
        <translation>Next Window</translation>
    </message>
    <message>
        <source>状态栏(&amp;Z)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>恢复默认布局</source>
        <translation>Restore Default Layout</translation>
    </message>
    <message>
        <source>帮助主题(&amp;B)</source>
        <translation>Help &amp;Topics</translation>
    </message>
    <message>
        <source>关于销售系统</source>
        <translation>About</translation>
    </message>
    <message>
        <source>操作(&amp;C)</source>
        <translation>&amp;Tasks</translation>
    </message>
    <message>
        <source>视图(&amp;S)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>数据库(&amp;J)</source>
        <translation>&amp;Database</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>登录时间：</source>
        <translation>Logged in: </translation>
    </message>
    <message>
        <source>今天的自动备份没有完成，系统将照常运行。
%1</source>
        <translation>Today&apos;s automatic backup did not complete; the program carries on as usual.
%1</translation>
    </message>
    <message>
        <source>您好！欢迎使用沐垣销售系统。</source>
        <translation>Hello! Welcome to the Muyuan Sales System.</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>已恢复默认布局，窗口下次打开时生效。</source>
        <translation>The default layout has been restored; it applies the next time the windows open.</translation>
    </message>
    <message>
        <source>沐垣销售系统

管理客户资料，开具送货单和请款单，按月统计销售。
数据可保存在本机，也可由多台电脑共用一台数据库服务器。</source>
        <translation>Muyuan Sales System

Manages customer details, issues delivery notes and payment requests, and makes monthly sales statistics.
The data can be kept on this computer or shared by several computers on one database server.</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>导入数据将覆盖系统中的现有数据，包括现有用户和密码资料。因此你至少需要知道导入库中admin的密码，否则下次无法登录系统（除非重新初始化数据库）。你确定要导入吗？</source>
        <translation>Importing data overwrites the existing data in the system, including the existing users and passwords. You must at least know the password of admin in the imported data, or you cannot log in next time (unless the database is initialised again). Do you want to import?</translation>
    </message>
    <message>
        <source>警告！您需要导入实例数据吗？该操作将覆盖系统内现有的数据。</source>
        <translation>Warning! Do you want to import the sample data? This overwrites the existing data in the system.</translation>
    </message>
    <message>
        <source>注意！！！！实例数据中用户密码均为 %1 ！</source>
        <translation>Note: every user password in the sample data is %1!</translation>
    </message>
    <message>
        <source>窗口区</source>
        <translation>Window area</translation>
    </message>
    <message>
        <source>用户管理</source>
        <comment>tool button</comment>
        <translation>Users</translation>
    </message>
    <message>
        <source>客户管理</source>
        <comment>tool button</comment>
        <translation>Clients</translation>
    </message>
    <message>
        <source>送货单</source>
        <comment>tool button</comment>
        <translation>Delivery</translation>
    </message>
    <message>
        <source>请款单</source>
        <comment>tool button</comment>
        <translation>Request</translation>
    </message>
    <message>
        <source>账龄分析</source>
        <comment>tool button</comment>
        <translation>Aging</translation>
    </message>
    <message>
        <source>修改密码</source>
        <comment>tool button</comment>
        <translation>Passwd</translation>
    </message>
    <message>
        <source>工厂信息</source>
        <comment>tool button</comment>
        <translation>Factory</translation>
    </message>
    <message>
        <source>下个窗口</source>
        <comment>tool button</comment>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>TForm_Root</name>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>TForm_SchList</name>
    <message>
        <source>查找列表</source>
        <translation>Search results</translation>
    </message>
</context>
<context>
    <name>TForm_SendNote</name>
    <message>
        <source>送货单</source>
        <translation>Delivery Notes</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>客户</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>&amp;GO</source>
        <translation>&amp;Go</translation>
    </message>
    <message>
        <source>日期筛选</source>
        <translation>By Date</translation>
    </message>
    <message>
        <source>结单筛选</source>
        <translation>By Status</translation>
    </message>
    <message>
        <source>已结单</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>未已结单</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>结  单(&amp;O)</source>
        <translation>Cl&amp;ose</translation>
    </message>
    <message>
        <source>送货单号：</source>
        <translation>Note No.:</translation>
    </message>
    <message>
        <source>找  吧(&amp;F)</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>客户ID：</source>
        <translation>Customer ID:</translation>
    </message>
    <message>
        <source>订单号码</source>
        <translation>Order No.</translation>
    </message>
    <message>
        <source>货品名称</source>
        <translation>Goods</translation>
    </message>
    <message>
        <source>规格</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>重量</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>单价</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>件数</source>
        <translation>Packages</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>附加费用说明</source>
        <translation>Extra Charge</translation>
    </message>
    <message>
        <source>金额</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>送货人：</source>
        <translation>Deliverer:</translation>
    </message>
    <message>
        <source>计价方式：</source>
        <translation>Pricing:</translation>
    </message>
    <message>
        <source>备    注：</source>
        <translation>Notes:</translation>
    </message>
    <message>
        <source>新增(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>修改(&amp;M)</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>删除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>打印(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>结单(&amp;J)</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>数量单位：</source>
        <translation>Quantity unit:</translation>
    </message>
    <message>
        <source>重量单位：</source>
        <translation>Weight unit:</translation>
    </message>
    <message>
        <source>货币：</source>
        <translation>Currency:</translation>
    </message>
    <message>
        <source>输入不合法，请检查输入的数字是否正确！</source>
        <translation>Invalid input. Please check that the numbers are correct!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>数据不完整！</source>
        <translation>Incomplete data!</translation>
    </message>
    <message>
        <source>您需要添加一个新送货单吗？</source>
        <translation>Do you want to add a new delivery note?</translation>
    </message>
    <message>
        <source>您需要修改单号为：</source>
        <translation>Do you want to modify delivery note </translation>
    </message>
    <message>
        <source>送货单吗？</source>
        <translation>?</translation>
    </message>
    <message>
        <source>您要删除单号为：</source>
        <translation>Do you want to delete delivery note </translation>
    </message>
    <message>
        <source>的送货单吗？</source>
        <translation>?</translation>
    </message>
    <message>
        <source>共找到%1条记录  </source>
        <translation>%1 records found  </translation>
    </message>
    <message>
        <source>取消结单(&amp;Q)</source>
        <translation>&amp;Reopen</translation>
    </message>
    <message>
        <source>您要作结单处理吗？打钩将被结单，没有打钩的将被取消结单。</source>
        <translation>Close the notes? Checked notes will be closed, unchecked notes will be reopened.</translation>
    </message>
    <message>
        <source>显示或隐藏送货单列表</source>
        <translation>Show or hide the delivery note list</translation>
    </message>
    <message>
        <source>客户ID</source>
        <translation>Customer ID</translation>
    </message>
    <message>
        <source>送货单列表</source>
        <translation>Delivery note list</translation>
    </message>
    <message>
        <source>货品明细</source>
        <translation>Goods lines</translation>
    </message>
    <message>
        <source>附加费用</source>
        <translation>Extra charges</translation>
    </message>
</context>
<context>
    <name>TForm_Stat</name>
    <message>
        <source>统计</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>统计(&amp;S)</source>
        <translation>&amp;Statistics</translation>
    </message>
    <message>
        <source>表格</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>图表</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>报表(&amp;R)</source>
        <translation>&amp;Report</translation>
    </message>
    <message>
        <source>导出(&amp;E)</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <source>%1 年 %2 月，所有送货单款项总和：</source>
        <translation>Total of all delivery notes for %2/%1: </translation>
    </message>
    <message>
        <source>已收货款总和：</source>
        <translation>Total received: </translation>
    </message>
    <message>
        <source>未收货款总和：</source>
        <translation>Total outstanding: </translation>
    </message>
    <message>
        <source>%1 %2；</source>
        <translation>%1 %2; </translation>
    </message>
    <message>
        <source>共返回条目：%1 条。</source>
        <translation>%1 rows returned.</translation>
    </message>
    <message>
        <source>统计表格</source>
        <translation>Statistics table</translation>
    </message>
    <message>
        <source>统计汇总</source>
        <translation>Statistics summary</translation>
    </message>
</context>
<context>
    <name>TForm_UserAdm</name>
    <message>
        <source>用户管理</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>用户ID</source>
        <translation>User ID</translation>
    </message>
    <message>
        <source>高级管理员</source>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>User Name</translation>
    </message>
    <message>
        <source>用户ID：</source>
        <translation>User ID:</translation>
    </message>
    <message>
        <source>用户名称：</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>不修改请留空</source>
        <translation>Leave empty to keep</translation>
    </message>
    <message>
        <source>新增(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>修改(&amp;M)</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>删除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>刷新(&amp;F)</source>
        <translation>Re&amp;fresh</translation>
    </message>
    <message>
        <source>您要新增一个用户吗？</source>
        <translation>Do you want to add a new user?</translation>
    </message>
    <message>
        <source>你要让该用户成为管理员吗？</source>
        <translation>Do you want to make this user an administrator?</translation>
    </message>
    <message>
        <source>您要修改用户资料吗？</source>
        <translation>Do you want to change the user&apos;s details?</translation>
    </message>
    <message>
        <source>您要删除用户吗？</source>
        <translation>Do you want to delete the user?</translation>
    </message>
    <message>
        <source>用户列表</source>
        <translation>User list</translation>
    </message>
</context>
<context>
    <name>TForm_WantPay</name>
    <message>
        <source>请款单</source>
        <translation>Payment Requests</translation>
    </message>
    <message>
        <source>客户ID：</source>
        <translation>Customer ID:</translation>
    </message>
    <message>
        <source>查  找(&amp;F)</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>日期筛选</source>
        <translation>By Date</translation>
    </message>
    <message>
        <source>未结送货单</source>
        <translation>Open Delivery Notes</translation>
    </message>
    <message>
        <source>选择的送货单</source>
        <translation>Selected Delivery Notes</translation>
    </message>
    <message>
        <source>生成请款单(&amp;S)</source>
        <translation>&amp;Create Payment Request</translation>
    </message>
    <message>
        <source>你要按选择的送货单生成请款单吗？</source>
        <translation>Create a payment request from the selected delivery notes?</translation>
    </message>
    <message>
        <source>移回选中的送货单</source>
        <translation>Move the selected notes back</translation>
    </message>
    <message>
        <source>全部移回</source>
        <translation>Move all back</translation>
    </message>
    <message>
        <source>选择选中的送货单</source>
        <translation>Add the selected notes</translation>
    </message>
    <message>
        <source>全部选择</source>
        <translation>Add all</translation>
    </message>
</context>
<context>
    <name>TLbedEditQry</name>
    <message>
        <source>查询参数设置不完整！</source>
        <translation>The search settings are incomplete!</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>打开查询窗口</source>
        <translation>Open the search window</translation>
    </message>
</context>
<context>
    <name>TObj_Cust</name>
    <message>
        <source>没有当前用户，不能新增、修改或删除客户。</source>
        <translation>No current user: customers cannot be added, changed or deleted.</translation>
    </message>
    <message>
        <source>客户“%1”不属于您，您只能修改或删除自己的客户。</source>
        <translation>Customer &quot;%1&quot; is not yours; you can only change or delete your own customers.</translation>
    </message>
    <message>
        <source>新增的客户只能属于您自己，不能属于用户“%1”。</source>
        <translation>A new customer can only belong to you, not to user &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>TObj_Gene</name>
    <message>
        <source>操作发生错误，错误内容为：</source>
        <translation>An error occurred. The error was:</translation>
    </message>
    <message>
        <source>有错误发生 :(</source>
        <translation>An error occurred :(</translation>
    </message>
</context>
<context>
    <name>TObj_SendNoteHead</name>
    <message>
        <source>没有当前用户，不能新增、修改或删除送货单。</source>
        <translation>No current user: delivery notes cannot be added, changed or deleted.</translation>
    </message>
    <message>
        <source>送货单“%1”不属于您，您只能修改或删除自己的送货单。</source>
        <translation>Delivery note &quot;%1&quot; is not yours; you can only change or delete your own delivery notes.</translation>
    </message>
    <message>
        <source>客户“%1”不属于您，您只能为自己的客户开送货单。</source>
        <translation>Customer &quot;%1&quot; is not yours; you can only write delivery notes for your own customers.</translation>
    </message>
    <message>
        <source>新增的送货单只能属于您自己，不能属于用户“%1”。</source>
        <translation>A new delivery note can only belong to you, not to user &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>没有得到新的送货单号。</source>
        <translation>No new delivery note number was obtained.</translation>
    </message>
</context>
<context>
    <name>TObj_User</name>
    <message>
        <source>系统管理员账户“%1”不能删除。</source>
        <translation>The system administrator account &quot;%1&quot; cannot be deleted.</translation>
    </message>
</context>
<context>
    <name>TableCopy</name>
    <message>
        <source>表“%1”第 %2 行“%3”列：%4</source>
        <translation>Table &quot;%1&quot;, row %2, column &quot;%3&quot;: %4</translation>
    </message>
    <message>
        <source>表“%1”第 %2 行：%3</source>
        <translation>Table &quot;%1&quot;, row %2: %3</translation>
    </message>
    <message>
        <source>表“%1”：%2</source>
        <translation>Table &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>TakingsChart</name>
    <message>
        <source>统计之后，这里显示所选月份的货款图表。</source>
        <translation>After the statistics are run, the payment charts of the chosen month appear here.</translation>
    </message>
    <message>
        <source>保存图片(&amp;I)</source>
        <translation>Save &amp;Image</translation>
    </message>
    <message>
        <source>打印图表(&amp;P)</source>
        <translation>&amp;Print Chart</translation>
    </message>
    <message>
        <source>保存图片...</source>
        <translation>Save Image...</translation>
    </message>
    <message>
        <source>打印图表...</source>
        <translation>Print Chart...</translation>
    </message>
    <message>
        <source>所选月份及其前十一个月没有送货单。</source>
        <translation>There are no delivery notes in the chosen month or the eleven months before it.</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Save Image</translation>
    </message>
    <message>
        <source>PNG 图片 (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>目标文件已存在，覆盖该文件吗？</source>
        <translation>The target file already exists. Overwrite it?</translation>
    </message>
    <message>
        <source>无法写入文件“%1”：%2</source>
        <translation>Cannot write file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>货款图表预览</source>
        <translation>Payment Chart Preview</translation>
    </message>
</context>
<context>
    <name>TakingsCharts</name>
    <message>
        <source>其他%1家客户</source>
        <translation>%1 other customers</translation>
    </message>
    <message>
        <source>已收货款</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>未收货款</source>
        <translation>Outstanding</translation>
    </message>
    <message>
        <source>%1  %2年%3月各客户货款</source>
        <translation>%1  Payments by Customer, %2-%3</translation>
    </message>
    <message>
        <source>%1  近十二个月货款</source>
        <translation>%1  Payments in the Last Twelve Months</translation>
    </message>
    <message>
        <source>%1月</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1年%2月</source>
        <translation>%2/%1</translation>
    </message>
    <message>
        <source>%1至%2</source>
        <translation>%1 to %2</translation>
    </message>
</context>
<context>
    <name>TextRules</name>
    <message>
        <source>“%1”中不能含有控制字符。</source>
        <translation>&quot;%1&quot; must not contain control characters.</translation>
    </message>
    <message>
        <source>“%1”最多只能输入 %2 个字符。</source>
        <translation>&quot;%1&quot; can hold at most %2 characters.</translation>
    </message>
</context>
<context>
    <name>UserRights</name>
    <message>
        <source>只有高级管理员才能新增、修改或删除用户。</source>
        <translation>Only an administrator can add, change or delete users.</translation>
    </message>
    <message>
        <source>只有高级管理员才能修改其他用户的密码。</source>
        <translation>Only an administrator can change other users&apos; passwords.</translation>
    </message>
    <message>
        <source>旧密码不正确，密码没有修改。</source>
        <translation>The old password is wrong; the password was not changed.</translation>
    </message>
</context>
<context>
    <name>XlsxSheetWriter</name>
    <message>
        <source>无法创建工作簿。</source>
        <translation>Cannot create the workbook.</translation>
    </message>
    <message>
        <source>工作表名称“%1”无效或重复。</source>
        <translation>The worksheet name &quot;%1&quot; is not valid or is used twice.</translation>
    </message>
</context>
<context>
    <name>YearMonthBoxes</name>
    <message>
        <source>年</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month</translation>
    </message>
</context>
</TS>
