#include <QtTest>

#include <QAction>
#include <QActionGroup>
#include <QProgressDialog>
#include <QPushButton>

#include "QRemoteItem.h"

// Stands in for the application object, which emits one signal for every
// incoming command.
class MessageSource : public QObject
{
    Q_OBJECT
signals:
    void remoteMsgReceived(const CControlMessage &message);
};

class LearningOwner : public QObject, public QRemoteItem
{
    Q_OBJECT
public:
    LearningOwner()
        : QRemoteItem(this)
    {
    }

    int received = 0;
    int cancelled = 0;
    CControlMessage learned;

public slots:
    void OnMessageReceived(const CControlMessage &message)
    {
        ++received;
        setLearnedMessage(message);
    }
    void OnCancelLearningMessage()
    {
        ++cancelled;
        stopLearning();
    }

protected:
    void setLearnedMessage(const CControlMessage &message) override { learned = message; }
    void clearLearnedMessage(int) override { learned.clear(); }
};

class tst_QRemoteItem : public QObject
{
    Q_OBJECT

private:
    MessageSource *m_source = nullptr;

    void send(int port)
    {
        CControlMessage m;
        m.setPort(port);
        emit m_source->remoteMsgReceived(m);
    }

private slots:
    void init()
    {
        m_source = new MessageSource;
        QRemoteItem::setMessageSource(m_source);
    }
    void cleanup()
    {
        QRemoteItem::setMessageSource(nullptr);
        delete m_source;
        m_source = nullptr;
    }

    void actions()
    {
        LearningOwner owner;
        const QStringList expected{"Learn keyboard command...", "Clear keyboard command...",
                                   "Learn MIDI command...",     "Clear MIDI command...",
                                   "Learn Tellaro command...",  "Clear Tellaro command..."};
        const QList<QAction *> actions = owner.actionGroup()->actions();
        QCOMPARE(actions.size(), 6);
        for (int i = 0; i < actions.size(); ++i) {
            QCOMPARE(actions.at(i)->text(), expected.at(i));
            QCOMPARE(actions.at(i)->parent(), &owner);
        }
        QCOMPARE(owner.action(QRemoteItem::ClearMidiAction), actions.at(3));
        QVERIFY(!owner.isLearning());
    }

    void learningRun()
    {
        LearningOwner owner;
        owner.startLearning();
        QVERIFY(owner.isLearning());
        QVERIFY(QRemoteItem::isAnyLearning());
        QProgressDialog *dialog = QRemoteItem::waitingDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->labelText(), QStringLiteral("Waiting command..."));
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);

        send(4);
        QCOMPARE(owner.received, 1);
        QCOMPARE(owner.learned.getValue(), 4);
        // A message does not end the run by itself.
        QVERIFY(owner.isLearning());

        owner.stopLearning();
        QVERIFY(!owner.isLearning());
        QVERIFY(!QRemoteItem::isAnyLearning());
        QVERIFY(!dialog->isVisible());
        send(5);
        QCOMPARE(owner.received, 1);
    }

    void startingTwiceConnectsOnce()
    {
        LearningOwner owner;
        owner.startLearning();
        QProgressDialog *dialog = QRemoteItem::waitingDialog();
        owner.startLearning();
        QCOMPARE(QRemoteItem::waitingDialog(), dialog);
        send(1);
        QCOMPARE(owner.received, 1);
        emit dialog->canceled();
        QCOMPARE(owner.cancelled, 1);
        QVERIFY(!owner.isLearning());
    }

    void abortReachesEveryLearningOwner()
    {
        LearningOwner first;
        LearningOwner second;
        first.startLearning();
        second.startLearning();
        QProgressDialog *dialog = QRemoteItem::waitingDialog();
        emit dialog->canceled();
        // The first owner's stop removes every cancel connection.
        QCOMPARE(first.cancelled + second.cancelled, 1);
        emit dialog->canceled();
        QCOMPARE(first.cancelled + second.cancelled, 1);
    }

    void listening()
    {
        LearningOwner owner;
        owner.listen();
        owner.listen();
        QVERIFY(!owner.isLearning());
        QVERIFY(!QRemoteItem::waitingDialog() || !QRemoteItem::waitingDialog()->isVisible());
        send(7);
        QCOMPARE(owner.received, 1);
        owner.stopListening();
        send(8);
        QCOMPARE(owner.received, 1);
    }

    // The user ends a run from the waiting dialog: its Abort button by
    // mouse, or Escape; later messages no longer reach the owner.
    void abortByTheUser_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Abort clicked") << false;
        QTest::newRow("Escape pressed") << true;
    }
    void abortByTheUser()
    {
        QFETCH(bool, byKey);
        LearningOwner owner;
        owner.startLearning();
        QProgressDialog *dialog = QRemoteItem::waitingDialog();
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        if (byKey) {
            dialog->activateWindow();
            QTRY_VERIFY(dialog->isActiveWindow());
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            auto *abort = dialog->findChild<QPushButton *>();
            QVERIFY(abort);
            QCOMPARE(abort->text(), QStringLiteral("Abort"));
            QTest::mouseClick(abort, Qt::LeftButton);
        }
        QTRY_COMPARE(owner.cancelled, 1);
        QVERIFY(!owner.isLearning());
        QVERIFY(!QRemoteItem::isAnyLearning());
        QTRY_VERIFY(!dialog->isVisible());
        send(3);
        QCOMPARE(owner.received, 0);
    }

    void destructionDropsDialog()
    {
        {
            LearningOwner owner;
            owner.startLearning();
            QVERIFY(QRemoteItem::waitingDialog());
        }
        QVERIFY(!QRemoteItem::waitingDialog());
        LearningOwner next;
        next.startLearning();
        QVERIFY(QRemoteItem::waitingDialog());
        next.stopLearning();
    }
};

QTEST_MAIN(tst_QRemoteItem)
#include "tst_QRemoteItem.moc"
