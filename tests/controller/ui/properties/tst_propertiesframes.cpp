// The panel of 2D plan items on the demo project: the rows follow the mix
// of kinds; a previewed value is one "Edit frame" step when committed, with
// each item's own old value; a cancelled preview puts the old values back.

#include "PropertiesTestSupport.h"

#include "AddFrameItemCommand.h"
#include "C2DFrameItem.h"
#include "NextModal.h"
#include "QButtonCheckBox.h"
#include "QControlColorPalettePreset.h"
#include "QDialogControlFont.h"
#include "QGlobalIni.h"
#include "QKvlIntEdit.h"
#include "QSliderCustom.h"
#include "QView2DItemFrame.h"
#include "QView2DWidget.h"
#include "QWidgetPropertiesFrame.h"

#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QListWidget>
#include <QPainterPath>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QXmlStreamReader>

using propertiestest::PropertiesWindow;

namespace {

// With all three flags the panel offers the Angle and Size rows. An item that is only Movable
// loses both, as the label rows of the table below show.
constexpr quint16 PROPERTIESFRAMES_ALL = C2DFrameItemSettings::Movable | C2DFrameItemSettings::Rotatable
                                         | C2DFrameItemSettings::Resizable;

// Builds an item that is in no project yet; callers hand it to AddFrameItemCommand. The fixed
// values are the starting point the tests compare against: the text "Stage" in the label test and
// the back colour's alpha of 255 in the opacity tests. Change them here and those expectations
// change too.
C2DFrameItem *propertiesFramesItem(int kind, quint16 transform, float corner = 0.0f)
{
    C2DFrameItemSettings settings;
    settings.kind = kind;
    settings.size = QSize(100, 60);
    settings.position = QPointF(10, 10);
    settings.transformFlags = transform;
    settings.cornerRoundness = corner;
    settings.backColor = QColor(200, 0, 0, 255);
    settings.text = QStringLiteral("Stage");
    // The outline is the same 100 x 60 rectangle for every kind, circles and pictures included,
    // and agrees with settings.size.
    QPainterPath outline;
    outline.addRect(0, 0, 100, 60);
    auto *item = new C2DFrameItem(outline, kind, settings);
    item->setTransformFlags(transform);
    return item;
}

} // namespace

// Each test builds its own PropertiesWindow, puts items into the project through
// AddFrameItemCommand and edits them through the panel that the dock shows. The undo stack is
// reached through free functions and not through the window, so tests that count steps clear it
// after adding their items and can then compare with absolute counts. Slots ending in _data feed
// the rows of the test of the same name.
class TestPropertiesFrames : public QObject
{
    Q_OBJECT

private slots:
    void rowsFollowTheKinds_data();
    void rowsFollowTheKinds();
    void cornerRadiusIsOneStepWithOwnOldValues();
    void sizeKeepsTheSmallestSide();
    void labelTextCommitsOnFocusOut();
    void cancelledPreviewPutsValuesBack();
    void cancelledTextColourRestoresEveryLabel();
    void backgroundColourKeepsTheOpacity();
    void labelFontFromTheFontRow_data();
    void labelFontFromTheFontRow();
};

// The rows expected are those that all the selected kinds share. A rectangle (0) with a circle (1)
// loses "Corner radius"; with a picture (4) it also loses its colours and border but keeps
// "Opacity"; a label (3) with a picture is left with "Layer" and "Position". One item is titled by
// its kind, several are "Multiple items", even when the kinds are equal.
void TestPropertiesFrames::rowsFollowTheKinds_data()
{
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<int>("transform");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("rows");
    // Held as int because the "transform" column is int; the test casts it back to quint16 when it
    // builds the items.
    const int all = PROPERTIESFRAMES_ALL;
    const int move = C2DFrameItemSettings::Movable;
    const QStringList rectangles{"Layer", "Position", "Angle", "Size", "Background color", "Opacity",
                                 "Corner radius", "Border color", "Border thickness"};
    QTest::newRow("one rectangle") << QList<int>{0} << all << "Frame" << rectangles;
    QTest::newRow("two rectangles") << QList<int>{0, 0} << all << "Multiple items" << rectangles;
    QTest::newRow("rectangle and circle") << QList<int>{0, 1} << all << "Multiple items"
                                          << QStringList{"Layer", "Position", "Angle", "Size", "Background color",
                                                         "Opacity", "Border color", "Border thickness"};
    QTest::newRow("rectangle and image") << QList<int>{0, 4} << all << "Multiple items"
                                         << QStringList{"Layer", "Position", "Angle", "Size", "Opacity"};
    QTest::newRow("label, move only") << QList<int>{3} << move << "Label"
                                      << QStringList{"Layer", "Position", "Text color", "Text", "Vertical"};
    QTest::newRow("label and image") << QList<int>{3, 4} << move << "Multiple items"
                                     << QStringList{"Layer", "Position"};
}

