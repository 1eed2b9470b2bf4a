/*
 * Runs the show writer's frame around a scripted build, so device selection, threading, progress
 * and the final message are tested without writing a real show. ScriptedWriter replaces the build
 * step: the test queues results, startWrite hands a device map to a worker, and the script records
 * what it was given. After waitForWrite the test compares the finished text, the devices built and
 * the progress lines. Other tests check the static text tables and the list of models writable
 * offline, and one runs the unmodified build.
 */
#include "CSAControllerDevice.h"
#include "QtKvlStandAloneShowWriter.h"
#include "QtKvlWord.h"

#include "FrlkTsaTestSupport.h"
#include "FrlkTestSupport.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>

// Lets a QVariant hold the enum. The macro specialises a Qt template, so it has to stay at global
// scope, ahead of the anonymous namespace.
Q_DECLARE_METATYPE(eStandAloneError)

namespace {

// A writer whose build gives scripted results, one per device in order, and
// reports progress from the worker as the library does.
class ScriptedWriter : public QtKvlStandAloneShowWriter
{
public:
    // Consumed from the front, one entry per build call. Devices that are skipped before the build
    // use up no entry.
    QList<eStandAloneError> results;
    // built, connected and threads grow together, one entry per build call. The worker appends to
    // them without a lock, so the test reads them only after waitForWrite.
    QStringList built;
    QList<bool> connected;
    QList<QThread *> threads;
    // Code and text reach the writer only when the scripted result is DeviceError.
    int libraryError = 0;
    QString libraryText;

protected:
    // Runs on the worker during startWrite. A null hardware pointer means the device is being
    // written without a connection; the target and the path are ignored.
    eStandAloneError buildAndWriteShow(CSAControllerDevice *device, Frlk_Device *hardware, eWritingTarget,
                                       const QString &) override
    {
        built << device->name();
        connected << (hardware != nullptr);
        threads << QThread::currentThread();
        onWriteProgress(Frlk_WString(L"step of " + device->name().toStdWString()));
        // An exhausted list counts as success. With {4, 0} and a stop after the first device, the
        // 0 is simply left over.
        const eStandAloneError result = results.isEmpty() ? NoError : results.takeFirst();
        if (result == WrittenWithNotice)
            addResultNotice("page 3 beyond the zone limit");
        if (result == WrittenWithoutRules)
            addResultNotice("A: Rule \"Night\": its event cannot be written");
        // The text goes through errorText first, so a code in its table would replace libraryText.
        // The rows use 130, which is not in the table, and libraryText survives.
        if (result == DeviceError)
            setLastLibraryError(libraryError, errorText(libraryError, libraryText));
        // These two figures come back in the final message as "(Show: 600, Interface: 512)".
        if (result == TooManyChannels)
            setShowChannels(600, 512);
        return result;
    }
};

std::unique_ptr<CSAControllerDevice> controller(const QString &name, int modelType)
{
    auto device = std::make_unique<CSAControllerDevice>(nullptr, name, QString());
    device->setDeviceType(modelType);
    return device;
}

} // namespace

