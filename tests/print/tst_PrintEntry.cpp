/*
 * Tests PrintEntry::run, which takes a factory that builds a report form on a DbConnection that
 * run supplies. FakeReportForm lets each data row choose whether LoadData yields rows, yields
 * nothing or throws DbError. It also raises a test-owned flag for its lifetime, so the test can
 * tell whether the form was destroyed. While a preview is shown, the hook checks that the
 * previewed report is the form's own, that the letterhead came from FactoryInfo and that
 * TotalPages was set. Afterwards the test checks the preview count, the form's destruction and
 * that Qt's connection list is back to what it was.
 */
#include "TestSupport.h"

#include "MemoryRowSet.h"
#include "PrintEntry.h"
#include "Report.h"
#include "ReportPreview.h"
#include "TForm_RptRoot.h"
#include "db/DbConnection.h"
#include "db/DbError.h"

#include <QSqlDatabase>

using TestSupport::exec;

namespace {

// A report form whose load step and page count the test chooses.
class FakeReportForm : public TForm_RptRoot
{
public:
    enum class Load { Rows, Nothing, Fails };

    // m_rows is declared before m_report, so it is built first and can be handed to the Report.
    FakeReportForm(DbConnection &connection, Load load, int rows, bool &alive)
        : TForm_RptRoot(connection), m_load(load), m_rows({QStringLiteral("n")}), m_report(m_rows),
          m_alive(alive)
    {
        m_alive = true;
        applyDefaultSettings(m_report);
        for (int n = 0; n < rows; ++n)
            m_rows.addRow({n});
        // Each row gets a 100 mm detail band, so the six rows of the first data row span the three
        // pages it expects.
        m_report.setDetail(100).addDataText(QStringLiteral("n"), {0, 0, 0, 0});
    }
    ~FakeReportForm() override { m_alive = false; }

    // Only Load::Rows reports data to print; Nothing returns false and Fails throws.
    bool LoadData() override
    {
        if (m_load == Load::Fails)
            throw DbError(QStringLiteral("读取失败"));
        return m_load == Load::Rows;
    }
    const Report &report() const override { return m_report; }
    QString reportTitle() const override { return QStringLiteral("测试报表预览"); }
    // Returning true asks for TotalPages to be counted before the preview, which the hook then
    // compares.
    bool countsPages() const override { return true; }

private:
    Load m_load;
    MemoryRowSet m_rows;
    Report m_report;
    // Refers to the test's local flag, which outlives the form in every run.
    bool &m_alive;
};

} // namespace

class tst_PrintEntry : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
        TestSupport::clearDatabase(*m_db);
        // The single factory row gives the letterhead name the hook expects.
        exec(*m_db, "delete from FactoryInfo");
        exec(*m_db, "insert into FactoryInfo (工厂名称, 地址, 电话, 传真) values ('东方五金厂', "
                    "'滨江路8号', '1', '2')");
    }

    // The hook captures the test's locals by reference, so it must be cleared once they go out of
    // scope.
    void cleanup() { ReportPreview::setHook({}); }

    // The preview sees the form with its letterhead and its page count taken beforehand; afterwards the
    // form and its connection are gone, whether the form loaded, had nothing to print, or failed.
    void runsTheFrameAndFreesEverything_data()
    {
        QTest::addColumn<int>("load");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("previews");
        QTest::addColumn<int>("pages");
        QTest::newRow("three pages") << int(FakeReportForm::Load::Rows) << 6 << 1 << 3;
        QTest::newRow("nothing to print") << int(FakeReportForm::Load::Nothing) << 0 << 0 << 0;
        QTest::newRow("load fails") << int(FakeReportForm::Load::Fails) << 0 << 0 << 0;
    }

    void runsTheFrameAndFreesEverything()
    {
        QFETCH(int, load);
        QFETCH(int, rows);
        QFETCH(int, previews);
        QFETCH(int, pages);
        // The connection names are snapshotted so the test can show that run closes the connection
        // it opened.
        const QStringList connectionsBefore = QSqlDatabase::connectionNames();
        bool alive = false;
        const FakeReportForm *form = nullptr;
        int shown = 0;
        ReportPreview::setHook([&](const Report &report, const QString &title, QWidget *) {
            ++shown;
            QCOMPARE(title, QStringLiteral("测试报表预览"));
            // Comparing addresses proves the preview received the form's own report and not a
            // copy.
            QCOMPARE(&report, &form->report());
            QCOMPARE(form->FactoryInfo.FactoryName, QStringLiteral("东方五金厂"));
            QCOMPARE(form->TotalPages, pages);
            QCOMPARE(report.generate().pages.size(), pages);
        });
        const auto run = [&] {
            PrintEntry::run(nullptr, [&](DbConnection &connection) {
                auto created =
                    std::make_unique<FakeReportForm>(connection, FakeReportForm::Load(load), rows, alive);
                // The raw pointer is checked only for being non-null once the form is gone.
                form = created.get();
                return created;
            });
        };
        // For Fails, the DbError must propagate out of run, yet the cleanup checks below still
        // have to pass.
        if (FakeReportForm::Load(load) == FakeReportForm::Load::Fails)
            QVERIFY_THROWS_EXCEPTION(DbError, run());
        else
            run();
        QCOMPARE(shown, previews);
        QVERIFY(form);
        QVERIFY(!alive);
        QCOMPARE(QSqlDatabase::connectionNames(), connectionsBefore);
    }
};

QUARROW_TEST_MAIN(tst_PrintEntry)
#include "tst_PrintEntry.moc"
