/*
 * Checks the rows for choices, text with a font, and directions: what they show once
 * setParameter() has filled them, and what a user's action writes back. The fake parameter counts
 * writes and notifications, which separates filling a row, where nothing may be written, from
 * editing it. Choices go back as an index, text on each keystroke, a font as its family name and a
 * direction as the id of the clicked button. The font dialog is modal, so its answer is queued
 * before it opens.
 */
#include <QtTest>

#include <QButtonGroup>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "KitFakeEffectParameter.h"
#include "KitTestSupport.h"
#include "QControlParameterDirection.h"
#include "QControlParameterList.h"
#include "QControlParameterText.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "NextModal.h"

namespace {
// A filled pixmap gives a non-null icon, which the picture choice test checks for.
QPixmap choicesTestPicture(Qt::GlobalColor color)
{
    QPixmap pixmap(8, 8);
    pixmap.fill(color);
    return pixmap;
}
} // namespace

// The choice, text and direction rows of an effect's parameters.
class tst_QControlParameterChoices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kitTestStyle(); }
    void textChoiceFilledFromParameter();
    void pictureChoiceRepeatedMapsBack_data();
    void pictureChoiceRepeatedMapsBack();
    void choiceWithoutOptionsWritesNothing();
    void textEditsWriteEveryChange();
    void fontDialogKeepsFamilyOnly_data();
    void fontDialogKeepsFamilyOnly();
    void directionLayout();
    void directionClicks_data();
    void directionClicks();
    void directionWithoutParameterRemembers();
};

void tst_QControlParameterChoices::textChoiceFilledFromParameter()
{
    KitFakeEffectParameter p(IEffectParameter::KindTextChoice);
    p.paramName = QStringLiteral("Mode");
    p.texts = QStringList{QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Bounce")};
    p.index = 2;
    QControlParameterList row;
    // Created before setParameter(), so a signal sent while the row is being filled would be
    // counted as well.
    QSignalSpy rowSignals(&row, &QControlParameter::valueChanged);
    row.setParameter(&p);
    QCOMPARE(row.objectName(), QStringLiteral("StandardListItem_Big"));
    QCOMPARE(row.label()->text(), QStringLiteral("Mode"));
    QCOMPARE(row.label()->toolTip(), QStringLiteral("Mode"));
    QCOMPARE(row.comboBox()->count(), 3);
    QCOMPARE(row.comboBox()->itemText(1), QStringLiteral("Down"));
    QCOMPARE(row.comboBox()->currentIndex(), 2);
    // Filling moves the combo box to index 2, and that must not come back as a write.
    QCOMPARE(p.writes, 0);
    // Signals must be on again after filling, or later edits would go unheard.
    QVERIFY(!row.signalsBlocked());

    row.comboBox()->setCurrentIndex(0);
    QCOMPARE(p.index, 0);
    QCOMPARE(p.notified, 1);
    // The edit reaches the parameter directly and is not announced through the row's own
    // valueChanged.
    QCOMPARE(rowSignals.count(), 0);
}

// Four items stand for two pictures, so the written index is the item modulo the picture count:
// item 3 gives 3 % 2 = 1.
void tst_QControlParameterChoices::pictureChoiceRepeatedMapsBack_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("written");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("second") << 1 << 1;
    QTest::newRow("third") << 2 << 0;
    QTest::newRow("fourth") << 3 << 1;
}

void tst_QControlParameterChoices::pictureChoiceRepeatedMapsBack()
{
    QFETCH(int, item);
    KitFakeEffectParameter p(IEffectParameter::KindPictureChoice);
    p.pictures = {choicesTestPicture(Qt::red), choicesTestPicture(Qt::blue)};
    p.index = 0;
    QControlParameterList row;
    row.setParameter(&p);
    QCOMPARE(row.comboBox()->count(), 2);
    QVERIFY(row.comboBox()->itemText(0).isEmpty());
    QVERIFY(!row.comboBox()->itemIcon(0).isNull());
    // The combo box lists every picture twice.
    row.addItem(QIcon(p.pictures[0]), QString());
    row.addItem(QIcon(p.pictures[1]), QString());
    p.index = -1;
    // Moves to a different item first, because a combo box reports no change when its current item
    // is set again. Item 0 is therefore reached from 1 and the others from 0.
    row.comboBox()->setCurrentIndex(item == 0 ? 1 : 0);
    // Forgets the notification of that preparing move, so the one counted below belongs to the
    // tested item.
    p.notified = 0;
    row.comboBox()->setCurrentIndex(item);
    QTEST(p.index, "written");
    QCOMPARE(p.notified, 1);
}

void tst_QControlParameterChoices::choiceWithoutOptionsWritesNothing()
{
    KitFakeEffectParameter p(IEffectParameter::KindTextChoice);
    QControlParameterList row;
    row.setParameter(&p);
    // Called directly, since an empty combo box has no second item to select. Neither a choice
    // without texts nor an integer parameter has an option for index 1, so nothing is written.
    row.OnCurrentIndexChanged(1);
    KitFakeEffectParameter other(IEffectParameter::KindInteger);
    row.setParameter(&other);
    row.OnCurrentIndexChanged(1);
    QCOMPARE(p.writes + other.writes, 0);
}

