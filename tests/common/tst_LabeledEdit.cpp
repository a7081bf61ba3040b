/*
 * Tests LabeledEdit, a line edit tied to a label. It covers the field name taken from the label
 * text, a character limit counted in code points for typing and pasting, and password echo. It
 * also covers EditsAcceptable, which refuses control characters or over-long text set by code with
 * one warning that names the field and focuses it. The last test checks that the standard message
 * box buttons read in Chinese, and each test builds its edits on a stack parent widget.
 */
#include "TestSupport.h"

#include "ui/LabeledEdit.h"
#include "ui/MsgBox.h"

#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace {

// Each emoji takes two UTF-16 units, so the result's size() is twice count: 30 emoji are 60 units
// but 30 characters.
QString emoji(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString::fromUtf8("\xF0\x9F\x98\x80"); // one code point, two UTF-16 units
    return text;
}

} // namespace

class tst_LabeledEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fieldNameDropsMnemonicAndColon_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::newRow("mnemonic in brackets") << "用户名(&U)："
                                              << "用户名";
        QTest::newRow("full-width colon") << "客户名称："
                                          << "客户名称";
        QTest::newRow("latin text") << "E-mail："
                                    << "E-mail";
    }

    void fieldNameDropsMnemonicAndColon()
    {
        QFETCH(QString, label);
        QFETCH(QString, name);
        QWidget parent;
        // The name comes from the label without the bracketed mnemonic or the trailing full-width
        // colon, so "用户名(&U)：" yields "用户名".
        QCOMPARE(LabeledEdit("e", label, &parent).fieldName(), name);
    }

    void widthCountsCharactersNotUtf16Units_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("accepted");
        // 60 UTF-16 units would overflow a limit of 50 if units were counted, so this row passes
        // only when characters are counted.
        QTest::newRow("30 emoji in a 50-wide field") << emoji(30) << true;
        QTest::newRow("50 emoji fill it") << emoji(50) << true;
        QTest::newRow("51 emoji are too many") << emoji(51) << false;
        QTest::newRow("50 Chinese characters") << QString(50, QChar(0x4E2D)) << true;
        QTest::newRow("51 letters are too many") << QString(51, QLatin1Char('a')) << false;
    }

    void widthCountsCharactersNotUtf16Units()
    {
        QFETCH(QString, pasted);
        QFETCH(bool, accepted);
        QWidget parent;
        LabeledEdit edit("e", "名称：", &parent);
        edit.setMaxChars(50);
        QApplication::clipboard()->setText(pasted);
        edit.paste();
        // A refused paste leaves the field empty rather than cut to the limit, so the expected
        // text is then the empty string.
        QCOMPARE(edit.text(), accepted ? pasted : QString());
    }

    void typingStopsAtTheWidth()
    {
        QWidget parent;
        LabeledEdit edit("e", "客户ID：", &parent);
        edit.setMaxChars(10);
        // Fourteen keys against a limit of ten keep the first ten, and the later keys are dropped.
        QTest::keyClicks(&edit, "ABCDEFGHIJKLMN");
        QCOMPARE(edit.text(), QStringLiteral("ABCDEFGHIJ"));
    }

    void passwordsEchoAsterisks()
    {
        QWidget parent;
        LabeledEdit edit("e", "密码：", &parent);
        edit.setPasswordEcho();
        QCOMPARE(edit.echoMode(), QLineEdit::Password);
        QCOMPARE(edit.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &edit), int('*'));
    }

    void controlCharactersAreRefusedNamingTheField()
    {
        QWidget parent;
        LabeledEdit first("a", "客户ID：", &parent);
        LabeledEdit second("b", "客户名称：", &parent);
        first.setText("C1");
        second.setText(QStringLiteral("甲") + QChar(0) + QStringLiteral("乙"));
        // The parent is shown so that the edit can take focus, which the final check waits for.
        parent.show();
        MsgBox::Recorder boxes;
        // Only second holds a control character, so exactly one box is expected, naming that
        // field.
        QVERIFY(!EditsAcceptable(&parent, {&first, &second}));
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("“客户名称”中不能含有控制字符。"));
        QCOMPARE(boxes.last().icon, QMessageBox::Warning);
        QTRY_VERIFY(second.hasFocus());

        second.setText(QStringLiteral("甲乙"));
        // With valid text the check passes without a new box, so the count stays at one.
        QVERIFY(EditsAcceptable(&parent, {&first, &second}));
        QCOMPARE(boxes.shown().size(), 1);
    }

    void textSetBeyondTheWidthIsRefused()
    {
        QWidget parent;
        LabeledEdit edit("e", "邮编：", &parent);
        edit.setMaxChars(20);
        edit.setText(QString(21, QLatin1Char('1'))); // set by code, past the validator
        MsgBox::Recorder boxes;
        // The check counts characters itself, so 21 characters against a limit of 20 are refused
        // and the limit appears in the message.
        QVERIFY(!EditsAcceptable(&parent, {&edit}));
        QCOMPARE(boxes.last().text, QStringLiteral("“邮编”最多只能输入 20 个字符。"));
    }

    void standardButtonsReadChinese()
    {
        QMessageBox box(QMessageBox::Question, "提示", "?", QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    }
};

QUARROW_TEST_MAIN(tst_LabeledEdit)
#include "tst_LabeledEdit.moc"
