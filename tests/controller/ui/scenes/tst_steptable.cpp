#include "ScenesTestSupport.h"

#include "CBlockRackWithSteps.h"
#include "CStepRecorded.h"
#include "QKvlComboBox.h"
#include "QImageButton.h"
#include "QPaintStepTableView.h"
#include "QStepItemModel.h"
#include "QTimeEditDelegate.h"

#include <QUndoStack>
#include <QtTest>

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
        table = new QPaintStepTableView(sw.w.window->placeOf(QTrovaPro2MainWindow::PropertiesView));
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
};

QTEST_MAIN(tst_steptable)
#include "tst_steptable.moc"
