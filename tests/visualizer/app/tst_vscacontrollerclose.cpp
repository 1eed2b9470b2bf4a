// The controller closes while the visualizer holds an unsaved scene: the
// visualizer asks its save question first (Yes or No, no Cancel), then ends
// with code 0; a question already on screen waits for its answer. The
// controller is a real link half of this process, closed as the controller
// program closes it.

#include "VscaAppTestSupport.h"

#include "CCom3D2.h"
#include "CSaveChangesDialog.h"
#include "Com3D2Config.h"
#include "Com3D2_SharedSettings.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>

#include <functional>
#include <memory>

using namespace VscaAppTest;

namespace {

// Answers the save questions the program asks, one answer per look (every
// 10 ms), by mouse on its buttons ("Yes", "No") or by key ("Escape"). It
// counts the questions and notes whether one showed its Cancel button.
class ControllerCloseAnswers : public QObject
{
public:
    explicit ControllerCloseAnswers(QStringList answers, std::function<void(CSaveChangesDialog *)> first = {})
        : m_answers(std::move(answers))
        , m_first(std::move(first))
    {
        connect(&m_timer, &QTimer::timeout, this, &ControllerCloseAnswers::look);
        m_timer.start(10);
    }

    int questions = 0;
    bool cancelShown = false;

private:
    void look()
    {
        auto *question = qobject_cast<CSaveChangesDialog *>(QApplication::activeModalWidget());
        if (!question || !question->isVisible())
            return;
        if (question != m_seen) {
            // A dialog destroyed clears m_seen: a question at the same
            // address is a new one.
            m_seen = question;
            ++questions;
            if (m_first && questions == 1) {
                m_timer.stop();
                m_first(question);
                m_timer.start(10);
                if (!m_seen)
                    return;
            }
        }
        cancelShown = cancelShown || question->cancelButton()->isVisible();
        if (m_answers.isEmpty())
            return;
        const QString answer = m_answers.takeFirst();
        if (answer == QLatin1String("Escape"))
            QTest::keyClick(question, Qt::Key_Escape);
        else
            QTest::mouseClick(answer == QLatin1String("Yes") ? question->yesButton() : question->noButton(),
                              Qt::LeftButton);
    }

    QStringList m_answers;
    std::function<void(CSaveChangesDialog *)> m_first;
    QPointer<CSaveChangesDialog> m_seen;
    QTimer m_timer;
};

} // namespace

class tst_VscaControllerClose : public QObject
{
    Q_OBJECT

private:
    int round = 0;
    QTemporaryDir folder;
    std::unique_ptr<TestMainWindow> window;
    std::unique_ptr<CCom3D2> controller;

    CViscora2App *app() { return CViscora2App::instance(); }
    QString pathOf(const QString &name) const { return folder.filePath(name); }

    // A controller starts, sees the visualizer and will ask it to close
    // when it goes, as the controller program does.
    bool startController()
    {
        controller = std::make_unique<CCom3D2>(5, QStringLiteral("TROVAPRO2"), QStringLiteral("BELMORA"));
        controller->settings()->setCloseVisualizerOnExit(true);
        return QTest::qWaitFor([this] { return app()->isControlled(); }, 10000);
    }

    // The scene edited: marked modified with one undo step.
    void edit()
    {
        CVscaProject::current()->sceneSize.setX(1234.0f);
        undoStack()->push(new QUndoCommand(QStringLiteral("edit")));
        app()->setModified(true);
    }

    // Runs the event loop as main() does until the program ends; a guard
    // ends it with 99 should it hang.
    int runUntilEnd()
    {
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(30000);
        return QCoreApplication::exec();
    }

private slots:
    void init()
    {
        com3d2::setKeyPrefix(QStringLiteral("vcc%1_%2_").arg(QCoreApplication::applicationPid()).arg(++round));
        resetSettings();
        clearUndoStack();
        CVscaProject::setCurrent(new CVscaProject());
        CVscaProject::current()->createNew();
        window = std::make_unique<TestMainWindow>();
        window->resize(900, 600);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->setCurrentFile(QString());
        app()->startControllerLink();
        QVERIFY(startController());
    }
    void cleanup()
    {
        app()->stopControllerLink();
        controller.reset();
        window.reset();
        clearUndoStack();
        CVscaProject::destroyCurrent();
        com3d2::setKeyPrefix(QString());
    }