void tst_QControlParameterChoices::textEditsWriteEveryChange()
{
    KitFakeEffectParameter p(IEffectParameter::KindText);
    QControlParameterText row;
    row.setParameter(&p);
    row.setText(QStringLiteral("Hi"));
    QCOMPARE(p.writes, 0);
    QCOMPARE(row.fontButton()->text(), QStringLiteral("F"));
    QCOMPARE(row.fontButton()->size(), QSize(20, 20));
    row.show();
    row.lineEdit()->setFocus();
    // Puts the cursor behind the existing text without selecting it, so the typed characters are
    // appended and do not replace it.
    row.lineEdit()->end(false);
    QTest::keyClicks(row.lineEdit(), QStringLiteral("!?"));
    QCOMPARE(p.text, QStringLiteral("Hi!?"));
    // Two keystrokes give two notifications; the row does not wait for editing to finish.
    QCOMPARE(p.notified, 2);
}

void tst_QControlParameterChoices::fontDialogKeepsFamilyOnly_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("writes");
    QTest::newRow("accepted") << true << 1;
    QTest::newRow("rejected") << false << 0;
}

void tst_QControlParameterChoices::fontDialogKeepsFamilyOnly()
{
    QFETCH(bool, accept);
    KitFakeEffectParameter p(IEffectParameter::KindText);
    p.font = QFont().family();
    const QString family = p.font;
    QControlParameterText row;
    row.setParameter(&p);
    int seenSize = 0;
    QString chosenFamily;
    testsupport::NextModal::answer([accept, &seenSize, &chosenFamily](QDialog *dialog) {
        auto *fonts = qobject_cast<QFontDialog *>(dialog);
        // For any other dialog seenSize stays 0 and the check after the call fails.
        if (fonts) {
            QFont bigger = fonts->currentFont();
            bigger.setPointSize(bigger.pointSize() + 9);
            fonts->setCurrentFont(bigger);
            seenSize = fonts->currentFont().pointSize();
            // Read back from the dialog, so the comparison uses the family it really ended up
            // with.
            chosenFamily = fonts->currentFont().family();
        }
        // The dialog is closed in either case, even if the cast failed, because OnOpenFontDialog()
        // would otherwise not return.
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
    row.OnOpenFontDialog();
    QVERIFY(seenSize > 0);
    QTEST(p.notified, "writes");
    // Only the family reaches the parameter; the size has nowhere to go.
    QCOMPARE(p.font, accept ? chosenFamily : family);
}

void tst_QControlParameterChoices::directionLayout()
{
    QControlParameterDirection row;
    QCOMPARE(row.objectName(), QStringLiteral("QControlParameterDirection"));
    QVERIFY(row.buttonGroup()->exclusive());
    QCOMPARE(row.buttonGroup()->buttons().size(), 9);
    // Pairs of button id and rotation in degrees. Buttons 0 and 2 share 0 degrees, so the rotation
    // alone does not identify a button.
    const QList<QPair<int, float>> turns{{3, 225.0f}, {4, 270.0f}, {6, 315.0f}, {1, 180.0f}, {0, 0.0f},
                                         {2, 0.0f},   {7, 135.0f}, {5, 90.0f},  {8, 45.0f}};
    for (const auto &turn : turns) {
        QImageButton *button = row.button(turn.first);
        QVERIFY(button);
        QCOMPARE(button->rotation(), turn.second);
        QVERIFY(button->isCheckable());
        QCOMPARE(button->size(), QSize(10, 10));
        // Without a parameter no direction is preselected.
        QVERIFY(!button->isChecked());
    }
    // Up-left sits in the top-left corner, down-right in the bottom-right one.
    row.show();
    QVERIFY(row.button(3)->geometry().top() < row.button(7)->geometry().top());
    QVERIFY(row.button(3)->geometry().left() < row.button(6)->geometry().left());
    // The buttons are 10 pixels wide and high with no gap or margin, so the third column and row
    // start at 20.
    QCOMPARE(row.button(8)->geometry().topLeft(), QPoint(20, 20));
}

void tst_QControlParameterChoices::directionClicks_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("writes");
    QTest::newRow("same direction") << 4 << 4 << 4 << 0;
    QTest::newRow("other direction") << 4 << 8 << 8 << 1;
    // The centre has id 0 and is written like the others; no direction is -1.
    QTest::newRow("centre") << 2 << 0 << 0 << 1;
}

void tst_QControlParameterChoices::directionClicks()
{
    QFETCH(int, start);
    QFETCH(int, clicked);
    KitFakeEffectParameter p(IEffectParameter::KindDirection);
    p.direction = start;
    QControlParameterDirection row;
    row.setParameter(&p);
    // The row shows the parameter's direction.
    QVERIFY(row.button(start)->isChecked());
    row.show();
    QTest::mouseClick(row.button(clicked), Qt::LeftButton);
    QTEST(p.direction, "direction");
    QTEST(p.writes, "writes");
    QVERIFY(row.button(clicked)->isChecked());
    // The shown button stays checked and sends no change.
    QCOMPARE(row.lastDirection(), start == clicked ? -1 : clicked);
    // Counts the checked buttons, because the new one being checked does not prove that the old
    // one was released.
    int checked = 0;
    for (QAbstractButton *b : row.buttonGroup()->buttons())
        checked += b->isChecked() ? 1 : 0;
    QCOMPARE(checked, 1);
}

void tst_QControlParameterChoices::directionWithoutParameterRemembers()
{
    QControlParameterDirection row;
    row.show();
    QCOMPARE(row.lastDirection(), -1);
    QTest::mouseClick(row.button(5), Qt::LeftButton);
    QCOMPARE(row.lastDirection(), 5);
    // With no parameter to read from, refresh() falls back on the remembered direction and must
    // not clear the selection.
    row.refresh();
    QVERIFY(row.button(5)->isChecked());
}

QTEST_MAIN(tst_QControlParameterChoices)
#include "tst_QControlParameterChoices.moc"