void TestPropertiesFrames::rowsFollowTheKinds()
{
    QFETCH(QList<int>, kinds);
    QFETCH(int, transform);
    QFETCH(QString, title);
    QFETCH(QStringList, rows);
    PropertiesWindow w;
    QVERIFY(w.setUp());
    QList<C2DFrameItem *> frames;
    for (int kind : kinds)
        frames << propertiesFramesItem(kind, quint16(transform));
    // The items enter the project through the undo stack so that the undo at the end of the test
    // can take them out again.
    pushUndoCommand(new AddFrameItemCommand(w.project, frames));
    w.window->showFrames(frames);
    auto *panel = qobject_cast<QWidgetPropertiesFrame *>(w.dock->currentPanel());
    QVERIFY(panel);
    // The dock gives the same selection kind, 14, for one item, for several and for mixed kinds.
    QCOMPARE(w.dock->selectionKind(), 14);
    QCOMPARE(panel->title(), title);
    QCOMPARE(panel->rowLabels(), rows);
    QCOMPARE(w.dockTitle(), QStringLiteral("Properties - ") + title);
    // The data tag names the picture, with blanks turned into dashes: "one rectangle" gives
    // frames-one-rectangle.png. Tags therefore have to stay distinct after that change, or one
    // picture overwrites another.
    propertiestest::shot(w.window, QStringLiteral("frames-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
    // Undoing the items empties the dock.
    undoLast();
    // The dock is told to update by hand, so the check does not wait for a timer or an event to do
    // it.
    w.dock->OnUpdateView();
    QVERIFY(!w.dock->currentPanel());
}

// The two rectangles start with different radii, 5 and 10. Both go to 40 in one step, and undo has
// to give 5 and 10 back; one shared old value would pass for one item and fail for the other.
void TestPropertiesFrames::cornerRadiusIsOneStepWithOwnOldValues()
{
    PropertiesWindow w;
    QVERIFY(w.setUp());
    QList<C2DFrameItem *> frames{propertiesFramesItem(0, PROPERTIESFRAMES_ALL, 5.0f),
                                 propertiesFramesItem(0, PROPERTIESFRAMES_ALL, 10.0f)};
    pushUndoCommand(new AddFrameItemCommand(w.project, frames));
    // Drops the step that added the items, so the count below is that of the edit alone and
    // undoLast() cannot remove the frames.
    clearUndoStack();
    w.window->showFrames(frames);
    auto *panel = qobject_cast<QWidgetPropertiesFrame *>(w.dock->currentPanel());
    // The order matters: a null panel stops the check before cornerSlider() is called on it, and
    // QVERIFY then leaves the test.
    QVERIFY(panel && panel->cornerSlider());
    panel->cornerSlider()->setValue(40);
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(undoStack()->text(0), QStringLiteral("Edit frame"));
    QCOMPARE(frames.at(0)->cornerRoundness(), 40.0f);
    QCOMPARE(frames.at(1)->cornerRoundness(), 40.0f);
    undoLast();
    QCOMPARE(frames.at(0)->cornerRoundness(), 5.0f);
    QCOMPARE(frames.at(1)->cornerRoundness(), 10.0f);
}

// Follows one width edit from preview to commit. valueChanging(150) alters the item without a
// step; valueChanged(5) makes the step, with 5 raised to the smallest side of 12. The height stays
// as it was throughout.
void TestPropertiesFrames::sizeKeepsTheSmallestSide()
{
    PropertiesWindow w;
    QVERIFY(w.setUp());
    QList<C2DFrameItem *> frames{propertiesFramesItem(4, PROPERTIESFRAMES_ALL)};
    pushUndoCommand(new AddFrameItemCommand(w.project, frames));
    clearUndoStack();
    w.window->showFrames(frames);
    auto *panel = qobject_cast<QWidgetPropertiesFrame *>(w.dock->currentPanel());
    QVERIFY(panel && panel->widthEdit());
    // Read from the item after it was added, not assumed to be 100 x 60, and used both for the
    // height that must not move and for the undo check.
    const QSize before = frames.first()->size();
    // A picture without a known size is sized like a shape.
    emit panel->widthEdit()->valueChanging(150);
    QCOMPARE(frames.first()->size(), QSize(150, before.height()));
    QCOMPARE(undoStack()->count(), 0);
    emit panel->widthEdit()->valueChanged(5);
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(frames.first()->size(), QSize(12, before.height()));
    // The old value of the step has to be the size from before the preview. Had it been taken at
    // commit time, undo would give a width of 150.
    undoLast();
    QCOMPARE(frames.first()->size(), before);
}

void TestPropertiesFrames::labelTextCommitsOnFocusOut()
{
    PropertiesWindow w;
    QVERIFY(w.setUp());
    QList<C2DFrameItem *> frames{propertiesFramesItem(3, C2DFrameItemSettings::Movable)};
    pushUndoCommand(new AddFrameItemCommand(w.project, frames));
    clearUndoStack();
    // The second argument asks for the text to be ready for editing, which the selection check
    // below relies on.
    w.window->showFrames(frames, true);
    auto *panel = qobject_cast<QWidgetPropertiesFrame *>(w.dock->currentPanel());
    QVERIFY(panel && panel->textEdit());
    // Shown with its text selected, ready to be typed over.
    QVERIFY(panel->textEdit()->textCursor().hasSelection());
    // The first key replaces the selected "Stage"; without the selection the result would be a mix
    // of both words, not "Exit".
    QTest::keyClicks(panel->textEdit(), QStringLiteral("Exit"));
    // Previewed on the item, not yet a step.
    QCOMPARE(frames.first()->text(), QStringLiteral("Exit"));
    QCOMPARE(undoStack()->count(), 0);
    // The event is made by hand and sendEvent() delivers it before returning, so the step can be
    // counted on the next line and the test does not depend on the window system moving the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(panel->textEdit(), &out);
    QCOMPARE(undoStack()->count(), 1);
    // One undo goes back to "Stage" and not to "Exi", so the four typed letters count as a single
    // edit.
    undoLast();
    QCOMPARE(frames.first()->text(), QStringLiteral("Stage"));
}

void TestPropertiesFrames::cancelledPreviewPutsValuesBack()
{
    PropertiesWindow w;
    QVERIFY(w.setUp());
    QList<C2DFrameItem *> frames{propertiesFramesItem(0, PROPERTIESFRAMES_ALL)};
    pushUndoCommand(new AddFrameItemCommand(w.project, frames));
    clearUndoStack();
    w.window->showFrames(frames);
    auto *panel = qobject_cast<QWidgetPropertiesFrame *>(w.dock->currentPanel());
    QVERIFY(panel && panel->opacitySlider());
    emit panel->opacitySlider()->sliderMoved(30);
    // 30 % of 255 is 76.5, which is rounded up to 77.
    QCOMPARE(frames.first()->backColor().alpha(), 77);
    // Leaving the panel (another selection) cancels the preview.
    w.window->showArea(w.project->getArea(0));
    QCOMPARE(frames.first()->backColor().alpha(), 255);
    QCOMPARE(undoStack()->count(), 0);
}

// The labels start yellow and white, and the previewed colour is white, the second label's own.
// The cancel must still give the first its yellow, so old values have to be kept per label and not
// taken from the one that happens to match.
void TestPropertiesFrames::cancelledTextColourRestoresEveryLabel()
{
    PropertiesWindow w;
    QVERIFY(w.setUp());
    QList<C2DFrameItem *> frames{propertiesFramesItem(3, C2DFrameItemSettings::Movable),
                                 propertiesFramesItem(3, C2DFrameItemSettings::Movable)};
    frames.at(0)->setTextColor(QColor(Qt::yellow));
    frames.at(1)->setTextColor(QColor(Qt::white));
    pushUndoCommand(new AddFrameItemCommand(w.project, frames));
    clearUndoStack();
    w.window->showFrames(frames);
    auto *panel = qobject_cast<QWidgetPropertiesFrame *>(w.dock->currentPanel());
    QVERIFY(panel && panel->textColorControl());
    emit panel->textColorControl()->onPickerColorChanging(QKvlColor(QColor(Qt::white)));
    QCOMPARE(frames.at(0)->textColor(), QColor(Qt::white));
    emit panel->textColorControl()->onPickerColorCanceled();
    QCOMPARE(frames.at(0)->textColor(), QColor(Qt::yellow));
    QCOMPARE(frames.at(1)->textColor(), QColor(Qt::white));
    QCOMPARE(undoStack()->count(), 0);
    // Committing after a cancel checks that no leftover of the cancelled preview gets into the new
    // step: undo has to lead to yellow, not to the previewed white.
    emit panel->textColorControl()->onPickerColorChanged(QKvlColor(QColor(Qt::cyan)));
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(frames.at(0)->textColor(), QColor(Qt::cyan));
    undoLast();
    QCOMPARE(frames.at(0)->textColor(), QColor(Qt::yellow));
}

void TestPropertiesFrames::backgroundColourKeepsTheOpacity()
{
    PropertiesWindow w;
    QVERIFY(w.setUp());
    QList<C2DFrameItem *> frames{propertiesFramesItem(0, PROPERTIESFRAMES_ALL)};
    pushUndoCommand(new AddFrameItemCommand(w.project, frames));
    clearUndoStack();
    w.window->showFrames(frames);
    auto *panel = qobject_cast<QWidgetPropertiesFrame *>(w.dock->currentPanel());
    QVERIFY(panel && panel->backgroundControl());
    // 50 % of 255 is 127.5, stored as an alpha of 128. This is the first of the two steps counted
    // here.
    panel->opacitySlider()->setValue(50);
    QCOMPARE(undoStack()->count(), 1);
    // The blue passed in is opaque, alpha 255. The commit takes its colour channels and leaves the
    // item's own 128, otherwise picking a colour would undo the opacity edit.
    emit panel->backgroundControl()->onPickerColorChanged(QKvlColor(QColor(Qt::blue)));
    QCOMPARE(undoStack()->count(), 2);
    QCOMPARE(frames.first()->backColor().blue(), 255);
    QCOMPARE(frames.first()->backColor().alpha(), 128);
}

namespace {

// The font attributes of the project file's label frame, "family|size|
// style|flags" (empty without one).
QString propertiesFramesSavedFont(CTrovaPro2Project *project, const QString &path)
{
    // Failures come back as an empty string because QVERIFY cannot be used in a function that
    // returns a value. A font joined from four fields has three bars and is never empty, so the
    // caller's comparison fails as it should.
    if (!project->saveProjectFile(path))
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QXmlStreamReader xml(&file);
    // atEnd() also turns true on a parse error, so a damaged file ends the loop and gives the
    // empty string.
    while (!xml.atEnd()) {
        xml.readNext();
        const QXmlStreamAttributes a = xml.attributes();
        // The first matching element wins, which names the right label while the project holds a
        // single one. The test below reads the file for the last time before it adds its second
        // label.
        if (xml.isStartElement() && a.hasAttribute(QStringLiteral("FFamily"))
            && a.value(QStringLiteral("KVLTLTYPE")).toInt() == C2DFrameItem::Label)
            return QStringList{a.value(QStringLiteral("FFamily")).toString(), a.value(QStringLiteral("FSize")).toString(),
                               a.value(QStringLiteral("FStyle")).toString(), a.value(QStringLiteral("FFlags")).toString()}
                .join(QLatin1Char('|'));
    }
    return QString();
}

// Gives the label's font in the same four fields and order as the text read from the file, so the
// two can be compared directly. The flags are printed as a signed 8-bit number, where 0x81 becomes
// -127, and have to be spelled as the file spells them.
QString propertiesFramesFont(const C2DFrameItem *label)
{
    return QStringList{label->fontFamily(), QString::number(label->fontSize()), label->fontStyle(),
                       QString::number(qint8(label->fontFlags()))}
        .join(QLatin1Char('|'));
}

// Clicks a row of one of the dialog's lists.
void propertiesFramesClickRow(QListWidget *list, int row)
{
    // item() is null for a row out of range, such as the -1 that propertiesFramesOtherRow() gives.
    // QVERIFY then records the failure and leaves this helper, while the calling code goes on.
    QListWidgetItem *item = list->item(row);
    QVERIFY(item);
    // A row scrolled out of sight has its rectangle outside the viewport, where the click would
    // miss it. visualItemRect() is in viewport coordinates, hence the click on viewport() and not
    // on the list.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
    QCOMPARE(list->currentRow(), row);
}

// A row of the list other than its current one (the one that lies nearest
// after it).
int propertiesFramesOtherRow(const QListWidget *list)
{
    // Wraps at the end: with 3 rows and row 2 current, (2 + 1) % 3 gives row 0. With no current
    // row (-1) it is also row 0. Fewer than two rows leave no other row, so the result is -1.
    return list->count() < 2 ? -1 : (list->currentRow() + 1) % list->count();
}

} // namespace

// A label put on the plan with "Add Label": the font row's "F" button
// opens the font dialog over the window, a choice there is previewed on
// the label; Ok makes one undo step that reaches the label drawn on the
// plan and the project file, and becomes the font of the next new label;
// undo and redo from the Edit menu; Cancel after a preview leaves the
// label as it was, with no step.
void TestPropertiesFrames::labelFontFromTheFontRow_data()
{
    // The part selects both the click made in the dialog and the check of the result, so a new
    // name here needs a branch in both chains; the last else of each takes whatever is not named.
    QTest::addColumn<QString>("part");
    for (const char *part : {"family", "size", "style", "underline", "strike-out"})
        QTest::newRow(part) << QString::fromLatin1(part);
}

void TestPropertiesFrames::labelFontFromTheFontRow()
{
    QFETCH(QString, part);
    QTemporaryDir folder;
    const QString settingsPath = QGlobalIni::filePath();
    QGlobalIni::setFilePath(folder.filePath(QStringLiteral("global.ini")));
    // The destructor puts the settings path back on every way out, including the early returns of
    // QVERIFY and QSKIP. It is declared after the folder and before the window, so the window goes
    // first, then the path is restored, then the temporary folder is removed.
    struct RestoreSettings
    {
        QString path;
        ~RestoreSettings() { QGlobalIni::setFilePath(path); }
    } restore{settingsPath};

    PropertiesWindow w;
    QVERIFY(w.setUp());
    w.window->resize(1900, 1000);
    QTest::mouseClick(w.plan->tabBar(), Qt::LeftButton, Qt::NoModifier,
                      w.plan->tabBar()->tabRect(QFixtureView::CanvasTab).center());
    // The button is found by its action's text. widgetForAction() gives a plain QWidget, and the
    // cast leaves null if it is not a tool button, which the check after the loop catches.
    QToolButton *addLabel = nullptr;
    for (QAction *action : w.plan->toolBar(1)->actions())
        if (action->text() == QStringLiteral("Add Label"))
            addLabel = qobject_cast<QToolButton *>(w.plan->toolBar(1)->widgetForAction(action));
    QVERIFY(addLabel);
    QTRY_VERIFY(addLabel->isVisible());
    QTest::mouseClick(addLabel, Qt::LeftButton);
    QCOMPARE(w.project->getFrames().size(), 1);
    C2DFrameItem *label = w.project->getFrames().first();
    QCOMPARE(label->kind(), int(C2DFrameItem::Label));
    // No showFrames() call comes before this: the click on "Add Label" has to select the new label
    // by itself.
    auto *panel = qobject_cast<QWidgetPropertiesFrame *>(w.dock->currentPanel());
    QVERIFY(panel);
    QCOMPARE(panel->title(), QStringLiteral("Label"));
    // The extra parentheses keep the preprocessor from taking the commas inside the braces as
    // separate macro arguments.
    QCOMPARE(panel->rowLabels(), (QStringList{"Layer", "Position", "Text color", "Text", "Vertical"}));
    QPushButton *fontButton = panel->fontButton();
    QVERIFY(fontButton);
    QTRY_VERIFY(fontButton->isVisible());
    QCOMPARE(fontButton->text(), QStringLiteral("F"));
    // Looks the item up on the canvas at each call, so no item pointer is kept across an edit or
    // an undo. The return type is written out because the two returns, a pointer and nullptr,
    // would not deduce to one type.
    auto labelItem = [&w, label]() -> QView2DItemFrame * {
        for (QView2DItemFrame *item : w.plan->canvas()->frameItems())
            if (item->frame() == label)
                return item;
        return nullptr;
    };
    QVERIFY(labelItem());
    const QString before = propertiesFramesFont(label);
    const QString file = folder.filePath(QStringLiteral("label.arc2"));
    QCOMPARE(propertiesFramesSavedFont(w.project, file), before);
    // Besides starting the count at zero, this takes the adding of the label off the stack, so no
    // later undo can remove the object that label points to.
    clearUndoStack();

    // The dialog, a choice made in it by mouse; Ok or Cancel.
    QString previewed;
    QWidget *dialogParent = nullptr;
    bool centred = false;
    // The watcher is armed before the click, because the click opens a modal dialog and does not
    // return until that is closed. The handler runs meanwhile, makes the choice, reads the label
    // and presses Ok or Cancel. The result tells whether the dialog appeared at all. Everything is
    // captured by reference, so the second call clicks the button that fontButton then points to.
    auto choose = [&](bool ok) {
        previewed.clear();
        const auto answer = testsupport::NextModal::watch<QDialogControlFont>([&](QDialogControlFont *dialog) {
            dialogParent = dialog->parentWidget();
            const QRect shown = dialog->frameGeometry();
            centred = w.window->frameGeometry().contains(shown.center());
            if (part == QLatin1String("family")) {
                propertiesFramesClickRow(dialog->familyList(), propertiesFramesOtherRow(dialog->familyList()));
            } else if (part == QLatin1String("size")) {
                // value(0) gives null when no entry reads "36", where at(0) on the empty list
                // would assert.
                const int row = dialog->sizeList()->row(dialog->sizeList()->findItems(QStringLiteral("36"), Qt::MatchExactly).value(0));
                propertiesFramesClickRow(dialog->sizeList(), row);
            } else if (part == QLatin1String("style")) {
                propertiesFramesClickRow(dialog->styleList(), propertiesFramesOtherRow(dialog->styleList()));
            } else if (part == QLatin1String("underline")) {
                QTest::mouseClick(dialog->underlineSwitch(), Qt::LeftButton);
            } else {
                QTest::mouseClick(dialog->strikeoutSwitch(), Qt::LeftButton);
            }
            // Read while the dialog is still open, so this is the preview and not the committed
            // font.
            previewed = propertiesFramesFont(label);
            if (ok)
                propertiestest::shot(dialog, QStringLiteral("frames-font-dialog-%1.png").arg(part));
            QTest::mouseClick(dialog->buttonBox()->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        });
        QTest::mouseClick(fontButton, Qt::LeftButton);
        return answer.fired();
    };
    // With a single style propertiesFramesOtherRow() would give -1 and there would be nothing to
    // click.
    if (part == QLatin1String("style") && QFontDatabase().styles(label->fontFamily()).size() < 2)
        QSKIP("The label's font family has a single style here");

    // Cancelled after a preview: nothing changed, no step.
    QVERIFY(choose(false));
    // Without this the next check would prove nothing: a dialog that previews nothing also leaves
    // the label as it was.
    QVERIFY2(previewed != before, qPrintable(previewed));
    QCOMPARE(propertiesFramesFont(label), before);
    QCOMPARE(undoStack()->count(), 0);

    // Chosen: one step.
    panel = qobject_cast<QWidgetPropertiesFrame *>(w.dock->currentPanel());
    QVERIFY(panel && panel->fontButton());
    // Taken again from the dock's current panel, so the second click does not depend on the first
    // panel having outlived the dialog.
    fontButton = panel->fontButton();
    QVERIFY(choose(true));
    // dialogParent also starts as null, so the comparison has meaning only because choose() has
    // just reported that the dialog was seen.
    QCOMPARE(dialogParent, static_cast<QWidget *>(nullptr));
    QVERIFY(centred);
    const QString after = propertiesFramesFont(label);
    QCOMPARE(after, previewed);
    QVERIFY(after != before);
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(undoStack()->text(0), QStringLiteral("Edit frame"));
    // The fields are family, size, style and flags, at 0 to 3. Only the part that was chosen is
    // checked by name; the comparison with the preview covers the others.
    const QStringList fields = after.split(QLatin1Char('|'));
    const quint8 flags = label->fontFlags();
    if (part == QLatin1String("family"))
        QVERIFY(fields.at(0) != before.split(QLatin1Char('|')).at(0));
    else if (part == QLatin1String("size"))
        QCOMPARE(label->fontSize(), 36);
    else if (part == QLatin1String("style"))
        QVERIFY(fields.at(2) != before.split(QLatin1Char('|')).at(2));
    else if (part == QLatin1String("underline"))
        QVERIFY(flags & C2DFrameItemSettings::Underline);
    else
        QVERIFY(flags & C2DFrameItemSettings::StrikeOut);
    // The label on the plan is drawn with it.
    QView2DItemFrame *item = labelItem();
    QVERIFY(item);
    QCOMPARE(item->textFont().family(), label->fontFamily());
    QCOMPARE(item->textFont().pointSize(), label->fontSize());
    QCOMPARE(item->textFont().styleName(), label->fontStyle());
    // The flag test gives an integer, and QCOMPARE needs both sides to be of one type, hence the
    // bool.
    QCOMPARE(item->textFont().underline(), bool(flags & C2DFrameItemSettings::Underline));
    QCOMPARE(item->textFont().strikeOut(), bool(flags & C2DFrameItemSettings::StrikeOut));
    propertiestest::shot(w.window, QStringLiteral("frames-font-%1.png").arg(part));
    // The file holds it.
    QCOMPARE(propertiesFramesSavedFont(w.project, file), after);

    // Undone and redone from the Edit menu.
    w.window->undoAction()->trigger();
    QCOMPARE(propertiesFramesFont(label), before);
    // The item on the canvas has to follow the undo too, not just the label's data and the saved
    // file.
    QCOMPARE(labelItem()->textFont().pointSize(), label->fontSize());
    QCOMPARE(propertiesFramesSavedFont(w.project, file), before);
    w.window->redoAction()->trigger();
    QCOMPARE(propertiesFramesFont(label), after);
    QCOMPARE(propertiesFramesSavedFont(w.project, file), after);

    // The next label starts with the chosen font.
    QTest::mouseClick(addLabel, Qt::LeftButton);
    // This comes after the redo, when the first label carries the chosen font again; last() is the
    // label just added.
    QCOMPARE(w.project->getFrames().size(), 2);
    QCOMPARE(propertiesFramesFont(w.project->getFrames().last()), after);
}

// The moc include after it is needed because the Q_OBJECT class is declared in this source file
// and not in a header.
QTEST_MAIN(TestPropertiesFrames)
#include "tst_propertiesframes.moc"
