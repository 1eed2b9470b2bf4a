/*
 * Checks how a question about a missing profile, asked on a worker or on the GUI thread, reaches a
 * resolver function on the GUI thread and how the answer gets back to the asker. The resolvers
 * here leave what they saw in file-scope globals, which the test slots read after the asking call
 * has returned or the worker has been joined. The slots share one QtKvlCore instance, so a
 * builder, a resolver or signal connections set in one slot are still there in the next, and the
 * order of the slots matters.
 */
#include <QtTest>

#include <thread>

#include "QtKvlCore.h"
#include "CScene.h"
#include "CShow.h"
#include "QtKvlCoreBuilder.h"

namespace {
QString g_asked;
QThread *g_askedOn = nullptr;
QString g_answer;

QString resolve(const QString &fileName)
{
    g_asked = fileName;
    g_askedOn = QThread::currentThread();
    return g_answer;
}

// Answers each file by its own name; answering the worker's question, the
// GUI thread asks one of its own (as a dialog's event loop may make it do).
QString g_innerAnswer;
QString resolveNested(const QString &fileName)
{
    // The inner question comes back into this function with Gui.fxl2. It has to fall through to
    // the return, because asking again for that name would recurse without end.
    if (fileName == QLatin1String("Worker.fxl2"))
        g_innerAnswer = QtKvlCore::instance()->askForMissingProfile(QStringLiteral("Gui.fxl2"));
    return QStringLiteral("/library/answer-") + fileName;
}

int g_builderDeletes = 0;
class CountingBuilder : public QtKvlCoreBuilder
{
public:
    ~CountingBuilder() override { ++g_builderDeletes; }
};
} // namespace

class TestQtKvlCore : public QObject
{
    Q_OBJECT
private slots:
    // Must stay ahead of any slot that sets a builder, since the shared instance would no longer
    // return null.
    void builderIsNullUntilSet()
    {
        QtKvlCore *core = QtKvlCore::instance();
        QVERIFY(core);
        QCOMPARE(QtKvlCore::instance(), core);
        QCOMPARE(core->getBuilder(), nullptr);
        auto *builder = new CountingBuilder;
        core->setBuilder(builder);
        QCOMPARE(core->getBuilder(), builder);
        // The base builder makes the shared classes; the caller owns them.
        CShow *show = builder->createShow();
        QVERIFY(show);
        delete show;
        CScene *scene = builder->createScene();
        QVERIFY(scene);
        delete scene;
        QCOMPARE(g_builderDeletes, 0); // owned by the core until process exit
    }

    void questionBeforeSignalsAreConnectedStaysOnGuiThread()
    {
        QtKvlCore *core = QtKvlCore::instance();
        core->setMissingProfileResolver(&resolve);
        g_answer = QStringLiteral("/library/Early.fxl2");
        // Cleared so that a thread recorded by an earlier question cannot satisfy the check below.
        g_askedOn = nullptr;
        QString result;
        std::atomic<bool> done{false};
        std::thread loader([&] {
            result = core->askForMissingProfile(QStringLiteral("Early.fxl2"));
            done = true;
        });
        // Waiting this way keeps the event loop turning. A bare join() here would block the GUI
        // thread while the worker waits for that same thread to run the resolver.
        QTRY_VERIFY(done.load());
        loader.join();
        QCOMPARE(g_askedOn, qApp->thread());
        QCOMPARE(result, g_answer);
    }

    void questionFromWorkerThreadIsAnsweredOnGuiThread()
    {
        QtKvlCore *core = QtKvlCore::instance();
        core->connectSignals();
        core->setMissingProfileResolver(&resolve);
        g_answer = QStringLiteral("/library/Replacement.fxl2");
        QString result;
        std::atomic<bool> done{false};
        std::thread loader([&] {
            result = core->askForMissingProfile(QStringLiteral("Moving Head 250.fxl2"));
            done = true;
        });
        QTRY_VERIFY(done.load()); // the GUI thread's event loop serves the question
        loader.join();
        QCOMPARE(g_asked, QStringLiteral("Moving Head 250.fxl2"));
        QCOMPARE(g_askedOn, qApp->thread());
        QCOMPARE(result, g_answer);
        QCOMPARE(core->replacementFileName, g_answer);
    }

    void questionFromGuiThreadDoesNotDeadlock()
    {
        QtKvlCore *core = QtKvlCore::instance();
        core->connectSignals();
        core->setMissingProfileResolver(&resolve);
        g_answer = QStringLiteral("/library/Other.fxl2");
        // Asker and answerer are the same thread here, so a blocking hand-over to the GUI thread
        // would wait for itself.
        QCOMPARE(core->askForMissingProfile(QStringLiteral("Par.fxl2")), g_answer);
        QCOMPARE(g_askedOn, qApp->thread());
    }

    void guiQuestionWhileWorkerQuestionWaits()
    {
        QtKvlCore *core = QtKvlCore::instance();
        core->connectSignals();
        core->setMissingProfileResolver(&resolveNested);
        g_innerAnswer.clear();
        QString result;
        std::atomic<bool> done{false};
        std::thread loader([&] {
            result = core->askForMissingProfile(QStringLiteral("Worker.fxl2"));
            done = true;
        });
        QTRY_VERIFY(done.load()); // neither thread waits for the other for ever
        loader.join();
        // Each asker gets the answer to its own question.
        QCOMPARE(g_innerAnswer, QStringLiteral("/library/answer-Gui.fxl2"));
        QCOMPARE(result, QStringLiteral("/library/answer-Worker.fxl2"));
    }

    void cancelledQuestionLeavesNoStaleAnswer()
    {
        QtKvlCore *core = QtKvlCore::instance();
        core->setMissingProfileResolver(&resolve);
        g_answer = QStringLiteral("/library/First.fxl2");
        core->askForMissingProfile(QStringLiteral("a.fxl2"));
        g_answer.clear(); // the user cancels the file dialog
        // The resolver now returns an empty string. It must come back as the answer and also
        // replace First.fxl2 in replacementFileName, or a cancelled dialog would look like a
        // choice.
        QCOMPARE(core->askForMissingProfile(QStringLiteral("b.fxl2")), QString());
        QCOMPARE(core->replacementFileName, QString());
    }
};

QTEST_MAIN(TestQtKvlCore)
#include "tst_qtkvlcore.moc"
