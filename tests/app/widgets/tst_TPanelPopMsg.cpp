/*
 * Drives the pop-up message panel inside an 800 by 600 parent. PopMsg puts the text in the child
 * label and places the panel at the parent's right edge. Facing right, the panel then slides left
 * by a timer until it rests, and hides after the given milliseconds. A click on the label hides it
 * at any time, and resizing the parent moves a resting panel along with the right edge. The label
 * and the timer are found by object name, so those names are part of what the widget must keep.
 */
#include "TestSupport.h"

#include "widgets/TPanelPopMsg.h"

#include <QLabel>

class tst_TPanelPopMsg : public QObject
{
    Q_OBJECT

    // A parent 800 pixels wide: the panel of 241 aims at 800 - 241 - 20 = 539 and, moving in steps of
    // 10 from 800, stops at 530.
    struct Fixture
    {
        QWidget parent;
        TPanelPopMsg *panel;
        QLabel *text;

        explicit Fixture(TPanelPopMsg::TDirection direction = TPanelPopMsg::drRight)
        {
            parent.resize(800, 600);
            panel = new TPanelPopMsg(&parent);
            panel->resize(241, 41);
            panel->move(0, 104);
            panel->setDirection(direction);
            text = panel->findChild<QLabel *>(QStringLiteral("Label_PopMsg"));
            // isVisible needs the parent shown as well; isHidden does not.
            parent.show();
        }
    };

private Q_SLOTS:
    void startsHiddenAndFacesLeft()
    {
        QWidget parent;
        TPanelPopMsg panel(&parent);
        QVERIFY(panel.isHidden());
        // A fresh panel faces left, so the fixture sets drRight to get the slide.
        QCOMPARE(panel.Direction(), TPanelPopMsg::drLeft);
    }

    void slidesInRestsAndHides()
    {
        Fixture f;
        f.panel->PopMsg(QStringLiteral("你好"), 150);
        QCOMPARE(f.text->text(), QStringLiteral("你好"));
        QVERIFY(f.panel->isVisible());
        // Right after PopMsg the panel stands just past the right edge, keeping its y.
        QCOMPARE(f.panel->pos(), QPoint(800, 104));
        QTRY_COMPARE(f.panel->x(), 530);
        // Once at rest it hides after the 150 ms given, staying where it stopped.
        QTRY_VERIFY(f.panel->isHidden());
        QCOMPARE(f.panel->pos(), QPoint(530, 104));
    }

    void newMessageWhileRestingStartsAgain()
    {
        Fixture f;
        // A minute keeps the panel from hiding while the test runs.
        f.panel->PopMsg(QStringLiteral("first"), 60000);
        QTRY_COMPARE(f.panel->x(), 530);
        f.panel->PopMsg(QStringLiteral("second"), 60000);
        QCOMPARE(f.text->text(), QStringLiteral("second"));
        // The second message restarts the slide at once, from the edge.
        QCOMPARE(f.panel->x(), 800);
        QTRY_COMPARE(f.panel->x(), 530);
        QVERIFY(f.panel->isVisible());
    }

    void clickOnTheTextHides()
    {
        Fixture f;
        f.panel->PopMsg(QStringLiteral("hello"), 60000);
        QTRY_COMPARE(f.panel->x(), 530);
        QTest::mouseClick(f.text, Qt::LeftButton);
        QVERIFY(f.panel->isHidden());
    }

    void keepsItsDistanceFromTheRightEdge()
    {
        Fixture f;
        f.panel->PopMsg(QStringLiteral("hello"), 60000);
        QTRY_COMPARE(f.panel->x(), 530);
        f.parent.resize(1000, 600);
        // The 200 extra pixels of width move the resting panel by 200 at once, keeping it 270 from
        // the right edge: 800 − 530 before, 1000 − 730 after.
        QCOMPARE(f.panel->x(), 730);
        f.panel->PopMsg(QStringLiteral("again"), 60000);
        QTRY_COMPARE(f.panel->x(), 730);
    }

    void otherDirectionsShowInPlaceUntilClicked()
    {
        Fixture f(TPanelPopMsg::drTop);
        f.panel->move(100, 50);
        // Ten milliseconds would soon hide a right-facing panel; facing top, the panel neither
        // slides nor hides.
        f.panel->PopMsg(QStringLiteral("hello"), 10);
        QVERIFY(f.panel->isVisible());
        // nothing is left running that could move or hide it
        QVERIFY(!f.panel->findChild<QTimer *>(QStringLiteral("Timer_PopMsg"))->isActive());
        QCOMPARE(f.panel->pos(), QPoint(100, 50));
        QTest::mouseClick(f.text, Qt::LeftButton);
        QVERIFY(f.panel->isHidden());
    }
};

QUARROW_TEST_MAIN(tst_TPanelPopMsg)
#include "tst_TPanelPopMsg.moc"
