/*
 * Drives the colour palette rows through clicks on their own buttons and swatches, then compares
 * colour lists, selection, signals and stored settings. The colours come from a palette's own
 * list, from a fake effect parameter or from the host's settings, depending on the palette under
 * test. The host is installed once and builds a stub colour dialog, so modal editing runs without
 * the real one. Tests that open a dialog queue its answer before the click, because the click
 * returns after the dialog has closed. Settings and dialog counter are shared, so init() resets
 * both before each test.
 */
#include <QtTest>

#include <QButtonGroup>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "KitFakeEffectParameter.h"
#include "KitTestSupport.h"
#include "QButtonColor.h"
#include "QControlColorPaletteEditable.h"
#include "QControlColorPaletteEffectParameter.h"
#include "QControlColorPalettePreset.h"
#include "QImageButton.h"
#include "NextModal.h"

namespace {
// The program's colour dialog, as the palettes see it.
class PaletteStubColorDialog : public QDialogColorEditBase
{
public:
    PaletteStubColorDialog(QWidget *parent, QDialogButtonBox::StandardButtons buttons)
        : QDialogColorEditBase(parent, buttons)
    {
    }
    // Emits as edit() does, so a listener connected before this call also hears the start colour.
    void applyColor(const QKvlColor &color) override
    {
        // Stored before the signal, so a slot that reads color() back during colorEdited gets the
        // new value.
        m_color = color;
        emit colorEdited(color);
    }
    QKvlColor color() const override { return m_color; }
    // A drag of the dialog's sliders.
    void edit(const QKvlColor &color)
    {
        // Same order as in applyColor(): store first, then tell the listeners.
        m_color = color;
        emit colorEdited(color);
    }

private:
    QKvlColor m_color;
};

// Opaque red, green, blue and yellow: the colours are distinct, so a swapped, doubled or lost
// entry shows in a list comparison. Yellow is never part of a starting list, so finding it proves
// that a dialog edit arrived.
const QKvlColor kPaletteA(1.0f, 0.0f, 0.0f, 1.0f);
const QKvlColor kPaletteB(0.0f, 1.0f, 0.0f, 1.0f);
const QKvlColor kPaletteC(0.0f, 0.0f, 1.0f, 1.0f);
const QKvlColor kPaletteD(1.0f, 1.0f, 0.0f, 1.0f);

// Gives the checked state of the swatches in strip order, so one comparison proves both that the
// right swatch is selected and that no other one is.
QList<bool> paletteCheckedStates(const QControlColorPalette &palette)
{
    QList<bool> states;
    for (QButtonColor *swatch : palette.swatches())
        states.append(swatch->isChecked());
    return states;
}

// Writes colours as #aarrggbb in lower case, for example #ffff0000 for opaque red. That is the
// form of the recent list in the settings, and it compares 8 bits per channel instead of floats.
QStringList paletteArgbNames(const QList<QKvlColor> &colors)
{
    QStringList names;
    for (const QKvlColor &c : colors)
        names.append(c.toQColor().name(QColor::HexArgb));
    return names;
}
} // namespace

// The prefixes editable, effect and preset tell which palette class a slot exercises. Qt Test
// calls a slot with the suffix _data first and then runs the slot of the same name once per row.
class tst_QControlColorPalette : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // The host was registered by address, so the pointer is cleared while m_host still exists;
    // otherwise it would dangle once this object is destroyed.
    void cleanupTestCase() { QKvlWidgetHost::setInstance(nullptr); }
    void init();
    void editableAddRemoveSelect();
    void editableLimits_data();
    void editableLimits();
    void editableEmptyListIgnoresClicks();
    void editableColorAt();
    void editableWithParameter();
    void effectSwatchEdit_data();
    void effectSwatchEdit();
    void effectAddAndRemove();
    void presetBuiltIn();
    void presetRecentColors_data();
    void presetRecentColors();
    void presetSavedColors();

private:
    KitTestHost m_host;
    // Dialogs built since init(). It lets a test prove that a click opened none.
    int m_dialogs = 0;
};

void tst_QControlColorPalette::initTestCase()
{
    kitTestStyle();
    QKvlWidgetHost::setInstance(&m_host);
    // The lambda captures this to count its calls. Mode and palette flag make no difference to the
    // stub, so they are dropped.
    m_host.colorDialogFactory = [this](QWidget *parent, QDialogButtonBox::StandardButtons buttons, int mode,
                                       bool palette) -> QDialogColorEditBase * {
        ++m_dialogs;
        Q_UNUSED(mode);
        Q_UNUSED(palette);
        return new PaletteStubColorDialog(parent, buttons);
    };
}

