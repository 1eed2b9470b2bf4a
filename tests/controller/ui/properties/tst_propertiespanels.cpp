// The panels' edits on the demo project, each driven as a user would (text
// typed with QTest, a time or a choice set on its editor): what the model
// holds after the edit, how many undo steps it made, and what undo gives
// back.

#include "PropertiesTestSupport.h"

#include "CArea.h"
#include "CFixture.h"
#include "QButtonColor.h"
#include "QImageButton.h"
#include "QKvlColor.h"
#include "QKvlComboBox.h"
#include "QKvlTimeEdit.h"
#include "QWidgetPropertiesArea.h"
#include "AddCueCommand.h"
#include "CSceneRackWithTimelineArchi.h"
#include "CTimeLineCue.h"
#include "AddBeamSelectionCommand.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CMappingItem.h"
#include "QImageButton.h"
#include "QWidgetPropertiesBlock.h"
#include "QWidgetPropertiesGroup.h"
#include "QWidgetPropertiesMapping.h"
#include "QWidgetPropertiesCue.h"
#include "QWidgetPropertiesScene.h"
#include "QWidgetPropertiesTimeLine.h"
#include "QWidgetPropertiesFixture.h"
#include "QWidgetPropertiesListItem.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>

using propertiestest::PropertiesWindow;

namespace {

// Types the text into the line edit (replacing it) and presses Return.
void propertiesPanelsType(QLineEdit *edit, const QString &text)
{
    // Backspace clears the selected text on its own, since typing an empty string sends no key.
    // That way an empty value really leaves an empty field when Return finishes the edit.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Puts all that the block edits can change into one string, so a single comparison also catches a
// side effect on another field. The order is name, duration, start and fade in, in milliseconds,
// then static, custom loop and linked as 0 or 1. An untouched demo block ends in
// "|10000|0|0|0|0|1".
QString propertiesPanelsBlockState(CTimeLineBlockArchi *block)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(block->name())
        .arg(block->duration().totalMsecs())
        .arg(block->startTime().totalMsecs())
        .arg(block->fadeIn().totalMsecs())
        .arg(block->isStatic())
        .arg(block->customLoop())
        .arg(block->isLinked());
}

// One entry per fixture, in list order, joined by semicolons: a fixture "Wash" at 120,75 with size
// 50, shape 0 and zone "Hall" reads "Wash@120,75 s50 h0 zHall". A fixture without a zone ends in a
// bare "z".
QString propertiesPanelsFixtureState(const QList<CFixture *> &fixtures)
{
    QStringList parts;
    for (CFixture *fixture : fixtures) {
        const CFixtureParams params = fixture->getParams();
        parts << QStringLiteral("%1@%2,%3 s%4 h%5 z%6")
                     .arg(params.name)
                     .arg(params.position.x())
                     .arg(params.position.y())
                     .arg(params.size)
                     .arg(params.shape)
                     .arg(fixture->getArea() ? fixture->getArea()->getName() : QString());
    }
    return parts.join(QLatin1Char(';'));
}

} // namespace

// Most tests here are tables: a row names the edit, its value and the number of undo steps it
// should make, and the test drives the editor, compares the model and undoes the step. A row with
// 0 steps expects the model to stay untouched. Some tests clear the stack and compare absolute
// counts, the others compare with the count taken just before the edit.
class TestPropertiesPanels : public QObject
{
    Q_OBJECT

private slots:
    void blockRowsFollowTheRack_data();
    void blockRowsFollowTheRack();
    void blockEdits_data();
    void blockEdits();
    void fixtureEdits_data();
    void fixtureEdits();
    void fixtureAddressTexts_data();
    void fixtureAddressTexts();
    void zoneEdits_data();
    void zoneEdits();
    void infoRowShowsAndHidesItsButton();
    void sceneEdits_data();
    void sceneEdits();
    void cueEdits_data();
    void cueEdits();
    void timeLineEdits_data();
    void timeLineEdits();
    void groupEdits_data();
    void groupEdits();
    void mappingEdits_data();
    void mappingEdits();
};

