// The preset forms: what each control stores in the action's parameters,
// as one undo step whose undo gives the rack's XML back, and what the form
// shows after the refresh.

#include "CBlockRackWithDALI.h"
#include "CDaliAction.h"
#include "CTimeLineBlockArchi.h"
#include "DaliEditorsTestSupport.h"
#include "KvlUndoStack.h"
#include "QButtonCheckBox.h"
#include "QButtonColor.h"
#include "QChromaticDiagram.h"
#include "QDaliPresetWidget_Color.h"
#include "QDaliPresetWidget_Dimmer.h"
#include "QDaliPresetWidget_Fade.h"
#include "QDaliPresetWidget_OnOff.h"
#include "QDaliPresetWidget_StartScene.h"
#include "QDaliPresetWidget_StartupConfig.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QTimerLocker.h"
#include "QSliderCustom.h"
#include "QValueSliderPercent.h"
#include "QtKvlGearwick.h"

#include <QUndoStack>
#include <QtTest>

#include <memory>

// Drives the DALI preset forms through their controls and checks the integer list that ends up in
// the action. A PresetStage builds a block, an action of the wanted type and the matching form;
// the test then sets a value or emits a control's signal, reads params() back and counts the undo
// steps. A form is refreshed by hand before its controls are compared, as the panel would do it.
// Most checks end by undoing and comparing the rack's XML with a copy taken before. The undo stack
// is shared by all tests, so the stage clears it at both ends.
Q_DECLARE_METATYPE(QVector<qint32>)

namespace {

// A DALI block holding an action of the type with these parameters, and
// the form of that type for it.
struct PresetStage
{
    // Members are destroyed in reverse order, so the parent widget and the form inside it go
    // before the block whose action the form edits.
    std::unique_ptr<CTimeLineBlockArchi> block;
    CBlockRackWithDALI *rack = nullptr;
    QWidget parent;
    // A child of parent, which deletes it.
    QDaliPresetWidget *form = nullptr;

    // With empty params the action keeps the values that createAction() gave it, which is how a
    // new action is tested.
    PresetStage(int type, const QVector<qint32> &params)
    {
        block.reset(new CTimeLineBlockArchi(nullptr, 9));
        rack = dalitest::daliRack(block.get());
        // setAction() hands back the action it replaces, and the caller has to delete it; null is
        // fine for delete.
        delete rack->setAction(rack->createAction(type));
        if (!params.isEmpty())
            rack->action()->setParams(params);
        switch (type) {
        // Types 0 and 1, on and off, share one form.
        case 0:
        case 1: form = new QDaliPresetWidget_OnOff(&parent); break;
        case 2: form = new QDaliPresetWidget_StartScene(&parent); break;
        case 3: form = new QDaliPresetWidget_Dimmer(&parent); break;
        case 4: form = new QDaliPresetWidget_Color(&parent); break;
        case 5: form = new QDaliPresetWidget_Fade(&parent); break;
        default: form = new QDaliPresetWidget_StartupConfig(&parent); break;
        }
        form->setDaliAction(rack->action());
        // Whatever the setup pushed is dropped, so the tests count steps from 0.
        clearUndoStack();
    }
    // Runs before the members are destroyed, so no command of this stage stays on the shared stack
    // once its rack is gone.
    ~PresetStage() { clearUndoStack(); }

    QVector<qint32> params() const
    {
        QTimerLocker lock(QStringLiteral("preset test"));
        return rack->action()->params();
    }
    // The refresh the panel runs after each command.
    void refresh() { form->updateControls(); }
};

// The 11 values of a colour action: fade on and fade code at 0 and 1, the colour type at 3, colour
// data from 4, the store flag at 10. Index 6 has two uses: the unit when the type is 4
// (temperature), otherwise colour data such as blue or the high byte of y.
QVector<qint32> colourParams(int type, int unit = 0)
{
    return {0, 0, 0, type, 0, 0, unit, 0, 0, 0, 0};
}

// A negative value leaves that component unset, which is not the same as setting it to 0. The
// component numbers are 0 to 2 for red, green and blue, 5 for white and 6 for amber.
QKvlColor presetColour(float r, float g, float b, float white, float amber)
{
    QKvlColor color;
    for (const auto &c : {qMakePair(0, r), qMakePair(1, g), qMakePair(2, b), qMakePair(5, white),
                          qMakePair(6, amber)}) {
        if (c.second >= 0)
            color.setComponent(c.first, c.second);
    }
    return color;
}

} // namespace

