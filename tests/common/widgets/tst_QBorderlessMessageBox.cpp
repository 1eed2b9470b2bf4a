/*
 * Drives message boxes as a user would and checks what the static calls hand back. Those calls
 * return only once their box is closed, so a test first arms NextModal with a lambda that clicks
 * or presses a key, then makes the call and compares the result. The data tables name the user's
 * action by a number, "how", which the lambda turns into one of the helper functions. The tests
 * share one host object, whose settings hold the remembered answers, so a test that stores one has
 * to remove it again.
 */
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "KitTestSupport.h"
#include "QBorderlessMessageBox.h"
#include "NextModal.h"

namespace {
// The cast is unchecked: the dialog must really be a QDialogBorderless. Its button box must also
// contain the button asked for, because button() gives null for one that is absent.
void messageBoxClick(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    auto *box = static_cast<QDialogBorderless *>(dialog)->buttonBox();
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}

void messageBoxEscape(QDialog *dialog)
{
    QTest::keyClick(dialog, Qt::Key_Escape);
}

void messageBoxCloseButton(QDialog *dialog)
{
    QTest::mouseClick(static_cast<QDialogBorderless *>(dialog)->closeButton(), Qt::LeftButton);
}
} // namespace

class tst_QBorderlessMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // The host pointer is global while m_host belongs to this object, so it is reset before the
    // object goes away.
    void cleanupTestCase() { QKvlWidgetHost::setInstance(nullptr); }
    void questionAnswers_data();
    void questionAnswers();
    void questionWithCancelCodes_data();
    void questionWithCancelCodes();
    void standardButtons_data();
    void standardButtons();
    void rememberedQuestion();
    void checkStateWithoutBox();
    void messageArea();

private:
    KitTestHost m_host;
};

void tst_QBorderlessMessageBox::initTestCase()
{
    kitTestStyle();
    QKvlWidgetHost::setInstance(&m_host);
}

void tst_QBorderlessMessageBox::questionAnswers_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("expected");
    QTest::newRow("Yes") << 0 << true;
    QTest::newRow("No") << 1 << false;
    QTest::newRow("Escape") << 2 << false;
    QTest::newRow("close button") << 3 << false;
}

void tst_QBorderlessMessageBox::questionAnswers()
{
    QFETCH(int, how);
    QFETCH(bool, expected);
    // Has to be armed before question() is called: that call does not return until something
    // closes the box, and nothing else here would.
    testsupport::NextModal::answer([how](QDialog *d) {
        if (how == 0)
            messageBoxClick(d, QDialogButtonBox::Yes);
        else if (how == 1)
            messageBoxClick(d, QDialogButtonBox::No);
        else if (how == 2)
            messageBoxEscape(d);
        else
            messageBoxCloseButton(d);
    });
    QCOMPARE(QBorderlessMessageBox::question(nullptr, QStringLiteral("Title"), QStringLiteral("Sure?")), expected);
}

void tst_QBorderlessMessageBox::questionWithCancelCodes_data()
{
    // Each of the four ways out has its own code. Cancel (1) and Escape (0) in particular must not
    // be merged, unlike in question(), where No, Escape and the close button all give false.
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("expected");
    QTest::newRow("Yes") << 0 << 5;
    QTest::newRow("No") << 1 << 6;
    QTest::newRow("Cancel") << 2 << 1;
    QTest::newRow("Escape") << 3 << 0;
}

void tst_QBorderlessMessageBox::questionWithCancelCodes()
{
    QFETCH(int, how);
    QFETCH(int, expected);
    testsupport::NextModal::answer([how](QDialog *d) {
        if (how == 0)
            messageBoxClick(d, QDialogButtonBox::Yes);
        else if (how == 1)
            messageBoxClick(d, QDialogButtonBox::No);
        else if (how == 2)
            messageBoxClick(d, QDialogButtonBox::Cancel);
        else
            messageBoxEscape(d);
    });
    QCOMPARE(QBorderlessMessageBox::questionWithCancel(nullptr, QStringLiteral("T"), QStringLiteral("M")), expected);
}

void tst_QBorderlessMessageBox::standardButtons_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("expected");
    QTest::newRow("Ok") << 0 << int(QDialogButtonBox::Ok);
    QTest::newRow("Cancel") << 1 << int(QDialogButtonBox::Cancel);
    // Escape is reported as NoButton even though the box has a Cancel button, so a caller can tell
    // the two apart.
    QTest::newRow("Escape") << 2 << int(QDialogButtonBox::NoButton);
}

