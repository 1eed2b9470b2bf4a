/*
 * Tests the dialog that picks a DALI line and starts a reading on it, with a fake in place of the
 * hardware. The dialog builds its line list from the fake's devices, Ok passes the chosen line to
 * startReading(), and the scripted answer decides whether the dialog stays open with an error or
 * goes into its reading state. A reading ends when a test emits daliBusRefreshed, since the fake
 * never finishes one by itself. Calls and messages are recorded in the fake and compared
 * afterwards.
 */
#include <QPushButton>
#include <QtTest>
#include <thread>

#include "KitTestSupport.h"
#include "QBusyIndicator.h"
#include "QDaliBusAccess.h"
#include "QDialogGetDaliBus.h"
#include "QKvlComboBox.h"

namespace {
// Hardware side as the dialog sees it: a device list, a scripted answer to
// the start of a reading and a record of the messages shown.
class GetDaliBusFakeAccess : public QDaliBusAccess
{
public:
    int deviceCount() const override { return devices.size(); }
    Device deviceAt(int index) const override { return devices.at(index); }
    ReadStart startReading(int device, int universe, int targetBus) override
    {
        // Recorded before the answer is given, so refused attempts count as well. The order is
        // device index, universe position, target bus.
        starts.append({device, universe, targetBus});
        return answer;
    }
    void showMessage(const QString &title, const QString &text) override { messages.append({title, text}); }
    void showInformation(const QString &title, const QString &text) override
    {
        // Kept apart from the other messages so that a test can tell which of the two channels the
        // dialog used.
        informations.append({title, text});
    }

    // To be filled before the dialog is constructed: the list test reads the entries straight
    // afterwards, without showing the dialog.
    QList<Device> devices;
    ReadStart answer = ReadStarted;
    QList<QList<int>> starts;
    QList<QPair<QString, QString>> messages;
    QList<QPair<QString, QString>> informations;
};

// Each universe is a pair of type and number. In these tests type 4 is the one the dialog offers
// as a DALI line.
QDaliBusAccess::Device getDaliBusDevice(const QString &name, int kind, bool active, QList<QPair<int, int>> universes)
{
    QDaliBusAccess::Device d;
    d.name = name;
    d.serial = QStringLiteral("SN-") + name;
    d.kind = kind;
    d.active = active;
    d.universes = universes;
    return d;
}

void getDaliBusPress(QDialogGetDaliBus &dialog, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(dialog.buttonBox()->button(which), Qt::LeftButton);
}
} // namespace

// Lets lists of devices travel through the test data table. It has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(QDaliBusAccess::Device)
using GetDaliBusLines = QList<QPair<int, int>>;

class tst_QDialogGetDaliBus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { QKvlWidgetHost::setInstance(nullptr); }
    void listsDaliLinesOfActiveControllers_data();
    void listsDaliLinesOfActiveControllers();
    void placeholderOkIsCancel();
    void refusedStartReportsAndStaysOpen_data();
    void refusedStartReportsAndStaysOpen();
    void finishedReadingReportsAndCloses_data();
    void finishedReadingReportsAndCloses();
    void escapeLeavesReadingAndLateResultIsIgnored();
    void foreignRefreshDoesNotCloseChoosingDialog();
    void overlayCoversDialog();
    void noAccessOffersNoLine();

private:
    // Lives as long as the test object, so it outlasts the dialogs, which are locals of the tests.
    KitTestHost m_host;
};

void tst_QDialogGetDaliBus::initTestCase()
{
    kitTestStyle();
    QKvlWidgetHost::setInstance(&m_host);
}

void tst_QDialogGetDaliBus::listsDaliLinesOfActiveControllers_data()
{
    using Device = QDaliBusAccess::Device;
    QTest::addColumn<QList<Device>>("devices");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<GetDaliBusLines>("lines");
    // An inactive controller is skipped even though it has a DALI universe, which leaves just the
    // "-" entry.
    QTest::newRow("only controller inactive")
        << QList<Device>{getDaliBusDevice("A", 0, false, {{4, 0}})} << QStringList{"-"}
        << QList<QPair<int, int>>{};
    // The label and the stored line use different numbers. {4, 2} is shown as bus 2 + 1 = 3 but
    // stored as {0, 1}, its position in the device's universe list; {4, 5} becomes bus 6 and {0,
    // 3}.
    QTest::newRow("two DALI universes numbered by index")
        << QList<Device>{getDaliBusDevice("A", 0, true, {{0, 0}, {4, 2}, {1, 3}, {4, 5}})}
        << QStringList{"-", "A (SN-A): Dali BUS 3", "A (SN-A): Dali BUS 6"}
        << QList<QPair<int, int>>{{0, 1}, {0, 3}};
    // Devices that are left out still count in the index: B is the third device, so its line is
    // {2, 0} although it is the first one offered.
    QTest::newRow("nodes and empty devices left out")
        << QList<Device>{getDaliBusDevice("Node", 2, true, {{4, 0}}), getDaliBusDevice("Empty", 0, true, {}),
                         getDaliBusDevice("B", 0, true, {{4, 0}})}
        << QStringList{"-", "B (SN-B): Dali BUS 1"} << QList<QPair<int, int>>{{2, 0}};
}