class TestDaliPresetForms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void colourEncodings_data();
    void colourEncodings();
    void fadeEncodings_data();
    void fadeEncodings();
    void fadeListTexts();
    void mirekKelvin_data();
    void mirekKelvin();
    void newColourActionShows();
    void typeChangeClearsColour();
    void startSceneIndex();
    void dimmerLevelAndStore();
    void startupConfigRows();
    void diagramSetsXyInOneStep();

private:
    // Stays empty if a command manager already exists, so the test deletes just the one it made
    // itself.
    std::unique_ptr<QtKvlGearwick> m_manager;
};

void TestDaliPresetForms::initTestCase()
{
    dalitest::installStyle();
    if (!daliCommandManager())
        m_manager.reset(new QtKvlGearwick);
}

void TestDaliPresetForms::cleanupTestCase()
{
    // Done here, while the application object still exists, and not left to the destructor of the
    // test object.
    m_manager.reset();
}

void TestDaliPresetForms::colourEncodings_data()
{
    QTest::addColumn<int>("actionType");
    QTest::addColumn<QVector<qint32>>("start");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");
    QTest::addColumn<QKvlColor>("colour");
    QTest::addColumn<QVector<qint32>>("expected");
    // What the edit shows after the refresh, or -1 where no number is to be compared.
    QTest::addColumn<int>("shown");

    const QKvlColor none;
    // Components from 0 to 1 are stored as 0 to 255, so 0.2 becomes 51.
    QTest::newRow("rgb colour") << 4 << colourParams(0) << "colour" << 0 << presetColour(1.0f, 0.2f, 0.0f, -1, -1)
                                << QVector<qint32>{0, 0, 0, 0, 255, 51, 0, 0, 0, 0, 0} << -1;
    // White and amber go to indexes 7 and 8. The picked red, green and blue are all 1.0 and are
    // still stored as 0, because this type does not use them.
    QTest::newRow("waf colour keeps rgb at 0")
        << 4 << colourParams(1) << "colour" << 0 << presetColour(1.0f, 1.0f, 1.0f, 1.0f, 0.2f)
        << QVector<qint32>{0, 0, 0, 1, 0, 0, 0, 255, 51, 0, 0} << -1;
    // RGBWAF: the display colour's red, green and blue (white and amber
    // mixed in), then white and amber themselves.
    const QKvlColor rgbwaf = presetColour(0.0f, 1.0f, 0.2f, 0.2f, 1.0f);
    // The expected bytes come from the same mix as the display colour, so the row does not depend
    // on the mixing formula.
    const QColor mixed = rgbwaf.mixToQColor();
    QTest::newRow("rgbwaf colour") << 4 << colourParams(2) << "colour" << 0 << rgbwaf
                                   << QVector<qint32>{0, 0, 0, 2, mixed.red(), mixed.green(), mixed.blue(), 51, 255,
                                                      0, 0}
                                   << -1;
    // 21000 is 82 * 256 + 8, stored as 82 and 8 at indexes 4 and 5. The y value follows at 6 and
    // 7: 300 is 1 * 256 + 44.
    QTest::newRow("x high byte first") << 4 << colourParams(3) << "x" << 21000 << none
                                       << QVector<qint32>{0, 0, 0, 3, 82, 8, 0, 0, 0, 0, 0} << 21000;
    QTest::newRow("y high byte first") << 4 << colourParams(3) << "y" << 300 << none
                                       << QVector<qint32>{0, 0, 0, 3, 0, 0, 1, 44, 0, 0, 0} << 300;
    // 1000000 / 2700 is 370.4, stored as mirek 370 with the low byte first: 114 + 1 * 256. Note
    // that x and y have the high byte first. Going back, 1000000 / 370 gives 2703, so the edit
    // does not show the 2700 that was typed.
    QTest::newRow("kelvin 2700 is mirek 370") << 4 << colourParams(4, 1) << "temperature" << 2700 << none
                                              << QVector<qint32>{0, 0, 0, 4, 114, 1, 1, 0, 0, 0, 0} << 2703;
    QTest::newRow("mirek 370 as it is") << 4 << colourParams(4, 0) << "temperature" << 370 << none
                                        << QVector<qint32>{0, 0, 0, 4, 114, 1, 0, 0, 0, 0, 0} << 370;
    // 0 stands for no value and must not reach the division.
    QTest::newRow("kelvin 0 stays 0") << 4 << QVector<qint32>{0, 0, 0, 4, 114, 1, 1, 0, 0, 0, 0} << "temperature" << 0
                                      << none << QVector<qint32>{0, 0, 0, 4, 0, 0, 1, 0, 0, 0, 0} << 0;
    // 1000000 / 10 is 100000, more than two bytes hold, so it is limited to 65534, bytes 0xFE and
    // 0xFF. That reads back as 15 kelvin.
    QTest::newRow("kelvin 10 clamps to mirek 65534")
        << 4 << colourParams(4, 1) << "temperature" << 10 << none
        << QVector<qint32>{0, 0, 0, 4, 0xFE, 0xFF, 1, 0, 0, 0, 0} << 15;
    // Just the unit at index 6 changes; the stored mirek stays and the edit shows 370 instead of
    // 2703.
    QTest::newRow("unit change keeps the mirek") << 4 << QVector<qint32>{0, 0, 0, 4, 114, 1, 1, 0, 0, 0, 0}
                                                 << "unit" << 0 << none
                                                 << QVector<qint32>{0, 0, 0, 4, 114, 1, 0, 0, 0, 0, 0} << 370;
    QTest::newRow("store flag") << 4 << colourParams(0) << "store" << 1 << none
                                << QVector<qint32>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1} << -1;
    // The startup action has 9 values with the colour type at index 2, so its colour data starts
    // at 3 and not at 4.
    QTest::newRow("startup x one index lower") << 6 << QVector<qint32>{1, 0, 3, 0, 0, 0, 0, 0, 0} << "x" << 21000
                                               << none << QVector<qint32>{1, 0, 3, 82, 8, 0, 0, 0, 0} << 21000;
    // The startup action stores no unit, so the number entered is taken as mirek.
    QTest::newRow("startup temperature is mirek, low byte first")
        << 6 << QVector<qint32>{1, 0, 4, 0, 0, 0, 0, 0, 0} << "temperature" << 370 << none
        << QVector<qint32>{1, 0, 4, 114, 1, 0, 0, 0, 0} << 370;
    QTest::newRow("startup rgb colour") << 6 << QVector<qint32>{1, 0, 0, 0, 0, 0, 0, 0, 0} << "colour" << 0
                                        << presetColour(1.0f, 0.2f, 0.0f, -1, -1)
                                        << QVector<qint32>{1, 0, 0, 255, 51, 0, 0, 0, 0} << -1;
}

