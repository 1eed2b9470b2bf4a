/*
 * Checks QDialogControlPresets, which picks a preset of a channel and a value in 0..1 within that
 * preset's range. Channels are built from short entry lists, and the dialog is then driven by tile
 * clicks, the slider or the spin box. After an action the selected preset, value, slider position,
 * enabled panel and marked tile must agree. Without a channel the dialog works as a plain dimmer
 * with no presets.
 */
#include "ScenesTestSupport.h"

#include "CFXLChannel.h"
#include "CFXLCodeProfile.h"
#include "CFXLPreset.h"
#include "QDialogControlPresets.h"
#include "QSliderCustom.h"
#include "QtKvlFeatureGrid.h"
#include "QtKvlPreset.h"
#include "NextModal.h"

#include <QDoubleSpinBox>
#include <QtTest>

#include <memory>

namespace {
// A channel of presets: (type, start, end, default, level min, level max,
// default flag) each. Type 4 is a ranged preset, type 5 one without range.
struct ControlPresetsEntry
{
    int type;
    int start;
    int end;
    int dmxDefault;
    int levelMin;
    int levelMax;
    bool isDefault;
};

// Type and range go in through CFXLCodeProfile; the remaining fields are set afterwards on the
// finished presets. That relies on getPresets(-1) returning them in the order of the entries. The
// callers here take ownership of the returned channel by putting it in a unique_ptr.
CFXLChannel *controlPresetsChannel(const QList<ControlPresetsEntry> &entries)
{
    QList<CFXLCodeProfile::Preset> presets;
    for (const ControlPresetsEntry &e : entries)
        presets.append({e.type, e.start, e.end});
    CFXLChannel *channel = CFXLCodeProfile::channel(7, presets);
    channel->name = QStringLiteral("Dimmer channel");
    const QList<CFXLPreset *> made = channel->getPresets(-1);
    for (int i = 0; i < made.size(); ++i) {
        // The cast keeps the low 8 bits, so entries must stay within 0..255; 256 would turn into
        // 0.
        made.at(i)->dmxDefault = quint8(entries.at(i).dmxDefault);
        made.at(i)->levelMin = quint8(entries.at(i).levelMin);
        made.at(i)->levelMax = quint8(entries.at(i).levelMax);
        made.at(i)->isDefault = entries.at(i).isDefault;
        made.at(i)->name = QStringLiteral("Preset %1").arg(i + 1);
    }
    return channel;
}
} // namespace

// Lets the entry list travel through QVariant, which addColumn() and QFETCH need. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(QList<ControlPresetsEntry>)

class tst_controlpresets : public QObject
{
    Q_OBJECT

private slots:
    void init() { scenestest::setUpEnvironment(false); }

