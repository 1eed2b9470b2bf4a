// The write show command: its checks and questions, answered by timers,
// and what each answer writes.

#include "ShowBuilderTestSupport.h"
#include "ShowWriterTestSupport.h"

#include "CBlockRackWithDALI.h"
#include "CSATouchDevice.h"
#include "CTrovaPro2TouchControl.h"
#include "CTrovaPro2TouchPage.h"
#include "QtKvlWord.h"

#include "FrlkTestSupport.h"
#include "FrlkTsaTestSupport.h"
#include "NextModal.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace buildertest;

namespace {

// Answers the next modal dialogs in turn ("ok", "yes", "no"), noting their
// texts.
void answerModals(QStringList answers, QStringList *texts)
{
    // An empty list registers nothing. This ends the recursion below, and it is also how a row
    // without answers passes through.
    if (answers.isEmpty())
        return;
    const QString answer = answers.takeFirst();
    // The lambda holds copies of this answer and of the ones still to come, because takeFirst has
    // already removed the current one. texts is captured as a plain pointer, so the caller's list
    // must outlive the last dialog.
    testsupport::NextModal::answer([answer, answers, texts](QDialog *dialog) {
        QStringList labels;
        // The label texts are joined into one string per dialog, so a caller can search for a
        // phrase without knowing which label carries it.
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                labels << label->text();
        }
        texts->append(labels.join('|'));
        auto *box = dialog->findChild<QDialogButtonBox *>();
        // Any word other than "yes" and "no" picks the OK button.
        const QDialogButtonBox::StandardButton which = answer == "yes" ? QDialogButtonBox::Yes
                                                       : answer == "no" ? QDialogButtonBox::No
                                                                        : QDialogButtonBox::Ok;
        QPushButton *button = box ? box->button(which) : nullptr;
        // The next answer is registered before the click, since closing this dialog lets the code
        // under test go on to its next question.
        answerModals(answers, texts);
        // A dialog without a button box, or without the wanted button, is rejected, because a
        // modal dialog left open would block the test. Its text is already noted by then.
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            dialog->reject();
    });
}

// Gives the path uid that the device map stores for a plugged controller. The setups without a
// connection store an empty string instead.
QString commandPathUid(const std::shared_ptr<ferrolink::sim::SimDevice> &sim)
{
    return QString::fromStdString(sim->libraryDevice()->getPathUid());
}

} // namespace

class TestWriteShowCommand : public QObject
{
    Q_OBJECT

private slots:
    // Test mode moves Qt's standard locations to separate test directories, so a run does not
    // touch the user's own settings and files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Qt Test calls init and cleanup around each data row, so a device plugged for one row is
    // reset before the next.
    void init() { frlktest::resetLibrary(); }
    void cleanup() { frlktest::resetLibrary(); }

