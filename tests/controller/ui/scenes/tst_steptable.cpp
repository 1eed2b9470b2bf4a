#include "ScenesTestSupport.h"

#include "CBlockRackWithSteps.h"
#include "CStepRecorded.h"
#include "QKvlComboBox.h"
#include "QImageButton.h"
#include "QDmxStepsWidget.h"
#include "QPaintStepTableView.h"
#include "QStepItemModel.h"
#include "QTimeEditDelegate.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUndoStack>
#include <QtTest>

// The table with the running drag's source given by the test, as a drag
// of its own rows (or of another widget's) would report it.
class SourcedStepTable : public QPaintStepTableView
{
public:
    using QPaintStepTableView::QPaintStepTableView;
    QObject *source = nullptr;

protected:
    QObject *dropSource(const QDropEvent *) const override { return source; }
};

class tst_steptable : public QObject
{
    Q_OBJECT

    scenestest::SceneWindow sw;
    CSceneArchi *sequence = nullptr;
    QPaintStepTableView *table = nullptr;

    CBlockRackWithSteps *rack() const { return dynamic_cast<CBlockRackWithSteps *>(sequence->recordedDmxRack()); }
    // A DMX step sequence made with the plus button, its steps in a table
    // of the main window.
    void openSequence()
    {
        sw.view->kindCombo()->setCurrentIndex(1);
        QTest::mouseClick(sw.view->plusButton(), Qt::LeftButton);
        sequence = sw.view->currentScene();
        QVERIFY(sequence && rack());
        auto *sourced = new SourcedStepTable(sw.w.window->placeOf(QTrovaPro2MainWindow::PropertiesView));
        sourced->source = sourced;
        table = sourced;
        table->setRack(rack());
        table->resize(300, 300);
        table->show();
    }
    QString waits() const
    {
        QStringList list;
        for (CStep *step : rack()->steps())
            list.append(QString::number(step->getWaitTime().totalMsecs()));
        return list.join(QLatin1Char(' '));
    }
    // Sets a time cell as the user does: the editor opens, takes the time
    // and closes.
    bool editTime(int row, int column, int msecs)
    {
        const QModelIndex index = table->stepModel()->index(row, column);
        table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        table->edit(index);
        auto *delegate = qobject_cast<QTimeEditDelegate *>(table->itemDelegateForColumn(column));
        QKvlTimeEdit *editor = delegate ? delegate->lastEditor() : nullptr;
        if (!editor)
            return false;
        editor->setTime(QTime(0, 0).addMSecs(msecs));
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    }

private slots:
    void init() { QVERIFY(sw.setUp()); }
    void cleanup()
    {
        delete table;
        table = nullptr;
        sequence = nullptr;
        sw.tearDown();
    }

    // Steps are added at the end, or as copies after the selected one, each
    // in one undo step; the block follows the steps' length.
    void addSteps()
    {
        openSequence();
        QCOMPARE(rack()->stepCount(), 0);
        const int steps = undoStack()->index();
        table->addStep();
        QCOMPARE(rack()->stepCount(), 1);
        QCOMPARE(undoStack()->index(), steps + 1);
        QCOMPARE(table->stepModel()->rowCount(), 1);
        QVERIFY(dynamic_cast<CStepRecorded *>(rack()->step(0)));
        QVERIFY(editTime(0, 2, 2000));
        table->selectRows({0});
        table->addStep();
        QCOMPARE(waits(), QStringLiteral("2000 2000"));
        QCOMPARE(table->selectedRows(), QList<int>{1});
        QCOMPARE(rack()->block()->duration().totalMsecs(), 4000);
        undoLast();
        QCOMPARE(waits(), QStringLiteral("2000"));
    }

