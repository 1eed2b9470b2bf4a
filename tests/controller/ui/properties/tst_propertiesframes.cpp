// The panel of 2D plan items on the demo project: the rows follow the mix
// of kinds; a previewed value is one "Edit frame" step when committed, with
// each item's own old value; a cancelled preview puts the old values back.

#include "PropertiesTestSupport.h"

#include "AddFrameItemCommand.h"
#include "C2DFrameItem.h"
#include "QControlColorPalettePreset.h"
#include "QKvlIntEdit.h"
#include "QSliderCustom.h"
#include "QWidgetPropertiesFrame.h"

#include <QPainterPath>
#include <QFocusEvent>
#include <QTextEdit>

using propertiestest::PropertiesWindow;

namespace {

constexpr quint16 PROPERTIESFRAMES_ALL = C2DFrameItemSettings::Movable | C2DFrameItemSettings::Rotatable
                                         | C2DFrameItemSettings::Resizable;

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
    QPainterPath outline;
    outline.addRect(0, 0, 100, 60);
    auto *item = new C2DFrameItem(outline, kind, settings);
    item->setTransformFlags(transform);
    return item;
}

} // namespace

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
};

void TestPropertiesFrames::rowsFollowTheKinds_data()
{
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<int>("transform");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("rows");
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
    pushUndoCommand(new AddFrameItemCommand(w.project, frames));
    w.window->showFrames(frames);
    auto *panel = qobject_cast<QWidgetPropertiesFrame *>(w.dock->currentPanel());
    QVERIFY(panel);
    QCOMPARE(w.dock->selectionKind(), 14);
    QCOMPARE(panel->title(), title);
    QCOMPARE(panel->rowLabels(), rows);
    QCOMPARE(w.dockTitle(), QStringLiteral("Properties - ") + title);
    propertiestest::shot(w.window, QStringLiteral("frames-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
    // Undoing the items empties the dock.
    undoLast();
    w.dock->OnUpdateView();
    QVERIFY(!w.dock->currentPanel());
}

void TestPropertiesFrames::cornerRadiusIsOneStepWithOwnOldValues()
{
    PropertiesWindow w;
    QVERIFY(w.setUp());
    QList<C2DFrameItem *> frames{propertiesFramesItem(0, PROPERTIESFRAMES_ALL, 5.0f),
                                 propertiesFramesItem(0, PROPERTIESFRAMES_ALL, 10.0f)};
    pushUndoCommand(new AddFrameItemCommand(w.project, frames));
    clearUndoStack();
    w.window->showFrames(frames);
    auto *panel = qobject_cast<QWidgetPropertiesFrame *>(w.dock->currentPanel());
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
    const QSize before = frames.first()->size();
    // A picture without a known size is sized like a shape.
    emit panel->widthEdit()->valueChanging(150);
    QCOMPARE(frames.first()->size(), QSize(150, before.height()));
    QCOMPARE(undoStack()->count(), 0);
    emit panel->widthEdit()->valueChanged(5);
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(frames.first()->size(), QSize(12, before.height()));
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
    w.window->showFrames(frames, true);
    auto *panel = qobject_cast<QWidgetPropertiesFrame *>(w.dock->currentPanel());
    QVERIFY(panel && panel->textEdit());
    // Shown with its text selected, ready to be typed over.
    QVERIFY(panel->textEdit()->textCursor().hasSelection());
    QTest::keyClicks(panel->textEdit(), QStringLiteral("Exit"));
    // Previewed on the item, not yet a step.
    QCOMPARE(frames.first()->text(), QStringLiteral("Exit"));
    QCOMPARE(undoStack()->count(), 0);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(panel->textEdit(), &out);
    QCOMPARE(undoStack()->count(), 1);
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
    QCOMPARE(frames.first()->backColor().alpha(), 77);
    // Leaving the panel (another selection) cancels the preview.
    w.window->showArea(w.project->getArea(0));
    QCOMPARE(frames.first()->backColor().alpha(), 255);
    QCOMPARE(undoStack()->count(), 0);
}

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
    panel->opacitySlider()->setValue(50);
    QCOMPARE(undoStack()->count(), 1);
    emit panel->backgroundControl()->onPickerColorChanged(QKvlColor(QColor(Qt::blue)));
    QCOMPARE(undoStack()->count(), 2);
    QCOMPARE(frames.first()->backColor().blue(), 255);
    QCOMPARE(frames.first()->backColor().alpha(), 128);
}

QTEST_MAIN(TestPropertiesFrames)
#include "tst_propertiesframes.moc"