void TestDaliPresetForms::colourEncodings()
{
    QFETCH(int, actionType);
    QFETCH(QVector<qint32>, start);
    QFETCH(QString, control);
    QFETCH(int, value);
    QFETCH(QKvlColor, colour);
    QFETCH(QVector<qint32>, expected);
    QFETCH(int, shown);

    PresetStage stage(actionType, start);
    auto *form = qobject_cast<QDaliPresetColourForm *>(stage.form);
    QVERIFY(form);
    // Taken before the edit, to be compared after the undo.
    const QByteArray before = dalitest::rackXml(stage.rack);
    if (control == QLatin1String("colour")) {
        emit form->colorButton()->colorChanged(colour);
    } else if (control == QLatin1String("x")) {
        // Emitting the signal does not change the edit itself, so the value compared later must
        // have come from the stored parameters through the refresh.
        emit form->xEdit()->valueChanged(value);
    } else if (control == QLatin1String("y")) {
        emit form->yEdit()->valueChanged(value);
    } else if (control == QLatin1String("temperature")) {
        // Setting the edit's value is what the user's typing ends in.
        form->temperatureEdit()->setValue(value);
        // The colour form stores when editing is finished; the startup form has to store on the
        // value change alone, as nothing more is sent to it. Both must end with one undo step.
        if (actionType == 4)
            emit form->temperatureEdit()->editingFinished();
    } else if (control == QLatin1String("unit")) {
        // The cast fits just the colour form, so rows with unit or store need action type 4.
        qobject_cast<QDaliPresetWidget_Color *>(form)->unitCombo()->setCurrentIndex(value);
    } else if (control == QLatin1String("store")) {
        qobject_cast<QDaliPresetWidget_Color *>(form)->storeBox()->setChecked(value != 0);
    }
    QCOMPARE(stage.params(), expected);
    QCOMPARE(undoStack()->count(), 1);
    stage.refresh();
    if (control == QLatin1String("y"))
        QCOMPARE(form->yEdit()->value(), shown);
    else if (control == QLatin1String("x"))
        QCOMPARE(form->xEdit()->value(), shown);
    else if (shown >= 0)
        QCOMPARE(form->temperatureEdit()->value(), shown);
    if (control == QLatin1String("colour")) {
        // The button shows what was stored.
        const QColor stored = form->colorButton()->color().mixToQColor();
        const QColor picked = colour.mixToQColor();
        // Picks the colour type out of the expected values, at index 3 for the colour action and 2
        // for the startup one. Type 1 stores no red, so there the comparison is left out.
        if (expected.value(actionType == 4 ? 3 : 2) != 1)
            QCOMPARE(stored.red(), picked.red());
    }
    undoLast();
    QCOMPARE(dalitest::rackXml(stage.rack), before);
    QCOMPARE(stage.params(), start);
}