    void retime_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("msecs");
        QTest::addColumn<bool>("taken");
        QTest::newRow("wait") << 2 << 3000 << true;
        QTest::newRow("fade") << 1 << 500 << true;
        QTest::newRow("zero fade and zero wait refused") << 2 << 0 << false;
    }
    // Editing a time changes every selected step in one undo step; a step
    // may not be left without fade and wait.
    void retime()
    {
        QFETCH(int, column);
        QFETCH(int, msecs);
        QFETCH(bool, taken);
        openSequence();
        table->addStep();
        table->addStep();
        const QString before = waits();
        table->selectRows({0, 1});
        const int steps = undoStack()->index();
        QVERIFY(editTime(0, column, msecs));
        QCOMPARE(undoStack()->index(), steps + (taken ? 1 : 0));
        for (CStep *step : rack()->steps()) {
            const KVLTime time = column == 1 ? step->getFadeTime() : step->getWaitTime();
            if (taken)
                QCOMPARE(time.totalMsecs(), msecs);
        }
        if (taken) {
            undoLast();
            QCOMPARE(waits(), before);
        }
    }

    // Deleting keeps at least one step; undo puts the steps back.
    void deleting()
    {
        openSequence();
        table->addStep();
        table->addStep();
        table->selectRows({0, 1});
        const int steps = undoStack()->index();
        table->deleteSteps();
        QCOMPARE(rack()->stepCount(), 2);
        QCOMPARE(undoStack()->index(), steps);
        table->selectRows({1});
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(rack()->stepCount(), 1);
        undoLast();
        QCOMPARE(rack()->stepCount(), 2);
    }

    // The clipboard keeps copies: a copied step that is deleted for good
    // still pastes, with its times.
    void pasteOutlivesOriginal()
    {
        openSequence();
        table->addStep();
        QVERIFY(editTime(0, 2, 1500));
        table->addStep();
        QVERIFY(editTime(1, 2, 700));
        table->selectRows({1});
        table->copySteps();
        QCOMPARE(table->clipboardSize(), 1);
        table->selectRows({1});
        table->deleteSteps();
        // The deletion can no longer be undone: its steps are gone.
        clearUndoStack();
        table->selectRows({0});
        table->pasteSteps();
        QCOMPARE(waits(), QStringLiteral("1500 700"));
        QCOMPARE(table->selectedRows(), QList<int>{1});
        scenestest::screenshot(table, QStringLiteral("steptable"));
        undoLast();
        QCOMPARE(waits(), QStringLiteral("1500"));
    }

    // Selecting a step moves the scene's play position to the end of its
    // fade.
    void selectionMovesPlayPosition()
    {
        openSequence();
        table->addStep();
        QVERIFY(editTime(0, 2, 1000));
        table->addStep();
        QVERIFY(editTime(1, 1, 400));
        table->selectRows({0});
        QCOMPARE(sequence->getCurrentTime().totalMsecs(), 0);
        table->selectRows({1});
        QCOMPARE(sequence->getCurrentTime().totalMsecs(), 1000 + 400);
    }

    // Rows dragged within the table move; with Ctrl held they are
    // duplicated at the drop row; below the last row means the end. Each
    // drop is one undo step that undo takes back exactly; drags from
    // elsewhere are refused.
    void dragAndDrop_data()
    {
        QTest::addColumn<QList<int>>("dragged");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("selected");
        QTest::newRow("move first to third") << QList<int>{0} << 2 << false << false << "2000 3000 1000" << "Move steps"
                                             << QList<int>{2};
        QTest::newRow("move two to the end") << QList<int>{0, 1} << -1 << false << false << "3000 1000 2000"
                                             << "Move steps" << QList<int>{1, 2};
        QTest::newRow("duplicate last at the top") << QList<int>{2} << 0 << true << false << "3000 1000 2000 3000"
                                                   << "Add steps" << QList<int>{0};
        QTest::newRow("duplicate two at the end") << QList<int>{0, 2} << -1 << true << false
                                                  << "1000 2000 3000 1000 3000" << "Add steps" << QList<int>{3, 4};
        QTest::newRow("another widget's drag") << QList<int>{0} << 2 << false << true << "1000 2000 3000" << ""
                                               << QList<int>{0};
    }
    void dragAndDrop()
    {
        QFETCH(QList<int>, dragged);
        QFETCH(int, target);
        QFETCH(bool, ctrl);
        QFETCH(bool, foreign);
        QFETCH(QString, after);
        QFETCH(QString, text);
        QFETCH(QList<int>, selected);
        openSequence();
        for (int i = 0; i < 3; ++i) {
            table->addStep();
            QVERIFY(editTime(i, 2, 1000 * (i + 1)));
        }
        QCOMPARE(waits(), QStringLiteral("1000 2000 3000"));
        const QList<CStep *> before = rack()->steps();
        table->selectRows(dragged);
        if (foreign)
            static_cast<SourcedStepTable *>(table)->source = sw.view;
        const int steps = undoStack()->index();

        QMimeData data;
        data.setData(QStringLiteral("Steps"), QByteArray());
        const Qt::KeyboardModifiers modifiers = ctrl ? Qt::ControlModifier : Qt::NoModifier;
        const QPoint start = table->visualRect(table->stepModel()->index(dragged.first(), 0)).center();
        const QPoint at = target < 0 ? QPoint(start.x(), table->viewport()->height() - 2)
                                     : table->visualRect(table->stepModel()->index(target, 0)).center();
        QDragEnterEvent entering(start, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(table->viewport(), &entering);
        QCOMPARE(entering.isAccepted(), !foreign);
        QDragMoveEvent moving(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(table->viewport(), &moving);
        if (!foreign)
            QCOMPARE(moving.dropAction(), ctrl ? Qt::CopyAction : Qt::MoveAction);
        QDropEvent dropping(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(table->viewport(), &dropping);

        QCOMPARE(waits(), after);
        if (foreign) {
            QCOMPARE(undoStack()->index(), steps);
            QCOMPARE(rack()->steps(), before);
            return;
        }
        QCOMPARE(undoStack()->index(), steps + 1);
        QCOMPARE(undoStack()->undoText(), text);
        QList<int> rows;
        for (const QModelIndex &index : table->selectionModel()->selectedRows())
            rows.append(index.row());
        std::sort(rows.begin(), rows.end());
        QCOMPARE(rows, selected);
        QCOMPARE(table->stepModel()->rowCount(), rack()->stepCount());
        if (ctrl) {
            // Copies, not the dragged steps themselves.
            for (int row : selected)
                QVERIFY(!before.contains(rack()->step(row)));
        }
        undoLast();
        QCOMPARE(rack()->steps(), before);
        QCOMPARE(waits(), QStringLiteral("1000 2000 3000"));
        redoLast();
        QCOMPARE(waits(), after);
    }

    // A sequence whose steps were made, levelled and retimed in the table
    // (levels through the DMX levels window) plays the same DMX after a
    // save and a reload, at every moment asked.
    void sameOutputAfterReload()
    {
        openSequence();
        sw.table()->applySceneName(sequence, QStringLiteral("Table"));
        CFixture *fixture = sw.demo->getFixtures()->at(0);
        const int address = int(fixture->getAddress()->getAddress());
        QDmxStepsWidget levels(sw.w.window);
        table->addStep();
        levels.setStep(rack(), rack()->step(0));
        levels.onDmxValueChanged(address - 1, 255);
        levels.onDmxValueChanged(address + 1, 90);
        table->selectRows({0});
        table->addStep();
        QCOMPARE(rack()->stepCount(), 2);
        levels.setStep(rack(), rack()->step(1));
        levels.onDmxValueChanged(address - 1, 60);
        QVERIFY(editTime(0, 2, 600));
        QVERIFY(editTime(1, 1, 400));
        // Moments of both steps, their fades included, within the scene
        // (past its end the window's preview of the edited scene shows).
        const QList<int> moments{2, 14, 20, 26, 30, 40};
        QList<QByteArray> played;
        for (int n : moments)
            played << scenestest::dmxOfScene(sw.demo, QStringLiteral("Table"), n);
        // The levels play, and the times show: the output changes.
        QCOMPARE(quint8(played.at(1).at(address - 1)), quint8(255));
        QCOMPARE(quint8(played.at(5).at(address - 1)), quint8(60));
        QVERIFY(QSet<QByteArray>(played.begin(), played.end()).size() > 2);
        const QString file = sw.w.path(QStringLiteral("steptable.arc2"));
        QVERIFY(sw.w.window->saveFile(file));
        QVERIFY(sw.w.window->openFile(file, false));
        auto *project = sw.w.project();
        QVERIFY(project);
        for (int i = 0; i < moments.size(); ++i)
            QCOMPARE(scenestest::dmxOfScene(project, QStringLiteral("Table"), moments.at(i)), played.at(i));
    }
};

QTEST_MAIN(tst_steptable)
#include "tst_steptable.moc"
