#pragma once

// Helpers shared by the undo command tests: a view that counts refreshes,
// and the redo/undo/redo round trip every command must survive.

#include "KvlUndoStack.h"
#include "QKvlUndoCommand.h"
#include "QTimerLocker.h"

#include <QObject>
#include <QtTest>

// Stands in for a view: counts the refreshes a command asks for and notes
// any that comes without the process lock. A test that uses it includes
// "moc_UndoTestSupport.cpp".
class CountingView : public QObject
{
    Q_OBJECT
public:
    int updates = 0;
    int unlocked = 0;

public slots:
    void OnUpdateView()
    {
        ++updates;
        if (!QTimerLocker::isHeldByCurrentThread())
            ++unlocked;
    }
};

// Pushes the command, then undoes, redoes and undoes it again: the command
// must change the state, and each step must give back exactly the state
// before or after it. The caller checks QTest::currentTestFailed() after.
template <typename Snapshot>
void checkRedoUndoRedo(QKvlUndoCommand *command, Snapshot snapshot)
{
    const auto before = snapshot();
    pushUndoCommand(command);
    const auto done = snapshot();
    QVERIFY(done != before);
    undoLast();
    QCOMPARE(snapshot(), before);
    redoLast();
    QCOMPARE(snapshot(), done);
    undoLast();
    QCOMPARE(snapshot(), before);
}

// Rows for a test that works on the first, middle or last of three items.
inline void addFirstMiddleLastRows()
{
    QTest::addColumn<int>("index");
    QTest::newRow("first") << 0;
    QTest::newRow("middle") << 1;
    QTest::newRow("last") << 2;
}
