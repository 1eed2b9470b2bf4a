#include "ShowWriterTestSupport.h"
#include "QDialogProgressBar.h"

#include "ARACrypt.h"
#include "CSAControllerDevice.h"
#include "QDialogMessage.h"
#include "QtKvlStandAloneShowWriter.h"
#include "QtKvlWord.h"

#include "FrlkTestSupport.h"
#include "FrlkTsaTestSupport.h"
#include "NextModal.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <thread>

namespace {

void clickButton(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    auto *box = dialog->findChild<QDialogButtonBox *>();
    QVERIFY(box);
    QPushButton *button = box->button(which);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestDeviceMemory : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        frlktest::resetLibrary();
        m_sim = frlktsatest::plugController(ferrolink::sim::SimStandAlone::controllerConfig(41, 25, 901));
        QVERIFY(m_sim);
    }
    void cleanup()
    {
        m_sim.reset();
        frlktest::resetLibrary();
    }

    void interfacesAndCapabilities()
    {
        Frlk_Device *device = m_sim->libraryDevice();
        QVERIFY(QtKvlStandAloneShowWriter::fileManagerInterface(device));
        QVERIFY(QtKvlStandAloneShowWriter::nsaInterface(device));
        QVERIFY(QtKvlStandAloneShowWriter::nsaInterfaceCapabilities(device));
        QCOMPARE(QtKvlStandAloneShowWriter::nsaZoneCount(device), 4);
        QVERIFY(!QtKvlStandAloneShowWriter::fileManagerInterface(nullptr));
        QVERIFY(!QtKvlStandAloneShowWriter::nsaInterface(nullptr));
        QCOMPARE(QtKvlStandAloneShowWriter::nsaZoneCount(nullptr), 1);

        CSAControllerDevice controller(nullptr, "A", QString());
        controller.setDeviceType(4);
        std::unique_ptr<Frlk_TsaCapabilities> capabilities(QtKvlStandAloneShowWriter::nsaCapabilities(&controller));
        QVERIFY(capabilities);
        QCOMPARE(int(capabilities->getZoneLimit()), 4);
        controller.setDeviceType(11);
        QVERIFY(!QtKvlStandAloneShowWriter::nsaCapabilities(&controller));
        QVERIFY(!QtKvlStandAloneShowWriter::nsaCapabilities(nullptr));
    }

    void readsTheStoredProject()
    {
        QtKvlStandAloneShowWriter writer;
        QByteArray project;
        QCOMPARE(writer.readProjectFile(nullptr, project), QtKvlStandAloneShowWriter::NoFileManager);
        QCOMPARE(writer.readProjectFile(m_sim->libraryDevice(), project), QtKvlStandAloneShowWriter::NoProjectFile);
        QVERIFY(project.isEmpty());

        const QByteArray stored = "<?xml version=\"1.0\"?><KVLPROJECT/>";
        QCOMPARE(int(m_sim->standAlone()->writeFile("Show1/show.arc2", showWriterTestScrambled(stored))), 0);
        QCOMPARE(writer.readProjectFile(m_sim->libraryDevice(), project), QtKvlStandAloneShowWriter::ProjectRead);
        QCOMPARE(project, stored);

        // A failing card reads nothing.
        m_sim->standAlone()->setCardFailing(true);
        QCOMPARE(writer.readProjectFile(m_sim->libraryDevice(), project), QtKvlStandAloneShowWriter::NoProjectFile);
        QVERIFY(project.isEmpty());
    }

    void testsTheMemoryWithProgress()
    {
        QtKvlStandAloneShowWriter writer;
        QVERIFY(!writer.testMemory(nullptr));
        auto standAlone = m_sim->standAlone();
        bool busyDuringTest = false;
        QString finalLabel;
        QList<int> seen;
        // The card's clock stands still until the test moves it: to 40 %
        // of the test, and once that is shown, to its end.
        standAlone->setMemoryTestSpeed(0);
        testsupport::NextModal::answer([&](QDialog *dialog) {
            auto *progress = qobject_cast<QDialogProgressBar *>(dialog);
            QVERIFY(progress);
            busyDuringTest = writer.isBusy();
            standAlone->moveMemoryTestClock(std::chrono::milliseconds(1600));
            auto *step = new QTimer(dialog);
            step->setInterval(20);
            QObject::connect(step, &QTimer::timeout, dialog, [&, progress, step]() {
                if (!seen.contains(progress->value()))
                    seen << progress->value();
                if (progress->value() == 40)
                    standAlone->moveMemoryTestClock(std::chrono::milliseconds(2400));
                if (progress->labelText() != QtKvlWord::tr("Testing memory...")) {
                    step->stop();
                    finalLabel = progress->labelText();
                    m_shot = progress->grab();
                    QPushButton *close = progress->findChild<QPushButton *>();
                    QVERIFY(close);
                    QCOMPARE(close->text(), QtKvlWord::tr("Close"));
                    QTest::mouseClick(close, Qt::LeftButton);
                }
            });
            step->start();
        });
        QVERIFY(writer.testMemory(m_sim->libraryDevice()));
        QVERIFY(busyDuringTest);
        QVERIFY(!writer.isBusy());
        QCOMPARE(writer.lastMemoryTestProgress(), 100);
        QVERIFY(seen.contains(40));
        QCOMPARE(finalLabel, QtKvlWord::tr("Memory test passed."));
        QVERIFY(standAlone->lastMemoryTestPassed());
        if (!qEnvironmentVariableIsEmpty("TROVA_SCREENSHOTS"))
            m_shot.save(qEnvironmentVariable("TROVA_SCREENSHOTS") + "/memory-test.png");
    }

