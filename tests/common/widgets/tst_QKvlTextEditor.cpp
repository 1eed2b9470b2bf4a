/*
 * Tests that the text editor reports one finished edit per focus loss, by Tab or by mouse, and
 * that Ctrl+Z leaves typed text alone. The focus test needs an active window with a second
 * focusable widget.
 */
#include <QtTest>

#include "QKvlTextEditor.h"

class tst_QKvlTextEditor : public QObject
{
    Q_OBJECT
private slots:
    void focusLossFinishesOnce_data();
    void focusLossFinishesOnce();
    void noUndo();
};

void tst_QKvlTextEditor::focusLossFinishesOnce_data()
{
    QTest::addColumn<int>("reason");
    QTest::newRow("tab") << int(Qt::TabFocusReason);
    QTest::newRow("mouse") << int(Qt::MouseFocusReason);
}

void tst_QKvlTextEditor::focusLossFinishesOnce()
{
    QFETCH(int, reason);
    QWidget window;
    auto *editor = new QKvlTextEditor(QStringLiteral("rule"), &window);
    auto *other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    editor->setFocus();
    // Created once the editor has focus, so counting starts at the first loss. The second round
    // expects 2 in total, which shows that regaining focus arms the signal again.
    QSignalSpy spy(editor, &QKvlTextEditor::editingFinished);
    other->setFocus(Qt::FocusReason(reason));
    QCOMPARE(spy.count(), 1);
    editor->setFocus();
    other->setFocus(Qt::FocusReason(reason));
    QCOMPARE(spy.count(), 2);
}

void tst_QKvlTextEditor::noUndo()
{
    QKvlTextEditor editor(QStringLiteral("abc"));
    // A new editor's cursor stands at the start, where typing d would give dabc.
    editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&editor, QStringLiteral("d"));
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor.toPlainText(), QStringLiteral("abcd"));
}

QTEST_MAIN(tst_QKvlTextEditor)
#include "tst_QKvlTextEditor.moc"