    // What the dialog shows and hands over, from its opening and after
    // an action: none, a tile click, a slider or a spin box value.
    void chooser_data()
    {
        QTest::addColumn<bool>("withChannel");
        QTest::addColumn<QList<ControlPresetsEntry>>("entries");
        QTest::addColumn<int>("given");   // index of the preset given, -1 none
        QTest::addColumn<float>("value"); // value given
        QTest::addColumn<bool>("percent");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("argument");
        QTest::addColumn<int>("selected"); // expected preset index, -1 none
        QTest::addColumn<float>("expected");
        QTest::addColumn<int>("slider");
        QTest::addColumn<bool>("panelEnabled");

        const ControlPresetsEntry plain{5, 0, 9, 0, 0, 255, false};
        // Its default of 15 lies halfway through 10..20, hence the 0.5 expected wherever this
        // preset is picked by its tile.
        const ControlPresetsEntry ranged{4, 10, 20, 15, 0, 255, false};
        // The given 0.7 is dropped, because with a channel a value needs a preset to belong to.
        QTest::newRow("no default preset: nothing chosen, value 0")
            << true << QList<ControlPresetsEntry>{plain, ranged} << -1 << 0.7f << false << "none" << 0 << -1 << 0.0f
            << 0 << false;
        // The default 51 over the levels 0..255 is 51 / 255 = 0.2. The given 0.7 loses to it.
        QTest::newRow("default preset: its default over the level range")
            << true << QList<ControlPresetsEntry>{plain, {4, 0, 255, 51, 0, 255, true}} << -1 << 0.7f << false
            << "none" << 0 << 1 << 0.2f << 51 << true;
        // Levels 9..9 span nothing, so there is nothing to divide by and the value must be 0. The
        // preset is still selected and its panel enabled.
        QTest::newRow("default preset, empty level range: 0")
            << true << QList<ControlPresetsEntry>{{4, 0, 255, 51, 9, 9, true}} << -1 << 0.7f << false << "none"
            << 0 << 0 << 0.0f << 0 << true;
        // 10 + 0.5 * (20 - 10) = 15.
        QTest::newRow("ranged preset 10..20, 0.5 shows 15")
            << true << QList<ControlPresetsEntry>{ranged} << 0 << 0.5f << false << "none" << 0 << 0 << 0.5f << 15
            << true;
        // In percent mode the slider ignores the DMX range and shows the fraction times 10000.
        QTest::newRow("ranged preset in percent: fractions")
            << true << QList<ControlPresetsEntry>{ranged} << 0 << 0.5f << true << "none" << 0 << 0 << 0.5f << 5000
            << true;
        // The slider runs to 10000 here although percent is off, as there is no DMX range to show:
        // 0.3 gives 3000.
        QTest::newRow("dimmer without channel") << false << QList<ControlPresetsEntry>{} << -1 << 0.3f << false
                                                << "none" << 0 << -1 << 0.3f << 3000 << true;
        QTest::newRow("tile of a ranged preset: its default")
            << true << QList<ControlPresetsEntry>{plain, ranged} << -1 << 0.0f << false << "tile" << 1 << 1 << 0.5f
            << 15 << true;
        // Starts on the ranged preset at 0.5, so the click has to clear the value and switch the
        // panel off as well as move the selection.
        QTest::newRow("tile of a preset without range: 0, panel off")
            << true << QList<ControlPresetsEntry>{plain, ranged} << 1 << 0.5f << false << "tile" << 0 << 0 << 0.0f
            << 0 << false;
        // Start and end are both 30: the slider can stand only at 30, while the value is 0.
        QTest::newRow("tile of an empty DMX range: 0")
            << true << QList<ControlPresetsEntry>{{4, 30, 30, 30, 0, 255, false}} << -1 << 0.0f << false << "tile"
            << 0 << 0 << 0.0f << 30 << true;
        // (18 - 10) / (20 - 10) = 0.8.
        QTest::newRow("slider over the DMX numbers")
            << true << QList<ControlPresetsEntry>{ranged} << 0 << 0.0f << false << "slider" << 18 << 0 << 0.8f << 18
            << true;
        QTest::newRow("slider on an empty DMX range: 0")
            << true << QList<ControlPresetsEntry>{{4, 30, 30, 30, 0, 255, false}} << 0 << 0.0f << false << "slider"
            << 30 << 0 << 0.0f << 30 << true;
        // The spin box counts whole percent and the slider hundredths, so 25 becomes 0.25 and
        // 2500.
        QTest::newRow("spin box in percent") << true << QList<ControlPresetsEntry>{ranged} << 0 << 0.0f << true
                                             << "spin" << 25 << 0 << 0.25f << 2500 << true;
        QTest::newRow("dimmer spin box") << false << QList<ControlPresetsEntry>{} << -1 << 0.0f << false << "spin"
                                         << 40 << -1 << 0.4f << 4000 << true;
    }
    void chooser()
    {
        QFETCH(bool, withChannel);
        QFETCH(QList<ControlPresetsEntry>, entries);
        QFETCH(int, given);
        QFETCH(float, value);
        QFETCH(bool, percent);
        QFETCH(QString, action);
        QFETCH(int, argument);
        QFETCH(int, selected);
        QFETCH(float, expected);
        QFETCH(int, slider);
        QFETCH(bool, panelEnabled);
        scenestest::setUpEnvironment(percent);
        // Declared before the dialog, so it is destroyed after it; the dialog and the preset list
        // work with plain pointers into this channel.
        std::unique_ptr<CFXLChannel> channel(withChannel ? controlPresetsChannel(entries) : nullptr);
        const QList<CFXLPreset *> presets = channel ? channel->getPresets(-1) : QList<CFXLPreset *>();
        QDialogControlPresets dialog(channel.get(), given >= 0 ? presets.at(given) : nullptr, value);
        QCOMPARE(dialog.tiles().size(), presets.size());
        // isHidden() tells whether the panel itself was hidden. isVisible() would be false in
        // every row, since this dialog is never shown.
        QCOMPARE(dialog.presetPanel()->isHidden(), !withChannel);
        if (action == QLatin1String("tile"))
            QTest::mouseClick(dialog.tiles().at(argument), Qt::LeftButton);
        else if (action == QLatin1String("slider"))
            dialog.slider()->setValue(argument);
        else if (action == QLatin1String("spin")) {
            // setValue() alone doesn't send editingFinished, so the end of typing is signalled by
            // hand.
            dialog.spinBox()->setValue(argument);
            emit dialog.spinBox()->editingFinished();
        }
        QCOMPARE(dialog.selectedPreset(), selected >= 0 ? presets.at(selected) : nullptr);
        QVERIFY2(qAbs(dialog.value() - expected) < 1e-4, qPrintable(QString::number(dialog.value())));
        QCOMPARE(dialog.slider()->value(), slider);
        QCOMPARE(dialog.valuePanel()->isEnabled(), panelEnabled);
        // With selected at -1 no index matches, so the loop then demands that no tile is marked.
        for (int i = 0; i < dialog.tiles().size(); ++i)
            QCOMPARE(dialog.tiles().at(i)->isSelected(), i == selected);
    }

