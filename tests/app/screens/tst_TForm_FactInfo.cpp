/*
 * Tests the factory-information form, which loads the stored row into four edits, saves them
 * through the BitBtn1 button and reports the outcome in message boxes. Each test clears the
 * database, sets admin as the user and builds its own form, and cleanup deletes that form.
 */
#include "TestSupport.h"

#include "db/DbConnection.h"
#include "screens/TForm_FactInfo.h"
#include "settings/TEnviron.h"
#include "ui/MsgBox.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using TestSupport::exec;
using TestSupport::scalar;

class tst_TForm_FactInfo : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    // The QPointer turns null if the form is deleted elsewhere, so cleanup's delete then does
    // nothing.
    QPointer<TForm_FactInfo> m_form;

    QLineEdit *edit(const char *name) { return m_form->findChild<QLineEdit *>(name); }

    // Fills the name, address, phone and fax edits from texts in that order, so texts needs at
    // least four entries, then clicks save.
    void save(const QStringList &texts)
    {
        const char *names[] = {"LabeledEdit_FactoryName", "LabeledEdit_Address", "LabeledEdit_Phone",
                               "LabeledEdit_Fax"};
        for (int i = 0; i < 4; ++i)
            edit(names[i])->setText(texts.at(i));
        QTest::mouseClick(m_form->findChild<QPushButton *>("BitBtn1"), Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
    }

    void init()
    {
        TestSupport::clearDatabase(*m_db);
        TEnviron().SetUser("admin");
    }

    void cleanup() { delete m_form; }

    void firstSaveCreatesTheRowAndTheSecondReplacesIt()
    {
        m_form = new TForm_FactInfo(*m_db);
        m_form->show();
        QCOMPARE(edit("LabeledEdit_FactoryName")->text(), QString());
        MsgBox::Recorder boxes;
        save({"沐垣五金厂", "工业路1号", "0755-1", "0755-2"});
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("修改完成"));
        QCOMPARE(boxes.last().caption, QStringLiteral("提示"));
        QCOMPARE(boxes.last().icon, QMessageBox::Information);
        // The second save, with three empty fields, must replace the row rather than add one: a
        // single row remains, with an empty address and fax.
        save({"沐垣机械厂", "", "", ""});
        QCOMPARE(scalar(*m_db, "select count(*) from FactoryInfo").toInt(), 1);
        QCOMPARE(scalar(*m_db, "select 工厂名称 from FactoryInfo").toString(), QStringLiteral("沐垣机械厂"));
        QCOMPARE(scalar(*m_db, "select count(*) from FactoryInfo where 地址 = '' and 传真 = ''").toInt(), 1);
    }

    void showsTheStoredRow()
    {
        exec(*m_db, "insert into FactoryInfo (工厂名称, 地址, 电话, 传真) values ('厂', '址', '电', '传')");
        m_form = new TForm_FactInfo(*m_db);
        m_form->show();
        QCOMPARE(edit("LabeledEdit_FactoryName")->text(), QStringLiteral("厂"));
        QCOMPARE(edit("LabeledEdit_Fax")->text(), QStringLiteral("传"));
    }

    void aTooLongNameIsRefusedBeforeSaving()
    {
        exec(*m_db, "insert into FactoryInfo (工厂名称, 地址, 电话, 传真) values ('厂', '址', '电', '传')");
        m_form = new TForm_FactInfo(*m_db);
        m_form->show();
        MsgBox::Recorder boxes;
        // 101 characters is one more than the limit of 100; the refusal leaves the text in the
        // edit and the stored name unchanged.
        save({QString(101, QChar(0x5382)), "址", "电", "传"});
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("“工厂名称”最多只能输入 100 个字符。"));
        QCOMPARE(edit("LabeledEdit_FactoryName")->text().size(), 101);
        QCOMPARE(scalar(*m_db, "select 工厂名称 from FactoryInfo").toString(), QStringLiteral("厂"));
    }

    void aFailedSaveKeepsTheTextsAndSaysNothingDone()
    {
        m_form = new TForm_FactInfo(*m_db);
        m_form->show();
        // Renaming the table away makes the save fail. It is renamed back before the checks, so
        // the count query below can find it.
        m_db->executeBatch(
            "alter table FactoryInfo rename to FactoryInfo_away"); // the database refuses the save
        MsgBox::Recorder boxes;
        save({"新厂", "址", "电", "传"});
        m_db->executeBatch("alter table FactoryInfo_away rename to FactoryInfo");
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().caption, QStringLiteral("有错误发生 :("));
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("操作发生错误，错误内容为：")));
        QCOMPARE(edit("LabeledEdit_FactoryName")->text(), QStringLiteral("新厂"));
        // The failed save left no row behind.
        QCOMPARE(scalar(*m_db, "select count(*) from FactoryInfo").toInt(), 0);
    }
};

QUARROW_TEST_MAIN(tst_TForm_FactInfo)
#include "tst_TForm_FactInfo.moc"