void tst_QControlColorPalette::init()
{
    // Tests rely on starting without stored colours: presetBuiltIn() needs colorsRecent to be
    // absent, and the empty list row of presetRecentColors() stores nothing itself.
    m_host.settings()->clear();
    m_dialogs = 0;
}

// Adding duplicates the current colour and selects the second copy: from A B C with index 1 comes
// A B B C with index 2. Removing takes the current entry and selects the one before it, which
// leads back to A B C with index 1.
void tst_QControlColorPalette::editableAddRemoveSelect()
{
    QControlColorPaletteEditable palette;
    palette.setColors({kPaletteA, kPaletteB, kPaletteC});
    palette.setCurrentIndex(1);
    // Both spies start after the setup, so signals sent by setColors() and setCurrentIndex() are
    // not counted.
    QSignalSpy index(&palette, &QControlColorPaletteEditable::currentColorIndexChanged);
    QSignalSpy changed(&palette, &QControlParameter::valueChanged);

    palette.addButton()->click();
    QCOMPARE(palette.colors(), (QList<QKvlColor>{kPaletteA, kPaletteB, kPaletteB, kPaletteC}));
    QCOMPARE(palette.currentIndex(), 2);
    QCOMPARE(index.count(), 1);
    QCOMPARE(index.last().at(0).toInt(), 2);

    palette.removeButton()->click();
    QCOMPARE(palette.colors(), (QList<QKvlColor>{kPaletteA, kPaletteB, kPaletteC}));
    QCOMPARE(palette.currentIndex(), 1);
    QCOMPARE(index.last().at(0).toInt(), 1);

    palette.swatches().at(2)->click();
    QCOMPARE(palette.currentIndex(), 2);
    QCOMPARE(paletteCheckedStates(palette), (QList<bool>{false, false, true}));
    // One valueChanged each for the add, the remove and the swatch click, so selecting a colour
    // counts as a change too.
    QCOMPARE(changed.count(), 3);
    QCOMPARE(palette.swatches().size(), 3);
    QCOMPARE(palette.swatches().at(0)->objectName(), QStringLiteral("ControlColorButton"));
    // Selection is shown by the checked state here. The effect palette does the reverse: its
    // swatches are highlighted and not checkable.
    QVERIFY(!palette.swatches().at(0)->isHighlighted());
    // Add and remove stand left of the swatches.
    QCOMPARE(palette.buttonGroup()->id(palette.addButton()), 0);
    QCOMPARE(palette.buttonGroup()->id(palette.removeButton()), 1);
    // Swatch 2 has group id 5, so a handler that receives a group id must not take it for a swatch
    // index.
    QCOMPARE(palette.buttonGroup()->id(palette.swatches().at(2)), 5);
}

// Without a parameter the palette holds between 1 and 10 colours. Each end of the range switches
// off one button, and in between both are on.
void tst_QControlColorPalette::editableLimits_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("addEnabled");
    QTest::addColumn<bool>("removeEnabled");
    QTest::newRow("one colour") << 1 << true << false;
    QTest::newRow("five colours") << 5 << true << true;
    QTest::newRow("ten colours") << 10 << false << true;
}

void tst_QControlColorPalette::editableLimits()
{
    QFETCH(int, count);
    QControlColorPaletteEditable palette;
    // QVector has the constructor for count copies of a value. Equal colours count separately
    // towards the limits.
    palette.setColors(QVector<QKvlColor>(count, kPaletteA).toList());
    QTEST(palette.addButton()->isEnabled(), "addEnabled");
    QTEST(palette.removeButton()->isEnabled(), "removeEnabled");
    QSignalSpy changed(&palette, &QControlParameter::valueChanged);
    // A disabled button's id reaching the handler still changes nothing.
    if (!palette.addButton()->isEnabled()) {
        // The slot is called by name because click() does nothing on a disabled button. Id 0 is
        // the add button, so ten colours must stay ten.
        QMetaObject::invokeMethod(&palette, "onButtonGroupClicked", Q_ARG(int, 0));
        QCOMPARE(palette.colors().size(), count);
        QCOMPARE(changed.count(), 0);
    }
    if (!palette.removeButton()->isEnabled()) {
        // Id 1 is the remove button; the last colour must survive.
        QMetaObject::invokeMethod(&palette, "onButtonGroupClicked", Q_ARG(int, 1));
        QCOMPARE(palette.colors().size(), count);
        QCOMPARE(changed.count(), 0);
    }
}