void tst_QDialogGetDaliBus::listsDaliLinesOfActiveControllers()
{
    using Device = QDaliBusAccess::Device;
    QFETCH(QList<Device>, devices);
    QFETCH(QStringList, entries);
    // The alias is needed because the comma in QPair<int, int> would split the macro's arguments.
    QFETCH(GetDaliBusLines, lines);
    GetDaliBusFakeAccess access;
    access.devices = devices;
    QDialogGetDaliBus dialog(nullptr, 2, &access);
    QStringList shown;
    for (int i = 0; i < dialog.lineList()->count(); ++i)
        shown << dialog.lineList()->itemText(i);
    QCOMPARE(shown, entries);
    QCOMPARE(dialog.lines(), lines);
    // Entry 0 is the placeholder and stands for no line, reported as a pair of -1.
    QCOMPARE(dialog.selectedLine(), qMakePair(-1, -1));
    if (!lines.isEmpty()) {
        // The placeholder shifts the entries by one, so entry i + 1 belongs to lines[i]. With two
        // lines, index 2 selects lines[1], which is {0, 3}.
        dialog.lineList()->setCurrentIndex(lines.size());
        QCOMPARE(dialog.selectedLine(), lines.last());
    }
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
}

// Ok with the placeholder still selected closes the dialog with result 0, without a start or an
// error message.
void tst_QDialogGetDaliBus::placeholderOkIsCancel()
{
    GetDaliBusFakeAccess access;
    access.devices = {getDaliBusDevice("A", 0, true, {{4, 0}})};
    QDialogGetDaliBus dialog(nullptr, 0, &access);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    getDaliBusPress(dialog, QDialogButtonBox::Ok);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
    QVERIFY(access.starts.isEmpty());
    QVERIFY(access.messages.isEmpty());
}

void tst_QDialogGetDaliBus::refusedStartReportsAndStaysOpen_data()
{
    // The answer travels as a plain int, because just the Device type is declared for the data
    // table, and is cast back in the test.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::newRow("not connected") << int(QDaliBusAccess::DeviceNotOpen) << "Unable to open device";
    QTest::newRow("no DALI interface") << int(QDaliBusAccess::NoDaliInterface) << "The device has no Dali interface";
    QTest::newRow("line missing") << int(QDaliBusAccess::LineMissing) << "The device has no such Dali line";
}

void tst_QDialogGetDaliBus::refusedStartReportsAndStaysOpen()
{
    QFETCH(int, answer);
    QFETCH(QString, text);
    GetDaliBusFakeAccess access;
    access.devices = {getDaliBusDevice("A", 0, true, {{4, 1}})};
    access.answer = QDaliBusAccess::ReadStart(answer);
    // The negative target bus must not reach the hardware side: the start recorded below carries 0
    // in its place.
    QDialogGetDaliBus dialog(nullptr, -3, &access);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.lineList()->setCurrentIndex(1);
    getDaliBusPress(dialog, QDialogButtonBox::Ok);
    // The universe is passed by position, so {4, 1} as the device's first universe is started as
    // 0, not 1.
    QCOMPARE(access.starts, (QList<QList<int>>{{0, 0, 0}}));
    QCOMPARE(access.messages, (QList<QPair<QString, QString>>{{"Error", text}}));
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.isReading());
    QVERIFY(!dialog.busyIndicator()->isVisible());
    // Another try is possible, and Cancel still ends the dialog.
    getDaliBusPress(dialog, QDialogButtonBox::Ok);
    // The second recorded start shows that a refusal leaves Ok working and the selection in place.
    QCOMPARE(access.starts.size(), 2);
    getDaliBusPress(dialog, QDialogButtonBox::Cancel);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
}

void tst_QDialogGetDaliBus::finishedReadingReportsAndCloses_data()
{
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("text");
    QTest::newRow("success") << true << "Update successful.";
    QTest::newRow("failure") << false << "Update failed with error:\nNo answer on the line";
}