void TestPropertiesPanels::blockRowsFollowTheRack_data()
{
    QTest::addColumn<int>("rackType");
    QTest::addColumn<int>("sceneKind");
    // One digit per row, 1 for shown. For the media rack "1111110001" keeps name to fade out and
    // the crossfade, and drops both loop rows and static. The DALI rack keeps name and start, and
    // in a scene of kind 2 the name alone.
    QTest::addColumn<QString>("rows");
    // Rows: name, duration, start, end, fade in, fade out, loop number,
    // automatic loop, static, crossfade.
    QTest::newRow("feature") << 1 << 0 << "1111111111";
    QTest::newRow("media") << 6 << 0 << "1111110001";
    QTest::newRow("relay") << 8 << 0 << "1111000000";
    QTest::newRow("DALI") << 9 << 0 << "1010000000";
    QTest::newRow("DALI in a DALI scene") << 9 << 2 << "1000000000";
}

void TestPropertiesPanels::blockRowsFollowTheRack()
{
    QFETCH(int, rackType);
    QFETCH(int, sceneKind);
    QFETCH(QString, rows);
    QString built;
    // Builds the same string from the row numbers. It needs them to run without gaps from NameRow
    // to CrossfadeRow in the order of the digits, so a row added in between changes every expected
    // string. hasRow() is static, so no window is set up.
    for (int row = QWidgetPropertiesBlock::NameRow; row <= QWidgetPropertiesBlock::CrossfadeRow; ++row)
        built += QWidgetPropertiesBlock::hasRow(row, rackType, sceneKind) ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(built, rows);
}

// The value is a text for the name and milliseconds for the times; the buttons are toggles and
// take none. An expected state that begins with a bar stands for the block's unchanged name. It is
// left empty where no step is expected, as the test then compares with the state from before.
void TestPropertiesPanels::blockEdits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("expected");

    // Demo blocks: 10 s from 0, named after their effect, crossfaded.
    QTest::newRow("name simplified") << "name" << "  Warm   wash " << 1 << "Warm wash|10000|0|0|0|0|1";
    QTest::newRow("blank name ignored") << "name" << "   " << 0 << "";
    QTest::newRow("duration") << "duration" << "4000" << 1 << "|4000|0|0|0|0|1";
    // One tick is 40 ms, the shortest duration a block can get here.
    QTest::newRow("duration 0 is one tick") << "duration" << "0" << 1 << "|40|0|0|0|0|1";
    QTest::newRow("same duration") << "duration" << "10000" << 0 << "";
    // Moving the start keeps the duration at 10000, so the end moves along from 10 s to 12 s.
    QTest::newRow("start") << "start" << "2000" << 1 << "|10000|2000|0|0|0|1";
    // The end is held as start plus duration. With the start at 0, an end of 0 would leave no
    // length, so the duration becomes one tick, 40. In the next row an end of 6000 gives a
    // duration of 6000.
    QTest::newRow("end before start is one tick") << "end" << "0" << 1 << "|40|0|0|0|0|1";
    QTest::newRow("end") << "end" << "6000" << 1 << "|6000|0|0|0|0|1";
    QTest::newRow("fade in") << "fadein" << "1000" << 1 << "|10000|0|1000|0|0|1";
    QTest::newRow("static") << "static" << "" << 1 << "|10000|0|0|1|0|1";
    // Switching the automatic loop off shows as 1 in the custom loop field, while the crossfade
    // row takes the linked field from 1 to 0.
    QTest::newRow("automatic loop off") << "autoloop" << "" << 1 << "|10000|0|0|0|1|1";
    QTest::newRow("crossfade") << "crossfade" << "" << 1 << "|10000|0|0|0|0|0";
}