// Where the list starts with Ignored, item n stands for code n - 1 with the fade switched on: item
// 4 gives code 3 and item 16 code 15. Ignored itself clears both the flag and the code. The fade
// action has no such entry, so there the item is the code.
void TestDaliPresetForms::fadeEncodings_data()
{
    QTest::addColumn<int>("actionType");
    QTest::addColumn<QVector<qint32>>("start");
    QTest::addColumn<int>("item");
    QTest::addColumn<QVector<qint32>>("expected");

    QTest::newRow("on: 0 ms entry is fade on, code 0") << 0 << QVector<qint32>{0, 0, 0} << 1
                                                      << QVector<qint32>{1, 0, 0};
    QTest::newRow("on: Ignored is fade off") << 0 << QVector<qint32>{1, 5, 0} << 0 << QVector<qint32>{0, 0, 0};
    QTest::newRow("off: code 3") << 1 << QVector<qint32>{0, 0, 0} << 4 << QVector<qint32>{1, 3, 0};
    QTest::newRow("dimmer keeps its level") << 3 << QVector<qint32>{0, 0, 7, 200, 1} << 16
                                            << QVector<qint32>{1, 15, 7, 200, 1};
    QTest::newRow("colour keeps its colour") << 4 << QVector<qint32>{0, 0, 0, 0, 1, 2, 3, 0, 0, 0, 1} << 2
                                             << QVector<qint32>{1, 1, 0, 0, 1, 2, 3, 0, 0, 0, 1};
    QTest::newRow("fade: the item is the code") << 5 << QVector<qint32>{0, 0} << 0 << QVector<qint32>{0, 0};
    QTest::newRow("fade: code 15") << 5 << QVector<qint32>{0, 0} << 15 << QVector<qint32>{15, 0};
}

void TestDaliPresetForms::fadeEncodings()
{
    QFETCH(int, actionType);
    QFETCH(QVector<qint32>, start);
    QFETCH(int, item);
    QFETCH(QVector<qint32>, expected);

    PresetStage stage(actionType, start);
    // findChild() gives one match, and it has to be the fade list, although the colour form also
    // has combo boxes for type and unit.
    QKvlComboBox *combo = stage.form->findChild<QKvlComboBox *>();
    QVERIFY(combo);
    const QByteArray before = dalitest::rackXml(stage.rack);
    // setCurrentIndex() emits nothing when the index stays the same, so the choice of the current
    // item is sent by hand.
    if (combo->currentIndex() == item)
        emit combo->currentIndexChanged(item);
    else
        combo->setCurrentIndex(item);
    QCOMPARE(stage.params(), expected);
    // Choosing what is stored already is no edit.
    QCOMPARE(undoStack()->count(), start == expected ? 0 : 1);
    stage.refresh();
    QCOMPARE(combo->currentIndex(), item);
    // Without an edit there is no step to undo; the XML must be unchanged in both cases.
    if (undoStack()->count() > 0)
        undoLast();
    QCOMPARE(dalitest::rackXml(stage.rack), before);
}

