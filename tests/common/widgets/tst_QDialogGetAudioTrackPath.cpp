/*
 * Drives the audio track dialog with scripted file choices and a fake audio source, so no sound
 * file is needed. A click on the file button takes the next scripted path, the dialog asks the
 * source for a block, and the source keeps the dialog's length callback until a test plays it back
 * from another thread. Between those two moments the dialog is loading, and after the callback it
 * is loaded. A global count of live test blocks shows whether the block still exists at each step.
 * Every test declares the source before the dialog, so the source is destroyed last.
 */
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <thread>

#include "CTimeLineBlock.h"
#include "KitTestSupport.h"
#include "QAudioTrackSource.h"
#include "QClearableButton.h"
#include "QDialogGetAudioTrackPath.h"
#include "QTimeEditingWidget.h"

namespace {
// Raised in the block's constructor and lowered in its destructor, so a test can tell that a block
// was really deleted and not merely forgotten by the dialog.
int audioTrackTestLiveBlocks = 0;

class AudioTrackTestBlock : public CTimeLineBlock
{
public:
    explicit AudioTrackTestBlock(const QString &path)
        : CTimeLineBlock(nullptr)
        , filePath(path)
    {
        ++audioTrackTestLiveBlocks;
    }
    ~AudioTrackTestBlock() override { --audioTrackTestLiveBlocks; }
    // The content is as long as the block's current duration, so the fake has no length of its
    // own: a file's length gets in through the announced callback.
    int contentDuration() const override { return duration().totalMsecs(); }
    int rackType() const override { return 6; }
    bool loadAttributes(QXmlStreamReader &) override { return true; }
    bool save(QXmlStreamWriter &) const override { return true; }

    QString filePath;
};

// The audio side: makes blocks and, on request, lets a block's file announce
// its length from a loader thread.
class AudioTrackTestSource : public QAudioTrackSource
{
public:
    CTimeLineBlock *createAudioBlock(CTimeLine *, const QString &path) override
    {
        paths.append(path);
        // Noted before the new block is constructed, so the entry counts the older blocks still
        // alive and not the one being made.
        liveWhenCreated.append(audioTrackTestLiveBlocks);
        // The source keeps no ownership: the dialog, or whoever takes the block from it, has to
        // delete it.
        return new AudioTrackTestBlock(path);
    }
    bool watchDuration(CTimeLineBlock *block, QObject *context, std::function<void(int)> onKnown) override
    {
        // Refusing leaves no watcher behind, so there is nothing to announce for such a file.
        if (!withAudioFile)
            return false;
        // The callback is stored, not called, which holds the dialog in its loading state until
        // announce() runs.
        watchers.append({block, QPointer<QObject>(context), onKnown});
        return true;
    }
    // The file of the block-th block made announces its length from another thread.
    void announce(int index, int lengthMs)
    {
        // A copy, so the thread and the queued call hold their own callback. The index counts
        // accepted watchers from 0 and must exist, so a file has to be picked first.
        Watch w = watchers.at(index);
        std::thread loader([w, lengthMs]() {
            QMetaObject::invokeMethod(w.context.data(), [w, lengthMs]() { w.onKnown(lengthMs); }, Qt::QueuedConnection);
        });
        // After the join the call is already posted to the context's thread. The event processing
        // that follows then delivers it, so the callback has run when announce() returns and tests
        // can check the result at once.
        loader.join();
        QCoreApplication::processEvents();
    }

    struct Watch
    {
        CTimeLineBlock *block;
        QPointer<QObject> context;
        std::function<void(int)> onKnown;
    };
    QStringList paths;
    QList<int> liveWhenCreated;
    QList<Watch> watchers;
    // Read when the dialog asks to watch a block, so a test must set it before picking the file.
    bool withAudioFile = true;
};

// Replaces the file chooser with a list of prepared paths, so that picking a file does not stop
// the test in a modal window.
class AudioTrackTestDialog : public QDialogGetAudioTrackPath
{
public:
    using QDialogGetAudioTrackPath::QDialogGetAudioTrackPath;
    QStringList answers;
    // Clicks the inner label button as a user would, so a disabled file button blocks the pick
    // here too.
    void pickFile() { QTest::mouseClick(fileButton()->labelButton(), Qt::LeftButton); }

protected:
    // Each pick uses up one answer. With none left the path is empty, which stands for a cancelled
    // file choice.
    QString askAudioFilePath() override { return answers.isEmpty() ? QString() : answers.takeFirst(); }
};

QPushButton *audioTrackButton(QDialogBorderless &d, QDialogButtonBox::StandardButton which)
{
    return d.buttonBox()->button(which);
}

// Shows the dialog, picks the file through its button and, for a length of 0
// or more, lets the file announce that length.
bool audioTrackOpen(AudioTrackTestDialog &dialog, AudioTrackTestSource &source, const QString &path, int lengthMs)
{
    // Replaces the whole list, so answers left from an earlier pick are dropped.
    dialog.answers = QStringList{path};
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return false;
    dialog.pickFile();
    // The last watcher belongs to the file just picked. A negative length leaves the dialog
    // loading, and is required when the source refuses to watch, because then there may be no
    // watcher and the index would be -1.
    if (lengthMs >= 0)
        source.announce(source.watchers.size() - 1, lengthMs);
    return true;
}
} // namespace