void TestPropertiesPanels::blockEdits()
{
    QFETCH(QString, edit);
    QFETCH(QString, value);
    QFETCH(int, steps);
    QFETCH(QString, expected);

    PropertiesWindow w;
    QVERIFY(w.setUp());
    CTimeLineBlockArchi *block = w.block(2);
    QVERIFY(block);
    w.window->showBlock(block);
    auto *panel = qobject_cast<QWidgetPropertiesBlock *>(w.dock->currentPanel());
    QVERIFY(panel);
    const QString before = propertiesPanelsBlockState(block);
    // Steps are counted as a difference, so it does not matter what the stack held before the
    // edit.
    const int stepsBefore = undoStack()->count();
    // A name is no number and gives 0 here, which does no harm because the name branch does not
    // use the time.
    const QTime time = QTime(0, 0).addMSecs(value.toInt());

    // The time editors are driven by emitting userTimeChanged, the signal for a time set by the
    // user, instead of typing into them. The time shown in the editor is therefore refreshed by
    // the panel from the block, which the later comparison checks.
    if (edit == QLatin1String("name"))
        propertiesPanelsType(panel->nameEdit(), value);
    else if (edit == QLatin1String("duration"))
        emit panel->durationEdit()->userTimeChanged(time);
    else if (edit == QLatin1String("start"))
        emit panel->startEdit()->userTimeChanged(time);
    else if (edit == QLatin1String("end"))
        emit panel->endEdit()->userTimeChanged(time);
    else if (edit == QLatin1String("fadein"))
        emit panel->fadeInEdit()->userTimeChanged(time);
    else if (edit == QLatin1String("static"))
        QTest::mouseClick(panel->staticButton(), Qt::LeftButton);
    else if (edit == QLatin1String("autoloop"))
        QTest::mouseClick(panel->autoLoopButton(), Qt::LeftButton);
    else if (edit == QLatin1String("crossfade"))
        QTest::mouseClick(panel->crossfadeButton(), Qt::LeftButton);

    QCOMPARE(undoStack()->count() - stepsBefore, steps);
    // A refused edit must leave both the count and the block alone; a change made without a step
    // would show up here.
    if (steps == 0) {
        QCOMPARE(propertiesPanelsBlockState(block), before);
        return;
    }
    // Fills in the current name for the rows that do not touch it: "|4000|0|0|0|0|1" becomes the
    // block's name followed by those fields.
    QString want = expected;
    if (want.startsWith(QLatin1Char('|')))
        want.prepend(block->name());
    QCOMPARE(propertiesPanelsBlockState(block), want);
    // The panel shows what the model holds, on the same panel.
    QCOMPARE(w.dock->currentPanel(), static_cast<QWidgetProperties *>(panel));
    QCOMPARE(panel->nameEdit()->text(), block->name());
    QCOMPARE(panel->durationEdit()->time(), block->duration().toQTime());
    // The loop number can be set only once the automatic loop is off, so its row has to appear
    // with this edit.
    if (edit == QLatin1String("autoloop"))
        QVERIFY(panel->loopNumberRow()->isVisible());
    undoLast();
    QCOMPARE(propertiesPanelsBlockState(block), before);
    // Undo must refresh the panel as well, not just the block.
    QCOMPARE(panel->durationEdit()->time(), block->duration().toQTime());
}

// For the name "=" stands for the fixture's present name. For size, shape and zone the value is an
// index in the combo box, not the value stored in the fixture.
void TestPropertiesPanels::fixtureEdits_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("steps");

    QTest::newRow("rename one") << 1 << "name" << "Front   left" << 1;
    QTest::newRow("same name") << 1 << "name" << "=" << 0;
    QTest::newRow("empty name") << 1 << "name" << "" << 0;
    // With two names that differ the field shows "-". Leaving it without typing must not rename
    // both fixtures to "-".
    QTest::newRow("several differ: untouched field") << 2 << "nameuntouched" << "" << 0;
    QTest::newRow("rename several") << 2 << "name" << "Wash" << 1;
    QTest::newRow("x") << 2 << "x" << "120" << 1;
    QTest::newRow("x not a number") << 2 << "x" << "abc" << 0;
    QTest::newRow("x empty") << 2 << "x" << "" << 0;
    QTest::newRow("y") << 1 << "y" << "75" << 1;
    QTest::newRow("size XL") << 2 << "size" << "4" << 1;
    QTest::newRow("shape round") << 2 << "shape" << "1" << 1;
    QTest::newRow("zone") << 2 << "zone" << "1" << 1;
}

