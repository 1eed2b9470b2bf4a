// Numbers typed into the demo's Outputs tab as a user types them: an entry
// the field does not take as it stood (outside its range, emptied) is
// corrected or refused with the reason under the field, the field shows
// the number used, and the wire carries that number; an OK that ended such
// typing is refused once, so that the user sees what is used before it is
// taken. The listener is the test's socket in a network of the test's own.
//
// The node's port (Index) in the outputs table, left by Tab or Return: the
// sACN universe its frames carry. "Number of universes" of the add-node
// dialog and of the tool bar's Edit: the universes the node is sent.

#include "StandAloneDemoTestSupport.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSADeviceUniverse.h"
#include "CSASubDevice.h"
#include "ComboByMouse.h"
#include "NextModal.h"
#include "OutputIndexDelegate.h"
#include "OwnNetwork.h"
#include "QDialogAddSubDevice.h"
#include "QDialogSpinBox.h"
#include "QKvlFieldNote.h"
#include "QKvlIntEdit.h"
#include "QOutputsList.h"
#include "QOutputsView.h"
#include "QtKvlIPControl.h"
#include "TestScreenshots.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>

using namespace newprojecttest;

class TestTypedNumbers : public QObject, private StandAloneDemoWindow
{
    Q_OBJECT

    // Where the node added in the window receives.
    QUdpSocket nodeArtNet;
    QUdpSocket nodeSacn;
    NodeFrames nodeFrames;

    static bool bindAt(QUdpSocket &socket, const char *address, quint16 port)
    {
        return socket.bind(QHostAddress(QString::fromLatin1(address)), port);
    }

    // The sACN universes the node received over some ticks of the engine,
    // once the expected one came (its routing may take a moment).
    QList<int> sacnUniversesOnceThere(int expected)
    {
        nodeFrames = NodeFrames();
        const bool came = QTest::qWaitFor(
            [&] {
                tick(1);
                nodeSacn.waitForReadyRead(20);
                readNodes(nodeArtNet, nodeSacn, nodeFrames);
                return nodeFrames.sacn.contains(expected);
            },
            20000);
        if (!came)
            return {};
        // What comes from now on.
        nodeFrames = NodeFrames();
        for (int i = 0; i < 5; ++i) {
            tick(1);
            nodeSacn.waitForReadyRead(50);
            readNodes(nodeArtNet, nodeSacn, nodeFrames);
        }
        QList<int> universes = nodeFrames.sacn.keys();
        std::sort(universes.begin(), universes.end());
        return universes;
    }