void tst_QDialogGetDaliBus::finishedReadingReportsAndCloses()
{
    QFETCH(bool, success);
    QFETCH(QString, text);
    GetDaliBusFakeAccess access;
    access.devices = {getDaliBusDevice("A", 0, true, {{4, 0}})};
    QDialogGetDaliBus dialog(nullptr, 5, &access);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.lineList()->setCurrentIndex(1);
    getDaliBusPress(dialog, QDialogButtonBox::Ok);
    // A target bus of 0 or more is passed on unchanged, here 5.
    QCOMPARE(access.starts, (QList<QList<int>>{{0, 0, 5}}));
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.isReading());
    QVERIFY(dialog.busyIndicator()->isRunning());
    QCOMPARE(dialog.busyIndicator()->messages(), QStringList{"Reading Dali BUS..."});
    // A second Ok while reading starts nothing more.
    getDaliBusPress(dialog, QDialogButtonBox::Ok);
    // The count stays at 1, so a reading under way cannot be started twice.
    QCOMPARE(access.starts.size(), 1);
    // The reading ends on a worker thread; the result arrives queued.
    std::thread worker([&access, success]() {
        // A failure reports bus -1 and not the 5 that was asked for, so the dialog must end its
        // reading even when the number does not match.
        emit access.daliBusRefreshed(success ? 5 : -1, success, success ? QString() : QStringLiteral("No answer on the line"));
    });
    worker.join();
    // After the join the result is waiting in the event queue. The retrying check runs the event
    // loop, which lets the dialog receive it and close.
    QTRY_VERIFY(!dialog.isVisible());
    // Result 1 means that the reading came to an end, not that it succeeded: the failure row
    // expects it too.
    QCOMPARE(dialog.result(), 1);
    // A success is told as information, a failure through the message
    // channel (a warning).
    using Told = QList<QPair<QString, QString>>;
    const Told told{{"Reading Dali BUS", text}};
    QCOMPARE(access.informations, success ? told : Told());
    QCOMPARE(access.messages, success ? Told() : told);
}

void tst_QDialogGetDaliBus::escapeLeavesReadingAndLateResultIsIgnored()
{
    GetDaliBusFakeAccess access;
    access.devices = {getDaliBusDevice("A", 0, true, {{4, 0}})};
    QDialogGetDaliBus dialog(nullptr, 0, &access);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.lineList()->setCurrentIndex(1);
    getDaliBusPress(dialog, QDialogButtonBox::Ok);
    QVERIFY(dialog.isReading());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
    // The late result reports success for the very bus that was requested, so the number gives no
    // reason to ignore it. The dialog has to remember that it was left, or its result would turn
    // from 0 to 1.
    emit access.daliBusRefreshed(0, true, QString());
    QCOMPARE(dialog.result(), 0);
    QVERIFY(access.messages.isEmpty());
}

void tst_QDialogGetDaliBus::foreignRefreshDoesNotCloseChoosingDialog()
{
    GetDaliBusFakeAccess access;
    access.devices = {getDaliBusDevice("A", 0, true, {{4, 0}})};
    QDialogGetDaliBus dialog(nullptr, 0, &access);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // No reading was started here, and the refresh concerns bus 1 while the dialog was made for
    // bus 0. A user still choosing a line must not lose the dialog to it.
    emit access.daliBusRefreshed(1, true, QString());
    QVERIFY(dialog.isVisible());
    QVERIFY(access.messages.isEmpty());
}

void tst_QDialogGetDaliBus::overlayCoversDialog()
{
    GetDaliBusFakeAccess access;
    QDialogGetDaliBus dialog(nullptr, 0, &access);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Retried because the overlay may get its final size from events that arrive after the window
    // is first exposed.
    QTRY_COMPARE(dialog.busyIndicator()->geometry(), dialog.rect());
}

// A null access is allowed: the list holds the placeholder alone, and Ok ends the dialog as a
// cancel.
void tst_QDialogGetDaliBus::noAccessOffersNoLine()
{
    QDialogGetDaliBus dialog(nullptr, 0, nullptr);
    QCOMPARE(dialog.lineList()->count(), 1);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    getDaliBusPress(dialog, QDialogButtonBox::Ok);
    QCOMPARE(dialog.result(), 0);
}

// Supplies main() with the QApplication that the widgets need before the first dialog is made.
QTEST_MAIN(tst_QDialogGetDaliBus)
#include "tst_QDialogGetDaliBus.moc"