void TestPropertiesPanels::fixtureEdits()
{
    QFETCH(int, count);
    QFETCH(QString, edit);
    QFETCH(QString, value);
    QFETCH(int, steps);

    PropertiesWindow w;
    QVERIFY(w.setUp());
    // A second zone to move fixtures to.
    w.window->addArea();
    clearUndoStack();
    QList<CFixture *> fixtures;
    for (int i = 0; i < count; ++i)
        fixtures << w.project->getFixtures()->at(i);
    w.window->showFixtures(fixtures);
    auto *panel = qobject_cast<QWidgetPropertiesFixture *>(w.dock->currentPanel());
    QVERIFY(panel);
    QCOMPARE(panel->countLabel()->text(), QString::number(count));
    // Asked only if the first two names differ, since fixtures with equal names have a common name
    // to show.
    if (count > 1 && fixtures.at(0)->getName() != fixtures.at(1)->getName())
        QCOMPARE(panel->nameEdit()->text(), QStringLiteral("-"));
    const QString before = propertiesPanelsFixtureState(fixtures);
    const int stepsBefore = undoStack()->count();

    if (edit == QLatin1String("name")) {
        propertiesPanelsType(panel->nameEdit(), value == QLatin1String("=") ? fixtures.at(0)->getName() : value);
    } else if (edit == QLatin1String("nameuntouched")) {
        panel->nameEdit()->setFocus();
        // Sends the signal that leaving the field would give, with nothing typed before it.
        emit panel->nameEdit()->editingFinished();
    } else if (edit == QLatin1String("x")) {
        // The field is enabled by hand, so the typed keys reach it whatever state the panel gave
        // it.
        panel->xEdit()->setEnabled(true);
        propertiesPanelsType(panel->xEdit(), value);
    } else if (edit == QLatin1String("y")) {
        panel->yEdit()->setEnabled(true);
        propertiesPanelsType(panel->yEdit(), value);
    } else if (edit == QLatin1String("size")) {
        // A combo box reports a change only if the index differs from the current one, so the
        // table's indexes must not be those the demo fixtures already show.
        panel->sizeCombo()->setCurrentIndex(value.toInt());
    } else if (edit == QLatin1String("shape")) {
        panel->shapeCombo()->setCurrentIndex(value.toInt());
    } else if (edit == QLatin1String("zone")) {
        panel->zoneCombo()->setCurrentIndex(value.toInt());
    }
    QCOMPARE(undoStack()->count() - stepsBefore, steps);
    const QString after = propertiesPanelsFixtureState(fixtures);
    if (steps == 0) {
        QCOMPARE(after, before);
        return;
    }
    // Catches a step that was pushed but changed nothing.
    QVERIFY(after != before);
    // Every selected fixture is checked, not just the first. The combo index differs from what is
    // stored: size entry 4 stores 50 and shape entry 1 stores 0. Zone entry 1 is the zone added at
    // the start of the test.
    for (CFixture *fixture : qAsConst(fixtures)) {
        const CFixtureParams params = fixture->getParams();
        if (edit == QLatin1String("name"))
            QCOMPARE(params.name, value.simplified());
        else if (edit == QLatin1String("x"))
            QCOMPARE(params.position.x(), value.toInt());
        else if (edit == QLatin1String("y"))
            QCOMPARE(params.position.y(), value.toInt());
        else if (edit == QLatin1String("size"))
            QCOMPARE(int(params.size), 50);
        else if (edit == QLatin1String("shape"))
            QCOMPARE(int(params.shape), 0);
        else if (edit == QLatin1String("zone"))
            QCOMPARE(fixture->getArea(), w.project->getArea(1));
    }
    // A single undo has to restore all the fixtures, however many the edit reached.
    undoLast();
    QCOMPARE(propertiesPanelsFixtureState(fixtures), before);
}

// An address is written as bus, colon, address: 12 on bus 2 gives "2:12". DALI counts its short
// addresses from 0, so the stored 5 reads as 4. The value 0 means unpatched and -1 means that the
// selected fixtures differ; neither text shows the bus.
void TestPropertiesPanels::fixtureAddressTexts_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("bus");
    QTest::addColumn<bool>("dali");
    QTest::addColumn<QString>("text");
    QTest::newRow("DMX") << 12 << 2 << false << "2:12";
    QTest::newRow("DALI shows the short address") << 5 << 1 << true << "1:4";
    QTest::newRow("unpatched") << 0 << 1 << false << "None set";
    QTest::newRow("different") << -1 << 1 << false << "Different";
}

void TestPropertiesPanels::fixtureAddressTexts()
{
    QFETCH(int, address);
    QFETCH(int, bus);
    QFETCH(bool, dali);
    QFETCH(QString, text);
    // addressText() is static and works on plain values, so this test needs neither window nor
    // project.
    QCOMPARE(QWidgetPropertiesFixture::addressText(address, bus, dali), text);
}

// The first zone has a fixed name but a free colour. A value of "=" picks the zone's present
// colour, which must not make a step.
void TestPropertiesPanels::zoneEdits_data()
{
    QTest::addColumn<bool>("first");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("name");

    QTest::newRow("name simplified") << false << "name" << "  Back   stage " << 1 << "Back stage";
    QTest::newRow("empty name keeps the old") << false << "name" << "  " << 0 << "";
    QTest::newRow("first zone keeps its name") << true << "name" << "Other" << 0 << "";
    QTest::newRow("colour") << false << "color" << "#0000ff" << 1 << "";
    QTest::newRow("first zone colour") << true << "color" << "#00ff00" << 1 << "";
    QTest::newRow("same colour") << false << "color" << "=" << 0 << "";
}

