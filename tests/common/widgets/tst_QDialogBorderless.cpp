/*
 * Tests the frameless dialog base: its button row and results, keyboard handling, title bar,
 * remembered geometry and size limits. Tests that run a dialog modally give NextModal a callback
 * before exec(); the others show the dialog and wait for the window before they send input. The
 * widget host, the style and the upper-case setting are shared between tests, so a test that
 * changes the style's scale or the letter case sets it back for those that follow.
 */
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "KitTestSupport.h"
#include "QBorderlessMessageBox.h"
#include "QDialogBorderless.h"
#include "QDialogMessage.h"
#include "Win32WindowHelper.h"
#include "NextModal.h"

class tst_QDialogBorderless : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Clears the global pointer while m_host still exists; it would otherwise point to a destroyed
    // member.
    void cleanupTestCase() { QKvlWidgetHost::setInstance(nullptr); }
    void withoutButtons();
    void buttonRow();
    void defaultButton();
    void roleResults_data();
    void roleResults();
    void escapeRejectsReturnDoesNothing();
    void returnPressesFocusedButton_data();
    void returnPressesFocusedButton();
    void returnLeavingAFieldPressesNothing();
    void titleButtonsFollowFlags();
    void maximizeGlyphFollowsState();
    void rememberedGeometry();
    void geometryPulledBackOnScreen();
    void titleBarHeight();
    void closeEmitsCloseRequested();
    void askedSizeHoldsWhateverTheOrder_data();
    void askedSizeHoldsWhateverTheOrder();

private:
    KitTestHost m_host;
};

void tst_QDialogBorderless::initTestCase()
{
    kitTestStyle();
    QKvlWidgetHost::setInstance(&m_host);
}

