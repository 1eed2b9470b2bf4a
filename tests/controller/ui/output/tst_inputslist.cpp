// The inputs table of an input timeline: its rows (the controller's DMX,
// Art-Net and sACN universes), the mapping text they read and the text an
// edit writes, one undo step each.

#include "OutputUiTestSupport.h"

#include "CTimeLineArchi.h"
#include "ComboOutputDelegate.h"
#include "OutputRouting.h"
#include "QInputsList.h"
#include "QKvlComboBox.h"

#include <QtTest>

using outputtest::comboEntries;

namespace {

// The combo box sits inside a wrapper that is the index widget of column 0. The result is null
// when the row has no such widget, and the tests use it unchecked, so they must ask only for rows
// that exist.
QKvlComboBox *projectCombo(QInputsList *list, int row)
{
    auto *wrapper = dynamic_cast<ComboOutputDelegate::ComboboxWrapper *>(
        list->indexWidget(list->model()->index(row, 0)));
    return wrapper ? wrapper->comboBox() : nullptr;
}

QString mappingOf(CTimeLineArchi *line)
{
    return line->getConfig();
}

// A null device is stored as an empty UUID, which gives a timeline that records from no known
// device.
void setRecording(CTimeLineArchi *line, CSADevice *device, const QString &mapping)
{
    line->setInputMode(true);
    line->setDevice(device ? device->getUuid() : QString());
    line->setConfig(mapping);
}

} // namespace

class TestInputsList : public QObject
{
    Q_OBJECT
private slots:
    void normalisedMapping_data();
    void normalisedMapping();
    void rowsAndNames();
    void editWritesTheMapping_data();
    void editWritesTheMapping();
    void unknownDeviceStoresEmptyMapping();
};

void TestInputsList::normalisedMapping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("entries");
    // The controller's own universes: DMX 1 (target 0), DMX 2 (target 1), a
    // DALI bus (target 0) and Art-Net 1 (target 0).
    QTest::newRow("no text") << "" << QStringList{"0=0", "1=1", "2=0", "3=0"};
    QTest::newRow("whole text") << "0=5|1=-1|2=2|3=7" << QStringList{"0=5", "1=-1", "2=2", "3=7"};
    // Entries the text lacks are filled from the targets of the universes: 1, 0 and 0 for
    // universes 1 to 3.
    QTest::newRow("short text") << "0=4" << QStringList{"0=4", "1=1", "2=0", "3=0"};
    // A part without an index takes its position, so "=3" becomes "0=3". A part without a value
    // takes its own index: "2" becomes "2=2", although the target of universe 2 is 0.
    QTest::newRow("missing parts") << "=3|1=|2" << QStringList{"0=3", "1=1", "2=2", "3=0"};
    // The controller has four universes, so the fifth entry is dropped.
    QTest::newRow("longer text") << "0=1|1=2|2=3|3=4|4=5" << QStringList{"0=1", "1=2", "2=3", "3=4"};
}

void TestInputsList::normalisedMapping()
{
    QFETCH(QString, text);
    QFETCH(QStringList, entries);
    outputtest::Rig rig;
    CSAControllerDevice *c = rig.controller(4, {0, 0, 4, 1});
    QCOMPARE(OutputRouting::normalisedMapping(c, text), entries);
}

void TestInputsList::rowsAndNames()
{
    outputtest::Rig rig;
    // Five universes give four rows, because the one of kind 3 is not listed. The mapping still
    // counts it: row 1 reads entry 2 (-1) and row 3 reads entry 4 (1), while entry 1 belongs to no
    // row.
    CSAControllerDevice *c = rig.controller(4, {0, 3, 1, 2, 0});
    c->universeAt(2)->setAddress(QStringLiteral("10.0.0.9/255.0.0.0"));
    CTimeLineArchi line(nullptr, QStringLiteral("In"));
    setRecording(&line, c, QStringLiteral("0=2|1=1|2=-1|3=0|4=1"));
    QInputsList list;
    list.setTimeline(c, &line);
    QCOMPARE(list.model()->rowCount(), 4);
    QStringList names;
    QStringList chosen;
    for (int r = 0; r < 4; ++r) {
        names << list.model()->index(r, 1).data().toString();
        chosen << list.model()->index(r, 0).data(Qt::UserRole).toString();
    }
    QCOMPARE(names, (QStringList{"DMX 1", "Art-Net node - 10.0.0.9 (Port 1)", "sACN node (Port 1)", "DMX 2"}));
    QCOMPARE(chosen, (QStringList{"2", "-1", "0", "1"}));
    // The entry "-" with data -1 comes first, so a project universe stands one place further down
    // than its number in the mapping: 2 is at index 3.
    QCOMPARE(comboEntries(projectCombo(&list, 0)),
             (QStringList{"-=-1", "Universe 1=0", "Universe 2=1", "Universe 3=2"}));
    QCOMPARE(projectCombo(&list, 1)->currentText(), QStringLiteral("-"));
    QCOMPARE(projectCombo(&list, 0)->currentText(), QStringLiteral("Universe 3"));
    list.setTimeline(nullptr, nullptr);
    QCOMPARE(list.model()->rowCount(), 0);
}

void TestInputsList::editWritesTheMapping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("after");
    // Entry 3 is "Universe 3" and is written as 2. Row 0 was never touched, yet its default 0 is
    // written too, as an edit stores the whole mapping.
    QTest::newRow("no text yet, row 1 to universe 3") << "" << 1 << 3 << "0=0|1=2";
    QTest::newRow("row 0 to none") << "0=2|1=1" << 0 << 0 << "0=-1|1=1";
    QTest::newRow("short text completed") << "0=2" << 0 << 1 << "0=0|1=1";
}

void TestInputsList::editWritesTheMapping()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(int, entry);
    QFETCH(QString, after);
    outputtest::Rig rig;
    CSAControllerDevice *c = rig.controller(4, {0, 0});
    CTimeLineArchi line(nullptr, QStringLiteral("In"));
    setRecording(&line, c, text);
    QInputsList list;
    list.setTimeline(c, &line);
    projectCombo(&list, row)->setCurrentIndex(entry);
    QCOMPARE(mappingOf(&line), after);
    QCOMPARE(undoStack()->count(), 1);
    undoLast();
    // Undo gives back the text exactly as it was, so a short "0=2" returns short and not
    // completed.
    QCOMPARE(mappingOf(&line), text);
}

void TestInputsList::unknownDeviceStoresEmptyMapping()
{
    outputtest::Rig rig;
    CSAControllerDevice *c = rig.controller(4, {0, 0});
    CTimeLineArchi line(nullptr, QStringLiteral("In"));
    // The list gets the controller but the timeline names no device. The rows still read the text,
    // so "0=1" shows index 2, but the edit stores an empty mapping and counts as one undo step.
    setRecording(&line, nullptr, QStringLiteral("0=1|1=1"));
    QInputsList list;
    list.setTimeline(c, &line);
    QCOMPARE(projectCombo(&list, 0)->currentIndex(), 2);
    projectCombo(&list, 0)->setCurrentIndex(3);
    QCOMPARE(mappingOf(&line), QString());
    QCOMPARE(undoStack()->count(), 1);
}

QTEST_MAIN(TestInputsList)
#include "tst_inputslist.moc"
