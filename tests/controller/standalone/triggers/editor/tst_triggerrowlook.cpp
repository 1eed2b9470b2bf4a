// The rule rows under the controller's own style: every button shows its
// glyph and the rows of a rule can be grabbed for a look.

#include "QDialogBorderless.h"
#include "QGlobalIni.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QTSAModeButton.h"
#include "QTrovaPro2Style.h"
#include "QTrovaPro2WidgetHost.h"
#include "QtKvlTSATriggerEditingDialog.h"
#include "QtKvlTSATriggerListTable.h"
#include "QtKvlTSATriggerProperties.h"
#include "QtKvlTSATriggerPropertiesElementAction.h"
#include "QtKvlTSATriggerPropertiesElementCondition.h"
#include "TriggerRowTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace triggerrowtest;
using Action = CSATriggerAction;
using Condition = CSATriggerCondition;

namespace {

// Whether the picture has a pixel that is not transparent.
bool hasInk(const QPixmap &pixmap)
{
    // A null pixmap converts to a null image of height 0, so the loops never run and the answer is
    // false, the same as for a picture that is transparent throughout.
    const QImage image = pixmap.toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

// Whether the field shows its whole text: the text is no wider than the
// room the line edit draws it in (inside its frame, margins and the two
// pixels it keeps on each side), so that it does not scroll.
bool showsWholeText(const QLineEdit *edit)
{
    // The option is filled by hand because QLineEdit::initStyleOption is protected. lineWidth must
    // be 0 for a frameless field, otherwise the style could take a frame off the contents
    // rectangle that is not drawn.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(edit->textMargins());
    // With contents 30 pixels wide, 26 remain for the text: an advance of 26 still fits and one of
    // 27 does not.
    return edit->fontMetrics().horizontalAdvance(edit->text()) <= contents.width() - 2 * 2;
}

} // namespace

class tst_triggerrowlook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void buttonsShowGlyphs();
    void ruleRowsGrab();
    void customPriorityShowsThreeDigits();

private:
    // As a member the directory lives as long as the test object, so the ini path inside it stays
    // valid for all tests. Its destructor removes the directory.
    QTemporaryDir m_dir;
    QString m_previousIni;
    // Registered by address in initTestCase, so it has to be unregistered before this object is
    // destroyed.
    QTrovaPro2WidgetHost m_host;
};

void tst_triggerrowlook::initTestCase()
{
    // The old path must be read before the next line replaces it, since cleanupTestCase puts it
    // back from this member.
    m_previousIni = QGlobalIni::filePath();
    QGlobalIni::setFilePath(m_dir.filePath(QStringLiteral("global.ini")));
    QKvlWidgetHost::setInstance(&m_host);
    auto *style = new QTrovaPro2Style;
    style->setUp();
    QApplication::setFont(style->regularFont());
    // QApplication takes ownership of the style here, so nothing in this class deletes it. The
    // font is set first, from a style that has already been set up.
    QApplication::setStyle(style);
    QVERIFY(QKvlStyle::install(style, nullptr));
}

void tst_triggerrowlook::cleanupTestCase()
{
    // Runs while m_host still exists, so the global pointer never refers to a destroyed host.
    QKvlWidgetHost::setInstance(nullptr);
    QGlobalIni::setFilePath(m_previousIni);
}

void tst_triggerrowlook::buttonsShowGlyphs()
{
    // The fixture must be declared before the rows. They are stack objects with fx.panel as
    // parent, and being destroyed first they leave the panel's child list. In the opposite order
    // the panel would delete them itself.
    RowFixture fx;
    auto *a = new Action(Action::SendUdpHex);
    fx.rule->addAction(a, -1);
    QtKvlTSATriggerPropertiesElementAction udp(&fx.panel);
    udp.setAction(a, a->data());
    auto *s = new Action(Action::StartScene);
    fx.rule->addAction(s, -1);
    QtKvlTSATriggerPropertiesElementAction scene(&fx.panel);
    scene.setAction(s, s->data());
    // The object name goes into the message, because a failure inside the loop would not otherwise
    // tell which button was empty.
    for (QImageButton *button : {udp.wizardButton(), udp.plusButton(), udp.minusButton(), scene.lockButton()})
        QVERIFY2(hasInk(button->shownPixmap()), qPrintable(button->objectName()));
    // Both lock states have a glyph.
    QTest::mouseClick(scene.lockButton(), Qt::LeftButton);
    // The click leaves the lock unchecked, so the loop above saw the glyph of the checked state
    // and the next line sees the other one.
    QVERIFY(!scene.lockButton()->isChecked());
    QVERIFY(hasInk(scene.lockButton()->shownPixmap()));
}

