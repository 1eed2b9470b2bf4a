#include "View2DTestSupport.h"

#include "C2DFrameItem.h"
#include "C2DFrameItemSettings.h"
#include "CArea.h"
#include "CRessourceManager.h"
#include "CSceneArchi.h"
#include "CShowWithScene.h"
#include "CTimeLineArchi.h"
#include "EffectCatalogue.h"
#include "CDaliFixture.h"
#include "CDaliGroup.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "KvlUndoStack.h"
#include "NextModal.h"
#include "QDialogGetText.h"
#include "QButtonCheckBox.h"
#include "QDialogGetTextWithPatchButton.h"
#include "QView2DItemFixtureBeam.h"
#include "QView2DItemFrame.h"
#include "QWidgetFixtureList.h"
#include "TestScreenshots.h"

#include <QAction>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUndoStack>
#include <QtTest>

#include <functional>

using view2dtest::drag;

// The plan editor as a user meets it in the main window, on the virtual
// display: clicks on the list, its buttons and the tabs, a frame drawn on
// the canvas, an effect tile dropped on the beams.
class tst_FixtureViewWindow : public QObject
{
    Q_OBJECT

    view2dtest::EditorPlan plan;

    QToolButton *buttonOf(QAction *action) const
    {
        for (QToolButton *button : plan.editor->listPanel()->findChildren<QToolButton *>())
            if (button->defaultAction() == action)
                return button;
        return nullptr;
    }
    void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTreeView *list = plan.editor->fixtureList()->listView;
        list->scrollTo(view2dtest::listIndex(plan.editor, row, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualRect(view2dtest::listIndex(plan.editor, row, 1)).center());
    }
    void clickTab(int tab)
    {
        QTest::mouseClick(plan.editor->tabBar(), Qt::LeftButton, Qt::NoModifier,
                          plan.editor->tabBar()->tabRect(tab).center());
    }
    int selectedFixtureItems() const
    {
        int n = 0;
        for (QView2DItemFixture *item : plan.editor->canvas()->fixtureItems())
            n += item->isSelected() ? 1 : 0;
        return n;
    }
    QPoint onScreen(const QPointF &planPoint) const
    {
        return plan.editor->canvas()->viewTransform().map(planPoint).toPoint();
    }
    // A click on the fixture's item on the plan.
    void clickFixture(CFixture *fixture, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        for (QView2DItemFixture *item : plan.editor->canvas()->fixtureItems()) {
            if (item->fixture() == fixture)
                QTest::mouseClick(plan.editor->canvas(), Qt::LeftButton, modifiers,
                                  onScreen(item->shape().boundingRect().center()));
        }
    }
    // The members of the group or named selection, as fixtures in order.
    QList<CFixture *> members(void *object, bool dali) const
    {
        QList<CFixture *> out;
        if (dali) {
            for (CDaliFixture *gear : static_cast<CDaliGroup *>(object)->getMembers())
                out.append(gear);
        } else {
            for (const auto &entry : static_cast<CFixtureBeamSelectionsShowArchi *>(object)->getEntries()) {
                if (!out.contains(entry.first->getFixture()))
                    out.append(entry.first->getFixture());
            }
        }
        return out;
    }
    QToolButton *frameToolButton(const QString &text) const
    {
        for (QAction *action : plan.editor->toolBar(1)->actions())
            if (action->text() == text)
                return qobject_cast<QToolButton *>(plan.editor->toolBar(1)->widgetForAction(action));
        return nullptr;
    }
    QList<C2DFrameItem *> frames() const
    {
        return plan.project->getFrames();
    }
    QView2DItemFrame *frameItemOf(const C2DFrameItem *frame) const
    {
        for (QView2DItemFrame *item : plan.editor->canvas()->frameItems())
            if (item->frame() == frame)
                return item;
        return nullptr;
    }
    void keys(const QKeySequence &sequence)
    {
        QWidget *focus = QApplication::focusWidget();
        QTest::keySequence(focus ? focus : plan.window, sequence);
    }
    // A click on the "Add Image" button, the picture named in the file
    // dialog; the dialog's caption, or an empty text when none came.
    QString addPictureByDialog(QToolButton *image, const QString &picture)
    {
        QString caption;
        const auto chooser = testsupport::NextModal::watch<QFileDialog>([&](QFileDialog *dialog) {
            caption = dialog->windowTitle();
            QLineEdit *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!name) {
                dialog->reject();
                return;
            }
            // The name put in whole (typed, the completer's list would take
            // the Return), then Return.
            name->setText(picture);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(image, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return chooser.fired(); }))
            return QString();
        return caption;
    }
    void shot(const QString &name)
    {
        const QString folder = qEnvironmentVariable("TROVA_SCREENSHOT_DIR");
        // The layouts settle before the picture is taken.
        QCoreApplication::processEvents();
        if (!folder.isEmpty())
            plan.window->grab().save(folder + QLatin1Char('/') + name);
    }