// With no colours there is nothing to duplicate and nothing to remove, so both clicks pass without
// a change or a signal.
void tst_QControlColorPalette::editableEmptyListIgnoresClicks()
{
    QControlColorPaletteEditable palette;
    palette.updateColors();
    QSignalSpy index(&palette, &QControlColorPaletteEditable::currentColorIndexChanged);
    QSignalSpy changed(&palette, &QControlParameter::valueChanged);
    palette.addButton()->click();
    palette.removeButton()->click();
    QVERIFY(palette.colors().isEmpty());
    QCOMPARE(index.count(), 0);
    QCOMPARE(changed.count(), 0);
    // The index is 0 even for an empty list, so it is no proof that an entry exists at that
    // position.
    QCOMPARE(palette.currentIndex(), 0);
}

void tst_QControlColorPalette::editableColorAt()
{
    QControlColorPaletteEditable palette;
    palette.setSingleColor(kPaletteA);
    // Replaces the colour at the current index, which is 0 here.
    palette.onColorChanged(kPaletteB);
    QCOMPARE(palette.colors(), QList<QKvlColor>{kPaletteB});
    // A default constructed colour is ignored, and green stays in place.
    palette.onColorChanged(QKvlColor());
    QCOMPARE(palette.colors(), QList<QKvlColor>{kPaletteB});
    // Index 5 lies past the end of a list with one entry. The colour is appended at index 1, so no
    // gap appears.
    palette.setColorAt(5, kPaletteC);
    QCOMPARE(palette.colors(), (QList<QKvlColor>{kPaletteB, kPaletteC}));
    QCOMPARE(palette.swatches().at(1)->color(), kPaletteC);
}

// With a parameter set, the palette edits the parameter's list and takes its limits from it, while
// its own list stays empty.
void tst_QControlColorPalette::editableWithParameter()
{
    KitFakeEffectParameter p(IEffectParameter::KindColors);
    p.colors = {kPaletteA, kPaletteB};
    p.minVal = 2;
    p.maxVal = 3;
    QControlColorPaletteEditable palette;
    palette.setParameter(&p);
    palette.updateColors();
    QCOMPARE(palette.maximumColorCount(), 3);
    // Two colours equal minVal, so none may go.
    QVERIFY(!palette.removeButton()->isEnabled());
    palette.addButton()->click();
    // The current index is 0, so red is duplicated ahead of green. The list now has three entries,
    // which equals maxVal, and the add button switches off.
    QCOMPARE(p.colors, (QList<QKvlColor>{kPaletteA, kPaletteA, kPaletteB}));
    QVERIFY(p.notified >= 1);
    QVERIFY(palette.ownColors().isEmpty());
    QVERIFY(!palette.addButton()->isEnabled());
}

void tst_QControlColorPalette::effectSwatchEdit_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QKvlColor>("expected");
    QTest::newRow("cancel restores") << false << kPaletteB;
    QTest::newRow("accept keeps edit") << true << kPaletteD;
}