    // The card ends its test right after it told the last percent before
    // the end: the test passed, and the dialog says so.
    void aTestEndingJustAfterALookPasses()
    {
        QtKvlStandAloneShowWriter writer;
        auto standAlone = m_sim->standAlone();
        standAlone->setMemoryTestSpeed(0);
        bool ended = false;
        bool endedInTime = false;
        standAlone->setMemoryTestProgressRead([&](int percent) {
            if (percent != 99 || ended)
                return;
            ended = true;
            standAlone->moveMemoryTestClock(std::chrono::milliseconds(40));
            const QDeadlineTimer patience(frlktest::kWaitMs);
            while (standAlone->isMemoryTestRunning() && !patience.hasExpired())
                std::this_thread::yield();
            endedInTime = !standAlone->isMemoryTestRunning();
        });
        QString finalLabel;
        testsupport::NextModal::answer([&](QDialog *dialog) {
            auto *progress = qobject_cast<QDialogProgressBar *>(dialog);
            QVERIFY(progress);
            standAlone->moveMemoryTestClock(std::chrono::milliseconds(3960));
            auto *step = new QTimer(dialog);
            step->setInterval(20);
            QObject::connect(step, &QTimer::timeout, dialog, [&, progress, step]() {
                if (progress->labelText() == QtKvlWord::tr("Testing memory..."))
                    return;
                step->stop();
                finalLabel = progress->labelText();
                QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
            });
            step->start();
        });
        QVERIFY(writer.testMemory(m_sim->libraryDevice()));
        standAlone->setMemoryTestProgressRead({});
        QVERIFY(ended);
        QVERIFY(endedInTime);
        QCOMPARE(finalLabel, QtKvlWord::tr("Memory test passed."));
        QCOMPARE(writer.lastMemoryTestProgress(), 100);
        QVERIFY(standAlone->lastMemoryTestPassed());
    }