    void controllerCloseAsksFirst_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("placeChosen");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("written");
        QTest::newRow("not modified: ends at once") << false << true << true << QStringList() << 0 << false;
        QTest::newRow("Yes saves to its file") << true << true << true << QStringList{"Yes"} << 1 << true;
        QTest::newRow("Yes, never saved: asks where") << true << false << true << QStringList{"Yes"} << 1 << true;
        QTest::newRow("No drops the changes") << true << true << true << QStringList{"No"} << 1 << false;
        QTest::newRow("Escape does not end the question") << true << true << true << QStringList{"Escape", "No"} << 1
                                                          << false;
        QTest::newRow("Yes without a place: asked again") << true << false << false << QStringList{"Yes", "No"} << 2
                                                          << false;
    }
    void controllerCloseAsksFirst()
    {
        QFETCH(bool, modified);
        QFETCH(bool, named);
        QFETCH(bool, placeChosen);
        QFETCH(QStringList, answers);
        QFETCH(int, questions);
        QFETCH(bool, written);
        const QString path = pathOf(QStringLiteral("scene%1.vsca2").arg(round));
        QByteArray before;
        if (named) {
            window->savePath = path;
            QVERIFY(window->saveProjectAs());
            before = fileBytes(path);
            QVERIFY(!before.isEmpty());
        }
        window->savePath = placeChosen ? path : QString();
        if (modified)
            edit();
        ControllerCloseAnswers answering(answers);
        // The controller program closes; it does not wait for the visualizer.
        controller.reset();
        QCOMPARE(runUntilEnd(), 0);
        QCOMPARE(answering.questions, questions);
        QVERIFY(!answering.cancelShown);
        QCOMPARE(fileBytes(path) != before, written);
        if (written)
            QVERIFY(fileBytes(path).size() > 100);
    }

    void questionOnScreenWaitsForItsAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("Yes") << QStringLiteral("Yes") << true;
        QTest::newRow("No") << QStringLiteral("No") << false;
    }
    // File > New asks; while its question is up, the controller closes,
    // then a controller comes and closes again: the one question loses its
    // Cancel, and its answer ends the program (New goes no further).
    void questionOnScreenWaitsForItsAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(bool, written);
        const QString path = pathOf(QStringLiteral("asked%1.vsca2").arg(round));
        window->savePath = path;
        QVERIFY(window->saveProjectAs());
        const QByteArray before = fileBytes(path);
        edit();
        CVscaProject *project = CVscaProject::current();
        bool cancelAtFirst = false;
        int requests = 0;
        // Counted on this thread after the program's own slot has run (its
        // connection was made first).
        QObject counter;
        connect(app()->link(), &CCom3D2::onShutdownRequested, &counter, [&requests] { ++requests; },
                Qt::QueuedConnection);
        ControllerCloseAnswers answering({answer}, [&](CSaveChangesDialog *question) {
            QPointer<CSaveChangesDialog> asked(question);
            cancelAtFirst = question->cancelButton()->isVisible();
            controller.reset();
            QTRY_COMPARE(requests, 1);
            QVERIFY(asked && !asked->cancelButton()->isVisible());
            // The controller comes back and closes again.
            QVERIFY(startController());
            controller.reset();
            QTRY_COMPARE(requests, 2);
            QVERIFY(asked && asked->isVisible());
            QCOMPARE(QApplication::activeModalWidget(), asked.data());
        });
        QTimer::singleShot(0, window.get(), &Vsca2_MainWindow::createNewProject);
        QCOMPARE(runUntilEnd(), 0);
        QVERIFY(cancelAtFirst);
        QCOMPARE(requests, 2);
        QCOMPARE(answering.questions, 1);
        QCOMPARE(CVscaProject::current(), project);
        QCOMPARE(fileBytes(path) != before, written);
    }
};

VSCA_APP_TEST_MAIN(tst_VscaControllerClose)
#include "tst_vscacontrollerclose.moc"
