#include <QDialog>
#include <QtTest>

#include "NextModal.h"

// The shared answerer of the next modal dialog: a watch started by answer()
// or click() that found no dialog must not answer one of a later test.
class tst_NextModal : public QObject
{
    Q_OBJECT
private slots:
    void aWatchWithoutItsDialog_data();
    void aWatchWithoutItsDialog();
    void aLaterTestsDialogIsLeftToThatTest();

private:
    int m_strayAnswers = 0;
};

void tst_NextModal::aWatchWithoutItsDialog_data()
{
    QTest::addColumn<bool>("byClick");
    QTest::newRow("answer") << false;
    QTest::newRow("click") << true;
}

// The step that was to open a dialog opened none: the watches stay behind.
void tst_NextModal::aWatchWithoutItsDialog()
{
    QFETCH(bool, byClick);
    if (byClick) {
        testsupport::NextModal::click(QStringLiteral("OK"), [this](QWidget *) { ++m_strayAnswers; });
    } else {
        testsupport::NextModal::answer([this](QDialog *dialog) {
            ++m_strayAnswers;
            dialog->reject();
        });
    }
    // Let the watch look a few times, as a slow step would.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(m_strayAnswers, 0);
}

void tst_NextModal::aLaterTestsDialogIsLeftToThatTest()
{
    QDialog dialog;
    // This test's own answer comes only after its watch saw the dialog three
    // times: a watch left from the tests above, looking as often, would have
    // answered first.
    int looks = 0;
    bool answered = false;
    const auto own = testsupport::NextModal::watch<QDialog>(
        [&answered](QDialog *shown) {
            answered = true;
            shown->accept();
        },
        [&looks](QDialog *) { return ++looks >= 3; });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(answered);
    QCOMPARE(m_strayAnswers, 0);
}

QTEST_MAIN(tst_NextModal)
#include "tst_NextModal.moc"