class TestShowWriterFrame : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so a device plugged in by
    // one row is followed by a library reset before the next.
    void init() { frlktest::resetLibrary(); }
    void cleanupTestCase() { frlktest::resetLibrary(); }

    // Results are plain ints so that a row can also hold a number without a text of its own, such
    // as 40. Result 6 has no row here; its message needs the library error and is checked in
    // writesAndReports.
    void resultTexts_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("text");
        QTest::newRow("no scene") << 1 << "Could not write memory. \nNo scene to write.";
        QTest::newRow("no channel") << 2 << "Could not write memory. \nNo active channels in scene.";
        QTest::newRow("scenes") << 3 << "Could not write memory. \nToo many scenes to write.";
        QTest::newRow("too big") << 4
                                 << "Not enough space to write memory.\nPlease reduce the length or number of "
                                    "Scenes,\nor use Paint and Basic blocks which use less memory.";
        QTest::newRow("channels") << 5 << "Could not write memory. \nStandAlone channel amount exceeded.";
        QTest::newRow("show") << 7 << "Could not write memory. Please, check your device \n (Show error)";
        QTest::newRow("read") << 8 << "Could not read the device memory. Please, check your device";
        QTest::newRow("empty page") << 9 << "Could not write memory. \nThis controller cannot have an empty page.";
        QTest::newRow("time triggers") << 10 << "Could not write memory. \nToo many time triggers.";
        QTest::newRow("no device") << 12 << "Could not write memory. \nNo device to write.";
        QTest::newRow("success") << 0 << "";
        QTest::newRow("other") << 40 << "";
    }

    void resultTexts()
    {
        QFETCH(int, result);
        QFETCH(QString, text);
        // Both sides pass through tr, so the comparison does not depend on the language in use.
        QCOMPARE(QtKvlStandAloneShowWriter::resultText(eStandAloneError(result)), QtKvlWord::tr(text));
    }

    // Unlike the result texts, these are compared as bare literals, without tr. Codes 19 and 25
    // deliberately share one text.
    void libraryErrorTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("2") << 2 << "Problem during WSA initialization";
        QTest::newRow("14") << 14 << "Device disconnected";
        QTest::newRow("19") << 19 << "Feature not supported by device";
        QTest::newRow("25") << 25 << "Feature not supported by device";
        QTest::newRow("37") << 37
                            << "Frlk is too old, firmware (or other) is newer than Frlk and cannot provide backward "
                               "compatibility";
        QTest::newRow("47") << 47 << "USB device must have been unplugged";
        QTest::newRow("50") << 50 << "The show contains too many zones";
        QTest::newRow("56") << 56 << "No SD card";
        QTest::newRow("58") << 58 << "The show contains too many channels";
        QTest::newRow("76") << 76 << "Invalid GFS";
        // A code without an entry gives back the caller's text unchanged.
        QTest::newRow("not in the table") << 130 << "library text";
    }

    void libraryErrorTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(QtKvlStandAloneShowWriter::errorText(code, "library text"), text);
    }

    void offlineModels()
    {
        for (int model : {0, 1, 4, 5, 6, 7, 12, 14, 16, 17, 19, 25})
            QVERIFY2(QtKvlStandAloneShowWriter::allowsOfflineWriting(model), qPrintable(QString::number(model)));
        // 11, 26 and -1 stand beside the refused models to pin down that numbers in a gap or
        // outside the range are refused too.
        for (int model : {2, 3, 8, 9, 10, 23, 24, 11, 26, -1})
            QVERIFY2(!QtKvlStandAloneShowWriter::allowsOfflineWriting(model), qPrintable(QString::number(model)));
    }

    // Each row lists models, plug states and scripted results in device order A, B. Target 0
    // writes to connected devices; the rows with 1 and 2 write to files and leave everything
    // unplugged. The results list is shorter than the models list when a device is expected to be
    // skipped.
    void writesAndReports_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QList<int>>("models");
        QTest::addColumn<QList<bool>>("plugged");
        QTest::addColumn<QList<int>>("results");
        QTest::addColumn<QStringList>("built");
        QTest::addColumn<QString>("text");
        const QString ok = QtKvlWord::tr("Memory written successfully.");
        const QString notice = ok + "\n" + QtKvlWord::tr("Notice") + ": ";
        QTest::newRow("empty") << 1 << QList<int>() << QList<bool>() << QList<int>() << QStringList() << ok;
        QTest::newRow("one device") << 0 << QList<int>{4} << QList<bool>{true} << QList<int>{0} << QStringList{"A"}
                                    << ok;
        // Result 4 on A ends the run: B is connected but must not appear in built.
        QTest::newRow("first too big stops")
            << 0 << QList<int>{4, 4} << QList<bool>{true, true} << QList<int>{4, 0} << QStringList{"A"}
            << QtKvlStandAloneShowWriter::resultText(ShowTooBig);
        // Neither -1 nor -2 stops the run, so both devices are built. The headline comes from the
        // missing rules, and the notices of both devices follow, joined by a line break.
        QTest::newRow("rules left out: not a success")
            << 0 << QList<int>{4, 4} << QList<bool>{true, true} << QList<int>{-1, -2} << QStringList{"A", "B"}
            << QtKvlWord::tr("Memory written, but not every trigger rule could be written.") + "\n"
                   + QtKvlWord::tr("Notice") + ": page 3 beyond the zone limit\nA: Rule \"Night\": its event cannot be "
                                               "written";
        // The clean result of B must not wipe out the notice left by A.
        QTest::newRow("notice wins") << 0 << QList<int>{4, 4} << QList<bool>{true, true} << QList<int>{-1, 0}
                                     << QStringList{"A", "B"} << notice + "page 3 beyond the zone limit";
        // B never reaches the build, so one scripted result is enough. The run still counts as
        // written, with the skipped device in the notice.
        QTest::newRow("unconnected device is named")
            << 0 << QList<int>{4, 4} << QList<bool>{true, false} << QList<int>{0} << QStringList{"A"}
            << notice + QtKvlWord::tr("Device %1 is not connected: not written").arg("B");
        // With no device left to write, the result is NoDevice and the skipped device follows on
        // its own line, without the "Notice: " prefix used after a success.
        QTest::newRow("nothing connected") << 0 << QList<int>{4} << QList<bool>{false} << QList<int>() << QStringList()
                                           << QtKvlStandAloneShowWriter::resultText(NoDevice) + "\n"
                                                  + QtKvlWord::tr("Device %1 is not connected: not written").arg("A");
        // Model 8 is refused by allowsOfflineWriting and model 7 is accepted, so A is skipped and
        // the single result goes to B.
        QTest::newRow("folder skips a model without offline writing")
            << 1 << QList<int>{8, 7} << QList<bool>{false, false} << QList<int>{0} << QStringList{"B"}
            << notice
                   + QtKvlWord::tr("Device %1 cannot be written without a connected device: not written").arg("A");
        QTest::newRow("export file") << 2 << QList<int>{7} << QList<bool>{false} << QList<int>{0} << QStringList{"A"}
                                     << ok;
        QTest::newRow("channels exceeded")
            << 0 << QList<int>{4} << QList<bool>{true} << QList<int>{5} << QStringList{"A"}
            << QtKvlStandAloneShowWriter::resultText(TooManyChannels) + " (Show: 600, Interface: 512)";
        // Result 6 is DeviceError. The expected message carries code 130 and the library's own
        // text, both set on the writer in the test body.
        QTest::newRow("library error not in the table")
            << 0 << QList<int>{4} << QList<bool>{true} << QList<int>{6} << QStringList{"A"}
            << QtKvlWord::tr("Could not write memory. Please, check your device \n (Frlk error : %1)\n %2")
                   .arg(130)
                   .arg("card failure");
    }

    void writesAndReports()
    {
        QFETCH(int, target);
        QFETCH(QList<int>, models);
        QFETCH(QList<bool>, plugged);
        QFETCH(QList<int>, results);
        QFETCH(QStringList, built);
        QFETCH(QString, text);

        // The map is keyed by pointer: its order gives the names A, B, ...
        // and the rows' models and plug states.
        std::vector<std::unique_ptr<CSAControllerDevice>> owned;
        // Holds the simulated devices until the end of the row. The writer is declared later and
        // is therefore destroyed before them.
        std::vector<std::shared_ptr<ferrolink::sim::SimDevice>> sims;
        QMap<CSAControllerDevice *, QString> ordered;
        // All pointers go in before any name is given, because the order is known only once the
        // map is complete. If the second controller has the lower address, it becomes A and takes
        // models[0].
        for (int i = 0; i < models.size(); ++i) {
            owned.push_back(controller(QString(), 0));
            ordered.insert(owned.back().get(), QString());
        }
        int index = 0;
        for (auto it = ordered.begin(); it != ordered.end(); ++it, ++index) {
            it.key()->setName(QString(QChar('A' + index)));
            it.key()->setDeviceType(models[index]);
            if (plugged[index]) {
                // The last argument differs per device (700, 701), so two simulated controllers
                // are not configured alike.
                auto sim = frlktsatest::plugController(
                    ferrolink::sim::SimStandAlone::controllerConfig(41, 25, uint32_t(700 + index)));
                // On failure QVERIFY returns from the function, which keeps the next line from
                // dereferencing a null pointer.
                QVERIFY(sim);
                // The map value is the path by which the writer finds the connected hardware for
                // this controller.
                it.value() = QString::fromStdString(sim->libraryDevice()->getPathUid());
                sims.push_back(sim);
            } else if (target == 0) {
                // A path that belongs to no plugged device. For file targets the value stays empty
                // instead.
                it.value() = "usb:gone:1";
            }
        }

        ScriptedWriter writer;
        for (int r : results)
            writer.results << eStandAloneError(r);
        writer.libraryError = 130;
        writer.libraryText = "card failure";
        // Both spies must be attached before startWrite, or signals sent early by the worker would
        // be missed.
        QSignalSpy progress(&writer, &QtKvlStandAloneShowWriter::progressDialogUpdate);
        QSignalSpy finished(&writer, &QtKvlStandAloneShowWriter::readWriteFinished);
        QVERIFY(writer.startWrite(ordered, eWritingTarget(target), "/tmp/unused"));
        // Holds for the empty row as well: the writer has to be busy when startWrite returns and
        // remain so until the wait below, however quickly the worker is done.
        QVERIFY(writer.isBusy());
        // A second start during a write is refused. If it were accepted, the finished count or the
        // built list would no longer match.
        QVERIFY(!writer.startWrite(ordered, eWritingTarget(target), "/tmp/unused"));
        // No event loop runs in this test, so this call must both end the worker and have the
        // finished signal delivered before the count is checked.
        writer.waitForWrite();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toString(), text);
        QVERIFY(!writer.isBusy());
        QVERIFY(!writer.isWriteRunning());
        QCOMPARE(writer.built, built);
        // The pointers are only compared, never dereferenced, since the worker thread may be gone
        // by now.
        for (QThread *thread : writer.threads)
            QVERIFY(thread != QThread::currentThread());
        // Writing to devices must pass hardware to the build; the file targets must pass null.
        for (int i = 0; i < writer.built.size(); ++i)
            QCOMPARE(writer.connected[i], target == 0);
        // Progress: one line per device reached, one per build.
        QStringList lines;
        // The third argument of the progress signal is the text line.
        for (const QList<QVariant> &args : progress)
            lines << args.at(2).toString();
        // For each built device the frame's own line and the line sent from inside the build must
        // both arrive. Other lines are allowed, so skipped devices do not disturb the check.
        for (const QString &name : built) {
            QVERIFY2(lines.contains(QtKvlWord::tr("Writing show into device %1").arg(name)), qPrintable(lines.join('|')));
            QVERIFY(lines.contains("step of " + name));
        }
    }

    // Uses the base class, so the real build runs, and calls onWriteASync directly on the test
    // thread to get the result as a return value.
    void defaultBuildNeverReportsSuccess()
    {
        // Model 7 can be written offline, so the device is not skipped and the result comes from
        // the build.
        auto device = controller("A", 7);
        QtKvlStandAloneShowWriter writer;
        QMap<CSAControllerDevice *, QString> devices{{device.get(), QString()}};
        // Without universes nor a channel layout there is nothing to play.
        QCOMPARE(writer.onWriteASync(devices, ToComputerFolder, "/tmp/unused"), NoActiveChannel);
    }
};

// Starts the tests with a core application only; no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestShowWriterFrame)
#include "tst_showwriterframe.moc"