    int rowOf(CSASubDevice *node, int universe) const
    {
        QAbstractItemModel *model = outputs->list()->model();
        int seen = 0;
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->index(r, 0).data().toString().startsWith(node->name()) && seen++ == universe)
                return r;
        }
        return -1;
    }

    QKvlIntEdit *indexField(CSASubDevice *node) const
    {
        const int row = rowOf(node, 0);
        auto *wrapper = row < 0 ? nullptr
                                : dynamic_cast<OutputIndexDelegate::SpinBoxWrapper *>(
                                      outputs->list()->indexWidget(outputs->list()->model()->index(row, 1)));
        return wrapper ? wrapper->field() : nullptr;
    }

    // The field clicked (its text selected for typing), the keys typed, then
    // the key that ends typing.
    static void typeInto(QKvlIntEdit *field, const QString &keys, Qt::Key end)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        if (keys.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, keys);
        QTest::keyClick(field, end);
    }

    static void clickOk(QDialog *dialog)
    {
        auto *box = dialog->findChild<QDialogButtonBox *>();
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        if (!testsupport::OwnNetwork::entered())
            QSKIP(qPrintable(QStringLiteral("no network of the test's own: ") + testsupport::OwnNetwork::error()));
        QVERIFY(bindAt(nodeArtNet, "127.0.3.3", 6454));
        QVERIFY(bindAt(nodeSacn, "127.0.3.3", 5568));
        startDemoHardware(QString(), QString());
    }

    void cleanup() { endStandAloneCase(); }

    void cleanupTestCase() { endStandAloneDemo(); }

    // An sACN node's port set to 5 (taken as typed), then the row's entry.
    void aTypedIndexIsWhatIsSent_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("used");
        QTest::addColumn<QString>("reason");
        QTest::newRow("in range, Tab") << "3" << int(Qt::Key_Tab) << 3 << QString();
        QTest::newRow("zero, Tab") << "0" << int(Qt::Key_Tab) << 1
                                   << "0 is not a number from 1 to 100: 1 is used.";
        QTest::newRow("above the range, Return")
            << "250" << int(Qt::Key_Return) << 100 << "250 is not a number from 1 to 100: 100 is used.";
        QTest::newRow("emptied, Tab") << "" << int(Qt::Key_Tab) << 5 << "The field was left empty: 5 is kept.";
    }
    void aTypedIndexIsWhatIsSent()
    {
        QFETCH(QString, keys);
        QFETCH(int, end);
        QFETCH(int, used);
        QFETCH(QString, reason);
        testsupport::ModalAnswerer answers;
        answers.leave = [](QDialog *dialog) { return qobject_cast<QDialogAddSubDevice *>(dialog) != nullptr; };
        startDemo();
        openControllerOutputs();
        CSASubDevice *node = addNode(22, QStringLiteral("127.0.3.3"));
        QVERIFY(node);
        window->showView(QTrovaPro2ViewTable::StandAlone);
        QKvlIntEdit *field = indexField(node);
        QVERIFY(field);
        typeInto(field, QStringLiteral("5"), Qt::Key_Return);
        QCOMPARE(node->universeAt(0)->index(), 4);
        QVERIFY(outputs->portNote()->isHidden());

        field = indexField(node);
        QVERIFY(field);
        typeInto(field, keys, Qt::Key(end));
        // The field shows the number used, the note why when it is not the
        // one typed.
        field = indexField(node);
        QVERIFY(field);
        QVERIFY(!field->isTyping());
        QCOMPARE(field->text(), QString::number(used));
        QCOMPARE(node->universeAt(0)->index(), used - 1);
        if (reason.isEmpty()) {
            QVERIFY(outputs->portNote()->isHidden());
        } else {
            QVERIFY(outputs->portNote()->isVisible());
            const QString row = outputs->list()->model()->index(rowOf(node, 0), 0).data().toString();
            QCOMPARE(outputs->portNote()->text(), QStringLiteral("%1: %2").arg(row, reason));
        }
        QVERIFY(testsupport::TestScreenshots::keep(
            window->grab(), QStringLiteral("typed-index-%1.png").arg(QTest::currentDataTag()).replace(' ', '-')));
        // The wire: the node's frames on the universe the field shows.
        window->showView(QTrovaPro2ViewTable::Editor);
        QCOMPARE(sacnUniversesOnceThere(used), QList<int>{used});
    }

    // "Number of universes" typed 0 in the add-node dialog: OK is refused
    // once with the reason under the field, which shows 1; OK again adds the
    // node with one universe. The tool bar's Edit likewise, then 2 typed:
    // the node is sent two universes.
    void aTypedNumberOfUniversesIsWhatTheNodeGets()
    {
        testsupport::ModalAnswerer answers;
        answers.leave = [](QDialog *dialog) {
            return qobject_cast<QDialogAddSubDevice *>(dialog) || qobject_cast<QDialogSpinBox *>(dialog);
        };
        startDemo();
        openControllerOutputs();
        CSAControllerDevice *controller = demoController();
        QVERIFY(controller);
        const int before = controller->followerCount();
        QString firstNote;
        bool stayedOpen = false;
        QString shownAfterRefusal;
        testsupport::NextModal add = testsupport::NextModal::watch<QDialogAddSubDevice>([&](QDialogAddSubDevice *d) {
            if (!testsupport::chooseByMouse(d->typeBox(), d->typeBox()->findData(22)))
                return;
            const QStringList octets = QStringLiteral("127.0.3.3").split(QLatin1Char('.'));
            for (int i = 0; i < 4; ++i) {
                QTest::mouseDClick(d->ipField()->field(i), Qt::LeftButton);
                QTest::keyClicks(d->ipField()->field(i), octets.at(i));
            }
            QTest::mouseClick(d->universeField(), Qt::LeftButton);
            QTest::keyClicks(d->universeField(), QStringLiteral("0"));
            clickOk(d);
            stayedOpen = d->isVisible() && d->QDialog::result() != QDialog::Accepted;
            firstNote = d->universeNote()->isVisible() ? d->universeNote()->text() : QString();
            shownAfterRefusal = d->universeField()->text();
            testsupport::TestScreenshots::keep(d->grab(), QStringLiteral("typed-universes-add.png"));
            clickOk(d);
        });
        QWidget *addButton = outputs->toolBar()->widgetForAction(outputs->addAction());
        QVERIFY(addButton && addButton->isVisible());
        QTest::mouseClick(addButton, Qt::LeftButton);
        QVERIFY(add.fired());
        QVERIFY(stayedOpen);
        QCOMPARE(firstNote, QStringLiteral("0 is not a number from 1 to 256: 1 is used."));
        QCOMPARE(shownAfterRefusal, QStringLiteral("1"));
        QCOMPARE(controller->followerCount(), before + 1);
        auto *node = dynamic_cast<CSASubDevice *>(controller->followerAt(before));
        QVERIFY(node);
        QCOMPARE(node->universeCount(true), 1);
        window->showView(QTrovaPro2ViewTable::Editor);
        QCOMPARE(sacnUniversesOnceThere(1), QList<int>{1});
        window->showView(QTrovaPro2ViewTable::StandAlone);

        // The node clicked in the device tree, its Edit: 0 refused once (1
        // shown and used), then 2.
        QtKvlDeviceTree *tree = devices->tree();
        tree->expandAll();
        const QModelIndex nodeRow = tree->indexOfDevice(node);
        QVERIFY(nodeRow.isValid());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(nodeRow).center());
        QString editNote;
        bool editStayedOpen = false;
        testsupport::NextModal edit = testsupport::NextModal::watch<QDialogSpinBox>([&](QDialogSpinBox *d) {
            QLineEdit *line = d->spinBox()->findChild<QLineEdit *>();
            QTest::mouseDClick(line, Qt::LeftButton);
            QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(line, QStringLiteral("0"));
            clickOk(d);
            editStayedOpen = d->isVisible() && d->result() != QDialog::Accepted;
            editNote = d->note()->isVisible() ? d->note()->text() : QString();
            testsupport::TestScreenshots::keep(d->grab(), QStringLiteral("typed-universes-edit.png"));
            QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(line, QStringLiteral("2"));
            clickOk(d);
        });
        const auto *device = dynamic_cast<CSADevice *>(node);
        QCOMPARE(outputs->device(), device);
        QWidget *editButton = outputs->toolBar()->widgetForAction(outputs->editAction());
        QVERIFY(editButton);
        QTRY_VERIFY(editButton->isVisible());
        QTest::mouseClick(editButton, Qt::LeftButton);
        QVERIFY(edit.fired());
        QVERIFY(editStayedOpen);
        QCOMPARE(editNote, QStringLiteral("0 is not a number from 1 to 100: 1 is used."));
        QCOMPARE(node->universeCount(true), 2);
        // The wire: both of the node's universes.
        window->showView(QTrovaPro2ViewTable::Editor);
        QCOMPARE(sacnUniversesOnceThere(2), (QList<int>{1, 2}));
    }
};

int main(int argc, char **argv)
{
    // The network first, before any thread: the sockets take the standard
    // ports there.
    testsupport::OwnNetwork::enter();
    return runNewProjectTest<TestTypedNumbers>(argc, argv);
}

#include "tst_typednumbers.moc"
