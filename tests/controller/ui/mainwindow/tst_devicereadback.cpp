// Reading back the project a controller stores in its memory, as the user
// meets it: the question, the save question for a modified project (Cancel
// keeps it), the project read back open as a new unsaved one, and a damaged
// copy that leaves the open project as it was.
#include "MainWindowTestSupport.h"
#include "ShowWriterTestSupport.h"

#include "CFixtures.h"
#include "CLedPixelProfileManager.h"
#include "QtKvlStandAloneShowWriter.h"
#include "QtKvlWord.h"

#include "FrlkTestSupport.h"
#include "FrlkTsaTestSupport.h"
#include "NextModal.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

using namespace mainwindowtest;

namespace {

// Joins the texts of all labels at any depth, without separators. Callers therefore look for a
// part or an ending instead of comparing the whole text.
QString dialogText(QDialog *dialog)
{
    QString text;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        text += label->text();
    return text;
}

} // namespace

// Sends a saved project through a simulated controller and back: init keeps the demo's bytes,
// readBack stores them in the device, and the writer reads them and passes them to the window
// through the project opener.
class TestDeviceReadBack : public QObject
{
    Q_OBJECT
    Window w;
    std::shared_ptr<ferrolink::sim::SimDevice> m_sim;
    QByteArray m_demo;

private slots:
    void initTestCase()
    {
        // Made once, if there is none yet, and kept for the whole program.
        if (!CLedPixelProfileManager::instance())
            (new CLedPixelProfileManager)->loadBuiltinProfiles();
    }
    void init()
    {
        frlktest::resetLibrary();
        m_sim = frlktsatest::plugController(ferrolink::sim::SimStandAlone::controllerConfig(41, 25, 902));
        QVERIFY(m_sim);
        w.setUp(true);
        // The demo project as a write stored it in the controller.
        QVERIFY(w.openDemo());
        const QString file = w.path(QStringLiteral("demo.arc2"));
        QVERIFY(w.project()->saveProjectFile(file));
        m_demo = readFile(file);
        // Guards against an empty save, and makes sure that the halved copy of the damaged row
        // still has content.
        QVERIFY(m_demo.size() > 1000);
        // The demo gives way to a new project, so a successful read is visible as an exchange. The
        // added area is what makes the window ask about saving.
        w.window->createNewProject();
        // The open project holds a change of the user's.
        w.window->addArea();
        QVERIFY(w.window->isWindowModified());
        w.window->resize(1200, 800);
        w.window->show();
    }
    void cleanup()
    {
        // The window goes first, then the simulated device, then the library's state, so the next
        // row starts without this row's device.
        w.tearDown();
        m_sim.reset();
        frlktest::resetLibrary();
    }

    void readBack_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<int>("saveAnswer");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QString>("message");
        QTest::newRow("read, changes discarded")
            << false << int(QTrovaPro2MainWindow::AnswerDiscard) << true
            << QtKvlWord::tr("Memory read successfully") + ".";
        // An empty message means that no result dialog is expected after the question.
        QTest::newRow("save question cancelled") << false << int(QTrovaPro2MainWindow::AnswerCancel) << false
                                                 << QString();
        QTest::newRow("truncated copy") << true << int(QTrovaPro2MainWindow::AnswerDiscard) << false
                                        << QtKvlWord::tr("Could not read memory") + ".";
    }

    void readBack()
    {
        QFETCH(bool, damaged);
        QFETCH(int, saveAnswer);
        QFETCH(bool, replaced);
        QFETCH(QString, message);
        // Cut before scrambling, so the device delivers a correctly scrambled but incomplete
        // project.
        const QByteArray stored = damaged ? m_demo.left(m_demo.size() / 2) : m_demo;
        QCOMPARE(int(m_sim->standAlone()->writeFile("Show1/show.arc2", showWriterTestScrambled(stored))), 0);
        // Both the pointer and the number of areas are kept, to tell an exchanged project from one
        // changed in place. Once the project was replaced, before is not used again.
        CShowArchi *before = w.window->project();
        const int areasBefore = before->getNumberOfAreas();

        QtKvlStandAloneShowWriter writer;
        writer.setProjectOpener([this](const QByteArray &bytes) { return int(w.window->openProjectData(bytes)); });
        w.answers = {QTrovaPro2MainWindow::SaveAnswer(saveAnswer)};
        QString question;
        QString shown;
        QPixmap shot;
        QPixmap windowShot;
        // Set before readProject, which blocks in its modal dialog until this answers it. The
        // answer for the result dialog is set inside, ahead of the click on Yes that leads to it,
        // and only if a result is expected.
        testsupport::NextModal::answer([&](QDialog *dialog) {
            question = dialogText(dialog);
            if (!message.isEmpty()) {
                testsupport::NextModal::answer([&](QDialog *result) {
                    shown = dialogText(result);
                    shot = result->grab();
                    windowShot = w.window->window()->grab();
                    result->accept();
                });
            }
            auto *box = dialog->findChild<QDialogButtonBox *>();
            QVERIFY(box && box->button(QDialogButtonBox::Yes));
            QTest::mouseClick(box->button(QDialogButtonBox::Yes), Qt::LeftButton);
        });
        // True in all three rows, even when cancelled or damaged; the message and the open project
        // tell the outcomes apart.
        QVERIFY(writer.readProject(m_sim->libraryDevice()));
        QVERIFY2(question.contains(QtKvlWord::tr("Do you want to load the project file from the connected device") + "?"),
                 qPrintable(question));
        // Only a complete copy gets as far as the save question.
        QCOMPARE(w.questions.size(), damaged ? 0 : 1);
        QVERIFY2(shown.endsWith(message), qPrintable(shown));
        QVERIFY(!writer.isBusy());

        CShowArchi *after = w.window->project();
        QVERIFY(after);
        if (replaced) {
            // The demo, as a new project: no file, marked modified.
            QVERIFY(after->getFixtures()->count() > 0);
            QVERIFY(w.window->currentFile().isEmpty());
            QVERIFY(w.window->isWindowModified());
            QVERIFY(w.window->windowTitle().startsWith(QtKvlWord::tr("New project")));
        } else {
            QCOMPARE(after, before);
            QCOMPARE(after->getNumberOfAreas(), areasBefore);
            QVERIFY(w.window->isWindowModified());
        }
        // Pictures are kept only on request, and only if a result dialog was grabbed, so the
        // cancelled row saves none. The row's name is part of the file name, as in
        // "read-back-truncated copy-message.png".
        if (!shot.isNull() && !qEnvironmentVariableIsEmpty("TROVA_SCREENSHOTS")) {
            const QString base = qEnvironmentVariable("TROVA_SCREENSHOTS") + "/read-back-" + QTest::currentDataTag();
            shot.save(base + "-message.png");
            windowShot.save(base + "-window.png");
        }
    }
};

QTEST_MAIN(TestDeviceReadBack)
#include "tst_devicereadback.moc"