    // setup selects the branch that builds the show and the device map. dialog is a phrase sought
    // in the first dialog only, finished is the start of the signal's text, and written says
    // whether the show must exist at its destination.
    void checksAndQuestions_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("target");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("finished");
        QTest::addColumn<bool>("written");
        const QString stored = "Store file in device's memory";
        // The device map stays empty here, which counts as success: the call returns true and
        // reports the success text, though no file appears.
        QTest::newRow("nothing to write") << "empty" << int(ToDeviceMemory) << QStringList() << true << QString()
                                          << "Memory written successfully." << false;
        QTest::newRow("device not connected") << "offline" << int(ToDeviceMemory) << QStringList{"ok"} << false
                                              << "No target device" << "Impossible to write the memory" << false;
        // The same unconnected controller is accepted when the target is a file. The "no" declines
        // only the storing question, so the show is still written.
        QTest::newRow("offline target takes it") << "offline" << int(ToXsaFile) << QStringList{"no"} << true << stored
                                                 << "Memory written successfully." << true;
        QTest::newRow("nothing patched") << "unpatched" << int(ToComputerFolder) << QStringList{"ok"} << false
                                         << "Please patch fixtures first" << "Impossible to write the memory"
                                         << false;
        QTest::newRow("navigation missing, no") << "panel" << int(ToDeviceMemory) << QStringList{"no"} << false
                                                << "missing navigation buttons" << "Nothing was written" << false;
        // Going on despite the missing buttons leads to a second dialog. Only the first text is
        // matched, the second is covered by the count of dialogs.
        QTest::newRow("navigation missing, yes") << "panel" << int(ToDeviceMemory) << QStringList{"yes", "yes"}
                                                 << true << "missing navigation buttons" << "Memory written successfully." << true;
        // No fixture is driven in this setup, so the row shows that a DALI block alone gets past
        // the check that stops "nothing patched".
        QTest::newRow("only DALI commands") << "dali only" << int(ToComputerFolder) << QStringList{"no"} << true
                                            << stored << "Memory written successfully." << true;
        // One "yes" is supplied for two devices, so a question for each device would leave the
        // second one without an answer.
        QTest::newRow("any device can store") << "two devices" << int(ToComputerFolder) << QStringList{"yes"} << true
                                              << stored << "Memory written successfully." << true;
    }
    void checksAndQuestions()
    {
        QFETCH(QString, setup);
        QFETCH(int, target);
        QFETCH(QStringList, answers);
        QFETCH(bool, result);
        QFETCH(QString, dialog);
        QFETCH(QString, finished);
        QFETCH(bool, written);

        QTemporaryDir dir;
        BuilderStage stage;
        LayoutWriter writer;
        CSAConfigScene *entry = stage.addEntry(0, "A", {StepRecord{0, 0, 5, {}}});
        QVERIFY(entry);
        if (setup == "dali only") {
            // A DALI block with a target, on a controller with a DALI port.
            auto *scene = static_cast<CTLScenario *>(entry->scene());
            CTimeLineArchi *line = scene->timeLine(0);
            auto *block = new CTimeLineBlockArchi(line, 1);
            auto *rack = new CBlockRackWithDALI(block, -1);
            block->setRack(rack);
            block->setDuration(KVLTime(10));
            scene->addBlock(line, block);
            rack->initialise();
            stage.controller->insertUniverse(new CSADeviceUniverse(2, 1, CSADeviceUniverse::Dali, 0), -1);
        } else if (setup != "unpatched") {
            // "empty" also comes through here: its scene has content, and only the device map is
            // missing.
            stage.driveFixture(static_cast<CTLScenario *>(entry->scene()), 1);
        }
        std::shared_ptr<ferrolink::sim::SimDevice> sim;
        QMap<CSAControllerDevice *, QString> devices;
        CSAControllerDevice *capable = nullptr;
        if (setup == "offline" || setup == "unpatched" || setup == "dali only") {
            devices.insert(stage.controller, QString());
        } else if (setup == "panel") {
            sim = frlktsatest::plugController(ferrolink::sim::SimStandAlone::controllerConfig(41, 25, 70000));
            QVERIFY(sim);
            devices.insert(stage.controller, commandPathUid(sim));
            // Two pages; the second has no way back.
            auto *panel = new CSATouchDevice(CSATouchDevice::GenericController, "Panel");
            auto *second = new CTrovaPro2TouchPage("Second");
            panel->appendPage(second);
            panel->pageAt(0)->appendControl(new CTrovaPro2TouchControl(8, panel->pageAt(0)));
            stage.controller->addFollower(panel, -1);
        } else if (setup == "two devices") {
            // The second controller gets a page with its own config entry around the same scene,
            // so both devices have the same content to write.
            CSAControllerDevice *other = stage.addController("Small", 7, "12");
            auto *page = new CSADevicePage(other, "Zone 1", 16);
            other->insertPage(page, -1);
            auto *shared = new CSAConfigScene(entry->scene(), 0);
            QVERIFY(page->addScene(shared, -1));
            shared->setPage(page);
            devices.insert(stage.controller, QString());
            devices.insert(other, QString());
            // The device that keeps files comes first in the map, the one
            // that cannot last.
            capable = qMin(stage.controller, other);
            capable->setDeviceType(4);
            (capable == other ? stage.controller : other)->setDeviceType(7);
        }

        QStringList texts;
        // The answers must be in place before writeShow, as its dialogs open and close inside that
        // call.
        answerModals(answers, &texts);
        QSignalSpy finishedSpy(&writer, &QtKvlStandAloneShowWriter::readWriteFinished);
        // The file target takes the path of the file itself, the others get the folder.
        const QString path = target == ToXsaFile ? dir.filePath("show.xsa") : dir.path();
        QCOMPARE(writer.writeShow(devices, eWritingTarget(target), path), result);
        QCOMPARE(finishedSpy.count(), 1);
        const QString text = finishedSpy.at(0).at(0).toString();
        // An empty expectation is compared exactly, because startsWith with an empty string is
        // true for any text.
        if (finished.isEmpty())
            QCOMPARE(text, QString());
        else
            QVERIFY2(text.startsWith(finished), qPrintable(text));
        if (!dialog.isEmpty()) {
            // This check must come before first(), which needs a list that is not empty. QVERIFY
            // leaves the function when it fails.
            QVERIFY(!texts.isEmpty());
            QVERIFY2(texts.first().contains(dialog), qPrintable(texts.join(" / ")));
            // Each answered dialog adds one text, so equal sizes mean that no prepared answer was
            // left unused.
            QCOMPARE(texts.size(), answers.size());
        } else {
            QVERIFY2(texts.isEmpty(), qPrintable(texts.join(" / ")));
        }
        QVERIFY(!writer.isBusy());

        bool found = false;
        // The place to look depends on the target: the simulated device's own files, the single
        // archive file, or the subfolder named after the show and controller.
        if (sim) {
            const auto files = sim->standAlone()->files();
            found = files.count("Show1/show.tsa.json") > 0;
        } else if (target == ToXsaFile) {
            found = QFile::exists(path);
        } else {
            found = QFile::exists(dir.filePath("Show_Bar_1_A_70000/Show1/show.tsa.json"));
        }
        if (capable) {
            // Asked once for both; the device that keeps files got the project.
            QVERIFY(writer.storesProject());
            // The folder is asked from the writer, since capable may be either controller. The
            // Small controller's show and the one looked up above cover both devices.
            QVERIFY(QFile::exists(QtKvlStandAloneShowWriter::deviceFolder(capable, dir.path()) + "/show.arc2"));
            QVERIFY(QFile::exists(dir.filePath("Show_Small_12/Show1/show.tsa.json")));
        }
        QCOMPARE(found, written);
    }
};

// This main creates a full application object, which the dialogs and mouse clicks need.
QTEST_MAIN(TestWriteShowCommand)
#include "tst_writeshowcommand.moc"