void TestDaliPresetForms::fadeListTexts()
{
    const QStringList withIgnored = QDaliPresetWidget::fadeItems(true);
    const QStringList plain = QDaliPresetWidget::fadeItems(false);
    // The 16 fade codes of DALI plus the Ignored entry.
    QCOMPARE(withIgnored.size(), 17);
    QCOMPARE(plain.size(), 16);
    QCOMPARE(withIgnored.first(), QStringLiteral("Ignored"));
    QCOMPARE(plain.at(0), QStringLiteral("0ms (0s)"));
    QCOMPARE(plain.at(1), QStringLiteral("700ms (0.7s)"));
    // DALI defines the fade time as half the square root of 2 to the power of the code, in
    // seconds: code 3 gives 1.414 and code 15 gives 90.51. Code 1 is written as 700 ms, not 707.
    QCOMPARE(plain.at(3), QStringLiteral("1414ms (1.414s)"));
    QCOMPARE(plain.at(15), QStringLiteral("90510ms (90.51s)"));
    QCOMPARE(withIgnored.mid(1), plain);
}

void TestDaliPresetForms::mirekKelvin_data()
{
    QTest::addColumn<int>("kelvin");
    QTest::addColumn<int>("mirek");
    QTest::addColumn<int>("kelvinBack");
    QTest::newRow("0 stays 0") << 0 << 0 << 0;
    QTest::newRow("2700 K") << 2700 << 370 << 2703;
    // 1000000 / 6500 is 153.8, rounded to 154, and 1000000 / 154 is 6493.5, rounded to 6494.
    QTest::newRow("6500 K") << 6500 << 154 << 6494;
    // 1000000 / 1600000 is 0.625, which rounds to 1 and not down to 0, the mark for no value.
    QTest::newRow("half rounds up") << 1600000 << 1 << 1000000;
    QTest::newRow("very low kelvin clamps") << 1 << 65534 << 15;
    QTest::newRow("negative is no value") << -5 << 0 << 0;
}

// The second conversion starts from the expected mirek, so each direction is checked by itself; a
// round trip need not give back the kelvin it began with.
void TestDaliPresetForms::mirekKelvin()
{
    QFETCH(int, kelvin);
    QFETCH(int, mirek);
    QFETCH(int, kelvinBack);
    QCOMPARE(QDaliPresetWidget::kelvinToMirek(kelvin), mirek);
    QCOMPARE(QDaliPresetWidget::mirekToKelvin(mirek), kelvinBack);
}

void TestDaliPresetForms::newColourActionShows()
{
    PresetStage stage(4, {});
    auto *form = qobject_cast<QDaliPresetWidget_Color *>(stage.form);
    // isVisible() is false as long as an ancestor is hidden, so the parent is shown before the
    // rows are checked.
    stage.parent.show();
    QCOMPARE(form->fadeCombo()->currentText(), QStringLiteral("Ignored"));
    QCOMPARE(form->typeCombo()->currentText(), QStringLiteral("RGB"));
    QVERIFY(form->colorRow()->isVisible());
    QVERIFY(!form->xRow()->isVisible());
    QVERIFY(!form->temperatureRow()->isVisible());
    QVERIFY(!form->diagramRow()->isVisible());
    QVERIFY(!form->storeBox()->isChecked());
    QCOMPARE(form->colorButton()->color().mixToQColor(), QColor(Qt::black));
    QVERIFY(form->convertRow()->isVisible());
}

void TestDaliPresetForms::typeChangeClearsColour()
{
    PresetStage stage(4, {0, 0, 0, 2, 10, 20, 30, 40, 50, 0, 1});
    auto *form = qobject_cast<QDaliPresetWidget_Color *>(stage.form);
    form->typeCombo()->setCurrentIndex(3);
    // Indexes 4 to 8 are cleared, since the old bytes would mean something else under the new
    // type. The store flag at index 10 is no colour data and stays 1.
    QCOMPARE(stage.params(), (QVector<qint32>{0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 1}));
    stage.refresh();
    form->typeCombo()->setCurrentIndex(2);
    stage.refresh();
    // Back at type 2 the earlier colour does not return: black shows that it was cleared and not
    // just hidden.
    QCOMPARE(form->colorButton()->color().mixToQColor(), QColor(Qt::black));
    QCOMPARE(undoStack()->count(), 2);
}