void tst_QBorderlessMessageBox::standardButtons()
{
    QFETCH(int, how);
    QFETCH(int, expected);
    bool iconShown = false;
    testsupport::NextModal::answer([how, &iconShown](QDialog *d) {
        // Read while the box is up, since isVisible() is true only for a label whose window is
        // shown; the result is verified after the call has returned.
        iconShown = static_cast<QBorderlessMessageBox *>(d)->iconLabel()->isVisible();
        if (how == 0)
            messageBoxClick(d, QDialogButtonBox::Ok);
        else if (how == 1)
            messageBoxClick(d, QDialogButtonBox::Cancel);
        else
            messageBoxEscape(d);
    });
    const auto result = QBorderlessMessageBox::showWarning(nullptr, QStringLiteral("T"), QStringLiteral("M"),
                                                           QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                                           QDialogButtonBox::Ok);
    QCOMPARE(int(result), expected);
    QVERIFY(iconShown);
}

void tst_QBorderlessMessageBox::rememberedQuestion()
{
    // The key under which the host's settings keep the answer. The same key is passed to all three
    // calls, so the later ones depend on what the earlier ones left behind.
    const QString key = QStringLiteral("askAgainKey");
    // Not ticked: asked again next time and nothing stored.
    testsupport::NextModal::answer([](QDialog *d) { messageBoxClick(d, QDialogButtonBox::Yes); });
    QVERIFY(QBorderlessMessageBox::question(nullptr, QStringLiteral("T"), QStringLiteral("M"), key));
    QVERIFY(!m_host.settings()->contains(key));
    // Ticked with No: false is stored and returned without a box from then on.
    testsupport::NextModal::answer([](QDialog *d) {
        auto *box = static_cast<QBorderlessMessageBox *>(d);
        // The tick has to be set before the click, because the click on No ends the dialog.
        box->doNotShowAgainBox()->setChecked(true);
        messageBoxClick(d, QDialogButtonBox::No);
    });
    QVERIFY(!QBorderlessMessageBox::question(nullptr, QStringLiteral("T"), QStringLiteral("M"), key));
    QCOMPARE(m_host.settings()->value(key).toBool(), false);
    // No answer is armed for this call. It can return only because the stored false is used in
    // place of a box; a box opened here would wait for a user.
    QVERIFY(!QBorderlessMessageBox::question(nullptr, QStringLiteral("T"), QStringLiteral("M"), key));
    QVERIFY(!QApplication::activeModalWidget());
    // The settings belong to the host shared by the whole class, so the stored answer is taken out
    // again.
    m_host.settings()->remove(key);
}

void tst_QBorderlessMessageBox::checkStateWithoutBox()
{
    QBorderlessMessageBox box(nullptr, QStringLiteral("T"), QStringLiteral("M"), QDialogButtonBox::Ok);
    // Must come before the call that warns. QtTest also fails the test if the announced message
    // never arrives, so this line checks the warning as well as silencing it.
    QTest::ignoreMessage(QtWarningMsg, "No CheckBox");
    QCOMPARE(box.doNotShowAgainState(), Qt::Unchecked);
    box.addDoNotShowAgain();
    QCOMPARE(box.doNotShowAgainBox()->text(), QStringLiteral("Do not show again"));
    QCOMPARE(box.doNotShowAgainBox()->objectName(), QStringLiteral("DialogMessageCheckBox"));
}

void tst_QBorderlessMessageBox::messageArea()
{
    QBorderlessMessageBox shortBox(nullptr, QStringLiteral("T"), QStringLiteral("Hi"), QDialogButtonBox::Ok);
    QCOMPARE(shortBox.objectName(), QStringLiteral("QBorderlessMessageBox"));
    QCOMPARE(shortBox.windowTitle(), QStringLiteral("T"));
    shortBox.show();
    // Sizes are read only after the window is exposed, when the layout has been applied.
    QVERIFY(QTest::qWaitForWindowExposed(&shortBox));
    QVERIFY(shortBox.messageArea()->width() >= 300);
    QVERIFY(shortBox.messageArea()->height() >= 70);
    // 400 times "word " makes 2000 characters. With the label held to 600 pixels in width the text
    // has to wrap into many lines, which the height above 100 shows.
    QBorderlessMessageBox longBox(nullptr, QStringLiteral("T"), QString(QStringLiteral("word ")).repeated(400),
                                  QDialogButtonBox::Ok);
    longBox.show();
    QVERIFY(QTest::qWaitForWindowExposed(&longBox));
    QVERIFY(longBox.messageLabel()->width() <= 600);
    QVERIFY(longBox.messageLabel()->height() > 100);
}

QTEST_MAIN(tst_QBorderlessMessageBox)
#include "tst_QBorderlessMessageBox.moc"