void TestPropertiesPanels::zoneEdits()
{
    QFETCH(bool, first);
    QFETCH(QString, edit);
    QFETCH(QString, value);
    QFETCH(int, steps);
    QFETCH(QString, name);

    PropertiesWindow w;
    QVERIFY(w.setUp());
    w.window->addArea();
    clearUndoStack();
    CArea *area = first ? w.project->getArea(0) : w.project->getArea(1);
    w.window->showArea(area);
    auto *panel = qobject_cast<QWidgetPropertiesArea *>(w.dock->currentPanel());
    QVERIFY(panel);
    // Only the first zone's name field is read-only. The row that types "Other" into it therefore
    // expects no step.
    QCOMPARE(panel->nameEdit()->isReadOnly(), first);
    const QString nameBefore = area->getName();
    const QColor colorBefore = area->getColor();
    const int stepsBefore = undoStack()->count();
    if (edit == QLatin1String("name")) {
        propertiesPanelsType(panel->nameEdit(), value);
    } else {
        const QColor color = value == QLatin1String("=") ? colorBefore : QColor(value);
        // Sets the colour on the button itself, without opening a picker.
        panel->colorButton()->setColor(QKvlColor(color), true);
    }
    QCOMPARE(undoStack()->count() - stepsBefore, steps);
    // Name and colour are both checked whichever of them was edited, so an edit that spills over
    // into the other is found.
    if (steps == 0) {
        QCOMPARE(area->getName(), nameBefore);
        QCOMPARE(area->getColor(), colorBefore);
        return;
    }
    // The colour is compared as text. QColor::name() gives "#rrggbb" in lower case, so the table
    // has to spell its colours like that.
    if (edit == QLatin1String("name"))
        QCOMPARE(area->getName(), name);
    else
        QCOMPARE(area->getColor().name(), value);
    undoLast();
    QCOMPARE(area->getName(), nameBefore);
    QCOMPARE(area->getColor(), colorBefore);
}

void TestPropertiesPanels::infoRowShowsAndHidesItsButton()
{
    // There is no PropertiesWindow in this test, so the style is installed here.
    propertiestest::installStyle();
    QWidgetPropertiesList list;
    QWidgetPropertiesListItem *row = list.addItem(QStringLiteral("A rather long label for its column"),
                                                  new QLineEdit, -3);
    list.resize(400, 300);
    // The list has to be shown first: isVisible() is false for a child of a hidden window, and the
    // check after setInfo() would then fail.
    list.show();
    QVERIFY(!row->infoButton()->isVisible());
    row->setInfo(QStringLiteral("First.\nSecond."));
    QVERIFY(row->infoButton()->isVisible());
    QCOMPARE(row->infoButton()->toolTip(), QStringLiteral("First.\nSecond."));
    // An empty text takes the button away again, so setInfo() serves both to show and to hide it.
    row->setInfo(QString());
    QVERIFY(!row->infoButton()->isVisible());
    // Each line is indented by two blanks and an empty line is put between them, unlike in the
    // tool tip, which keeps the text as given.
    QCOMPARE(QWidgetPropertiesListItem::infoMessage(QStringLiteral("First.\nSecond.")),
             QStringLiteral("  First.\n\n  Second."));
    // The label is long for its column, so its whole text has to be readable in the tool tip.
    QCOMPARE(row->label()->toolTip(), row->label()->text());
    QVERIFY(list.minimumWidth() >= 300);
}

void TestPropertiesPanels::sceneEdits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("expected");

    QTest::newRow("rename") << "name" << "  Opening   act " << 1 << "Opening act";
    // The blanks around the name are removed before it is compared, so " Demo " equals the present
    // "Demo" and makes no step.
    QTest::newRow("same name") << "name" << " Demo " << 0 << "Demo";
    // A taken name gets its number added directly: "Other" becomes "Other(2)".
    QTest::newRow("name a scene of the zone bears") << "name" << "Other" << 1 << "Other(2)";
    // The number typed is dropped first, which leaves "Other " with its blank. That name is taken
    // too, so (2) is added and the result is "Other (2)", although no scene is called "Other (7)".
    QTest::newRow("numbered name taken") << "name" << "Other (7)" << 1 << "Other (2)";
    QTest::newRow("duration") << "duration" << "30000" << 1 << "30000";
    // The demo blocks fill 10 s, so a scene of 4 s would cut them off; the duration stays at 10000
    // and there is no step.
    QTest::newRow("duration below the content") << "duration" << "4000" << 0 << "10000";
}

