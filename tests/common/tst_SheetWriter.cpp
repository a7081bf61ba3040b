/*
 * Tests the spreadsheet export: SheetWriter::create picks a workbook or CSV writer from the file
 * suffix, then takes sections of typed columns and their rows until finish. Workbooks are checked
 * by reading them back through XlsxReadBack, and CSV output by its exact bytes. The tests expect
 * output to appear only after finish, by a rename of a temporary file beside the target. A failing
 * or unfinished writer must leave no file and must leave an existing file as it was. Failures are
 * DbError exceptions that name the path. ModelSheet writes a Qt item model through the same writer
 * interface.
 */
#include "TestSupport.h"
#include "XlsxReadBack.h"

#include "db/DbError.h"
#include "sheets/CsvSheetWriter.h"
#include "sheets/ModelSheet.h"
#include "sheets/SheetWriter.h"

#include <QDir>
#include <QStandardItemModel>
#include <QTemporaryDir>

namespace {

// The column kind sets the cell type and format: Amount becomes "0.00" in the workbook and two
// decimals in CSV (1234.5 becomes 1234.50), Number is kept as given, and Date becomes a date cell.
const QList<SheetColumn> kNoteColumns = {{"客户名称", SheetCellKind::Text},
                                         {"金额", SheetCellKind::Amount},
                                         {"重量", SheetCellKind::Number},
                                         {"日期", SheetCellKind::Date}};

// A grid of every kind of cell in two sections: Chinese, a name a spreadsheet would run as a formula,
// a number given as text, dates as either engine hands them over, and empty cells.
void writeSample(SheetWriter &sheet)
{
    // A QDateTime in the first row and a date string in the second must both end as dates; the
    // amount "7" is text and must still be written as a number.
    sheet.beginSection("送货单", kNoteColumns);
    sheet.writeRow({"甲公司", 1234.5, 2.25, QDateTime(QDate(2025, 3, 1), QTime(9, 30))});
    sheet.writeRow({"=1+1", "7", 0, "2025-03-31 23:59:59"});
    // The comma and quotes force CSV quoting; a null QVariant and an empty QString must both give
    // empty cells.
    sheet.writeRow({"乙, \"丙\"", QVariant(), QString(), QDate(2024, 2, 29)});
    sheet.beginSection("汇总", {{"货币"}, {"款项总和", SheetCellKind::Amount}});
    // 0.1 + 0.2 is not exactly 0.3 as a double; the workbook must still read back "0.3" and the
    // CSV "0.30".
    sheet.writeRow({"人民币", 0.1 + 0.2});
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty array, so a missing file fails at the
    // comparison and not here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesIn(const QString &folder)
{
    // Hidden files are listed too, so no leftover file escapes the "nothing left behind" checks;
    // folders are not listed.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// The spreadsheet writer: what a spreadsheet program reads from each format, and files that appear only
// when complete.
class tst_SheetWriter : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void workbookHoldsTypedCellsAndNoFormula()
    {
        // m_dir is shared by all test functions, so each one writes under its own file name.
        const QString file = m_dir.filePath("sample.xlsx");
        const auto sheet = SheetWriter::create(file);
        writeSample(*sheet);
        sheet->finish();

        QString error;
        // On failure the error text is filled in and shown by QVERIFY2.
        const QJsonArray sheets = XlsxReadBack::sheets(file, &error);
        QVERIFY2(sheets.size() == 2, qPrintable(error));
        const QJsonObject notes = sheets.at(0).toObject();
        QCOMPARE(notes.value("name").toString(), "送货单");
        QCOMPARE(sheets.at(1).toObject().value("name").toString(), "汇总");
        // One header row plus the three data rows make four.
        const QList<QStringList> rows = XlsxReadBack::texts(notes);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(0), QStringList({"客户名称", "金额", "重量", "日期"}));
        QCOMPARE(rows.at(1), QStringList({"甲公司", "1234.5", "2.25", "2025-03-01T09:30:00"}));
        QCOMPARE(rows.at(2), QStringList({"=1+1", "7", "0", "2025-03-31T23:59:59"}));
        QCOMPARE(rows.at(3), QStringList({"乙, \"丙\"", "", "", "2024-02-29T00:00:00"}));

        // Reads a raw cell object whose "t" holds the cell type and "f" its number format; row 0
        // is the header.
        const auto cell = [&notes](int row, int column) {
            return notes.value("rows").toArray().at(row).toArray().at(column).toObject();
        };
        // "s" means a text cell, so "=1+1" is never a formula.
        QCOMPARE(cell(2, 0).value("t").toString(), "s"); // text, not a formula
        for (int row : {1, 2}) {
            QCOMPARE(cell(row, 1).value("t").toString(), "n");
            QCOMPARE(cell(row, 1).value("f").toString(), "0.00");
            QCOMPARE(cell(row, 2).value("t").toString(), "n");
            QCOMPARE(cell(row, 3).value("t").toString(), "d");
            QCOMPARE(cell(row, 3).value("f").toString(), "yyyy-mm-dd hh:mm");
        }
        const QList<QStringList> summary = XlsxReadBack::texts(sheets.at(1).toObject());
        QCOMPARE(summary.value(1), QStringList({"人民币", "0.3"}));
    }

    void textFileIsUtf8WithQuotesAndGuardedFormulas()
    {
        const QString file = m_dir.filePath("sample.csv");
        const auto sheet = SheetWriter::create(file);
        writeSample(*sheet);
        sheet->finish();

        // Exact bytes: the UTF-8 byte order mark, CRLF line ends, amounts with two decimals and
        // dates as "yyyy-MM-dd hh:mm:ss". "=1+1" gets a leading apostrophe, and a field with a
        // comma or quote is quoted with inner quotes doubled. A blank line separates the two
        // sections.
        QCOMPARE(contentOf(file), QByteArray("\xEF\xBB\xBF"
                                             "客户名称,金额,重量,日期\r\n"
                                             "甲公司,1234.50,2.25,2025-03-01 09:30:00\r\n"
                                             "'=1+1,7.00,0,2025-03-31 23:59:59\r\n"
                                             "\"乙, \"\"丙\"\"\",,,2024-02-29 00:00:00\r\n"
                                             "\r\n"
                                             "货币,款项总和\r\n"
                                             "人民币,0.30\r\n"));
    }

    // A text starting with =, +, -, @ or a tab gets an apostrophe, even "-5". Commas, line breaks
    // and quotes force quoting. The apostrophe is added before quoting, so it sits inside the
    // quotes, as the "formula" row shows.
    void textFieldsAreQuotedAndGuarded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("plain") << "甲公司" << QByteArray("甲公司");
        QTest::newRow("formula") << "=HYPERLINK(\"x\")" << QByteArray("\"'=HYPERLINK(\"\"x\"\")\"");
        QTest::newRow("plus") << "+86 571" << QByteArray("'+86 571");
        QTest::newRow("minus") << "-5" << QByteArray("'-5");
        QTest::newRow("at") << "@SUM(A1)" << QByteArray("'@SUM(A1)");
        QTest::newRow("tab") << "\t=1" << QByteArray("'\t=1");
        QTest::newRow("inner equals sign") << "a=b" << QByteArray("a=b");
        QTest::newRow("line break") << "一\n二" << QByteArray("\"一\n二\"");
        QTest::newRow("carriage return") << "一\r二" << QByteArray("\"一\r二\"");
        QTest::newRow("comma") << "a,b" << QByteArray("\"a,b\"");
    }