// Scenes are shown from 1 and stored from 0, so 0 appears as 1 and an entered 16 is stored as 15.
void TestDaliPresetForms::startSceneIndex()
{
    PresetStage stage(2, {0});
    auto *form = qobject_cast<QDaliPresetWidget_StartScene *>(stage.form);
    QCOMPARE(form->sceneEdit()->value(), 1);
    emit form->sceneEdit()->valueChanged(16);
    QCOMPARE(stage.params(), QVector<qint32>{15});
    stage.refresh();
    QCOMPARE(form->sceneEdit()->value(), 16);
}

void TestDaliPresetForms::dimmerLevelAndStore()
{
    PresetStage stage(3, {0, 0, 9, 0, 0});
    auto *form = qobject_cast<QDaliPresetWidget_Dimmer *>(stage.form);
    const QByteArray before = dalitest::rackXml(stage.rack);
    // A drag of the slider stores once, when it is let go.
    form->levelSlider()->slider()->setSliderDown(true);
    // With the slider held down, value changes must not reach the undo stack; otherwise a single
    // drag would leave many steps.
    form->levelSlider()->slider()->setValue(100);
    form->levelSlider()->slider()->setValue(200);
    QCOMPARE(undoStack()->count(), 0);
    form->levelSlider()->slider()->setValue(254);
    form->levelSlider()->slider()->setSliderDown(false);
    QCOMPARE(undoStack()->count(), 1);
    form->storeBox()->setChecked(true);
    // The level is at index 3 and the store flag at 4. The 9 at index 2 has no control in this
    // test and must survive both edits.
    QCOMPARE(stage.params(), (QVector<qint32>{0, 0, 9, 254, 1}));
    QCOMPARE(undoStack()->count(), 2);
    stage.refresh();
    QCOMPARE(int(form->levelSlider()->value()), 254);
    QVERIFY(form->storeBox()->isChecked());
    undoLast();
    undoLast();
    QCOMPARE(dalitest::rackXml(stage.rack), before);
}

void TestDaliPresetForms::startupConfigRows()
{
    PresetStage stage(6, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    auto *form = qobject_cast<QDaliPresetWidget_StartupConfig *>(stage.form);
    stage.parent.show();
    // In mode 0 none of the value rows is shown.
    for (QWidget *row : {form->levelRow(), form->colorRow(), form->xRow(), form->yRow(), form->temperatureRow()})
        QVERIFY(!row->isVisible());
    QVERIFY(form->commandsRow() && form->convertRow()->isVisible());
    form->modeCombo()->setCurrentIndex(1);
    // The change of mode is stored first; the rows follow from the stored value in the refresh.
    stage.refresh();
    QVERIFY(form->levelRow()->isVisible());
    QVERIFY(form->colorRow()->isVisible());
    QCOMPARE(stage.params().value(0), 1);
}

void TestDaliPresetForms::diagramSetsXyInOneStep()
{
    PresetStage stage(4, colourParams(3));
    auto *form = qobject_cast<QDaliPresetWidget_Color *>(stage.form);
    stage.parent.show();
    QVERIFY(form->diagramRow()->isVisible());
    const QByteArray before = dalitest::rackXml(stage.rack);
    // While the point moves the edits follow; the release stores x and y.
    emit form->diagram()->positionChanging(QPointF(21000, 300), 0);
    // Set while the point is moving, without a command, so the stack is still empty.
    QCOMPARE(form->xEdit()->value(), 21000);
    QCOMPARE(undoStack()->count(), 0);
    emit form->diagram()->positionChanged(QPointF(21000, 300));
    // One release writes both pairs, 82 and 8 for x, 1 and 44 for y, as a single step.
    QCOMPARE(stage.params(), (QVector<qint32>{0, 0, 0, 3, 82, 8, 1, 44, 0, 0, 0}));
    QCOMPARE(undoStack()->count(), 1);
    stage.refresh();
    QCOMPARE(form->diagram()->position(), QPoint(21000, 300));
    // The corner value 65535 stays inside the edits' range.
    emit form->diagram()->positionChanged(QPointF(65535, 65535));
    // 65535 is limited to 65534, stored as 0xFF and 0xFE with the high byte first, for x as well
    // as y.
    QCOMPARE(stage.params().mid(4, 4), (QVector<qint32>{0xFF, 0xFE, 0xFF, 0xFE}));
    // Two releases were stored, so two undos are needed to reach the XML from before.
    undoLast();
    undoLast();
    QCOMPARE(dalitest::rackXml(stage.rack), before);
}

QTEST_MAIN(TestDaliPresetForms)
#include "tst_dalipresetforms.moc"