void tst_triggerrowlook::ruleRowsGrab()
{
    RowFixture fx;
    QWidget &window = fx.panel;
    auto *panelLayout = new QVBoxLayout(&window);
    auto *event = new Condition(Condition::Time);
    fx.rule->setEvent(event);
    triggertest::fillCondition(fx.f, *event, Condition::Time);
    // Rows made in this test are on the heap and belong to the window, which deletes them when the
    // fixture goes.
    auto *eventRow = new QtKvlTSATriggerPropertiesElementCondition(&window);
    eventRow->setEventMode(true);
    eventRow->setCondition(event, event->data());
    panelLayout->addWidget(eventRow);
    for (int type : {int(Condition::ScenePaused), int(Condition::PortPressed)}) {
        auto *c = new Condition(type);
        fx.rule->addCondition(c, -1);
        triggertest::fillCondition(fx.f, *c, type);
        auto *row = new QtKvlTSATriggerPropertiesElementCondition(&window);
        // The row is given a changed copy of the data. Only the port condition is negated, so the
        // picture holds both an IF and an IF NOT row.
        sTriggerConditionData data = c->data();
        data.negated = type == Condition::PortPressed;
        row->setCondition(c, data);
        panelLayout->addWidget(row);
    }
    for (int kind : {int(Action::StartScene), int(Action::DimmerSet), int(Action::SendUdpHex)}) {
        auto *a = new Action(kind);
        fx.rule->addAction(a, -1);
        sTriggerActionData data = a->data();
        // The dimmer action gets 60 and the two others 2430. Only the copy handed to the row is
        // changed, not the action in the rule.
        data.value = kind == Action::DimmerSet ? 60 : 2430;
        auto *row = new QtKvlTSATriggerPropertiesElementAction(&window);
        row->setAction(a, data);
        panelLayout->addWidget(row);
    }
    // The stretch takes the height left over in the 760 pixels, so the rows stay packed at the
    // top.
    panelLayout->addStretch();
    window.resize(1000, 760);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Widgets waiting for deferred deletion are still children of the window and could appear in
    // the grab, so they are removed first.
    flushDeletes();
    const QImage image = window.grab().toImage();
    QVERIFY(!image.isNull());
    // The picture is written only if the variable names a directory. The test itself asks no more
    // than that the grab is not null.
    const QString dir = qEnvironmentVariable("TROVA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        image.save(dir + QStringLiteral("/triggerrows.png"));
}

// The custom priority of an action, chosen and typed by the user in the
// rule editor at its smallest: the box shows all three digits of the
// highest priority.
void tst_triggerrowlook::customPriorityShowsThreeDigits()
{
    RowFixture fx;
    auto *a = new Action(Action::StartScene);
    fx.rule->addAction(a, -1);
    QtKvlTSATriggerEditingDialog dialog(fx.f.device);
    dialog.resize(dialog.minimumSize());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QtKvlTSATriggerListTable *table = dialog.table();
    const int at = table->rowOfTrigger(fx.rule);
    // Stops here if the rule is not listed, as a negative row would give an invalid index and a
    // click in the wrong place.
    QVERIFY(at >= 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(table->model()->index(at, 1)).center());
    // Shows that the click opened the rule, and guards the call to first() below, which needs a
    // list that is not empty.
    QCOMPARE(dialog.properties()->actionRows().size(), 1);
    QtKvlTSATriggerPropertiesElementAction *row = dialog.properties()->actionRows().first();
    // The priority is locked until the user unlocks it.
    QTest::mouseClick(row->lockButton(), Qt::LeftButton);
    QVERIFY(row->priorityCombo()->isEnabled());
    QVERIFY(chooseByMouse(row->priorityCombo(), QStringLiteral("Custom")));
    flushDeletes();
    QKvlIntEdit *edit = row->priorityEdit();
    QVERIFY(edit->isVisible());
    QTest::mouseClick(edit, Qt::LeftButton);
    // Selecting everything first makes the typed digits replace the old number instead of being
    // added to it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("255"));
    QTest::keyClick(edit, Qt::Key_Return);
    flushDeletes();
    // The cast gives both sides of QCOMPARE the same type and prints the priority as a number if
    // it fails.
    QCOMPARE(int(row->actionData().priority), 255);
    QCOMPARE(edit->text(), QStringLiteral("255"));
    // Saved before the width check, so that a run failing there still leaves a picture to look at.
    const QString dir = qEnvironmentVariable("TROVA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        dialog.grab().save(dir + QStringLiteral("/triggerrow-priority.png"));
    QVERIFY2(showsWholeText(edit), qPrintable(QStringLiteral("%1 px wide").arg(edit->width())));
    dialog.reject();
}

QTEST_MAIN(tst_triggerrowlook)
#include "tst_triggerrowlook.moc"