    void textFieldsAreQuotedAndGuarded()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, field);
        QCOMPARE(CsvSheetWriter::field(text), field);
    }

    // A target that cannot be written is named in the error, and nothing is left behind: neither a
    // part of the file nor the temporary file beside it; a file already there stays as it was.
    void failuresLeaveNothing_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("xlsx") << "xlsx";
        QTest::newRow("csv") << "csv";
    }

    void failuresLeaveNothing()
    {
        QFETCH(QString, suffix);
        QTemporaryDir dir;
        // The folder "none" is never created, so create itself must throw before any row is
        // written.
        const QString missingFolder = dir.filePath("none/list." + suffix);
        try {
            SheetWriter::create(missingFolder);
            QFAIL("a file in a folder that does not exist was written");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(missingFolder), qPrintable(e.message()));
        }

        // the folder takes files, but the name is a folder's: the rename at the end fails
        const QString folderName = dir.filePath("taken." + suffix);
        QVERIFY(QDir().mkdir(folderName));
        // Here create succeeds because the parent folder exists; the failure can only come at
        // finish.
        const auto sheet = SheetWriter::create(folderName);
        writeSample(*sheet);
        try {
            sheet->finish();
            QFAIL("a file was written over a folder");
        } catch (const DbError &e) {
            QVERIFY2(e.message().startsWith("无法写入文件“" + folderName + "”："), qPrintable(e.message()));
        }
        // The directory itself is not listed, so an empty list means no temporary or partial file
        // is left.
        QCOMPARE(filesIn(dir.path()), QStringList());

        const QString existing = dir.filePath("old." + suffix);
        QFile old(existing);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        {
            const auto unfinished = SheetWriter::create(existing);
            writeSample(*unfinished);
        }
        QCOMPARE(contentOf(existing), QByteArray("old"));
        QCOMPARE(filesIn(dir.path()), QStringList({"old." + suffix}));
    }

    void onlyXlsxAndCsvNamesAreTaken()
    {
        // The suffix is matched without regard to case and the folder part is ignored; any other
        // suffix, such as xls, gives an empty result.
        QCOMPARE(SheetWriter::formatOf("a/B.XLSX"), SheetWriter::Format::Xlsx);
        QCOMPARE(SheetWriter::formatOf("b.Csv"), SheetWriter::Format::Csv);
        QVERIFY(!SheetWriter::formatOf("c.xls"));
        // An unknown suffix is refused with DbError before any file, temporary or final, is
        // created.
        QVERIFY_THROWS_EXCEPTION(DbError, SheetWriter::create(m_dir.filePath("list.txt")));
        QVERIFY(!QFile::exists(m_dir.filePath("list.txt")));
        QCOMPARE(filesIn(m_dir.path()).filter("list"), QStringList());
    }

    // A model is written as its grid shows it: its headers, or titles of the caller's; the edit role's
    // numbers where the model has them; check boxes as 是 and 否.
    void modelRowsAreWrittenAsShown()
    {
        QStandardItemModel model(0, 2);
        model.setHorizontalHeaderLabels({"送货单号", "金额"});
        for (const auto &[number, amount, closed] :
             {std::tuple{"N1", 12.5, true}, std::tuple{"N2", 0.0, false}}) {
            auto *numberItem = new QStandardItem(number);
            numberItem->setCheckable(true);
            numberItem->setCheckState(closed ? Qt::Checked : Qt::Unchecked);
            auto *amountItem = new QStandardItem;
            amountItem->setData(amount, Qt::EditRole);
            model.appendRow({numberItem, amountItem});
        }
        const QString file = m_dir.filePath("model.csv");
        const auto sheet = SheetWriter::create(file);
        // Each entry gives the model column, the cell kind, a title (empty takes the model's
        // header) and the role to read. The third entry reuses column 0 with CheckStateRole to
        // produce 是 or 否. The amount items hold data only under EditRole, so that is what is
        // written.
        ModelSheet::write(*sheet, "送货单", model,
                          {{0, SheetCellKind::Text, {}, Qt::DisplayRole},
                           {1, SheetCellKind::Amount, {}, Qt::DisplayRole},
                           {0, SheetCellKind::Text, "已结单", Qt::CheckStateRole}});
        sheet->finish();
        // 0.0 is written as "0.00", and the unchecked N2 gives 否.
        QCOMPARE(contentOf(file), QByteArray("\xEF\xBB\xBF"
                                             "送货单号,金额,已结单\r\n"
                                             "N1,12.50,是\r\n"
                                             "N2,0.00,否\r\n"));
    }
};

QUARROW_TEST_MAIN(tst_SheetWriter)
#include "tst_SheetWriter.moc"
