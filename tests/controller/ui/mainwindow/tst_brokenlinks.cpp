// Missing media after a project was opened: the "Broken links" list, its
// shortened paths, choosing where a file is now, and that nothing changes
// before Ok.
#include "MainWindowTestSupport.h"

#include "BrokenLinkEntry.h"
#include "C2DFrameItem.h"
#include "CBlockRackWithEffectMapping.h"
#include "CBlockRackWithMedia.h"
#include "CEffect.h"
#include "CRessourceManager.h"
#include "EffectCatalogue.h"
#include "QEffectParameter.h"
#include "QtKvlBrokenLinkFixerDialog.h"
#include "QtKvlBrokenLinkFixerTable.h"
#include "QtKvlBrokenLinkFixerTableItem.h"
#include "QtKvlBrokenLinkFixerView.h"

#include <QImage>
#include <QLabel>
#include <QPainterPath>

using namespace mainwindowtest;

// Drives the repair of missing media through hooks instead of a user: checkBrokenLinks hands its
// dialog to the handler set on the window, the rows take paths from a replaceable file chooser,
// and accept or reject ends the dialog. The handler has to be set before checkBrokenLinks, which
// runs it before returning. Window w is set up and torn down around each test, while the two row
// tests work on a BrokenLinkEntry alone.
class TestBrokenLinks : public QObject
{
    Q_OBJECT
    Window w;
    // Set by openBrokenDemo and handed to the scene and the project there; nothing here deletes
    // them. Use block and frame only in a test that called openBrokenDemo first.
    CTimeLineBlockArchi *block = nullptr;
    C2DFrameItem *frame = nullptr;
    QString brokenAudio;
    QString brokenPicture;

    // The demo project with a media block and a picture frame whose files
    // are not there.
    void openBrokenDemo()
    {
        CTrovaPro2Project *demo = w.openDemo();
        QVERIFY(demo);
        auto *scene = dynamic_cast<CSceneArchi *>(demo->getScenesOfArea(nullptr).value(0));
        QVERIFY(scene);
        brokenAudio = QStringLiteral("/nowhere/show/media/clips/song.wav");
        brokenPicture = QStringLiteral("/nowhere/plans/stage.png");
        {
            // The braces end the locker's scope once both items are in, before the checks below
            // read them back.
            QTimerLocker lock(QStringLiteral("tst_brokenlinks"));
            block = new CTimeLineBlockArchi(scene->timeLine(0));
            // The rack goes into the block before the block goes into the scene, so the scene
            // receives a block that already has its media path.
            block->setRack(new CBlockRackWithMedia(block, brokenAudio));
            scene->addBlock(scene->timeLine(0), block);
            C2DFrameItemSettings settings;
            settings.mediaPath = brokenPicture;
            frame = new C2DFrameItem(QPainterPath(), C2DFrameItem::Image, settings);
            demo->addFrame(frame);
        }
        auto *rack = dynamic_cast<CBlockRackWithMedia *>(block->rack());
        QVERIFY(rack);
        // The rack must keep a path whose file is missing. If it dropped the path, there would be
        // no broken link for the other tests to find.
        QCOMPARE(rack->mediaPath(), brokenAudio);
    }

    // Asks the block for its rack on every call, so the answer holds even if the rack was
    // exchanged meanwhile. Needs the media rack that openBrokenDemo installs, as the cast is not
    // checked.
    QString mediaPathOfBlock() const { return dynamic_cast<CBlockRackWithMedia *>(block->rack())->mediaPath(); }

private slots:
    void init() { w.setUp(); }
    void cleanup()
    {
        // Chooser and question are static and outlive the test, while the tests' lambdas capture
        // locals by reference. Emptying them here, which also happens after a failed test, keeps a
        // later row from calling into a dead stack frame.
        QtKvlBrokenLinkFixerTableItem::setFileChooser({});
        QtKvlBrokenLinkFixerTableItem::setQuestion({});
        w.tearDown();
    }