class tst_QDialogGetAudioTrackPath : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { QKvlWidgetHost::setInstance(nullptr); }
    // A failed check returns early from its test, so the count starts afresh to keep one test's
    // outcome from shifting the next one's numbers.
    void init() { audioTrackTestLiveBlocks = 0; }
    void startsEmpty();
    void cancelledFileDialogChangesNothing();
    void loadWaitsForLengthButCancelWorks_data();
    void loadWaitsForLengthButCancelWorks();
    void knownLengthFillsFields();
    void secondFileReplacesFirst();
    void startTimeRoundsDownToTick_data();
    void startTimeRoundsDownToTick();
    void okNamesAndHandsOverBlock_data();
    void okNamesAndHandsOverBlock();
    void cancelAfterLoadingLeavesNoBlock();
    void clearButtonDropsBlock();
    void fileWithoutAudioIsDropped();
    void untakenBlockGoesWithDialog();

private:
    // A member and not a local, because the installed pointer must stay valid through all the
    // tests until cleanupTestCase() resets it.
    KitTestHost m_host;
};

void tst_QDialogGetAudioTrackPath::initTestCase()
{
    kitTestStyle();
    QKvlWidgetHost::setInstance(&m_host);
}

// The dialog is given a start of 1 s, yet the start field shows zero: the position appears once a
// file is loaded.
void tst_QDialogGetAudioTrackPath::startsEmpty()
{
    AudioTrackTestSource source;
    AudioTrackTestDialog dialog(nullptr, nullptr, KVLTime(0, 1, 0), &source);
    QCOMPARE(dialog.objectName(), QStringLiteral("QDialogGetAudioTrackPath"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Audio Track"));
    QVERIFY(!dialog.block());
    QVERIFY(!dialog.fileButton()->isFilled());
    QVERIFY(!dialog.nameEdit()->isEnabled());
    QVERIFY(!dialog.startField()->isEnabled());
    QVERIFY(!dialog.durationField()->isEnabled());
    QVERIFY(!dialog.endField()->isEnabled());
    QCOMPARE(dialog.startField()->time(), KVLTime());
}

// No answers are set, so the pick yields an empty path. The source must not be asked for a block,
// and Ok stays usable because nothing is loading.
void tst_QDialogGetAudioTrackPath::cancelledFileDialogChangesNothing()
{
    AudioTrackTestSource source;
    AudioTrackTestDialog dialog(nullptr, nullptr, KVLTime(), &source);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.pickFile();
    QVERIFY(source.paths.isEmpty());
    QVERIFY(!dialog.block());
    QVERIFY(audioTrackButton(dialog, QDialogButtonBox::Ok)->isEnabled());
}

void tst_QDialogGetAudioTrackPath::loadWaitsForLengthButCancelWorks_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape") << true;
}

void tst_QDialogGetAudioTrackPath::loadWaitsForLengthButCancelWorks()
{
    QFETCH(bool, escape);
    AudioTrackTestSource source;
    AudioTrackTestDialog dialog(nullptr, nullptr, KVLTime(), &source);
    // The length of -1 announces nothing, which freezes the dialog between making the block and
    // learning its length.
    QVERIFY(audioTrackOpen(dialog, source, QStringLiteral("/music/song.mp3"), -1));
    QVERIFY(dialog.isLoading());
    QCOMPARE(audioTrackTestLiveBlocks, 1);
    QVERIFY(!audioTrackButton(dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(!dialog.fileButton()->isEnabled());
    QVERIFY(audioTrackButton(dialog, QDialogButtonBox::Cancel)->isEnabled());
    // Ok cannot end the dialog while the length is unknown.
    QVERIFY(QMetaObject::invokeMethod(&dialog, "accept"));
    // The slot was called by name, past the disabled Ok button, so this checks the guard inside
    // accept() itself.
    QVERIFY(dialog.isVisible());
    // Both ways out must delete the half-loaded block at once. The dialog object is still alive at
    // the checks below, so its destructor cannot be what removed the block.
    if (escape)
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        QTest::mouseClick(audioTrackButton(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
    QCOMPARE(audioTrackTestLiveBlocks, 0);
    QVERIFY(!dialog.block());
}

void tst_QDialogGetAudioTrackPath::knownLengthFillsFields()
{
    AudioTrackTestSource source;
    // 1.030 s is not a whole number of ticks: the block starts at 1.000 s.
    AudioTrackTestDialog dialog(nullptr, nullptr, KVLTime(0, 1, 30), &source);
    QVERIFY(audioTrackOpen(dialog, source, QStringLiteral("/music/song.mp3"), -1));
    QCOMPARE(source.paths, QStringList{"/music/song.mp3"});
    QCOMPARE(dialog.block()->name(), QStringLiteral("song.mp3"));
    // The block carries the file name from the start, but the name field is filled only when the
    // length arrives.
    QVERIFY(dialog.nameEdit()->text().isEmpty());
    source.announce(0, 12345);
    QVERIFY(dialog.isLoaded());
    QVERIFY(audioTrackButton(dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(dialog.fileButton()->isEnabled());
    QVERIFY(dialog.fileButton()->isFilled());
    // The length is kept to the millisecond; rounding to ticks applies to the start alone. The end
    // is then 1000 + 12345 = 13345 ms.
    QCOMPARE(dialog.block()->duration().totalMsecs(), 12345);
    QCOMPARE(dialog.block()->startTime().totalMsecs(), 1000);
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("song.mp3"));
    QVERIFY(dialog.nameEdit()->isEnabled());
    QVERIFY(dialog.startField()->isEnabled());
    // The duration comes from the file, so its field shows the value but stays locked while name
    // and start become editable.
    QVERIFY(!dialog.durationField()->isEnabled());
    QCOMPARE(dialog.durationField()->time().totalMsecs(), 12345);
    QCOMPARE(dialog.startField()->time().totalMsecs(), 1000);
    QCOMPARE(dialog.endField()->time().totalMsecs(), 13345);
}

void tst_QDialogGetAudioTrackPath::secondFileReplacesFirst()
{
    AudioTrackTestSource source;
    AudioTrackTestDialog dialog(nullptr, nullptr, KVLTime(), &source);
    dialog.answers = QStringList{QStringLiteral("/a/first.wav"), QStringLiteral("/a/second.mp3")};
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.pickFile();
    // The first file must finish loading before the second pick, since the file button is disabled
    // while a length is awaited.
    source.announce(0, 4000);
    dialog.pickFile();
    // The first block was gone before the second was made.
    QCOMPARE(source.liveWhenCreated, (QList<int>{0, 0}));
    QCOMPARE(audioTrackTestLiveBlocks, 1);
    QVERIFY(dialog.isLoading());
    QVERIFY(!audioTrackButton(dialog, QDialogButtonBox::Ok)->isEnabled());
    QCOMPARE(dialog.block()->name(), QStringLiteral("second.mp3"));
    // Late word about the first file changes nothing.
    source.announce(0, 999);
    // The first file's callback still works after its block is gone, so the dialog has to tell it
    // from the current one. Otherwise 999 ms would land on the second block and end its loading
    // too early.
    QVERIFY(dialog.isLoading());
    source.announce(1, 8000);
    QVERIFY(dialog.isLoaded());
    QCOMPARE(dialog.block()->duration().totalMsecs(), 8000);
}

void tst_QDialogGetAudioTrackPath::startTimeRoundsDownToTick_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<int>("startMs");
    // The expected values fit a tick of 40 ms: 5110 / 40 is 127.75, and 127 whole ticks make 5080
    // ms. The typed 5.10 s is 127.5 ticks and goes down to the same value instead of up to 5120.
    QTest::newRow("edited 5.110 s") << false << 5080;
    QTest::newRow("typed 00:00:05.10") << true << 5080;
}

void tst_QDialogGetAudioTrackPath::startTimeRoundsDownToTick()
{
    QFETCH(bool, typed);
    QFETCH(int, startMs);
    AudioTrackTestSource source;
    AudioTrackTestDialog dialog(nullptr, nullptr, KVLTime(), &source);
    QVERIFY(audioTrackOpen(dialog, source, QStringLiteral("/a/b.wav"), 2000));
    if (typed) {
        QTimeEditingWidget *field = dialog.startField();
        field->setFocus();
        // From position 0 the eight digits fill the field from its left end, giving 00:00:05.10,
        // whose last pair is hundredths of a second.
        field->setCursorPosition(0);
        QTest::keyClicks(field, QStringLiteral("00000510"));
        QTest::keyClick(field, Qt::Key_Return);
    } else {
        // The slot is found by name and argument type at run time, so renaming it or changing its
        // parameter fails here and not at compile time.
        QVERIFY(QMetaObject::invokeMethod(&dialog, "onStartTimeEdited", Q_ARG(QTime, QTime(0, 0, 5, 110))));
    }
    QCOMPARE(dialog.block()->startTime().totalMsecs(), startMs);
    QCOMPARE(dialog.startField()->time().totalMsecs(), startMs);
    // The end follows the rounded start, not the entered one: 5080 + 2000 = 7080 ms.
    QCOMPARE(dialog.endField()->time().totalMsecs(), startMs + 2000);
}

void tst_QDialogGetAudioTrackPath::okNamesAndHandsOverBlock_data()
{
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("name");
    QTest::newRow("empty name keeps file name") << QString() << "take.wav";
    QTest::newRow("typed name") << "Intro" << "Intro";
}

void tst_QDialogGetAudioTrackPath::okNamesAndHandsOverBlock()
{
    QFETCH(QString, typedName);
    QFETCH(QString, name);
    AudioTrackTestSource source;
    // Declared outside the inner scope so that the block outlives the dialog and is deleted at the
    // end of the test.
    std::unique_ptr<CTimeLineBlock> taken;
    {
        AudioTrackTestDialog dialog(nullptr, nullptr, KVLTime(), &source);
        QVERIFY(audioTrackOpen(dialog, source, QStringLiteral("/rec/take.wav"), 1000));
        // Loading has already put take.wav into the field. The first row clears it again, and Ok
        // must then leave the block's own name alone.
        dialog.nameEdit()->setText(typedName);
        QTest::mouseClick(audioTrackButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
        QCOMPARE(dialog.result(), 1);
        taken.reset(dialog.takeBlock());
        QVERIFY(!dialog.block());
    }
    QVERIFY(taken);
    // The dialog is destroyed by now and the block still lives, so takeBlock() really gave up
    // ownership.
    QCOMPARE(audioTrackTestLiveBlocks, 1);
    QCOMPARE(taken->name(), name);
    QCOMPARE(taken->duration().totalMsecs(), 1000);
}

void tst_QDialogGetAudioTrackPath::cancelAfterLoadingLeavesNoBlock()
{
    AudioTrackTestSource source;
    AudioTrackTestDialog dialog(nullptr, nullptr, KVLTime(), &source);
    QVERIFY(audioTrackOpen(dialog, source, QStringLiteral("/a/b.wav"), 1000));
    QTest::mouseClick(audioTrackButton(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(dialog.result(), 0);
    QVERIFY(!dialog.block());
    // Checked while the dialog still exists: Cancel itself deletes a fully loaded block, without
    // waiting for the destructor.
    QCOMPARE(audioTrackTestLiveBlocks, 0);
}

void tst_QDialogGetAudioTrackPath::clearButtonDropsBlock()
{
    AudioTrackTestSource source;
    AudioTrackTestDialog dialog(nullptr, nullptr, KVLTime(), &source);
    QVERIFY(audioTrackOpen(dialog, source, QStringLiteral("/a/b.wav"), 1000));
    // Emits the button's signal directly, so the dialog's reaction is tested without having to hit
    // the clear area with the mouse.
    emit dialog.fileButton()->clickedClear(false);
    QVERIFY(!dialog.block());
    QCOMPARE(audioTrackTestLiveBlocks, 0);
    QVERIFY(!dialog.fileButton()->isFilled());
    QVERIFY(!dialog.nameEdit()->isEnabled());
    QCOMPARE(dialog.endField()->time(), KVLTime());
}

void tst_QDialogGetAudioTrackPath::fileWithoutAudioIsDropped()
{
    AudioTrackTestSource source;
    source.withAudioFile = false;
    AudioTrackTestDialog dialog(nullptr, nullptr, KVLTime(), &source);
    // The block is made first and refused afterwards, so the dialog must delete it and unlock Ok
    // and the file button, with no callback to wait for.
    QVERIFY(audioTrackOpen(dialog, source, QStringLiteral("/a/broken.mp3"), -1));
    QVERIFY(!dialog.block());
    QCOMPARE(audioTrackTestLiveBlocks, 0);
    QVERIFY(audioTrackButton(dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(dialog.fileButton()->isEnabled());
}

void tst_QDialogGetAudioTrackPath::untakenBlockGoesWithDialog()
{
    AudioTrackTestSource source;
    {
        AudioTrackTestDialog dialog(nullptr, nullptr, KVLTime(), &source);
        // Loads without showing the dialog or using its buttons. Nobody takes the block, which
        // leaves its deletion to the dialog's destructor.
        dialog.loadTrack(QStringLiteral("/a/b.wav"));
        QCOMPARE(audioTrackTestLiveBlocks, 1);
    }
    QCOMPARE(audioTrackTestLiveBlocks, 0);
}

// The test class is declared in this source file, so the moc output has to be included after it
// for its slots to be found and linked.
QTEST_MAIN(tst_QDialogGetAudioTrackPath)
#include "tst_QDialogGetAudioTrackPath.moc"
