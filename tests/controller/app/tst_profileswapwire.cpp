// A profile swap on the demo as the program opens it, with its scene
// playing and with it stopped (the edited scene previewed): the moving head
// #01 at 1:1 clicked in the plan's list, swapped from its panel for the RGB
// wash profile, the swap undone and redone with the keys. After each step
// the Art-Net node gets the fixture that is patched there lit as the
// scene's blocks light its kind: its dimmer as the dimmer of a fixture of
// the same profile, its colour not black.

#include "NewProjectTestSupport.h"

#include "CDmxAddr.h"
#include "CFXLFixture.h"
#include "QImageButton.h"
#include "QWidgetPropertiesFixture.h"
#include "QtKvlProfileFinderDialog.h"
#include "TestScreenshots.h"

#include <QtTest>

using namespace newprojecttest;

class TestProfileSwapWire : public NewProjectTest
{
    Q_OBJECT

    // The bytes of a fixture at its address in the node's universe 1.
    QByteArray bytesOf(const QByteArray &universe, const CFixture *fixture) const
    {
        return universe.mid(fixture->getAddress()->getAddress() - 1, fixture->getNumberOfChannels());
    }

    // The fixture patched at 1:1 lit as its kind: the dimmer (the head's
    // fifth channel, the wash's first) that of the other fixture of its
    // profile, not 0, and a colour that is not black. Fails the test
    // otherwise, with the bytes.
    void checkLitAtFirstAddress(const QString &step)
    {
        const QByteArray wire = wireFrame(0);
        QCOMPARE(wire.size(), 512);
        const CDmxAddr first(1, 1);
        CFixture *there = project()->GetFixtureByAddress(&first);
        QVERIFY2(there, qPrintable(step));
        CFixture *sibling = nullptr;
        for (CFixture *fixture : project()->getFixtures()->toList()) {
            if (fixture != there && fixture->isPatched()
                && fixture->getFXLFixture()->getFileKey() == there->getFXLFixture()->getFileKey())
                sibling = fixture;
        }
        QVERIFY2(sibling, qPrintable(step));
        const QByteArray own = bytesOf(wire, there);
        const QByteArray other = bytesOf(wire, sibling);
        const int dimmer = there->getNumberOfChannels() == TrovaPro2DemoProject::HeadChannels ? 4 : 0;
        const QString shown = QStringLiteral("%1: %2 at 1:1, %3 at %4").arg(step, QString::fromLatin1(own.toHex(' ')),
                                                                           QString::fromLatin1(other.toHex(' ')))
                                  .arg(sibling->getAddress()->getAddress());
        QVERIFY2(quint8(own.at(dimmer)) > 0, qPrintable(shown));
        QVERIFY2(own.at(dimmer) == other.at(dimmer), qPrintable(shown));
        QVERIFY2(own.mid(dimmer + 1, 3) != QByteArray(3, '\0'), qPrintable(shown));
    }

    // Ticks of the engine; the scene moves on while it plays.
    void run() { tick(3); }

private slots:
    void cleanup()
    {
        QWidgetPropertiesFixture::setDialogRunner({});
        if (window)
            drop();
    }

    void swapUndoRedoOnTheWire_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::newRow("scene playing") << true;
        QTest::newRow("scene stopped, previewed") << false;
    }
    void swapUndoRedoOnTheWire()
    {
        QFETCH(bool, playing);
        CSceneArchi *scene = startDemo();
        QVERIFY(scene);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        {
            QTimerLocker lock(QStringLiteral("profile swap wire test"));
            QVERIFY(project()->getPlayingScenes().contains(scene));
        }
        if (!playing) {
            QTest::keyClick(window, Qt::Key_Space);
            QTimerLocker lock(QStringLiteral("profile swap wire test"));
            QVERIFY(project()->getPlayingScenes().isEmpty());
        }
        const QList<CFixture *> all = project()->getFixtures()->toList();
        CFixture *head = all.at(0);
        QCOMPARE(head->getAddress()->getAddress(), quint16(1));
        QCOMPARE(head->getNumberOfChannels(), TrovaPro2DemoProject::HeadChannels);
        CFXLFixture *wash = all.at(1)->getFXLFixture();
        QCOMPARE(wash->getNumberOfChannels(), TrovaPro2DemoProject::WashChannels);
        run();
        checkLitAtFirstAddress(QStringLiteral("before"));
        if (QTest::currentTestFailed())
            return;

        // The head clicked in the plan's list, its panel's swap button; the
        // finder gives the wash's profile.
        showPlanTab(QFixtureView::BuilderTab);
        QVERIFY(clickInList(head));
        QTRY_VERIFY(qobject_cast<QWidgetPropertiesFixture *>(dock->currentPanel()));
        auto *panel = qobject_cast<QWidgetPropertiesFixture *>(dock->currentPanel());
        QCOMPARE(panel->shownObject(), QList<CFixture *>{head});
        const QString chosen = wash->fileName;
        QWidgetPropertiesFixture::setDialogRunner([chosen](QDialog *dialog) {
            auto *finder = qobject_cast<QtKvlProfileFinderDialog *>(dialog);
            if (!finder)
                return int(QDialog::Rejected);
            finder->selectedPath = chosen;
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(panel->swapButton(), Qt::LeftButton);
        QTRY_VERIFY(!project()->containsFixture(head));
        run();
        checkLitAtFirstAddress(QStringLiteral("swapped"));
        if (QTest::currentTestFailed())
            return;
        const CDmxAddr first(1, 1);
        CFixture *swapped = project()->GetFixtureByAddress(&first);
        QVERIFY(swapped && swapped != head);
        QVERIFY(testsupport::TestScreenshots::keep(window->grab(), QStringLiteral("swap-wire-swapped.png")));

        // Undone with the keys: the head is back, and lit.
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(project()->containsFixture(head));
        QCOMPARE(project()->GetFixtureByAddress(&first), head);
        run();
        checkLitAtFirstAddress(QStringLiteral("undone"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(testsupport::TestScreenshots::keep(window->grab(), QStringLiteral("swap-wire-undone.png")));

        // Redone: the wash again, lit.
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(project()->GetFixtureByAddress(&first), swapped);
        run();
        checkLitAtFirstAddress(QStringLiteral("redone"));
        if (QTest::currentTestFailed())
            return;
        // And once more back.
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        run();
        checkLitAtFirstAddress(QStringLiteral("undone again"));
    }
};

int main(int argc, char **argv)
{
    return runNewProjectTest<TestProfileSwapWire>(argc, argv);
}

#include "moc_NewProjectTestSupport.cpp"
#include "tst_profileswapwire.moc"