// A swatch click opens the dialog on that swatch's colour. Edits reach the parameter while the
// dialog is still open, so cancelling has to put the old colour back.
void tst_QControlColorPalette::effectSwatchEdit()
{
    QFETCH(bool, accept);
    KitFakeEffectParameter p(IEffectParameter::KindColors);
    p.colors = {kPaletteA, kPaletteB, kPaletteC};
    p.minVal = 1;
    p.maxVal = 5;
    QControlColorPaletteEffectParameter palette;
    palette.setParameter(&p);
    QCOMPARE(palette.label()->text(), QStringLiteral("Colors"));
    QCOMPARE(palette.swatches().size(), 3);
    QVERIFY(palette.swatches().at(0)->isHighlighted());
    QVERIFY(!palette.swatches().at(0)->isCheckable());
    QSignalSpy changed(&palette, &QControlParameter::valueChanged);

    // Holds the parameter's second colour as it was before the dialog closed, which tells a live
    // edit from one written on accept.
    QKvlColor live;
    testsupport::NextModal::answer([accept, &p, &live](QDialog *dialog) {
        // The cast holds because the host's factory builds no other kind of dialog.
        auto *stub = static_cast<PaletteStubColorDialog *>(dialog);
        QCOMPARE(stub->color(), kPaletteB);
        stub->edit(kPaletteD);
        live = p.colors.value(1);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
    palette.swatches().at(1)->click();
    QCOMPARE(live, kPaletteD);
    QFETCH(QKvlColor, expected);
    QCOMPARE(p.colors, (QList<QKvlColor>{kPaletteA, expected, kPaletteC}));
    // The live edit sends no valueChanged of its own: the whole dialog counts as one change,
    // whether accepted or cancelled.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(palette.editedIndex(), 1);
    QCOMPARE(palette.swatches().at(1)->color(), expected);
}

void tst_QControlColorPalette::effectAddAndRemove()
{
    KitFakeEffectParameter p(IEffectParameter::KindColors);
    p.colors = {kPaletteA};
    p.minVal = 1;
    p.maxVal = 2;
    QControlColorPaletteEffectParameter palette;
    palette.setParameter(&p);
    // One colour equals minVal, so removal is off from the start.
    QVERIFY(!palette.removeButton()->isEnabled());
    QSignalSpy changed(&palette, &QControlParameter::valueChanged);

    // Cancelled: nothing added, still one valueChanged.
    testsupport::NextModal::answer([](QDialog *dialog) { dialog->reject(); });
    palette.addButton()->click();
    QCOMPARE(p.colors.size(), 1);
    QCOMPARE(changed.count(), 1);

    testsupport::NextModal::answer([](QDialog *dialog) {
        // A new colour starts at white and not at a colour already in the list.
        QCOMPARE(static_cast<PaletteStubColorDialog *>(dialog)->color(), QKvlColor(Qt::white));
        static_cast<PaletteStubColorDialog *>(dialog)->edit(kPaletteC);
        dialog->accept();
    });
    palette.addButton()->click();
    QCOMPARE(p.colors, (QList<QKvlColor>{kPaletteA, kPaletteC}));
    QVERIFY(palette.removeButton()->isEnabled());
    QCOMPARE(palette.swatches().size(), 2);
    QCOMPARE(changed.count(), 2);

    // At the maximum the add button opens no dialog.
    const int dialogs = m_dialogs;
    palette.addButton()->click();
    // Compared with the count taken before the click, because the two earlier adds have already
    // opened dialogs.
    QCOMPARE(m_dialogs, dialogs);
    QCOMPARE(changed.count(), 2);

    // Removes blue, the colour added last.
    palette.removeButton()->click();
    QCOMPARE(p.colors, QList<QKvlColor>{kPaletteA});
    QCOMPARE(changed.count(), 3);
    // The list is back at minVal, so this click changes nothing and sends no signal.
    palette.removeButton()->click();
    QCOMPARE(p.colors.size(), 1);
    QCOMPARE(changed.count(), 3);
}

void tst_QControlColorPalette::presetBuiltIn()
{
    // The second argument chooses the source of the swatches: 0 for the built-in colours, 1 for
    // the recent ones, 2 for the saved ones. The third is the colour of the paint swatch.
    QControlColorPalettePreset palette(nullptr, 0, kPaletteA);
    QCOMPARE(palette.swatches().size(), 19);
    QCOMPARE(palette.swatches().at(0)->color().toQColor(), QColor(Qt::black));
    QCOMPARE(palette.swatches().at(1)->color().toQColor(), QColor(Qt::gray));
    QCOMPARE(palette.swatches().at(2)->color().toQColor(), QColor(Qt::white));
    QCOMPARE(palette.swatches().at(18)->color().toQColor(), QColor(QStringLiteral("#DDB326")));
    QCOMPARE(palette.scrollArea()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(palette.paintSwatch()->objectName(), QStringLiteral("PaintColorButton"));
    QCOMPARE(palette.paintSwatch()->color(), kPaletteA);
    // Here the group id equals the swatch index, unlike in the editable palette.
    QCOMPARE(palette.buttonGroup()->id(palette.swatches().at(3)), 3);

    QSignalSpy preset(&palette, &QControlColorPalettePreset::onPresetColorChanged);
    QSignalSpy committed(&palette, &QControlColorPalettePreset::onPickerColorChanged);
    // A click on a preset sends both signals once and copies the colour to the paint swatch.
    palette.swatches().at(0)->click();
    QCOMPARE(preset.count(), 1);
    QCOMPARE(committed.count(), 1);
    QCOMPARE(palette.paintSwatch()->color().toQColor(), QColor(Qt::black));
    // A refresh rebuilt the strip: still one trailing stretch.
    QCOMPARE(palette.swatches().size(), 19);
    // The built-in palette never writes the recent list.
    QVERIFY(!m_host.settings()->contains(QStringLiteral("colorsRecent")));
}

// The colour that enters the recent list is the one being replaced, not the one just committed:
// with red as paint and blue committed, red is stored.
void tst_QControlColorPalette::presetRecentColors_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QKvlColor>("paint");
    QTest::addColumn<QKvlColor>("committed");
    QTest::addColumn<QStringList>("expected");
    // Ten entries fill the recent list. They are distinct, so a dropped or moved entry is easy to
    // tell.
    const QStringList ten{"#ff010101", "#ff020202", "#ff030303", "#ff040404", "#ff050505",
                          "#ff060606", "#ff070707", "#ff080808", "#ff090909", "#ff0a0a0a"};
    QTest::newRow("empty list") << QStringList() << QKvlColor(QColor(Qt::red)) << QKvlColor(QColor(Qt::blue))
                                << QStringList{"#ffff0000"};
    // The newest colour comes first: red goes to the front and #ff0a0a0a falls off the end, which
    // keeps the length at ten.
    QStringList dropped(ten.mid(0, 9));
    dropped.prepend("#ffff0000");
    QTest::newRow("eleventh dropped") << ten << QKvlColor(QColor(Qt::red)) << QKvlColor(QColor(Qt::blue))
                                      << dropped;
    // Old and new colour are equal, so nothing is stored, although red is not in the list yet.
    QTest::newRow("same colour") << QStringList(ten.mid(0, 3)) << QKvlColor(QColor(Qt::red)) << QKvlColor(QColor(Qt::red))
                                 << QStringList(ten.mid(0, 3));
    // #020202 is already second in the list. It is neither repeated nor moved to the front.
    QTest::newRow("already listed") << QStringList(ten.mid(0, 3)) << QKvlColor(QColor(QStringLiteral("#020202")))
                                    << QKvlColor(QColor(Qt::blue)) << QStringList(ten.mid(0, 3));
}

void tst_QControlColorPalette::presetRecentColors()
{
    QFETCH(QStringList, stored);
    QFETCH(QKvlColor, paint);
    QFETCH(QKvlColor, committed);
    // For the empty row the key stays absent, so that row covers a missing setting and not a
    // stored empty list.
    if (!stored.isEmpty())
        m_host.settings()->setValue(QStringLiteral("colorsRecent"), stored);
    QControlColorPalettePreset palette(nullptr, 1, paint);
    QCOMPARE(palette.swatches().size(), stored.size());
    QSignalSpy changed(&palette, &QControlColorPalettePreset::onPickerColorChanged);

    // The palette listens to the paint swatch's colorChanged, which carries the old colour first
    // and the new one second.
    if (paint == committed)
        // A dialog committed without a change: the swatch reports old and new alike.
        emit palette.paintSwatch()->colorChanged(paint, committed);
    else
        palette.paintSwatch()->setColor(committed, true);

    QFETCH(QStringList, expected);
    QCOMPARE(m_host.settings()->value(QStringLiteral("colorsRecent")).toStringList(), expected);
    // Settings, colour list and swatches must agree after the commit.
    QCOMPARE(paletteArgbNames(palette.paletteColors()), expected);
    QCOMPARE(palette.swatches().size(), expected.size());
    // The signal is sent once with the committed colour, even in the rows where the stored list
    // stays as it was.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QKvlColor>(), committed);
}

void tst_QControlColorPalette::presetSavedColors()
{
    // Saved colours are stored with toString(), and the palette has to read that form back to
    // equal colours.
    m_host.settings()->setValue(QStringLiteral("colors"), QStringList{kPaletteA.toString(), kPaletteC.toString()});
    QControlColorPalettePreset palette(nullptr, 2, kPaletteB);
    QCOMPARE(palette.paletteColors(), (QList<QKvlColor>{kPaletteA, kPaletteC}));
    // 7 names no source, so the strip stays empty even though saved colours are present in the
    // settings.
    QControlColorPalettePreset none(nullptr, 7, kPaletteB);
    QVERIFY(none.swatches().isEmpty());
}

// Widgets need the QApplication that this macro creates. The moc output is included below it
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_QControlColorPalette)
#include "tst_QControlColorPalette.moc"
