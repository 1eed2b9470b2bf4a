/*
 * Checks when QKvlLineEdit reports the end of an edit and with which text. Both test functions
 * build a window with the edit and a focusable neighbour, wait until it is active, type or press a
 * key, and then read what editingFinished delivered.
 */
#include <QtTest>

#include "QKvlLineEdit.h"

class tst_QKvlLineEdit : public QObject
{
    Q_OBJECT
private slots:
    void leaving_data();
    void leaving();
    void returnThenFocusLossEmitsTwice();
};

void tst_QKvlLineEdit::leaving_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("finalText");
    QTest::newRow("escape restores") << 0 << "Fader";
    QTest::newRow("click elsewhere keeps typed") << 1 << "Fader 2";
}

void tst_QKvlLineEdit::leaving()
{
    QFETCH(int, how);
    QFETCH(QString, finalText);
    QWidget window;
    auto *edit = new QKvlLineEdit(QStringLiteral("Fader"), &window);
    auto *other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    // Puts the cursor at the end without selecting, so the typed " 2" is appended and gives "Fader
    // 2".
    edit->end(false);
    QStringList seen;
    // Stores the text as it is at the moment of the signal, so a restore after the signal would
    // show up.
    connect(edit, &QLineEdit::editingFinished, [&]() { seen << edit->text(); });
    QTest::keyClicks(edit, QStringLiteral(" 2"));
    if (how == 0)
        QTest::keyClick(edit, Qt::Key_Escape);
    else
        other->setFocus(Qt::MouseFocusReason);
    // value(0) gives an empty string if no signal came, which fails the comparison.
    QCOMPARE(seen.value(0), finalText);
    QCOMPARE(edit->text(), finalText);
}

void tst_QKvlLineEdit::returnThenFocusLossEmitsTwice()
{
    QWidget window;
    auto *edit = new QKvlLineEdit(QStringLiteral("A"), &window);
    auto *other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QSignalSpy spy(edit, &QLineEdit::editingFinished);
    QTest::keyClick(edit, Qt::Key_Return);
    other->setFocus(Qt::MouseFocusReason);
    QCOMPARE(spy.count(), 2);
}

QTEST_MAIN(tst_QKvlLineEdit)
#include "tst_QKvlLineEdit.moc"