    void cancellingStopsTheTest()
    {
        QtKvlStandAloneShowWriter writer;
        auto standAlone = m_sim->standAlone();
        standAlone->setMemoryTestSpeed(0);
        testsupport::NextModal::answer([&](QDialog *dialog) {
            standAlone->moveMemoryTestClock(std::chrono::milliseconds(400));
            QPushButton *cancel = dialog->findChild<QPushButton *>();
            QVERIFY(cancel);
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        QVERIFY(writer.testMemory(m_sim->libraryDevice()));
        QVERIFY(!standAlone->isMemoryTestRunning());
        QVERIFY(writer.lastMemoryTestProgress() < 100);
    }

    void failingCardIsReported()
    {
        QtKvlStandAloneShowWriter writer;
        auto standAlone = m_sim->standAlone();
        standAlone->setCardFailing(true);
        standAlone->setMemoryTestSpeed(0);
        QString finalLabel;
        testsupport::NextModal::answer([&](QDialog *dialog) {
            auto *progress = qobject_cast<QDialogProgressBar *>(dialog);
            QVERIFY(progress);
            standAlone->moveMemoryTestClock(std::chrono::milliseconds(40));
            auto *step = new QTimer(dialog);
            step->setInterval(20);
            QObject::connect(step, &QTimer::timeout, dialog, [&, progress, step]() {
                if (progress->labelText() == QtKvlWord::tr("Testing memory..."))
                    return;
                step->stop();
                finalLabel = progress->labelText();
                QPixmap shot = progress->grab();
                if (!qEnvironmentVariableIsEmpty("TROVA_SCREENSHOTS"))
                    shot.save(qEnvironmentVariable("TROVA_SCREENSHOTS") + "/memory-test-failed.png");
                QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
            });
            step->start();
        });
        QVERIFY(writer.testMemory(m_sim->libraryDevice()));
        QCOMPARE(finalLabel, QtKvlWord::tr("Memory test failed."));
        QVERIFY(writer.lastMemoryTestProgress() < 100);
        QVERIFY(!standAlone->lastMemoryTestPassed());
        QVERIFY(!writer.isBusy());
    }

    void formatOffer_data()
    {
        QTest::addColumn<bool>("failing");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("repairs");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("card fine") << false << false << true << true << QString();
        QTest::newRow("declined") << true << false << true << false << QString();
        QTest::newRow("formatted")
            << true << true << true << true
            << QtKvlWord::tr("SD card formatting") + ": " + QtKvlWord::tr("successful") + ".\n"
                   + QtKvlWord::tr("You can now try writing your project again") + ".";
        QTest::newRow("format fails") << true << true << false << true
                                      << QtKvlWord::tr("SD card formatting") + ": " + QtKvlWord::tr("failed") + ".";
    }

    void formatOffer()
    {
        QFETCH(bool, failing);
        QFETCH(bool, answer);
        QFETCH(bool, repairs);
        QFETCH(bool, result);
        QFETCH(QString, message);
        QtKvlStandAloneShowWriter writer;
        auto standAlone = m_sim->standAlone();
        standAlone->setCardFailing(failing, repairs);
        QString question;
        QString shown;
        if (failing) {
            testsupport::NextModal::answer([&](QDialog *dialog) {
                for (QLabel *label : dialog->findChildren<QLabel *>())
                    question += label->text();
                if (answer) {
                    testsupport::NextModal::answer([&](QDialog *info) {
                        for (QLabel *label : info->findChildren<QLabel *>())
                            shown += label->text();
                        info->accept();
                    });
                }
                clickButton(dialog, answer ? QDialogButtonBox::Yes : QDialogButtonBox::No);
            });
        }
        QCOMPARE(writer.offerSdCardFormat(m_sim->libraryDevice()), result);
        if (failing)
            QVERIFY2(question.contains(QtKvlWord::tr("There seems to be an error with the SD card") + ".\n"
                                       + QtKvlWord::tr("Format the SD card") + "?"),
                     qPrintable(question));
        QVERIFY2(shown.contains(message), qPrintable(shown));
        if (!message.isEmpty())
            QVERIFY(!shown.isEmpty());
        QCOMPARE(QtKvlStandAloneShowWriter::browsableFileManagerInterface(m_sim->libraryDevice())->checkFileSystem(),
                 !failing || (answer && repairs));
        QVERIFY(!writer.offerSdCardFormat(nullptr));
    }

    void readProjectTellsEachOutcome_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("opened");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("handedOver");
        QTest::addColumn<QString>("message");
        const QString couldNot = QtKvlWord::tr("Could not read memory") + ".";
        QTest::newRow("no project file") << false << false << 0 << false << false
                                         << QtKvlWord::tr("No project file to read") + ".";
        QTest::newRow("declined") << true << false << 0 << true << false << QString();
        QTest::newRow("opened") << true << true << 0 << true << true
                                << QtKvlWord::tr("Memory read successfully") + ".";
        QTest::newRow("kept by the user") << true << true << 1 << true << true << QString();
        QTest::newRow("not a project") << true << true << 2 << true << true << couldNot;
    }

    void readProjectTellsEachOutcome()
    {
        QFETCH(bool, stored);
        QFETCH(bool, answer);
        QFETCH(int, opened);
        QFETCH(QString, message);
        const QByteArray project = "<?xml version=\"1.0\"?><SHWFILE/>";
        if (stored)
            QCOMPARE(int(m_sim->standAlone()->writeFile("Show1/show.arc2", showWriterTestScrambled(project))), 0);
        QtKvlStandAloneShowWriter writer;
        QByteArray handed;
        bool busyWhileOpening = false;
        writer.setProjectOpener([&](const QByteArray &bytes) {
            handed = bytes;
            busyWhileOpening = writer.isBusy();
            return opened;
        });
        QStringList shown;
        bool asked = false;
        // Each dialog in turn: the question answered, a message read and closed.
        std::function<void(QDialog *)> answerDialog = [&](QDialog *dialog) {
            QString text;
            for (QLabel *label : dialog->findChildren<QLabel *>())
                text += label->text();
            auto *box = dialog->findChild<QDialogButtonBox *>();
            if (box && box->button(QDialogButtonBox::Yes)) {
                asked = text.contains(QtKvlWord::tr("Do you want to load the project file from the connected device")
                                      + "?");
                // A watch only for a message that comes: a stale one would
                // answer the next test's dialogs.
                if (!message.isEmpty())
                    testsupport::NextModal::answer(answerDialog);
                clickButton(dialog, answer ? QDialogButtonBox::Yes : QDialogButtonBox::No);
            } else {
                shown << text;
                dialog->accept();
            }
        };
        testsupport::NextModal::answer(answerDialog);
        QVERIFY(writer.readProject(m_sim->libraryDevice()));
        QTEST(asked, "asked");
        QTEST(!handed.isEmpty(), "handedOver");
        if (!handed.isEmpty()) {
            QCOMPARE(handed, project);
            QVERIFY(busyWhileOpening);
        }
        // Each message is titled "Read memory".
        QCOMPARE(shown.join('|'), message.isEmpty() ? QString() : QtKvlWord::tr("Read memory") + message);
        QVERIFY(!writer.isBusy());
        QVERIFY(writer.readProject(nullptr));
    }

private:
    std::shared_ptr<ferrolink::sim::SimDevice> m_sim;
    QPixmap m_shot;
};

QTEST_MAIN(TestDeviceMemory)
#include "tst_devicememory.moc"
