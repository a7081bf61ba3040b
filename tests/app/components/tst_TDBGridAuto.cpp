/*
 * Tests TDBGridAuto's column fitting. After each opening or refresh, every column is as wide as
 * its widest shown text or its title, plus 5 pixels. Texts are measured as drawn, after kerning,
 * locale number formatting and delegates, and over all rows rather than the first fetched batch.
 * Layout changes while the grid is open leave the widths alone. It also checks the current row
 * after opening, an empty result and a failed opening. Each test starts with the grid_rows table
 * empty.
 */
#include "TestSupport.h"

#include "components/TDBGridAuto.h"
#include "db/DbConnection.h"
#include "db/DbError.h"

#include <QApplication>
#include <QHeaderView>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>

using TestSupport::exec;

namespace {
// Every query here filters on a pattern; kAllRows matches every row.
const QString kRows =
    QStringLiteral("select name, note from grid_rows where name like :pattern order by id");
const QVariantMap kAllRows = {{"pattern", "%"}};
} // namespace

class tst_TDBGridAuto : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;

    void insertRows(const QStringList &names, const QString &note = {})
    {
        // All inserts share one transaction. Each id is the current row count plus one, so ids
        // follow insertion order, and the query's order by id keeps that order.
        DbConnection::Transaction transaction(*m_db);
        for (const QString &name : names)
            exec(*m_db, "insert into grid_rows (id, name, note) values (:id, :name, :note)",
                 {{"id", TestSupport::scalar(*m_db, "select count(*) from grid_rows").toInt() + 1},
                  {"name", name},
                  {"note", note}});
        transaction.commit();
    }

    // The rule the grid follows: the widest of the texts as drawn with the grid's font, plus 5.
    static int fitted(const TDBGridAuto &grid, const QStringList &texts)
    {
        // The width is measured with the grid's current font, so it follows any font the test sets
        // on the grid.
        int widest = 0;
        for (const QString &text : texts)
            widest = std::max(widest, grid.fontMetrics().horizontalAdvance(text));
        return widest + 5;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
        m_db->executeBatch(
            "create table if not exists grid_rows (id integer primary key, name varchar(200) not null,"
            " note varchar(200) not null)");
    }

    void init()
    {
        TestSupport::clearDatabase(*m_db);
        exec(*m_db, "delete from grid_rows");
    }

    void fitsWidestTextOrTitle_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("family"); // empty: the grid's own font
        QTest::addColumn<int>("pixelSize");

        QTest::newRow("a value is wider than the title")
            << QStringList{"bb", "a much longer customer name", "ccc"} << "客户姓名" << QString() << 0;
        QTest::newRow("all values narrower than the title")
            << QStringList{"1", "22"} << "a title wider than every value" << QString() << 0;
        // An empty result still fits the title.
        QTest::newRow("empty result") << QStringList{} << "客户ID" << QString() << 0;
        QTest::newRow("Chinese names")
            << QStringList{"宁波金鼎贸易商行", "乌鲁木齐东方明珠印刷包装股份有限公司",
                           "杭州华信电子科技有限公司"}
            << "客户姓名" << QString() << 0;
        // Kerning and ligatures make texts narrower than their letters; the widest by letters is not
        // the widest drawn.
        QTest::newRow("kerning and ligatures")
            << QStringList{"AVAVAVAVAVAVAVAV", "office fluffy affine", "mmmmmmmmmmmmm", "To WAVY Yo LT"}
            << "name" << QString() << 24;
        // In this font "D1" is wider than "D0": texts that differ in digits only are not always alike.
        QTest::newRow("digits that kern") << QStringList{"D0D0D0D0", "D1D1D1D1", "D0D0D0D1"} << "n"
                                          << "WenQuanYi Micro Hei" << 20;
        // Texts of the same length and format can still differ in width, so every row must be
        // measured.
        QTest::newRow("IDs of one format")
            << QStringList{"C000001", "C000002", "C100000", "C999999", "C444444"} << "n" << QString() << 0;
        QTest::newRow("joining script and combining marks")
            << QStringList{"مرحبا بالعالم العربي", "e\u0301e\u0301e\u0301e\u0301", "abcdefghij"} << "n"
            << QString() << 0;
    }

    void fitsWidestTextOrTitle()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, title);
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        insertRows(names);
        TDBGridAuto grid;
        if (!family.isEmpty() || pixelSize > 0) {
            QFont font = grid.font();
            if (!family.isEmpty())
                font.setFamily(family);
            // A family alone gets a 16-pixel size; a pixel size alone keeps the grid's family.
            font.setPixelSize(pixelSize > 0 ? pixelSize : 16);
            grid.setFont(font);
        }
        // The title is given under NAME while the query selects name, and the header check below
        // needs the title to reach the column all the same.
        grid.setColumnTitle("NAME", title);

        grid.open(*m_db, kRows, kAllRows);

        QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), title);
        QCOMPARE(grid.columnWidth(0), fitted(grid, names + QStringList{title}));
        QCOMPARE(grid.columnWidth(1), fitted(grid, {"note"})); // empty notes: the field name
    }

    void fitsNumbersAsShown()
    {
        insertRows({"x"});
        TDBGridAuto grid;
        // In German, 1234567 shows as 1.234.567 and 2.5 as 2,5. The grid must measure the shown
        // text, not the raw value.
        grid.setLocale(QLocale(QLocale::German));
        grid.open(*m_db, "select 1234567 as big, 2.5 as half from grid_rows");
        QCOMPARE(grid.columnWidth(0), fitted(grid, {"big", "1.234.567"}));
        QCOMPARE(grid.columnWidth(1), fitted(grid, {"half", "2,5"}));
    }

    void measuresRowsBeyondTheFirstBatch()
    {
        QStringList names;
        // 1500 rows go past the model's first fetch. The widest name sits at row 1400, so only
        // measuring after every row is fetched finds it.
        for (int i = 0; i < 1500; ++i)
            names << QStringLiteral("row %1").arg(i);
        names[1400] = "the widest name, far below the first batches of rows";
        insertRows(names);
        TDBGridAuto grid;
        grid.open(*m_db, kRows, kAllRows);
        QCOMPARE(grid.rowCount(), 1500);
        // Every row has been fetched by the time open returns.
        QVERIFY(!grid.queryModel()->canFetchMore());
        QCOMPARE(grid.columnWidth(0), fitted(grid, {names[1400]}));
    }

    // A delegate of the grid's user decides the text shown, and so the width.
    void fitsTheDelegatesText()
    {
        insertRows({"ab", "abc"});
        TDBGridAuto grid;
        // as a screen might mark a column's values
        class Bracketed : public QStyledItemDelegate
        {
        public:
            using QStyledItemDelegate::QStyledItemDelegate;
            QString displayText(const QVariant &value, const QLocale &locale) const override
            {
                return "[[[" + QStyledItemDelegate::displayText(value, locale) + "]]]";
            }
        };
        grid.setItemDelegateForColumn(0, new Bracketed(&grid));
        grid.open(*m_db, kRows, kAllRows);
        // The delegate's text is measured, not the value, so [[[abc]]] sets the width.
        QCOMPARE(grid.columnWidth(0), fitted(grid, {"[[[abc]]]"}));
        QCOMPARE(grid.columnWidth(1), fitted(grid, {"note"}));
    }

    void reopeningMeasuresAgain()
    {
        insertRows({"short", "a rather long customer name"});
        insertRows({"other"}, "a long note");
        TDBGridAuto grid;
        grid.open(*m_db, kRows, kAllRows);
        QCOMPARE(grid.columnWidth(0), fitted(grid, {"a rather long customer name"}));

        exec(*m_db, "delete from grid_rows where name = 'a rather long customer name'");
        grid.refresh();
        QCOMPARE(grid.rowCount(), 2);
        // Refreshing refits downward too. With the long name gone, the widest of the names and the
        // title "name" sets the width.
        QCOMPARE(grid.columnWidth(0), fitted(grid, {"short", "other", "name"}));
        QCOMPARE(grid.columnWidth(1), fitted(grid, {"a long note"}));

        // Only the short row matches, and its note is empty, so the note column falls back to its
        // field name.
        grid.open(*m_db, kRows, {{"pattern", "sh%"}});
        QCOMPARE(grid.rowCount(), 1);
        QCOMPARE(grid.columnWidth(1), fitted(grid, {"note"}));
    }

    void layoutChangesWhileOpenKeepTheWidths()
    {
        insertRows({"alpha", "beta"});
        TDBGridAuto grid;
        grid.resize(400, 300);
        grid.show();
        grid.open(*m_db, kRows, kAllRows);
        const int name = grid.columnWidth(0);
        const int note = grid.columnWidth(1);

        // None of these changes while the grid is open may refit the columns: a wider title,
        // hiding and showing, resizing or a larger font.
        grid.setColumnTitle("name", "a title much wider than any name in the list");
        grid.setColumnHidden(1, true);
        grid.setColumnHidden(1, false);
        grid.resize(700, 500);
        QFont larger = grid.font();
        larger.setPixelSize(30);
        grid.setFont(larger);
        // Pending events are processed so any deferred relayout has run before the widths are
        // checked.
        QCoreApplication::processEvents();
        QCOMPARE(grid.columnWidth(0), name);
        QCOMPARE(grid.columnWidth(1), note);

        grid.refresh();
        // Refreshing refits using the new title and the larger font.
        QCOMPARE(grid.columnWidth(0), fitted(grid, {"a title much wider than any name in the list"}));
    }

    void firstRowIsCurrentAfterOpening()
    {
        insertRows({"first", "second", "third"});
        TDBGridAuto grid;
        QSignalSpy moves(&grid, &TDBGridAuto::currentRowChanged);
        grid.open(*m_db, kRows, kAllRows);
        grid.setCurrentIndex(grid.model()->index(2, 0));
        QCOMPARE(grid.value("name").toString(), QStringLiteral("third"));
        // The spy is cleared so that only the moves caused by refresh are counted.
        moves.clear();

        grid.refresh();
        // Refresh makes the first row current again and reports exactly one move, to row 0.
        QCOMPARE(grid.currentRow(), 0);
        // Field names are matched without regard to case.
        QCOMPARE(grid.value("NAME").toString(), QStringLiteral("first"));
        QCOMPARE(grid.currentRecord().value("name").toString(), QStringLiteral("first"));
        QCOMPARE(moves.size(), 1);
        QCOMPARE(moves.first().first().toInt(), 0);
        // An unknown field throws DbError rather than reading as null.
        QVERIFY_THROWS_EXCEPTION(DbError, grid.value("nonesuch"));
    }

    void emptyResultHasNoCurrentRow()
    {
        TDBGridAuto grid;
        QSignalSpy moves(&grid, &TDBGridAuto::currentRowChanged);
        grid.open(*m_db, kRows, kAllRows);
        QVERIFY(grid.isOpen());
        QCOMPARE(grid.rowCount(), 0);
        QCOMPARE(grid.currentRow(), -1);
        // With no current row, a field reads as a null QVariant without throwing.
        QCOMPARE(grid.value("name"), QVariant());
        QCOMPARE(moves.size(), 0);
    }

    void failedOpeningLeavesTheGridClosed()
    {
        insertRows({"first"});
        TDBGridAuto grid;
        grid.open(*m_db, kRows, kAllRows);
        // The failed open throws, leaves the grid closed with no columns and leaves no override
        // cursor set.
        QVERIFY_THROWS_EXCEPTION(DbError, grid.open(*m_db, "select name from no_such_table"));
        QVERIFY(!grid.isOpen());
        QCOMPARE(grid.model()->columnCount(), 0);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

QUARROW_TEST_MAIN(tst_TDBGridAuto)
#include "tst_TDBGridAuto.moc"