void tst_QDialogBorderless::withoutButtons()
{
    QDialogBorderless dialog;
    // A dialog built without buttons has no row at all, so callers must expect null from both
    // getters.
    QVERIFY(!dialog.buttonBox());
    QVERIFY(!dialog.extraButtonLayout());
    QVERIFY(!dialog.findChild<QWidget *>(QStringLiteral("DialogButtonBoxDialogBorderless")));
    QVERIFY(dialog.isModal());
    QCOMPARE(dialog.titleBar()->objectName(), QStringLiteral("DialogBorderlessTitleBar"));
    QCOMPARE(dialog.titleBar()->height(), 30);
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The label lets mouse events through, so a press on the title text reaches the title bar
    // beneath it.
    QVERIFY(dialog.titleLabel()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

void tst_QDialogBorderless::buttonRow()
{
    // The setting is static and belongs to no single dialog. It is changed before a dialog is
    // built, as the captions are made with the dialog.
    QDialogBorderless::setUpperCaseButtons(true);
    QDialogBorderless upper(nullptr, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(upper.buttonBox()->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    QCOMPARE(upper.buttonBox()->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("CANCEL"));
    QCOMPARE(upper.buttonBox()->button(QDialogButtonBox::Ok)->objectName(), QStringLiteral("DialogBorderlessButton"));
    QVERIFY(upper.extraButtonLayout());
    QDialogBorderless::setUpperCaseButtons(false);
    QDialogBorderless lower(nullptr, QDialogButtonBox::Cancel);
    QCOMPARE(lower.buttonBox()->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    lower.setButtonText(QDialogButtonBox::Cancel, QStringLiteral("Stop"));
    QCOMPARE(lower.buttonBox()->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Stop"));
    // The button is known by its standard value, not by its caption, so it is still found as
    // Cancel after the text became "Stop".
    QCOMPARE(lower.standardButton(lower.buttonBox()->button(QDialogButtonBox::Cancel)), QDialogButtonBox::Cancel);
}

void tst_QDialogBorderless::defaultButton()
{
    QDialogBorderless none(nullptr, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The check needs a shown dialog, because Qt may pick a default button by itself when a dialog
    // with a button box appears.
    none.show();
    QVERIFY(QTest::qWaitForWindowExposed(&none));
    for (QAbstractButton *b : none.buttonBox()->buttons())
        QVERIFY(!static_cast<QPushButton *>(b)->isDefault());
    none.close();
    QDialogBorderless withDefault(nullptr, QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok);
    QPushButton *ok = withDefault.buttonBox()->button(QDialogButtonBox::Ok);
    QVERIFY(ok->isDefault());
    withDefault.show();
    QVERIFY(QTest::qWaitForWindowExposed(&withDefault));
    // Focus arrives with window activation, which can come after the window is exposed, hence the
    // retry.
    QTRY_VERIFY(ok->hasFocus());
    // The default button handles Return itself.
    QSignalSpy accepted(&withDefault, &QDialog::accepted);
    QTest::keyClick(ok, Qt::Key_Return);
    QCOMPARE(accepted.count(), 1);
}

void tst_QDialogBorderless::roleResults_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("result");
    // Accepting and rejecting buttons give 1 and 0; the others give their role number. Returning
    // the role for Ok as well would not work, because AcceptRole is 0 and would read as a
    // rejection.
    QTest::newRow("Ok accepts") << int(QDialogButtonBox::Ok) << 1;
    QTest::newRow("Yes accepts") << int(QDialogButtonBox::Yes) << 1;
    QTest::newRow("Cancel rejects") << int(QDialogButtonBox::Cancel) << 0;
    QTest::newRow("No rejects") << int(QDialogButtonBox::No) << 0;
    QTest::newRow("Apply role 8") << int(QDialogButtonBox::Apply) << 8;
    QTest::newRow("Help role 4") << int(QDialogButtonBox::Help) << 4;
    QTest::newRow("Reset role 7") << int(QDialogButtonBox::Reset) << 7;
}

void tst_QDialogBorderless::roleResults()
{
    QFETCH(int, button);
    QFETCH(int, result);
    QDialogBorderless dialog(nullptr, QDialogButtonBox::StandardButton(button));
    // Runs while exec() below is blocking, so it must be handed over before that call. The value
    // is captured by copy.
    testsupport::NextModal::answer([button](QDialog *d) {
        auto *box = static_cast<QDialogBorderless *>(d)->buttonBox();
        QTest::mouseClick(box->button(QDialogButtonBox::StandardButton(button)), Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(), result);
}

void tst_QDialogBorderless::escapeRejectsReturnDoesNothing()
{
    QDialogBorderless dialog(nullptr, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto *edit = new QLineEdit(&dialog);
    dialog.setContentWidget(edit);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    edit->setFocus();
    QSignalSpy finished(&dialog, &QDialog::finished);
    // The dialog has an OK button, but Return in a field must not press it. No default button was
    // asked for.
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QCOMPARE(finished.count(), 0);
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(finished.count(), 1);
    // The first argument of the signal is the result code, and 0 stands for rejected.
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
}

void tst_QDialogBorderless::returnPressesFocusedButton_data()
{
    QTest::addColumn<int>("box");  // which of the program's message boxes
    QTest::addColumn<int>("tabs"); // Tab presses before Return
    QTest::newRow("information") << 0 << 0;
    QTest::newRow("question") << 1 << 0;
    QTest::newRow("question, Tab") << 1 << 1;
    QTest::newRow("message question") << 2 << 0;
    QTest::newRow("message question, Tab") << 2 << 1;
    QTest::newRow("message with cancel") << 3 << 0;
    QTest::newRow("message with cancel, Tab") << 3 << 1;
    QTest::newRow("message with cancel, Tab twice") << 3 << 2;
}

// A box without a default button: a button of its row takes the focus when
// the box is shown, Tab moves it along the row, and Return presses the
// button that has it, as Space does.
void tst_QDialogBorderless::returnPressesFocusedButton()
{
    QFETCH(int, box);
    QFETCH(int, tabs);
    QDialogButtonBox::StandardButton pressed = QDialogButtonBox::NoButton;
    bool stayedOpen = false;
    // Capturing by reference works because the message box calls below block until the callback
    // has done its job. A failed check in here leaves the lambda, not the test.
    testsupport::NextModal::answer([&](QDialog *d) {
        QApplication::setActiveWindow(d);
        QTRY_VERIFY(qobject_cast<QPushButton *>(QApplication::focusWidget()));
        // The focus widget is asked for again on each round, since the Tab before has moved the
        // focus.
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
        QVERIFY(button);
        // Noted before the key is sent, because the button may be gone once the box closes.
        pressed = static_cast<QDialogBorderless *>(d)->buttonBox()->standardButton(button);
        QTest::keyClick(button, Qt::Key_Return);
        if (d->isVisible()) {
            stayedOpen = true;
            // Ends a box that Return did not close, so that the blocking call returns and the test
            // can fail instead of hanging.
            d->done(-2);
        }
    });
    // Stays -1 for the information box, whose call is not used for an answer. That is why Ok maps
    // to -1 in the table below.
    int result = -1;
    switch (box) {
    case 0:
        QBorderlessMessageBox::information(QStringLiteral("T"), QStringLiteral("Done."));
        break;
    case 1:
        result = QBorderlessMessageBox::question(nullptr, QStringLiteral("T"), QStringLiteral("Sure?"),
                                                 QDialogButtonBox::NoButton);
        break;
    case 2:
        result = QDialogMessage::question(QStringLiteral("T"), QStringLiteral("Sure?"));
        break;
    default:
        result = QDialogMessage::questionWithCancel(QStringLiteral("T"), QStringLiteral("Sure?"));
        break;
    }
    QVERIFY(pressed != QDialogButtonBox::NoButton);
    QVERIFY2(!stayedOpen, "Return left the box open");
    // Ties the answer to the button that had the focus, so the test does not depend on the order
    // of the row. If Yes had it, the result must be 1; a button missing from the table gives -3
    // and fails.
    const QHash<int, int> answers{{QDialogButtonBox::Ok, -1},
                                  {QDialogButtonBox::Yes, 1},
                                  {QDialogButtonBox::No, 0},
                                  {QDialogButtonBox::Cancel, int(QDialogMessage::Cancelled)}};
    QCOMPARE(result, answers.value(pressed, -3));
}

// A field that goes away on Return (an in-place editor) hands the focus on,
// perhaps to a button of the row: the Return it took presses nothing.
void tst_QDialogBorderless::returnLeavingAFieldPressesNothing()
{
    QDialogBorderless dialog(nullptr, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto *edit = new QLineEdit(&dialog);
    QPushButton *ok = dialog.buttonBox()->button(QDialogButtonBox::Ok);
    // Plays the in-place editor: the slot runs while the Return is still being handled, so OK
    // already has the focus when that key event goes on to the dialog.
    connect(edit, &QLineEdit::returnPressed, edit, [edit, ok] {
        edit->hide();
        ok->setFocus();
    });
    dialog.setContentWidget(edit);
    dialog.show();
    // A widget has the keyboard focus just in the active window, so the window is activated before
    // the focus checks.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    QVERIFY(edit->hasFocus());
    QSignalSpy finished(&dialog, &QDialog::finished);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(edit->isHidden());
    // A single finished signal here would mean that the same key press had also triggered OK.
    QCOMPARE(finished.count(), 0);
    QVERIFY(dialog.isVisible());
    QVERIFY(ok->hasFocus());
}

void tst_QDialogBorderless::titleButtonsFollowFlags()
{
    QDialogBorderless dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.closeButton()->isVisible());
    QVERIFY(!dialog.minimizeButton()->isVisible());
    QVERIFY(!dialog.maximizeButton()->isVisible());
    dialog.setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    dialog.setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    // Changing window flags hides a visible window in Qt, so it has to be shown again before the
    // buttons can be visible.
    dialog.show();
    QVERIFY(dialog.maximizeButton()->isVisible());
    QVERIFY(dialog.minimizeButton()->isVisible());
    dialog.setClosable(false);
    // Hidden and disabled are checked apart: setClosable(false) must do both.
    QVERIFY(!dialog.closeButton()->isVisible());
    QVERIFY(!dialog.closeButton()->isEnabled());
    // The title buttons are controls for the caption test.
    QVERIFY(dialog.frameHelper()->isClientWidget(dialog.closeButton()));
    QCOMPARE(dialog.closeButton()->objectName(), QStringLiteral("WindowsButton"));
}

void tst_QDialogBorderless::maximizeGlyphFollowsState()
{
    QDialogBorderless dialog;
    // Set before the first show, so no second show is needed here.
    dialog.setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QToolButton *max = dialog.maximizeButton();
    QCOMPARE(max->property("isMaximizeIcon").toBool(), true);
    QCOMPARE(max->toolTip(), QStringLiteral("Maximize"));
    QTest::mouseClick(max, Qt::LeftButton);
    // The window system may report the new state later, so the test waits for it before it reads
    // the glyph.
    QTRY_VERIFY(dialog.windowState() & Qt::WindowMaximized);
    QCOMPARE(max->property("isMaximizeIcon").toBool(), false);
    QCOMPARE(max->toolTip(), QStringLiteral("Show Normal"));
    // This change does not come from the button. The glyph and the tool tip have to follow the
    // window state, not the click.
    dialog.showNormal();
    QTRY_COMPARE(max->property("isMaximizeIcon").toBool(), true);
    QCOMPARE(max->toolTip(), QStringLiteral("Maximize"));
}

void tst_QDialogBorderless::rememberedGeometry()
{
    {
        QDialogBorderless dialog;
        dialog.setTitle(QStringLiteral("My Dialog"));
        // The key comes from the title, in lower case and without the space. Two dialogs with the
        // same title therefore share one stored geometry.
        QCOMPARE(dialog.geometryKey(), QStringLiteral("window/mydialogPos"));
        dialog.setResizable(true);
        dialog.setGeometryRemembered();
        dialog.setGeometry(120, 130, 333, 222);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Moved after it was shown, so the stored position must be the one at hiding, (140, 150),
        // and not the (120, 130) it opened with.
        dialog.setGeometry(140, 150, 333, 222);
        dialog.hide();
    }
    QVERIFY(m_host.settings()->contains(QStringLiteral("window/mydialogPos")));
    QDialogBorderless again;
    // The same title leads to the same key; with another one the stored geometry would not be
    // found.
    again.setTitle(QStringLiteral("My Dialog"));
    again.setResizable(true);
    again.setGeometryRemembered();
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.geometry().topLeft(), QPoint(140, 150));
    QCOMPARE(again.size(), QSize(333, 222));
    again.hide();
}

void tst_QDialogBorderless::geometryPulledBackOnScreen()
{
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    {
        QDialogBorderless dialog;
        dialog.setTitle(QStringLiteral("Far Away"));
        dialog.setResizable(true);
        // Lies wholly beyond the right and bottom edges, as if it had been saved on a screen that
        // is no longer there.
        dialog.setGeometry(desktop.right() + 500, desktop.bottom() + 500, 200, 100);
        auto settings = m_host.settings();
        // This dialog is never shown, so the entry is written by hand under the key that the
        // second dialog will look up.
        settings->setValue(dialog.geometryKey(), dialog.saveGeometry());
    }
    QDialogBorderless dialog;
    dialog.setTitle(QStringLiteral("Far Away"));
    dialog.setResizable(true);
    QVERIFY(dialog.restoreWindowGeometry());
    // The whole rectangle must be on the screen, not just a corner of it.
    QVERIFY(desktop.contains(dialog.geometry()));
}

void tst_QDialogBorderless::titleBarHeight()
{
    kitTestStyle()->setScaleFactor(2.0f);
    QDialogBorderless dialog;
    // Heights are given unscaled: the default 30 becomes 60 at a factor of 2, and the 20 set below
    // becomes 40.
    QCOMPARE(dialog.titleBarHeight(), 60);
    dialog.setTitleBarHeight(20);
    QCOMPARE(dialog.titleBar()->height(), 40);
    // The frame helper must hear of the new height as well, or its caption area would no longer
    // match the visible bar.
    QCOMPARE(dialog.frameHelper()->captionHeight(), 40);
    dialog.resizeWithTitleBar(QSize(200, 100));
    // The size passed in is that of the content: 100 plus the 40 of the title bar makes 140, and
    // the width stays 200.
    QCOMPARE(dialog.size(), QSize(200, 140));
    // The outer size is 12 larger in each direction than the dialog itself.
    QCOMPARE(dialog.outerSize(), QSize(212, 152));
    // The style object is shared, so the factor goes back to 1 for the tests that follow.
    kitTestStyle()->setScaleFactor(1.0f);
}

void tst_QDialogBorderless::closeEmitsCloseRequested()
{
    QDialogBorderless dialog;
    QSignalSpy spy(&dialog, &QDialogBorderless::closeRequested);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    // The signal does not replace closing: with nothing else reacting to it, the dialog is hidden
    // as well.
    QVERIFY(!dialog.isVisible());
}


void tst_QDialogBorderless::askedSizeHoldsWhateverTheOrder_data()
{
    QTest::addColumn<bool>("askFirst"); // the minimum and resizability before the content
    QTest::addColumn<bool>("resizable");
    QTest::newRow("asked before the content, resizable") << true << true;
    QTest::newRow("asked after the content, resizable") << false << true;
    QTest::newRow("asked before the content, fixed") << true << false;
    QTest::newRow("asked after the content, fixed") << false << false;
}

// A minimum and a resizability asked before or after the content is set
// both hold: the dialog opens at least at the minimum with its buttons whole,
// and only a resizable one can be made larger.
void tst_QDialogBorderless::askedSizeHoldsWhateverTheOrder()
{
    QFETCH(bool, askFirst);
    QFETCH(bool, resizable);
    QDialogBorderless dialog(nullptr, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The same two requests, made either before or after the content is set, so that the order is
    // all that differs between the rows.
    const auto ask = [&] {
        dialog.setMinimumSize(375, 275);
        dialog.setResizable(resizable);
    };
    if (askFirst)
        ask();
    dialog.setContentWidget(new QLabel(QStringLiteral("x"), &dialog));
    if (!askFirst)
        ask();
    // Asked again later (a width alone) keeps the rest.
    dialog.setMinimumWidth(380);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY2(dialog.width() >= 380 && dialog.height() >= 275,
             qPrintable(QStringLiteral("%1x%2").arg(dialog.width()).arg(dialog.height())));
    // Each button is mapped into dialog coordinates and must lie inside as a whole, so a row cut
    // off at the edge fails.
    for (QAbstractButton *button : dialog.buttonBox()->buttons())
        QVERIFY(dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint(0, 0)), button->size())));
    // Compares two booleans: a fixed dialog must have no room above its current size, a resizable
    // one must have some.
    QCOMPARE(dialog.maximumWidth() > dialog.width(), resizable);
    QCOMPARE(dialog.maximumHeight() > dialog.height(), resizable);
    if (resizable) {
        // Taken from the shown size, which may be above the minimum, so growing is measured from
        // where the dialog stands.
        const QSize before = dialog.size();
        dialog.resize(before + QSize(50, 30));
        QCOMPARE(dialog.size(), before + QSize(50, 30));
        // Not below the minimum asked.
        dialog.resize(100, 100);
        QCOMPARE(dialog.size(), QSize(380, 275));
    }
}

QTEST_MAIN(tst_QDialogBorderless)
#include "tst_QDialogBorderless.moc"