private slots:
    void init()
    {
        QVERIFY(plan.setUp(12));
        plan.window->resize(1280, 900);
        plan.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(plan.window));
        plan.editor->canvas()->fitToView();
    }
    void cleanup()
    {
        plan.tearDown();
    }

    // A name typed over a named selection, a DALI group or a frame in the
    // list (double click, type, Tab): blank text or the same name changes
    // nothing and adds no undo step, and the row shows the name again; a
    // name with stray blanks is taken without them, as one step.
    void typedNameInListIsChecked_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept"); // empty: the name before stays
        QTest::newRow("selection, blank") << int(QFixtureView::SelectionsTab) << "   " << "";
        QTest::newRow("selection, same name") << int(QFixtureView::SelectionsTab) << "Selection 1" << "";
        QTest::newRow("selection, stray blanks") << int(QFixtureView::SelectionsTab) << "  Front   wash " << "Front wash";
        QTest::newRow("DALI group, blank") << int(QFixtureView::DaliTab) << "   " << "";
        QTest::newRow("DALI group, stray blanks") << int(QFixtureView::DaliTab) << " Hall  " << "Hall";
        QTest::newRow("frame, blank") << int(QFixtureView::CanvasTab) << "  " << "";
        QTest::newRow("frame, stray blanks") << int(QFixtureView::CanvasTab) << " Stage  wall " << "Stage wall";
    }
    void typedNameInListIsChecked()
    {
        QFETCH(int, tab);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        plan.editor->setNameAsker([](const QString &, const QString &initial) { return initial; });
        QWidgetFixtureList *list = plan.editor->fixtureList();
        QTreeView *view = list->listView;
        QModelIndex row;
        std::function<QString()> name;
        if (tab == QFixtureView::DaliTab) {
            plan.addGears(2, true);
            CDaliGroup *group = plan.project->getDaliGroups().first();
            name = [group] { return group->getName(); };
            plan.editor->tabBar()->setCurrentIndex(tab);
            view = list->daliGroupsView;
            row = list->daliGroupsProxy->mapFromSource(list->daliGroupsModel->index(0, 0));
        } else if (tab == QFixtureView::SelectionsTab) {
            plan.editor->tabBar()->setCurrentIndex(tab);
            plan.pick({plan.project->getFixtures()->at(1), plan.project->getFixtures()->at(3)});
            plan.editor->listAction(QFixtureView::SelectionsTab, 0)->trigger();
            QCOMPARE(plan.project->getNumberOfBeamSelections(), 1);
            CFixtureBeamSelectionsShowArchi *selection = plan.project->getBeamSelection(0);
            name = [selection] { return selection->getName(); };
            row = view2dtest::listIndex(plan.editor, 0, 0);
        } else {
            auto *show = dynamic_cast<CShowWithScene *>(plan.project);
            C2DFrameItem *frame = nullptr;
            {
                QTimerLocker lock(QStringLiteral("fixture view test"));
                C2DFrameItemSettings settings;
                settings.name = QStringLiteral("Wall");
                QPainterPath box;
                box.addRect(0, 0, 40, 20);
                frame = new C2DFrameItem(box, 0, settings);
                frame->setDisplayedName(QStringLiteral("Wall"));
                show->addFrames({frame});
            }
            name = [frame] { return frame->displayedName(); };
            plan.editor->tabBar()->setCurrentIndex(tab);
            row = view2dtest::listIndex(plan.editor, 0, 1);
        }
        const QString before = name();
        QVERIFY(!before.isEmpty());
        clearUndoStack();
        QApplication::setActiveWindow(plan.window);
        view->scrollTo(row);
        const QPoint at = view->visualRect(row).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        field->selectAll();
        QTest::keyClicks(field, typed);
        // Tab takes the typed name and leaves the field.
        QTest::keyClick(field, Qt::Key_Tab);
        if (kept.isEmpty()) {
            QCOMPARE(name(), before);
            QCOMPARE(undoStack()->count(), 0);
            const QString shown = tab == QFixtureView::DaliTab
                                      ? list->daliGroupsModel->index(0, 0).data().toString()
                                      : view2dtest::listText(plan.editor, 0, tab == QFixtureView::CanvasTab ? 1 : 0);
            QCOMPARE(shown, before);
        } else {
            QCOMPARE(name(), kept);
            QCOMPARE(undoStack()->count(), 1);
            undoStack()->undo();
            QCOMPARE(name(), before);
        }
    }

    void userEditsThePlan()
    {
        QVERIFY(plan.editor->isVisible());
        QVERIFY(plan.editor->listPanel()->isVisible());
        QCOMPARE(plan.editor->tabBar()->count(), 5);

        // Three beams chosen in the list: the canvas follows.
        clickRow(0);
        clickRow(1, Qt::ControlModifier);
        clickRow(2, Qt::ControlModifier);
        QCOMPARE(selectedFixtureItems(), 3);
        shot(QStringLiteral("plan-selected.png"));

        // Duplicate, delete the copies, undo the delete.
        QToolButton *duplicate = buttonOf(plan.editor->listAction(QFixtureView::BuilderTab, 0));
        QToolButton *remove = buttonOf(plan.editor->listAction(QFixtureView::BuilderTab, 1));
        QVERIFY(duplicate && remove);
        QVERIFY(duplicate->isVisible());
        QTest::mouseClick(duplicate, Qt::LeftButton);
        QCOMPARE(plan.project->getNumberOfFixtures(), 15);
        QCOMPARE(selectedFixtureItems(), 3);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(plan.project->getNumberOfFixtures(), 12);
        plan.window->undoAction()->trigger();
        QCOMPARE(plan.project->getNumberOfFixtures(), 15);

        // A zone for two fixtures, through the builder menu.
        plan.window->addArea();
        plan.window->zoneBar()->setCurrentArea(plan.project->getArea(0));
        plan.editor->updateView();
        clickRow(3);
        clickRow(4, Qt::ControlModifier);
        QCOMPARE(plan.editor->zoneMenu()->actions().size(), 1);
        plan.editor->zoneMenu()->actions().first()->trigger();
        QCOMPARE(plan.project->getArea(1)->getFixtures().count(), 2);

        // A frame drawn and locked on the Canvas tab.
        clickTab(QFixtureView::CanvasTab);
        QCOMPARE(plan.editor->currentTab(), int(QFixtureView::CanvasTab));
        QAction *rectangle = nullptr;
        for (QAction *action : plan.editor->toolBar(1)->actions())
            if (action->text() == QLatin1String("Add Rectangle frame"))
                rectangle = action;
        QVERIFY(rectangle);
        rectangle->trigger();
        const QRect all = plan.editor->canvas()->itemsBoundingRect({1, 2}, false);
        const QPoint from = onScreen(QPointF(all.right() + 30, all.top()));
        drag(plan.editor->canvas(), from, from + QPoint(140, 90));
        QTRY_COMPARE(view2dtest::listRowCount(plan.editor), 1);
        clickRow(0);
        QCOMPARE(plan.editor->canvas()->selectedFrames().size(), 1);
        QTest::mouseClick(buttonOf(plan.editor->listAction(QFixtureView::CanvasTab, 1)), Qt::LeftButton);
        shot(QStringLiteral("plan-canvas.png"));

        // An effect tile dropped on the selected beams.
        clickTab(QFixtureView::BuilderTab);
        clickRow(0);
        clickRow(1, Qt::ControlModifier);
        CSceneArchi *scene = plan.editor->targetScene();
        QVERIFY(scene);
        const int lines = scene->timeLineCount();
        QMimeData data;
        data.setData(QStringLiteral("EffectID"), QByteArray::number(int(TrovaPro2DemoProject::ColourEffectKind)));
        data.setData(QStringLiteral("EffectType"), "2");
        data.setData(QStringLiteral("EffectName"), "Rainbow");
        data.setData(QStringLiteral("EffectBeamDropDisabled"), "0");
        QView2DItemFixture *target = plan.editor->canvas()->fixtureItems().first();
        const QPoint at = onScreen(target->shape().boundingRect().center());
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        static_cast<QObject *>(plan.editor->canvas())->event(&drop);
        QCOMPARE(scene->timeLineCount(), lines + 1);
        QCOMPARE(scene->timeLine(0)->getName(), QStringLiteral("Timeline"));
        QCOMPARE(scene->timeLine(0)->getNumberOfBlocks(), 1);
        shot(QStringLiteral("plan-builder.png"));

        // DALI gears and a group on the Dali tab: the group's row selects
        // its gears on the plan.
        plan.addGears(3, true);
        clickTab(QFixtureView::DaliTab);
        QTreeView *groups = plan.editor->fixtureList()->daliGroupsView;
        QVERIFY(groups->isVisible());
        QTest::mouseClick(groups->viewport(), Qt::LeftButton, Qt::NoModifier,
                          groups->visualRect(groups->model()->index(0, 0)).center());
        QCOMPARE(selectedFixtureItems(), 2);
        shot(QStringLiteral("plan-dali.png"));
    }

    // A DALI group or a named selection of one fixture, its row chosen in
    // the list, a second fixture Ctrl-clicked on the plan: the row stays
    // chosen and "Add" puts the fixture into it, one undo step.
    void extendingAGroupByMouse_data()
    {
        QTest::addColumn<bool>("dali");
        QTest::newRow("DALI group") << true;
        QTest::newRow("named selection") << false;
    }
    void extendingAGroupByMouse()
    {
        QFETCH(bool, dali);
        QList<CFixture *> fixtures;
        if (dali) {
            for (CDaliFixture *gear : plan.addGears(3))
                fixtures.append(gear);
            plan.editor->canvas()->fitToView();
        } else {
            fixtures = {plan.project->getFixtures()->at(0), plan.project->getFixtures()->at(1)};
        }
        const int tab = dali ? QFixtureView::DaliTab : QFixtureView::SelectionsTab;
        clickTab(tab);
        QTreeView *rows = dali ? plan.editor->fixtureList()->daliGroupsView : plan.editor->fixtureList()->listView;
        const int before = dali ? plan.project->getDaliGroups().size() : plan.project->getNumberOfBeamSelections();
        QToolButton *add = buttonOf(plan.editor->listAction(tab, 0));
        QVERIFY(add && add->isVisible());

        // The first fixture alone makes the group, named in the prompt.
        clickFixture(fixtures.at(0));
        {
            const auto named = testsupport::NextModal::watch<QDialog>([](QDialog *dialog) {
                if (auto *prompt = qobject_cast<QDialogGetTextWithPatchButton *>(dialog)) {
                    prompt->setText(QStringLiteral("Corner"), false);
                    prompt->openPatchBox()->setChecked(false);
                }
                else if (auto *plain = qobject_cast<QDialogGetText *>(dialog))
                    plain->setText(QStringLiteral("Corner"), false);
                dialog->accept();
            });
            QTest::mouseClick(add, Qt::LeftButton);
            QVERIFY(named.fired());
        }
        QCOMPARE(dali ? plan.project->getDaliGroups().size() : plan.project->getNumberOfBeamSelections(), before + 1);
        void *group = dali ? static_cast<void *>(plan.project->getDaliGroups().last())
                           : static_cast<void *>(plan.project->getBeamSelection(before));
        QCOMPARE(members(group, dali), QList<CFixture *>{fixtures.at(0)});
        const int steps = undoStack()->index();

        // Its row, then the second fixture with Ctrl held: the row stays.
        QModelIndex row;
        for (int r = 0; r < rows->model()->rowCount() && !row.isValid(); ++r) {
            if (rows->model()->index(r, 0).data(Qt::UserRole).value<void *>() == group)
                row = rows->model()->index(r, 0);
        }
        QVERIFY(row.isValid());
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, rows->visualRect(row).center());
        QVERIFY(rows->selectionModel()->isRowSelected(row.row(), row.parent()));
        clickFixture(fixtures.at(1), Qt::ControlModifier);
        QVERIFY(rows->selectionModel()->isRowSelected(row.row(), row.parent()));
        shot(dali ? QStringLiteral("plan-dali-extend.png") : QStringLiteral("plan-selection-extend.png"));

        // "Add" extends the group; no name is asked for a new one.
        {
            const auto asked = testsupport::NextModal::watch<QDialog>([](QDialog *dialog) { dialog->reject(); });
            QTest::mouseClick(add, Qt::LeftButton);
            QVERIFY(!asked.fired());
        }
        QCOMPARE(dali ? plan.project->getDaliGroups().size() : plan.project->getNumberOfBeamSelections(), before + 1);
        QCOMPARE(members(group, dali), (QList<CFixture *>{fixtures.at(0), fixtures.at(1)}));
        QCOMPARE(undoStack()->index(), steps + 1);

        // Undone with the keyboard: the group holds the first fixture again.
        QTest::keyClick(plan.window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(members(group, dali), QList<CFixture *>{fixtures.at(0)});
        QCOMPARE(undoStack()->index(), steps);
    }

    // The two frame tools that need no drawing: one click on "Add Label"
    // puts a label in the middle of the plan, one on "Add Image" asks for
    // the picture and puts it there at its own size. Both are moved, undone
    // and redone with the keys, and come back from the saved file.
    void userPlacesALabelAndAPicture()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString picture = dir.filePath(QStringLiteral("logo.png"));
        QImage logo(40, 30, QImage::Format_ARGB32);
        logo.fill(QColor(230, 60, 30));
        QVERIFY(logo.save(picture));

        // Wide enough for the Canvas tab's whole tool bar (its text buttons).
        plan.window->resize(1900, 900);
        clickTab(QFixtureView::CanvasTab);
        QView2DWidget *canvas = plan.editor->canvas();
        canvas->fitToView();
        QToolButton *label = frameToolButton(QStringLiteral("Add Label"));
        QToolButton *image = frameToolButton(QStringLiteral("Add Image"));
        QToolButton *selection = frameToolButton(QStringLiteral("Selection"));
        QVERIFY(label && image && selection);
        QTRY_VERIFY(label->isVisible() && image->isVisible());
        const QPoint middle = canvas->mapToScene(canvas->rect().center());

        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(frames().size(), 1);
        C2DFrameItem *text = frames().first();
        QCOMPARE(text->kind(), int(C2DFrameItem::Label));
        // Put down as a 12 x 12 square at the middle, it grows about that
        // square's centre to fit its text.
        const QPoint placed = middle - QPoint((text->size().width() - 12) / 2, 0);
        QVERIFY(text->size().width() > 12);
        QCOMPARE(text->position().toPoint(), placed);
        // Placed, the label leaves the Canvas tool on.
        QCOMPARE(canvas->toolsMode(), int(QView2DWidget::ModeCanvas));
        QVERIFY(selection->isChecked());
        QVERIFY(!label->isChecked());

        // Moved with the mouse, undone and redone with the keys.
        QView2DItemFrame *textItem = frameItemOf(text);
        QVERIFY(textItem);
        const QPoint grip = onScreen(textItem->sceneShape().boundingRect().center());
        drag(canvas, grip, grip + QPoint(-200, -120));
        const QPointF moved = text->position();
        QVERIFY2(moved.x() < middle.x() - 50 && moved.y() < middle.y() - 30,
                 qPrintable(QStringLiteral("label at %1,%2").arg(moved.x()).arg(moved.y())));
        keys(QKeySequence::Undo);
        QCOMPARE(text->position().toPoint(), placed);
        keys(QKeySequence::Redo);
        QCOMPARE(text->position(), moved);

        // The picture: its file named in the dialog.
        QCOMPARE(addPictureByDialog(image, picture), QStringLiteral("Open image"));
        QTRY_COMPARE(frames().size(), 2);
        C2DFrameItem *photo = frames().at(1);
        QCOMPARE(photo->kind(), int(C2DFrameItem::Image));
        QCOMPARE(photo->size(), QSize(40, 30));
        QCOMPARE(photo->position().toPoint(), middle - QPoint(20, 15));
        QCOMPARE(canvas->toolsMode(), int(QView2DWidget::ModeCanvas));
        QVERIFY(selection->isChecked());
        shot(QStringLiteral("plan-label-picture.png"));

        // Undone, the picture goes; redone, it is back.
        keys(QKeySequence::Undo);
        QCOMPARE(frames().size(), 1);
        keys(QKeySequence::Redo);
        QCOMPARE(frames().size(), 2);

        // Saved and opened again: both frames where the user left them.
        const QString file = dir.filePath(QStringLiteral("frames.arc2"));
        QVERIFY(plan.project->saveProjectFile(file));
        CTrovaPro2Project reopened;
        QVERIFY(reopened.loadProjectFile(file));
        const QList<C2DFrameItem *> back = reopened.getFrames();
        QCOMPARE(back.size(), 2);
        QCOMPARE(back.at(0)->kind(), int(C2DFrameItem::Label));
        QCOMPARE(back.at(0)->position(), moved);
        QCOMPARE(back.at(0)->text(), text->text());
        QCOMPARE(back.at(1)->kind(), int(C2DFrameItem::Image));
        QCOMPARE(back.at(1)->position().toPoint(), middle - QPoint(20, 15));
        QCOMPARE(back.at(1)->size(), QSize(40, 30));
        QVERIFY(!back.at(1)->mediaPath().isEmpty());
    }

    // A picture put on the plan with "Add Image", then deleted with the
    // list's Delete button, or its adding undone: the archive saved next
    // leaves the picture out; undone (or redone), the archive carries it.
    void removedPictureLeavesTheArchive_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("carried");
        QTest::newRow("placed") << QStringList() << true;
        QTest::newRow("deleted") << QStringList{"delete"} << false;
        QTest::newRow("deleted, undone") << QStringList{"delete", "undo"} << true;
        QTest::newRow("deleted, undone, redone") << QStringList{"delete", "undo", "redo"} << false;
        QTest::newRow("placing undone") << QStringList{"undo"} << false;
        QTest::newRow("placing undone, redone") << QStringList{"undo", "redo"} << true;
    }
    void removedPictureLeavesTheArchive()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, carried);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString picture = dir.filePath(QStringLiteral("stage.png"));
        QImage stage(40, 30, QImage::Format_ARGB32);
        stage.fill(QColor(30, 60, 230));
        QVERIFY(stage.save(picture));

        plan.window->resize(1900, 900);
        clickTab(QFixtureView::CanvasTab);
        QToolButton *image = frameToolButton(QStringLiteral("Add Image"));
        QVERIFY(image);
        QTRY_VERIFY(image->isVisible());
        QCOMPARE(addPictureByDialog(image, picture), QStringLiteral("Open image"));
        QTRY_COMPARE(frames().size(), 1);
        C2DFrameItem *photo = frames().first();
        for (const QString &step : steps) {
            if (step == QLatin1String("delete")) {
                // Placed, the picture is the plan's selection.
                QView2DItemFrame *item = frameItemOf(photo);
                QVERIFY(item);
                QVERIFY(plan.editor->canvas()->selectedFrames().contains(item));
                QToolButton *remove = nullptr;
                for (QToolButton *button : plan.editor->listPanel()->findChildren<QToolButton *>())
                    if (button->isVisible() && button->text() == QLatin1String("Delete"))
                        remove = button;
                QVERIFY(remove);
                QTest::mouseClick(remove, Qt::LeftButton);
                QTRY_COMPARE(frames().size(), 0);
            } else {
                keys(step == QLatin1String("undo") ? QKeySequence::Undo : QKeySequence::Redo);
            }
        }
        QCOMPARE(frames().size(), carried ? 1 : 0);

        // The archive as the user gets it, unpacked again.
        const QString file = dir.filePath(QStringLiteral("show.arc2"));
        const QString archive = dir.filePath(QStringLiteral("show.arcx"));
        QVERIFY(plan.project->saveProjectFile(file));
        CRessourceManager *resources = CRessourceManager::instance();
        QVERIFY(resources->exportArchive(file, archive));
        const QString unpacked = dir.filePath(QStringLiteral("unpacked/"));
        QVERIFY(resources->extractArchive(archive, unpacked));
        QFile manifest(unpacked + QStringLiteral("show_manifest.txt"));
        QVERIFY(manifest.open(QIODevice::ReadOnly));
        QCOMPARE(manifest.readAll().contains(picture.toUtf8()), carried);
        QCOMPARE(QDir(unpacked + QStringLiteral("Images")).entryList(QDir::Files).size(), carried ? 1 : 0);
    }

    // A label added with "Add Label" is drawn where it stays from its first
    // paint: the canvas right after the click shows what it shows once the
    // plan is built again from the show, and the label's place is no move
    // of its own (no undo step beside the one that adds it).
    void newLabelIsDrawnWhereItStays()
    {
        plan.window->resize(1900, 900);
        clickTab(QFixtureView::CanvasTab);
        QView2DWidgetTrovaPro2 *canvas = plan.editor->canvas();
        canvas->fitToView();
        QToolButton *label = frameToolButton(QStringLiteral("Add Label"));
        QVERIFY(label);
        QTRY_VERIFY(label->isVisible());
        auto picture = [canvas]() {
            canvas->setLastPaintMilliseconds(0);
            return canvas->grab().toImage();
        };
        const QImage empty = picture();
        const int steps = undoStack()->count();

        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(frames().size(), 1);
        const QImage placed = picture();
        // The label is drawn (its text and its selection box).
        QVERIFY(placed != empty);
        const QPointF at = frames().first()->position();

        plan.editor->updateView();
        const QImage rebuilt = picture();
        QVERIFY(testsupport::TestScreenshots::keep(placed, QStringLiteral("plan-new-label.png")));
        QVERIFY(testsupport::TestScreenshots::keep(rebuilt, QStringLiteral("plan-new-label-rebuilt.png")));
        if (placed != rebuilt) {
            // Where the two pictures differ, for the message.
            QRect differs;
            for (int y = 0; y < placed.height(); ++y)
                for (int x = 0; x < placed.width(); ++x)
                    if (placed.pixel(x, y) != rebuilt.pixel(x, y))
                        differs |= QRect(x, y, 1, 1);
            QFAIL(qPrintable(QStringLiteral("the label moved on the rebuild: pictures differ in %1,%2 %3x%4")
                                 .arg(differs.x())
                                 .arg(differs.y())
                                 .arg(differs.width())
                                 .arg(differs.height())));
        }
        QCOMPARE(frames().first()->position(), at);
        // The engine's ticks refresh the plan: they find nothing moved.
        const quint64 ticks = plan.window->periodicUpdateCount();
        {
            QTimerLocker lock(QStringLiteral("fixture view test tick"));
            for (int i = 0; i < 3; ++i)
                TrovaPro2::processTask();
        }
        QTRY_VERIFY(plan.window->periodicUpdateCount() > ticks);
        QCOMPARE(undoStack()->count(), steps + 1);
        QCOMPARE(frames().first()->position(), at);
    }

    // A picture not chosen places nothing and gives the Canvas tool back.
    void pictureDialogCancelledPlacesNothing()
    {
        plan.window->resize(1900, 900);
        clickTab(QFixtureView::CanvasTab);
        QToolButton *image = frameToolButton(QStringLiteral("Add Image"));
        QVERIFY(image);
        QTRY_VERIFY(image->isVisible());
        const int steps = undoStack()->count();
        const auto chooser = testsupport::NextModal::watch<QFileDialog>(
            [](QFileDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        QTest::mouseClick(image, Qt::LeftButton);
        QTRY_VERIFY(chooser.fired());
        QCOMPARE(frames().size(), 0);
        QCOMPARE(plan.editor->canvas()->toolsMode(), int(QView2DWidget::ModeCanvas));
        QVERIFY(frameToolButton(QStringLiteral("Selection"))->isChecked());
        QCOMPARE(undoStack()->count(), steps);
    }
};

QTEST_MAIN(tst_FixtureViewWindow)
#include "tst_fixtureviewwindow.moc"