void TestPropertiesPanels::sceneEdits()
{
    QFETCH(QString, edit);
    QFETCH(QString, value);
    QFETCH(int, steps);
    QFETCH(QString, expected);

    PropertiesWindow w;
    QVERIFY(w.setUp());
    // Two more scenes in the zone, named "Other" and "Other " (with a blank).
    if (edit == QLatin1String("name") && value.startsWith(QLatin1String("Other"))) {
        w.sceneView->addScenario();
        w.sceneView->addScenario();
        CArea *zone = w.scene->area();
        // Makes sure that the indexes 1 and 2 used next exist.
        QVERIFY(zone->getNumberOfScenes() >= 3);
        // setName() is called on the scenes directly, past the panel and its clean-up of names.
        // That is how a scene can bear "Other " with a trailing blank.
        zone->getScene(1)->setName(QStringLiteral("Other"));
        zone->getScene(2)->setName(QStringLiteral("Other "));
        clearUndoStack();
    }
    w.window->showScenes({w.scene});
    auto *panel = qobject_cast<QWidgetPropertiesScene *>(w.dock->currentPanel());
    QVERIFY(panel);
    // The zone is shown for information; a scene's zone cannot be changed from this field.
    QCOMPARE(panel->zoneEdit()->text(), w.scene->area()->getName());
    QVERIFY(panel->zoneEdit()->isReadOnly());
    const QString nameBefore = w.scene->getName();
    const int durationBefore = w.scene->getDuration().totalMsecs();
    const int stepsBefore = undoStack()->count();
    if (edit == QLatin1String("name"))
        propertiesPanelsType(panel->nameEdit(), value);
    else
        emit panel->durationEdit()->userTimeChanged(QTime(0, 0).addMSecs(value.toInt()));
    QCOMPARE(undoStack()->count() - stepsBefore, steps);
    if (edit == QLatin1String("name"))
        QCOMPARE(w.scene->getName(), expected);
    else
        QCOMPARE(w.scene->getDuration().totalMsecs(), expected.toInt());
    // Name and duration are both compared after the undo, whichever was edited.
    if (steps) {
        undoLast();
        QCOMPARE(w.scene->getName(), nameBefore);
        QCOMPARE(w.scene->getDuration().totalMsecs(), durationBefore);
    }
}

// The expected state is written out for the refused edits too, unlike in the block table, so the
// test compares it in every case.
void TestPropertiesPanels::cueEdits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("expected");

    // The cue: "Drop" at 1 s, red.
    QTest::newRow("rename") << "name" << "  Big   drop " << 1 << "Big drop|1000|#ff0000";
    QTest::newRow("blank name") << "name" << "  " << 0 << "Drop|1000|#ff0000";
    // 1020 ms is 20 ms after the cue's time, less than the tick of 40 ms, and is ignored. The next
    // row, 1040, is exactly one tick later and counts.
    QTest::newRow("less than a tick later") << "time" << "1020" << 0 << "Drop|1000|#ff0000";
    QTest::newRow("a tick later") << "time" << "1040" << 1 << "Drop|1040|#ff0000";
    QTest::newRow("colour") << "color" << "#00ff00" << 1 << "Drop|1000|#00ff00";
    QTest::newRow("same colour") << "color" << "#ff0000" << 0 << "Drop|1000|#ff0000";
}

void TestPropertiesPanels::cueEdits()
{
    QFETCH(QString, edit);
    QFETCH(QString, value);
    QFETCH(int, steps);
    QFETCH(QString, expected);

    PropertiesWindow w;
    QVERIFY(w.setUp());
    auto *cue = new CTimeLineCue(KVLTime(0, 1, 0), QStringLiteral("Drop"));
    // The colour is set before the cue is added, so it belongs to the cue's starting state and is
    // not an edit to undo.
    cue->setColor(QColor(Qt::red));
    pushUndoCommand(new AddCueCommand(w.scene, cue));
    w.window->showCue(cue);
    auto *panel = qobject_cast<QWidgetPropertiesCue *>(w.dock->currentPanel());
    QVERIFY(panel);
    // Reads the cue anew at each call as name, milliseconds and colour, so one lambda serves
    // before the edit, after it and after the undo.
    auto state = [cue] {
        return QStringLiteral("%1|%2|%3").arg(cue->getName()).arg(cue->getTime().totalMsecs()).arg(cue->getColor().name());
    };
    const QString before = state();
    // The stack is not cleared here, so this count includes the step that added the cue.
    // undoLast() then takes back the edit and leaves the cue in place.
    const int stepsBefore = undoStack()->count();
    if (edit == QLatin1String("name"))
        propertiesPanelsType(panel->nameEdit(), value);
    else if (edit == QLatin1String("time"))
        emit panel->timeEdit()->userTimeChanged(QTime(0, 0).addMSecs(value.toInt()));
    else
        panel->colorButton()->setColor(QKvlColor(QColor(value)), true);
    QCOMPARE(undoStack()->count() - stepsBefore, steps);
    QCOMPARE(state(), expected);
    if (steps) {
        undoLast();
        QCOMPARE(state(), before);
    }
}