    void shortenedPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        // Split at the slashes, the first two and last two parts stay and each part between
        // becomes "...": here "show" and "media" go.
        QTest::newRow("six parts") << QStringLiteral("C:/Users/show/media/clips/a.mp4")
                                   << QStringLiteral("C:/Users/.../.../clips/a.mp4");
        QTest::newRow("four parts") << QStringLiteral("C:/Users/show/a.mp4") << QStringLiteral("C:/Users/show/a.mp4");
        // The leading slash counts as an empty first part, so "home" is the second one kept, and
        // only "u" and "show" are replaced.
        QTest::newRow("absolute") << QStringLiteral("/home/u/show/media/a.wav")
                                  << QStringLiteral("/home/.../.../media/a.wav");
        QTest::newRow("file only") << QStringLiteral("a.wav") << QStringLiteral("a.wav");
    }
    void shortenedPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        QCOMPARE(QtKvlBrokenLinkFixerTableItem::shortenedPath(path), shown);
    }

    // However long the path or the name a project records, a row shows
    // each as the whole text elided in its middle to the label.
    void longTextsElidedWhole_data()
    {
        QTest::addColumn<QString>("path");
        // Shortening alone does not make this path short: "show" and folder0 to folder298 become
        // 300 times "...", still over 1200 characters, so the label has to elide as well.
        QString deep = QStringLiteral("/nowhere/show");
        for (int d = 0; d < 300; ++d)
            deep += QStringLiteral("/folder%1").arg(d);
        QTest::newRow("300 folders") << deep + QStringLiteral("/clip.wav");
        // Only three parts, so shortening leaves the path alone and the 404 characters of the name
        // reach both labels.
        QTest::newRow("long name") << QStringLiteral("/nowhere/") + QString(400, QLatin1Char('n')) + QStringLiteral(".wav");
        // Each of these four-byte UTF-8 characters takes two QChars, so a cut at an arbitrary
        // index could split a pair. With four parts the path is not shortened first.
        QString wide = QStringLiteral("/nowhere/a");
        for (int i = 0; i < 200; ++i)
            wide += QString::fromUtf8("\xF0\x9F\x8E\xB5");
        QTest::newRow("surrogate pairs") << wide + QStringLiteral("/") + QString::fromUtf8("\xF0\x9F\x8E\xB6").repeated(150)
                                                + QStringLiteral(".wav");
    }
    void longTextsElidedWhole()
    {
        QFETCH(QString, path);
        // The row keeps working on this entry through its pointer, so the entry is declared first
        // and destroyed last.
        BrokenLinkEntry entry(BrokenLinkEntry::BlockLink, path);
        QtKvlBrokenLinkFixerTableItem row(&entry);
        const QString shortened = QtKvlBrokenLinkFixerTableItem::shortenedPath(entry.shownPath());
        QCOMPARE(row.pathKoLabel()->toolTip(), shortened);
        QCOMPARE(row.nameLabel()->toolTip(), entry.recordedFileName());
        for (QLabel *label : {row.pathKoLabel(), row.pathOkLabel()}) {
            // The expected text is computed from the label's own font and maximum width, so the
            // test does not depend on the fonts of the machine. Both labels carry the path,
            // whichever of them is visible.
            const QString whole = QFontMetrics(label->font()).elidedText(shortened, Qt::ElideMiddle, label->maximumWidth());
            QCOMPARE(label->text(), whole);
        }
        QLabel *name = row.nameLabel();
        QCOMPARE(name->text(),
                 QFontMetrics(name->font()).elidedText(entry.recordedFileName(), Qt::ElideMiddle, name->maximumWidth()));
    }

    void noMissingFileNoDialog()
    {
        QVERIFY(w.openDemo());
        int shown = 0;
        w.window->setBrokenLinkHandler([&shown](QtKvlBrokenLinkFixerDialog *) { ++shown; });
        w.window->checkBrokenLinks();
        QCOMPARE(shown, 0);
    }

    void missingFilesAreListed()
    {
        openBrokenDemo();
        QStringList listed;
        QStringList visiblePaths;
        // The handler only collects; the lists are compared after checkBrokenLinks. A handler that
        // was never called leaves them empty and fails there.
        w.window->setBrokenLinkHandler([&](QtKvlBrokenLinkFixerDialog *dialog) {
            QCOMPARE(dialog->title(), QStringLiteral("Broken links"));
            for (BrokenLinkEntry *entry : dialog->view()->entries())
                listed << entry->recordedPath();
            for (QtKvlBrokenLinkFixerTableItem *row : dialog->view()->table()->rows()) {
                QVERIFY(!row->exists());
                // The tool tip holds the shortened path in full, while the label's text may be
                // elided to its width.
                visiblePaths << row->pathKoLabel()->toolTip();
            }
        });
        w.window->checkBrokenLinks();
        QCOMPARE(listed, (QStringList{brokenAudio, brokenPicture}));
        // "show" and "media" lie between the kept ends of the audio path; the picture path has
        // just four parts, counting the empty one before the slash, and stays whole.
        QCOMPARE(visiblePaths, (QStringList{QStringLiteral("/nowhere/.../.../clips/song.wav"),
                                            QStringLiteral("/nowhere/plans/stage.png")}));
    }

    // Same name elsewhere: taken without a question; another name: asked.
    void choosingTheNewPlace()
    {
        QTemporaryDir dir;
        const QString same = dir.filePath(QStringLiteral("song.wav"));
        const QString other = dir.filePath(QStringLiteral("other.wav"));
        QVERIFY(writeFile(same, "RIFF"));
        QVERIFY(writeFile(other, "RIFF"));
        BrokenLinkEntry entry(BrokenLinkEntry::BlockLink, QStringLiteral("/nowhere/song.wav"));
        QtKvlBrokenLinkFixerTableItem row(&entry);
        QString filter;
        QString chosen = same;
        // Captures chosen by reference, so assigning to it later changes what the next click
        // returns.
        QtKvlBrokenLinkFixerTableItem::setFileChooser([&](const QString &, const QString &, const QString &f) {
            filter = f;
            return chosen;
        });
        int asked = 0;
        bool answer = false;
        QtKvlBrokenLinkFixerTableItem::setQuestion([&](const QString &, const QString &) {
            ++asked;
            return answer;
        });
        QVERIFY(!row.exists());
        row.onEditClicked();
        // The filter comes from the extension of the recorded file, song.wav.
        QCOMPARE(filter, QStringLiteral("*.wav"));
        QCOMPARE(asked, 0);
        QCOMPARE(entry.newPath(), same);
        QVERIFY(row.exists());
        // isHidden reads the label's own state. The row is never shown, so isVisible would be
        // false for both labels.
        QVERIFY(!row.pathOkLabel()->isHidden());
        QVERIFY(row.pathKoLabel()->isHidden());

        // other.wav differs from the recorded song.wav, so the question comes up. Answered with
        // false, it leaves the earlier choice in place; answered with true, the new path replaces
        // it.
        chosen = other;
        row.onEditClicked();
        QCOMPARE(asked, 1);
        QCOMPARE(entry.newPath(), same);
        answer = true;
        row.onEditClicked();
        QCOMPARE(asked, 2);
        QCOMPARE(entry.newPath(), other);

        // An empty path stands for a chooser closed without a choice, and the last accepted path
        // stays.
        chosen.clear();
        row.onEditClicked();
        QCOMPARE(entry.newPath(), other);
    }

    void cancelChangesNothingOkFixes_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("cancel") << false;
        QTest::newRow("ok") << true;
    }
    void cancelChangesNothingOkFixes()
    {
        QFETCH(bool, ok);
        openBrokenDemo();
        QTemporaryDir dir;
        const QString audio = dir.filePath(QStringLiteral("song.wav"));
        const QString picture = dir.filePath(QStringLiteral("stage.png"));
        QVERIFY(writeFile(audio, "RIFF"));
        // The picture has to be a real image, because its 40 x 30 pixels are expected as the
        // frame's size after Ok. For the audio file four bytes are enough.
        QImage image(40, 30, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture));
        // One chooser serves both rows: the caption ends with the name of the file being looked
        // for.
        QtKvlBrokenLinkFixerTableItem::setFileChooser([&](const QString &caption, const QString &, const QString &) {
            return caption.endsWith(QLatin1String("song.wav")) ? audio : picture;
        });
        bool handled = false;
        w.window->setBrokenLinkHandler([&](QtKvlBrokenLinkFixerDialog *dialog) {
            handled = true;
            for (QtKvlBrokenLinkFixerTableItem *row : dialog->view()->table()->rows())
                row->onEditClicked();
            // Chosen, not applied.
            QCOMPARE(mediaPathOfBlock(), brokenAudio);
            QCOMPARE(frame->mediaPath(), brokenPicture);
            if (ok)
                dialog->accept();
            else
                dialog->reject();
        });
        w.window->checkBrokenLinks();
        QVERIFY(handled);
        QCOMPARE(mediaPathOfBlock(), ok ? audio : brokenAudio);
        QCOMPARE(frame->mediaPath(), ok ? picture : brokenPicture);
        if (ok)
            QCOMPARE(frame->settings().size, QSize(40, 30));
        // The cancel case also requires that the items openBrokenDemo added directly did not mark
        // the window as modified; only applying the new paths may do so.
        QCOMPARE(w.window->isWindowModified(), ok);
        // Any busy state entered during the check must be left again on both ways out of the
        // dialog.
        QCOMPARE(w.window->busyDepth(), 0);
    }

    // A picture effect whose file was found again counts its new file in
    // the media register, and no longer the missing one: the next archive
    // carries the picture the effect shows.
    void aFixedEffectPictureIsTheOneCounted()
    {
        CTrovaPro2Project *demo = w.openDemo();
        QVERIFY(demo);
        auto *scene = dynamic_cast<CSceneArchi *>(demo->getScenesOfArea(nullptr).value(0));
        QVERIFY(scene);
        CRessourceManager *media = CRessourceManager::instance();
        QVERIFY(media);
        // The picture is there when the effect takes it, then moved away.
        QTemporaryDir dir;
        // Two folders allow the same file name in both places. The row then takes the new path
        // without a question, and none is set up in this test.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("before")) && QDir(dir.path()).mkpath(QStringLiteral("after")));
        const QString missing = dir.filePath(QStringLiteral("before/logo.png"));
        const QString found = dir.filePath(QStringLiteral("after/logo.png"));
        QImage image(20, 10, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(missing));
        {
            QTimerLocker lock(QStringLiteral("tst_brokenlinks"));
            CEffect *effect = createEffect(effectCatalogue(), 33, true);
            QVERIFY(effect);
            bool named = false;
            // The test depends on this effect having a media file parameter; without one nothing
            // would be broken later, so named guards it.
            for (QEffectParameter *parameter : effect->params()) {
                if (parameter && parameter->type() == QEffectParameter::TypeMediaFile) {
                    parameter->setStringValue(missing, true);
                    named = true;
                }
            }
            QVERIFY(named);
            auto *effectBlock = new CTimeLineBlockArchi(scene->timeLine(0));
            effectBlock->setRack(new CBlockRackWithEffectMapping(effectBlock, effect));
            scene->addBlock(scene->timeLine(0), effectBlock);
        }
        // Its use, as the choice in the effect's settings registers it.
        media->addRessource(CRessourceManager::Images, missing);
        // Exactly 1 also shows that setting the parameter and adding the block registered no use
        // of their own.
        QCOMPARE(media->useCountOf(CRessourceManager::Images, missing), 1);
        // The move must come after the effect and the register took the old path: both still hold
        // it, and this is what breaks the link.
        QVERIFY(QFile::rename(missing, found));
        QtKvlBrokenLinkFixerTableItem::setFileChooser([&](const QString &, const QString &, const QString &) { return found; });
        bool handled = false;
        w.window->setBrokenLinkHandler([&](QtKvlBrokenLinkFixerDialog *dialog) {
            handled = true;
            for (QtKvlBrokenLinkFixerTableItem *row : dialog->view()->table()->rows())
                row->onEditClicked();
            dialog->accept();
        });
        w.window->checkBrokenLinks();
        QVERIFY(handled);
        QCOMPARE(media->useCountOf(CRessourceManager::Images, found), 1);
        // For the old path -1 is expected, not a count of 0.
        QCOMPARE(media->useCountOf(CRessourceManager::Images, missing), -1);
    }
};

QTEST_MAIN(TestBrokenLinks)
#include "tst_brokenlinks.moc"
