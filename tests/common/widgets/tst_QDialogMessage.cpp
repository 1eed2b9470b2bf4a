/*
 * Drives the message, text entry, serial and text view dialogs through their widgets, as a user
 * would, and checks what they return. A modal call blocks until its dialog closes, so such a test
 * first queues a callback with NextModal::answer; the callback receives the open dialog and
 * clicks, types or deletes it. The other tests build or show a dialog without exec() and read it
 * directly. They share one widget host, registered before the first test and unregistered after
 * the last, which supplies the default parent window and a folder for written files.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "KitTestSupport.h"
#include "QButtonCheckBox.h"
#include "QDialogGetText.h"
#include "QDialogGetTextWithPatchButton.h"
#include "QDialogMessage.h"
#include "QDialogSerial.h"
#include "QDialogText.h"
#include "NextModal.h"

namespace {
// The cast is unchecked, so the dialog has to be a QDialogBorderless. The button has to be one the
// dialog was built with, because button() returns null for a standard button the box does not
// hold.
void dialogMessageClick(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(static_cast<QDialogBorderless *>(dialog)->buttonBox()->button(which), Qt::LeftButton);
}

// Kept at file scope because a Qt message handler is a plain function and can carry no state of
// its own. A test clears it before installing the handler, so lines from an earlier data row do
// not count.
QStringList dialogMessageLog;

// Warnings of the program's own code; the window system's (an X server
// without a window manager refusing the focus) are not the dialog's.
void dialogMessageLogged(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Debug and info output is dropped, which leaves warnings and worse to be recorded.
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    // The category pointer can be null, so it is tested before it is wrapped. The prefix also
    // covers subcategories, for example "qt.qpa.window".
    if (context.category && QByteArray(context.category).startsWith("qt.qpa"))
        return;
    dialogMessageLog.append(message);
}
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once for each row.
class tst_QDialogMessage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { QKvlWidgetHost::setInstance(nullptr); }
    void construction();
    void question_data();
    void question();
    void questionWithCancel_data();
    void questionWithCancel();
    void doNotShowAgain();
    void getText();
    void askedText_data();
    void askedText();
    void hiddenText_data();
    void hiddenText();
    void patchVariantReturnDoesNotAccept();
    void serial_data();
    void serial();
    void textDialogWritesFile();

private:
    // Registered by address, so it has to outlive the tests that use it. As a member of the test
    // object it does, and cleanupTestCase takes the pointer back before the object goes.
    KitTestHost m_host;
};

void tst_QDialogMessage::initTestCase()
{
    kitTestStyle();
    QKvlWidgetHost::setInstance(&m_host);
}

void tst_QDialogMessage::construction()
{
    QWidget mainWindow;
    m_host.window = &mainWindow;
    // No parent is passed: the dialog takes the host's window, which is why that was set first.
    // The button arguments are separate slots, and NoButton leaves the third one empty.
    auto *dialog = new QDialogMessage(QStringLiteral("Title"), QStringLiteral("Text"), QDialogButtonBox::Ok,
                                      QDialogButtonBox::Cancel, QDialogButtonBox::NoButton);
    QCOMPARE(dialog->parentWidget(), &mainWindow);
    QCOMPARE(dialog->objectName(), QStringLiteral("QDialogMessage"));
    QVERIFY(dialog->buttonBox()->button(QDialogButtonBox::Ok));
    QVERIFY(dialog->buttonBox()->button(QDialogButtonBox::Cancel));
    QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
    // Only the heap helper's dialog deletes itself when it closes.
    QVERIFY(!dialog->testAttribute(Qt::WA_DeleteOnClose));
    {
        // This dialog is never closed, so its delete-on-close attribute does not come into play
        // and it is deleted by hand while its parent still exists.
        QPointer<QDialogMessage> made = QDialogMessage::create(QStringLiteral("Title"), QStringLiteral("Text"),
                                                               QDialogButtonBox::Ok);
        QVERIFY(made->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(made->parentWidget(), &mainWindow);
        delete made.data();
    }
    QCOMPARE(dialog->minimumSize(), QSize(200, 100));
    QCOMPARE(dialog->textLabel()->maximumWidth(), 700);
    dialog->setButtonText(QDialogButtonBox::Ok, QStringLiteral("SAVE AS..."));
    QCOMPARE(dialog->buttonBox()->button(QDialogButtonBox::Ok)->text(), QStringLiteral("SAVE AS..."));
    delete dialog;
    // The window is a local of this function, so the host must not keep pointing at it for the
    // tests that follow. It also sets up the next check: without a host window the dialog has no
    // parent.
    m_host.window = nullptr;
    QDialogMessage orphan(QStringLiteral("T"), QStringLiteral("M"), QDialogButtonBox::Ok);
    QVERIFY(!orphan.parentWidget());
}

void tst_QDialogMessage::question_data()
{
    // How the dialog is answered: 0 clicks Yes, 1 clicks No, anything else presses Escape.
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("expected");
    QTest::newRow("Yes") << 0 << true;
    QTest::newRow("No") << 1 << false;
    // With only two outcomes, dismissing the dialog counts as No.
    QTest::newRow("Escape") << 2 << false;
}

void tst_QDialogMessage::question()
{
    QFETCH(int, how);
    QFETCH(bool, expected);
    // Has to be queued before question() is called, since that call returns only once the dialog
    // is closed. The row's number is captured by value.
    testsupport::NextModal::answer([how](QDialog *d) {
        if (how == 0)
            dialogMessageClick(d, QDialogButtonBox::Yes);
        else if (how == 1)
            dialogMessageClick(d, QDialogButtonBox::No);
        else
            QTest::keyClick(d, Qt::Key_Escape);
    });
    QCOMPARE(QDialogMessage::question(QStringLiteral("T"), QStringLiteral("Sure?")), expected);
}

void tst_QDialogMessage::questionWithCancel_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("expected");
    QTest::newRow("Yes") << 0 << 1;
    QTest::newRow("No") << 1 << 0;
    // Unlike in question(), cancelling has a result of its own, so a caller can tell it from No,
    // which is 0. A caller that treats the result as a bool would lose that difference.
    QTest::newRow("Cancel") << 2 << int(QDialogMessage::Cancelled);
    QTest::newRow("Escape") << 3 << int(QDialogMessage::Cancelled);
}

void tst_QDialogMessage::questionWithCancel()
{
    QFETCH(int, how);
    QFETCH(int, expected);
    testsupport::NextModal::answer([how](QDialog *d) {
        if (how == 0)
            dialogMessageClick(d, QDialogButtonBox::Yes);
        else if (how == 1)
            dialogMessageClick(d, QDialogButtonBox::No);
        else if (how == 2)
            dialogMessageClick(d, QDialogButtonBox::Cancel);
        else
            QTest::keyClick(d, Qt::Key_Escape);
    });
    QCOMPARE(QDialogMessage::questionWithCancel(QStringLiteral("T"), QStringLiteral("M")), expected);
}

void tst_QDialogMessage::doNotShowAgain()
{
    QDialogMessage dialog(QStringLiteral("T"), QStringLiteral("M"), QDialogButtonBox::Ok);
    // Before the box exists the accessors do nothing.
    QVERIFY(!dialog.isDoNotShowAgainChecked());
    dialog.setDoNotShowAgainChecked(true);
    QVERIFY(!dialog.isDoNotShowAgainChecked());
    dialog.addDoNotShowAgain(true);
    QVERIFY(dialog.isDoNotShowAgainChecked());
    QCOMPARE(dialog.doNotShowAgainBox()->text(), QStringLiteral("Do not show again"));
    // Setting the box through the dialog is silent, while a change made on the box itself is
    // signalled. The order matters: the box has to be unchecked first, or setChecked(true) would
    // change nothing and toggled would stay at 0.
    QSignalSpy toggled(dialog.doNotShowAgainBox(), &QButtonCheckBox::toggled);
    dialog.setDoNotShowAgainChecked(false);
    QVERIFY(!dialog.isDoNotShowAgainChecked());
    QCOMPARE(toggled.count(), 0);
    dialog.doNotShowAgainBox()->setChecked(true);
    QCOMPARE(toggled.count(), 1);
}

void tst_QDialogMessage::getText()
{
    QDialogGetText dialog(nullptr, QStringLiteral("Name:"), QStringLiteral("Scene 1"));
    QCOMPARE(dialog.lineEdit()->maxLength(), 254);
    // The initial text starts out fully selected, so the first typed character replaces it.
    QCOMPARE(dialog.lineEdit()->selectedText(), QStringLiteral("Scene 1"));
    testsupport::NextModal::answer([](QDialog *d) {
        auto *edit = static_cast<QDialogGetText *>(d)->lineEdit();
        edit->setFocus();
        // 300 characters go into a field limited to 254, so the last 46 are dropped. Return then
        // accepts the dialog, which makes exec() return 1.
        QTest::keyClicks(edit, QString(300, QLatin1Char('x')));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QCOMPARE(dialog.exec(), 1);
    QCOMPARE(dialog.text().size(), 254);
}

void tst_QDialogMessage::askedText_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");
    // The callback enters "  Front   wash ". The ends are trimmed and the inner run of three
    // spaces becomes one, giving "Front wash".
    QTest::newRow("accepted") << QStringLiteral("ok") << QStringLiteral("Front wash");
    // QCOMPARE treats a null and an empty QString as equal, so this row asks only for a text
    // without characters.
    QTest::newRow("cancelled") << QStringLiteral("cancel") << QString();
    // The dialog is destroyed while getText() is still inside its modal loop. The call has to
    // notice that and return an empty text instead of reading the line edit of a deleted object.
    QTest::newRow("deleted while shown") << QStringLiteral("delete") << QString();
}

void tst_QDialogMessage::askedText()
{
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    testsupport::NextModal::answer([answer](QDialog *d) {
        auto *dialog = static_cast<QDialogGetText *>(d);
        QCOMPARE(dialog->title(), QStringLiteral("Selection"));
        QCOMPARE(dialog->promptLabel()->text(), QStringLiteral("Name:"));
        QCOMPARE(dialog->lineEdit()->echoMode(), QLineEdit::Normal);
        QCOMPARE(dialog->lineEdit()->text(), QStringLiteral("Group 1"));
        dialog->lineEdit()->setText(QStringLiteral("  Front   wash "));
        if (answer == QLatin1String("ok"))
            dialogMessageClick(d, QDialogButtonBox::Ok);
        else if (answer == QLatin1String("cancel"))
            dialogMessageClick(d, QDialogButtonBox::Cancel);
        else
            delete d;
    });
    // Nothing is logged either, even when the dialog went while shown.
    dialogMessageLog.clear();
    // Installed just around the call under test. The previous handler is restored before the
    // checks, because a failing check returns from the function at once and would otherwise leave
    // this one active for later tests.
    const QtMessageHandler previous = qInstallMessageHandler(&dialogMessageLogged);
    const QString text = QDialogGetText::getText(nullptr, QStringLiteral("Selection"), QStringLiteral("Name:"),
                                                 QStringLiteral("Group 1"));
    qInstallMessageHandler(previous);
    QVERIFY2(dialogMessageLog.isEmpty(), qPrintable(dialogMessageLog.join(QLatin1Char('\n'))));
    QCOMPARE(text, expected);
}

void tst_QDialogMessage::hiddenText_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("expected");
    // Hidden text gets the same clean-up as plain text: "  open   sesame " comes back as "open
    // sesame". Leading, trailing and repeated spaces therefore cannot be part of an entry.
    QTest::newRow("accepted") << true << QStringLiteral("open sesame");
    QTest::newRow("cancelled") << false << QString();
}

void tst_QDialogMessage::hiddenText()
{
    QFETCH(bool, accept);
    QFETCH(QString, expected);
    testsupport::NextModal::answer([accept](QDialog *d) {
        auto *edit = static_cast<QDialogGetText *>(d)->lineEdit();
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        edit->setText(QStringLiteral("  open   sesame "));
        if (accept)
            dialogMessageClick(d, QDialogButtonBox::Ok);
        else
            dialogMessageClick(d, QDialogButtonBox::Cancel);
    });
    QCOMPARE(QDialogGetText::getHiddenText(nullptr, QStringLiteral("Console"), QStringLiteral(">"), QString()),
             expected);
}

// In this variant Return in the line edit must not close the dialog, whereas in getText() it
// accepts. Escape still rejects, with result 0.
void tst_QDialogMessage::patchVariantReturnDoesNotAccept()
{
    QDialogGetTextWithPatchButton dialog(nullptr, QStringLiteral("Group:"), QStringLiteral("G"));
    QVERIFY(dialog.isOpenPatchChecked());
    // Shown without exec(), so the test keeps control and can read the spy between the two key
    // presses.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy finished(&dialog, &QDialog::finished);
    QTest::keyClick(dialog.lineEdit(), Qt::Key_Return);
    QCOMPARE(finished.count(), 0);
    QTest::keyClick(dialog.lineEdit(), Qt::Key_Escape);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
}

void tst_QDialogMessage::serial_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<QString>("shown");
    // An empty string means the field is left as the dialog filled it.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");
    QTest::newRow("kept") << 1234 << QStringLiteral("1234") << QString() << 1234;
    QTest::newRow("zero shows empty") << 0 << QString() << QString() << 0;
    // Only a positive number is shown: -5 gives an empty field, and typing 77 then yields 77. In
    // the row above, 0 also shows nothing, and accepting the empty field gives 0 again.
    QTest::newRow("negative shows empty") << -5 << QString() << QStringLiteral("77") << 77;
}

void tst_QDialogMessage::serial()
{
    QFETCH(int, initial);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(int, expected);
    QDialogSerial dialog(nullptr, initial);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Serial"));
    QCOMPARE(dialog.lineEdit()->text(), shown);
    if (!typed.isEmpty())
        dialog.lineEdit()->setText(typed);
    // Called directly, so no modal loop and no queued answer are needed.
    dialog.accept();
    QCOMPARE(dialog.serialNumber(), expected);
}

void tst_QDialogMessage::textDialogWritesFile()
{
    auto *dialog = new QDialogText(nullptr, QStringLiteral("Scenes"), QStringLiteral("one\ntwo\n"), true);
    QCOMPARE(dialog->objectName(), QStringLiteral("QDialogMessage"));
    // The dialog is never shown, so isVisible() would be false for both buttons. isVisibleTo()
    // tells whether each would appear if the dialog were shown.
    QVERIFY(!dialog->printButton()->isVisibleTo(dialog));
    QVERIFY(dialog->saveButton()->isVisibleTo(dialog));
    QVERIFY(dialog->textView()->isReadOnly());
    QCOMPARE(dialog->buttonBox()->buttons().size(), 1);
    const QString path = m_host.dir.filePath(QStringLiteral("scenes.txt"));
    {
        // The old content is 43 bytes and the new text 8, so a write that did not truncate the
        // file would leave a tail behind. The inner scope closes the file, and so flushes it,
        // before the dialog writes to the same path.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("a much longer previous content of the file\n");
    }
    QVERIFY(dialog->writeTextFile(path));
    QFile file(path);
    // Opened without the Text flag, so the bytes are compared as stored and a translated line
    // ending would show up.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("one\ntwo\n"));
    // A folder that does not exist is reported as failure through the return value; it is not
    // created.
    QVERIFY(!dialog->writeTextFile(m_host.dir.filePath(QStringLiteral("missing/folder/x.txt"))));
    delete dialog;
}

QTEST_MAIN(tst_QDialogMessage)
#include "tst_QDialogMessage.moc"
