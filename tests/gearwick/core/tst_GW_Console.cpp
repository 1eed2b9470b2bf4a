// The console log, the message handler that feeds it, the tool-tip manager
// and the licence list, read through the context properties.

#include "GearwickCoreTestSupport.h"
#include "GW_ConsoleManager.h"
#include "GW_GlobalToolTipManager.h"
#include "GW_MessageHandler.h"
#include "Frlk_ThirdPart.h"

#include <QRegularExpression>
#include <QThread>
#include <QtTest>

using gwcoretest::CoreRig;

// Checks what the pages read from the console, the tool-tip manager and the licence list. Calls
// are mostly made as script on the context properties, while signal spies watch the C++ objects
// behind them. The rig is started before each test and data row, and the tests rely on finding an
// empty console then, since several compare the full number of lines.
class TestGWConsole : public QObject
{
    Q_OBJECT

    CoreRig rig;

    // Reads the lines by way of the script property, so a line logged by a worker shows up here
    // once the GUI thread has taken it in.
    QStringList logs() const { return rig.eval(QStringLiteral("ConsoleManager.allLogs")).toStringList(); }
    // The line without its time stamp, which must have the right form.
    static QString body(const QString &line)
    {
        // The form is [hh:mm:ss.zzz] and a space, which makes 1 + 12 + 1 + 1 = 15 characters, the
        // number cut off below. Both must change together.
        static const QRegularExpression stamp(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d\\] "));
        if (!stamp.match(line).hasMatch())
            return QStringLiteral("<no time stamp> ") + line;
        return line.mid(15);
    }

private slots:
    void init() { rig.start(); }
    void cleanupTestCase() { rig.stop(); }

    void lines_data()
    {
        // Each row is one script call and the line it must leave, without the time stamp. A null
        // target leaves NaN in place of both its numbers, and a missing message leaves nothing
        // after the closing bracket.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("line");
        QTest::newRow("log") << "ConsoleManager.log('Open')" << "Open";
        QTest::newRow("null target") << "ConsoleManager.logFromTarget(null, 'text')" << "[NaN][NaN] text";
        QTest::newRow("error without message") << "ConsoleManager.errorLog('Open', 16)" << "Open, Error(16)";
        QTest::newRow("error with message") << "ConsoleManager.errorLog('Open', 16, 'busy')" << "Open, Error(16) busy";
        QTest::newRow("target error") << "ConsoleManager.errorLogFromTarget(null, 'Send', 17)"
                                      << "[NaN][NaN] Send, Error(17)";
    }
    // One call must give one signal and one line, whichever of the log functions it uses.
    void lines()
    {
        QFETCH(QString, call);
        QFETCH(QString, line);
        QSignalSpy changed(rig.manager->consoleManager(), &GW_ConsoleManager::logsChanged);
        rig.eval(call);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(logs().size(), 1);
        QCOMPARE(body(logs().constFirst()), line);
    }

    void lastErrorLog()
    {
        // Looking up a path that does not exist makes the library record an error, which
        // lastErrorLog then reports.
        libFrw().getDeviceByPathUid("no such device");
        rig.eval(QStringLiteral("ConsoleManager.lastErrorLog()"));
        // No text is passed, so the line starts right at the comma. The start alone is compared,
        // because a message may follow the code.
        const QString expected = QStringLiteral(", Error(%1)").arg(int(libFrw().getLastError()));
        QVERIFY2(body(logs().constFirst()).startsWith(expected), qPrintable(logs().constFirst()));
    }