// The blending value is both the index chosen in the combo box and the number stored in the
// timeline. The "input" row takes no value.
void TestPropertiesPanels::timeLineEdits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("steps");

    QTest::newRow("rename") << "name" << " Back   light " << 1;
    QTest::newRow("blank name") << "name" << "   " << 0;
    QTest::newRow("blending") << "blending" << "6" << 1;
    QTest::newRow("last timeline to input") << "input" << "" << 1;
}

void TestPropertiesPanels::timeLineEdits()
{
    QFETCH(QString, edit);
    QFETCH(QString, value);
    QFETCH(int, steps);

    PropertiesWindow w;
    QVERIFY(w.setUp());
    CSceneRackWithTimelineArchi *rack = w.scene->timeLineRack();
    // Kept for the checks at the end: turning the last timeline into an input adds one, and undo
    // has to take it away.
    const int lines = w.scene->timeLineCount();
    // The demo's last timeline is empty: it may record.
    CTimeLineArchi *line = edit == QLatin1String("input") ? w.scene->timeLine(lines - 1) : w.scene->timeLine(0);
    // Checks the emptiness for the "input" row alone; the other rows use the first timeline,
    // whatever it holds.
    QVERIFY(line->blocks().isEmpty() || edit != QLatin1String("input"));
    w.window->showTimeLine(line);
    auto *panel = qobject_cast<QWidgetPropertiesTimeLine *>(w.dock->currentPanel());
    QVERIFY(panel);
    QVERIFY(panel->blendingRow()->isVisible());
    // Fills fresh parameters from the timeline at each call, so the string shows the present state
    // and not a copy from before the edit.
    auto state = [line] {
        CTimeLineArchi::Params params;
        line->readParams(params);
        return QStringLiteral("%1|%2|%3").arg(params.generic.name).arg(params.blending).arg(params.generic.inputMode);
    };
    const QString before = state();
    const int stepsBefore = undoStack()->count();
    if (edit == QLatin1String("name"))
        propertiesPanelsType(panel->nameEdit(), value);
    else if (edit == QLatin1String("blending"))
        panel->blendingCombo()->setCurrentIndex(value.toInt());
    else
        panel->modeCombo()->setCurrentIndex(1);
    QCOMPARE(undoStack()->count() - stepsBefore, steps);
    if (!steps) {
        QCOMPARE(state(), before);
        return;
    }
    CTimeLineArchi::Params params;
    line->readParams(params);
    if (edit == QLatin1String("name")) {
        QCOMPARE(params.generic.name, value.simplified());
    } else if (edit == QLatin1String("blending")) {
        QCOMPARE(params.blending, value.toInt());
    } else {
        QVERIFY(params.generic.inputMode);
        // An output timeline follows; the panel shows the recording device.
        QCOMPARE(rack->getNumberOfTimeLines(), lines + 1);
        // The panel swaps its rows with the mode: the device row appears and blending goes. A
        // device of "-" means that none is chosen.
        QVERIFY(panel->deviceRow()->isVisible());
        QCOMPARE(panel->deviceCombo()->currentText(), QStringLiteral("-"));
        QVERIFY(!panel->blendingRow()->isVisible());
        // The record button shows, disabled: no input device resolves.
        QVERIFY(w.dock->toolBar()->isVisible());
        QVERIFY(w.dock->recordButton()->isVisible());
        QVERIFY(!w.dock->recordButton()->isEnabled());
        QCOMPARE(w.dock->recordButton()->toolTip(), QStringLiteral("Start recording"));
    }
    undoLast();
    QCOMPARE(state(), before);
    // The added timeline must go with the same single undo that restores the mode.
    QCOMPARE(rack->getNumberOfTimeLines(), lines);
}

// The name is simplified before it is compared or stored: inner runs of blanks shrink to one, and
// a name of blanks alone counts as empty and is refused.
void TestPropertiesPanels::groupEdits_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("expected");
    QTest::newRow("rename") << "  Front   row " << 1 << "Front row";
    QTest::newRow("blank keeps the name") << "   " << 0 << "Front";
    QTest::newRow("same name") << "Front" << 0 << "Front";
}