    void results_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }
    // Ok hands over the preset and value; Cancel hands back -1 and gives
    // the followers the loaded choice again.
    void results()
    {
        QFETCH(bool, accept);
        std::unique_ptr<CFXLChannel> channel(
            controlPresetsChannel({{5, 0, 9, 0, 0, 255, false}, {4, 10, 20, 15, 0, 255, false}}));
        const QList<CFXLPreset *> presets = channel->getPresets(-1);
        CFXLPreset *previewed = nullptr;
        // Neither a value in 0..1 nor the -1 of a cancel, so a signal that never came can't pass
        // for a result.
        float previewedValue = -2.0f;
        // Has to be registered before getPreset(), which doesn't return until the dialog is
        // closed.
        testsupport::NextModal::answer([&](QDialog *dialog) {
            auto *chooser = qobject_cast<QDialogControlPresets *>(dialog);
            QVERIFY(chooser);
            connect(chooser, &QDialogControlPresets::valuesEdited, [&](CFXLPreset *p, float v) {
                previewed = p;
                previewedValue = v;
            });
            // Tile 1 is the ranged preset, whose default gives (15 - 10) / 10 = 0.5, the value
            // expected on accept.
            QTest::mouseClick(chooser->tiles().at(1), Qt::LeftButton);
            QCOMPARE(previewed, presets.at(1));
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        const QPair<CFXLPreset *, float> result = QDialogControlPresets::getPreset(channel.get(), presets.at(0), 0.0f);
        if (accept) {
            QCOMPARE(result.first, presets.at(1));
            QCOMPARE(result.second, 0.5f);
        } else {
            QCOMPARE(result.first, nullptr);
            QCOMPARE(result.second, -1.0f);
            // The click had set previewed to preset 1, so finding preset 0 here proves that
            // cancelling sent the loaded choice out again.
            QCOMPARE(previewed, presets.at(0));
            QCOMPARE(previewedValue, 0.0f);
        }
    }

    // As the user, on the demo's moving head: pick the dimmer channel's
    // preset tile.
    void userPicksTileOnDemo()
    {
        scenestest::Demo demo;
        QVERIFY(demo.open());
        CFXLChannel *dimmer = demo.headChannel(4);
        QVERIFY(dimmer);
        QVERIFY(dimmer->getNumberOfPresets() > 0);
        QDialogControlPresets dialog(dimmer, nullptr, 0.0f);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QtKvlPreset *tile = dialog.tiles().first();
        // The dialog may open with a default preset already chosen. Clearing both the tile and the
        // dialog's selection makes sure the click does the selecting.
        tile->setSelected(false);
        dialog.selectPreset(nullptr);
        QTest::mouseClick(tile, Qt::LeftButton);
        QCOMPARE(dialog.selectedPreset(), tile->preset());
        QVERIFY(tile->isSelected());
        QVERIFY(dialog.valuePanel()->isEnabled());
        dialog.slider()->setValue(128);
        // Slider 128 reads as 128 / 255, so this expects the demo's preset to cover the full
        // 0..255.
        QCOMPARE(dialog.value(), 128 / 255.0f);
        scenestest::screenshot(&dialog, QStringLiteral("presets"));
        dialog.accept();
        demo.close();
    }
};

QTEST_MAIN(tst_controlpresets)
#include "tst_controlpresets.moc"