    // The view's model keeps the last 10,000 lines: each new line is one
    // appended row, the oldest rows go past the limit, the text unchanged.
    void logModelKeepsTheLastLines()
    {
        GW_ConsoleManager *console = rig.manager->consoleManager();
        GW_ConsoleLogModel *model = console->logModel();
        QCOMPARE(rig.eval(QStringLiteral("ConsoleManager.logModel.count")).toInt(), 0);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        const int total = GW_ConsoleLogModel::lineLimit + 25;
        for (int i = 0; i < total; ++i)
            console->log(QStringLiteral("line %1").arg(i));
        QCOMPARE(inserted.count(), total);
        // The second argument of rowsInserted is the first new row. It is the last valid index,
        // not the limit itself, so a full model drops its oldest row before it appends the new
        // one. The row count never passes the limit this way.
        QCOMPARE(inserted.last().at(1).toInt(), GW_ConsoleLogModel::lineLimit - 1);
        QCOMPARE(removed.count(), 25);
        // No reset may happen, since a view would lose its scroll position and delegates with it.
        QCOMPARE(reset.count(), 0);
        QCOMPARE(model->rowCount(), GW_ConsoleLogModel::lineLimit);
        // The full list is held to the same limit as the view's model.
        QCOMPARE(console->allLogs().size(), GW_ConsoleLogModel::lineLimit);
        const QString first = model->data(model->index(0, 0), GW_ConsoleLogModel::LineRole).toString();
        QCOMPARE(body(first), QStringLiteral("line 25"));
        const QString last = model->data(model->index(model->rowCount() - 1, 0), GW_ConsoleLogModel::LineRole).toString();
        QCOMPARE(body(last), QStringLiteral("line %1").arg(total - 1));
        QVERIFY(QRegularExpression(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\] line")).match(last).hasMatch());
        QCOMPARE(model->roleNames().value(GW_ConsoleLogModel::LineRole), QByteArray("line"));
        // The limit itself is one past the last row, and asking for it must give an invalid value.
        QVERIFY(!model->data(model->index(GW_ConsoleLogModel::lineLimit, 0), GW_ConsoleLogModel::LineRole).isValid());
        console->clear();
        QCOMPARE(model->rowCount(), 0);
    }

    // The console is empty already, and clear must still send its signal.
    void clearEmitsAlways()
    {
        QSignalSpy changed(rig.manager->consoleManager(), &GW_ConsoleManager::logsChanged);
        rig.eval(QStringLiteral("ConsoleManager.clear()"));
        QCOMPARE(changed.count(), 1);
        QVERIFY(logs().isEmpty());
    }

    // Lines logged from a worker are handed to the GUI thread's event loop. While wait blocks that
    // thread nothing can be delivered, so the log is still empty after the worker has ended.
    // QTRY_COMPARE then runs the loop, and the 50 lines come in the order they were logged.
    void workerLinesArriveOnTheGuiThread()
    {
        GW_ConsoleManager *console = rig.manager->consoleManager();
        QThread *worker = QThread::create([console] {
            for (int i = 0; i < 50; ++i)
                console->log(QStringLiteral("worker %1").arg(i));
        });
        worker->start();
        // The worker has to be finished before it is deleted, because destroying a running QThread
        // aborts the program.
        QVERIFY(worker->wait(gwcoretest::kWaitMs));
        delete worker;
        // Nothing was appended from the worker itself.
        QVERIFY(logs().isEmpty());
        QTRY_COMPARE(logs().size(), 50);
        QCOMPARE(body(logs().constLast()), QStringLiteral("worker 49"));
    }

    // With the handler installed, qInfo reaches the console from any of the two threads used here,
    // while qWarning does not: three messages, two lines.
    void infoMessagesReachTheConsole()
    {
        GW_MessageHandler::install(rig.manager->consoleManager());
        qInfo("an info line");
        qWarning("a warning line");
        QThread *worker = QThread::create([] { qInfo("an info line of a worker"); });
        worker->start();
        worker->wait();
        delete worker;
        // The handler is taken out before the first check, so a failing check cannot leave it
        // installed for the tests that follow.
        GW_MessageHandler::uninstall();
        QTRY_COMPARE(logs().size(), 2);
        QVERIFY(body(logs().at(0)).contains(QStringLiteral("an info line")));
        QVERIFY(body(logs().at(1)).contains(QStringLiteral("an info line of a worker")));
    }

    // Tips are kept by id, and the one added last is shown. Removing the shown tip brings back the
    // one before it; removing a hidden one changes no text.
    void toolTips()
    {
        auto tip = [this] { return rig.eval(QStringLiteral("globalToolTipManager.toolTip")).toString(); };
        QSignalSpy changed(rig.manager->globalToolTipManager(), &GW_GlobalToolTipManager::toolTipChanged);
        rig.eval(QStringLiteral("globalToolTipManager.addToolTip('a', 'text A')"));
        rig.eval(QStringLiteral("globalToolTipManager.addToolTip('b', 'text B')"));
        QCOMPARE(tip(), QStringLiteral("text B"));
        rig.eval(QStringLiteral("globalToolTipManager.removeToolTip('b')"));
        QCOMPARE(tip(), QStringLiteral("text A"));
        rig.eval(QStringLiteral("globalToolTipManager.addToolTip('b', 'text B')"));
        rig.eval(QStringLiteral("globalToolTipManager.removeToolTip('a')"));
        QCOMPARE(tip(), QStringLiteral("text B"));
        // Adding a known id replaces its text rather than stacking a second entry: one removal of
        // b is enough to leave no tip.
        rig.eval(QStringLiteral("globalToolTipManager.addToolTip('b', 'new B')"));
        QCOMPARE(tip(), QStringLiteral("new B"));
        rig.eval(QStringLiteral("globalToolTipManager.removeToolTip('never')"));
        rig.eval(QStringLiteral("globalToolTipManager.removeToolTip('b')"));
        QCOMPARE(tip(), QString());
        // The eight calls give eight signals, including the removal of a hidden tip and that of an
        // unknown id, which leave the text as it is.
        QCOMPARE(changed.count(), 8);
    }

    void licenceList()
    {
        QCOMPARE(rig.eval(QStringLiteral("libFrlk.thirdParts.get(0).name")).toString(), QStringLiteral("Qt"));
        // qVersion is the version of the Qt library in use at run time, so an update of Qt needs
        // no change here.
        QCOMPARE(rig.eval(QStringLiteral("libFrlk.thirdParts.get(0).version")).toString(),
                 QString::fromLatin1(qVersion()));
        QCOMPARE(rig.eval(QStringLiteral("libFrlk.thirdParts.get(1).name")).toString(), QStringLiteral("QtVantor"));
        QCOMPARE(rig.eval(QStringLiteral("libFrlk.thirdParts.get(1).version")).toString(), QString());
        QCOMPARE(rig.eval(QStringLiteral("libFrlk.thirdParts.get(1).curstomProjectSrcUrl")).toString(), QString());
        // No crash-reporting SDK is linked; the two fonts, then the
        // library's rows follow.
        QCOMPARE(rig.eval(QStringLiteral("libFrlk.thirdParts.get(2).name")).toString(), QStringLiteral("Poppins"));
        QCOMPARE(rig.eval(QStringLiteral("libFrlk.thirdParts.get(3).name")).toString(), QStringLiteral("Ubuntu Mono"));
        const std::vector<Frlk_ThirdPart> library = Frlk_Ferrolink::getThirdPartLibs();
        // The rows 0 to 3 checked above come before the library's own, so its first row is at
        // index 4. A new row of the tool's own must raise this number.
        const int own = 4;
        QCOMPARE(rig.eval(QStringLiteral("libFrlk.thirdParts.size")).toInt(), own + int(library.size()));
        // The library may list nothing, and front() on an empty vector is undefined.
        if (!library.empty())
            QCOMPARE(rig.eval(QStringLiteral("libFrlk.thirdParts.get(%1).name").arg(own)).toString(),
                     QString::fromStdWString(library.front().getName().toStdWString()));
        // Whatever its source, a row without a licence name or text fails.
        for (int row = 0; row < own + int(library.size()); ++row) {
            QVERIFY(!rig.eval(QStringLiteral("libFrlk.thirdParts.get(%1).licenseName").arg(row)).toString().isEmpty());
            QVERIFY(!rig.eval(QStringLiteral("libFrlk.thirdParts.get(%1).licenseText").arg(row)).toString().isEmpty());
        }
    }

    void versionStringsAndBuses()
    {
        QCOMPARE(rig.eval(QStringLiteral("GW_MajorVersionStr + '.' + GW_MinorVersionStr + '.' + GW_BugVersionStr"))
                     .toString(),
                 QStringLiteral("1.0.0"));
        QCOMPARE(rig.eval(QStringLiteral("GW_BuildVersionStr")).toString(), QStringLiteral("31175"));
        // The row number of a bus equals its type, 0 to 5, so the order of this list is fixed.
        QCOMPARE(rig.eval(QStringLiteral("libFrlk.busList.size")).toInt(), 6);
        for (int row = 0; row < 6; ++row)
            QCOMPARE(rig.eval(QStringLiteral("libFrlk.busList.get(%1).busType").arg(row)).toInt(), row);
    }
};

QTEST_MAIN(TestGWConsole)
#include "tst_GW_Console.moc"