void TestPropertiesPanels::groupEdits()
{
    QFETCH(QString, value);
    QFETCH(int, steps);
    QFETCH(QString, expected);

    PropertiesWindow w;
    QVERIFY(w.setUp());
    // The group gets its zone and one beam before it is added, so the panel meets a filled group
    // and neither of them is a step of its own.
    auto *group = new CFixtureBeamSelectionsShowArchi(QStringLiteral("Front"));
    group->setArea(w.project->getArea(0));
    group->addBeam(w.project->getFixtures()->at(0)->getBeam(0), 1);
    pushUndoCommand(new AddBeamSelectionCommand(group, -1));
    // Takes the adding of the group off the stack. The count below can then be compared with the
    // table directly, and undo reaches the rename alone.
    clearUndoStack();
    w.window->showGroup(group);
    auto *panel = qobject_cast<QWidgetPropertiesGroup *>(w.dock->currentPanel());
    QVERIFY(panel);
    // The dock tells a group apart by kind 15, where plan items give 14 and mappings 13, yet its
    // title reads "Selection".
    QCOMPARE(w.dock->selectionKind(), 15);
    QCOMPARE(w.dockTitle(), QStringLiteral("Properties - Selection"));
    QCOMPARE(panel->nameEdit()->text(), QStringLiteral("Front"));
    propertiesPanelsType(panel->nameEdit(), value);
    QCOMPARE(undoStack()->count(), steps);
    QCOMPARE(group->getName(), expected);
    if (steps) {
        undoLast();
        QCOMPARE(group->getName(), QStringLiteral("Front"));
    }
}

void TestPropertiesPanels::mappingEdits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("expected");
    QTest::newRow("rename") << "name" << " Wall   grid " << 1 << "Wall grid|120";
    QTest::newRow("blank keeps the name") << "name" << "  " << 0 << "Grid|120";
    // The typed 500 does not resize the mapping. The field has to fall back to 120, the mapping's
    // real width, and no step is made.
    QTest::newRow("typed width shows the real one") << "width" << "500" << 0 << "Grid|120";
}

void TestPropertiesPanels::mappingEdits()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, steps);
    QFETCH(QString, expected);

    PropertiesWindow w;
    QVERIFY(w.setUp());
    auto *mapping = new CMappingItem;
    mapping->setName(QStringLiteral("Grid"));
    mapping->setPosition(QPoint(10, 20));
    mapping->setSize(QSize(120, 80));
    // Name, size and zone are set before the panel sees the mapping. The width of 120 is the one
    // that all the expected states repeat.
    mapping->setArea(w.project->getArea(0));
    {
        // The lock covers the change to the project's list and nothing else: the braces release it
        // before the panel is shown.
        QTimerLocker lock(QStringLiteral("properties test"));
        // The mapping goes straight into the list and not through a command, so it leaves no step
        // behind. The count below is absolute without a clearing of the stack, which means that
        // setUp() has to leave the stack empty.
        w.project->getMappingItems().append(mapping);
    }
    w.window->showMapping(mapping);
    auto *panel = qobject_cast<QWidgetPropertiesMapping *>(w.dock->currentPanel());
    QVERIFY(panel);
    QCOMPARE(w.dock->selectionKind(), 13);
    QCOMPARE(w.dockTitle(), QStringLiteral("Properties - Mapping"));
    QLineEdit *edit = field == QLatin1String("name") ? panel->nameEdit() : panel->widthEdit();
    // As with the fixture's position fields, the editor is enabled by hand so that the keys reach
    // it.
    edit->setEnabled(true);
    propertiesPanelsType(edit, value);
    QCOMPARE(undoStack()->count(), steps);
    QCOMPARE(QStringLiteral("%1|%2").arg(mapping->getName()).arg(mapping->getSize().width()), expected);
    // Checked for every row: the field shows the mapping's width even after something else was
    // typed into it.
    QCOMPARE(panel->widthEdit()->text(), QStringLiteral("120"));
    if (steps) {
        // The blank at the end belongs to the step's text and has to be kept in the comparison.
        QCOMPARE(undoStack()->text(0), QStringLiteral("Edit mapping(s) param "));
        undoLast();
        QCOMPARE(mapping->getName(), QStringLiteral("Grid"));
    }
}

QTEST_MAIN(TestPropertiesPanels)
#include "tst_propertiespanels.moc"
