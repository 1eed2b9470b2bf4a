// A whole show — patch, scenes with step data, timeline blocks with
// automation sub-lines, 2D frames and media — written as a project document,
// packed into an ".arcx" archive with its media, opened from the archive on a
// machine without the media, and read back equal.

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "C2DFrameItem.h"
#include "CDmxAddr.h"
#include "CDmxFixture.h"
#include "CRessourceManager.h"
#include "CScene.h"
#include "CShowWithScene.h"
#include "CStep.h"
#include "CTimeLine.h"
#include "CTimeLineAutomation.h"
#include "CTimeLineBlock.h"
#include "ShowPatchTestSupport.h"
#include "TimeLineTestSupport.h"

using namespace ShowTest;

namespace {


// The show and the parts of a project that the show chain does not own.
struct Project
{
    // Both objects exist from the start, so write(), read() and describe() use them without a null
    // check. read() adds to what is already here and clears nothing, so it needs a new Project to
    // give a faithful copy.
    std::unique_ptr<CShowWithScene> show{new CShowWithScene};
    std::unique_ptr<CTimeLine> timeLine{new CTimeLine};
    QList<std::shared_ptr<CStep>> steps;

    // The order matters because read() goes through the document once from top to bottom. The
    // patch comes first, so the fixtures are in the show before the steps, whose data is keyed by
    // fixture, are read.
    QByteArray write()
    {
        QByteArray xml;
        QXmlStreamWriter w(&xml);
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("SHWFILE"));
        show->SavePatch(&w);
        show->SaveBeamSelections(&w);
        w.writeStartElement(QStringLiteral("SCENES"));
        // SCENES, STEPS and KVLTLBLOCKS are plain wrappers: read() matches the elements inside
        // them and passes over the wrappers themselves. An empty list therefore writes an empty
        // wrapper and loads as nothing.
        for (int i = 0; i < show->GetNumberofScene(); ++i)
            show->GetScene(i)->write(&w);
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("STEPS"));
        for (const auto &step : steps)
            step->write(&w);
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("KVLTLBLOCKS"));
        for (int i = 0; i < timeLine->getNumberOfBlocks(); ++i)
            timeLine->getBlock(i)->save(w);
        w.writeEndElement();
        show->saveFrames(&w);
        w.writeEndElement();
        w.writeEndDocument();
        return xml;
    }

    // What the project reader does with the same document.
    bool read(const QByteArray &xml)
    {
        QXmlStreamReader r(xml);
        bool ok = true;
        // The loaders below take their content from this same reader, and the loop goes on from
        // wherever they leave it. Malformed XML ends the loop through hasError(), which the return
        // value then turns into a failure.
        while (!r.atEnd() && !r.hasError()) {
            r.readNext();
            if (!r.isStartElement())
                continue;
            if (r.name() == QLatin1String("PATCH")) {
                // The loader stands left of && on purpose. With ok first, a failure in an earlier
                // part would short-circuit the call, and the loop would then walk into this
                // element's children by itself.
                ok = show->LoadPatch(&r) && ok;
            } else if (r.name() == QLatin1String("BEAMSELECTION")) {
                ok = show->LoadBeamSelections(&r) && ok;
            } else if (r.name() == QLatin1String("SCENE")) {
                auto *scene = new CScene;
                ok = scene->read(&r) && ok;
                show->InsertScene(scene, -1);
            } else if (r.name() == QLatin1String("STEP")) {
                auto step = std::make_shared<CStep>();
                ok = step->read(&r) && ok;
                steps << step;
            } else if (r.name() == QLatin1String("KVLTLBLOCK")) {
                // The block is added even if its attributes failed to load, so it is always
                // reachable through the time line and the destructor can delete it. The failure is
                // still kept in ok.
                auto *block = new TestBlock(timeLine.get());
                ok = block->loadAttributes(r) && ok;
                timeLine->addBlock(block);
            } else if (r.name() == QLatin1String("KVLTLFRAMES")) {
                ok = show->loadFrames(&r) && ok;
            }
        }
        return ok && !r.hasError();
    }

    // Takes the parts down in order of dependence: the blocks, then the steps, then the show. The
    // blocks are deleted by hand here, each one removed from the time line first so that the line
    // never holds a pointer to a deleted block.
    ~Project()
    {
        while (timeLine->getNumberOfBlocks() > 0) {
            CTimeLineBlock *block = timeLine->getBlock(0);
            timeLine->removeBlock(block);
            delete block;
        }
        // The step data is keyed by pointers to fixtures that were added to the show, so the steps
        // have to go while the show still exists.
        steps.clear();
        show.reset();
    }
};

// Gives an empty array for a file that cannot be opened, so a missing file shows up as a mismatch
// when it is compared with known, non-empty content.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything the test compares, as one text; fixtures by UUID.
QString describe(Project &p)
{
    QStringList lines;
    lines << signature(*p.show);
    for (int i = 0; i < p.show->GetNumberofScene(); ++i) {
        // The base scene element carries its name and enable flag; the
        // controller's scenes add the rest.
        CScene *s = p.show->GetScene(i);
        lines << QStringLiteral("scene %1 %2").arg(s->getName()).arg(s->isEnabled());
    }
    for (const auto &step : p.steps) {
        QStringList values;
        // The keys are fixture pointers, which differ between two Projects holding the same show.
        // The UUID stands in for the pointer, and the channel values follow it in channel order.
        for (auto it = step->fixtureDatas().cbegin(); it != step->fixtureDatas().cend(); ++it) {
            QStringList channelValues;
            for (int c = 0; c < it.value()->getNumberOfChannels(); ++c)
                channelValues << QString::number(it.value()->getChannelDmxValue(c));
            values << it.key()->getUuid() + QLatin1Char('=') + channelValues.join(QLatin1Char(','));
        }
        // The map's order depends on the pointers and may change from one Project to the next.
        // Sorting the finished texts makes two equal steps give the same line.
        values.sort();
        lines << QStringLiteral("step ") + values.join(QLatin1Char(' '));
    }
    for (int i = 0; i < p.timeLine->getNumberOfBlocks(); ++i) {
        CTimeLineBlock *b = p.timeLine->getBlock(i);
        // Times are written as whole ticks, so no rounding of text can hide a change. Of the
        // automation sub-lines only the number enters the text, for example sub2 for the block of
        // this test.
        lines << QStringLiteral("block %1 %2 %3 %4 %5 %6 sub%7")
                     .arg(b->getUuid(), b->name())
                     .arg(b->startTime().toTicks())
                     .arg(b->duration().toTicks())
                     .arg(b->fadeIn().toTicks())
                     .arg(b->fadeOut().toTicks())
                     .arg(b->getNumberOfAutomations());
    }
    // For the media only its presence is noted, not its path, and the outline is left out. The
    // test covers these elsewhere: the outline by comparing the written documents, the picture by
    // comparing its bytes.
    for (C2DFrameItem *f : p.show->getFrames()) {
        const C2DFrameItemSettings &s = f->settings();
        lines << QStringLiteral("frame %1 %2 %3,%4 %5")
                     .arg(f->getUuid())
                     .arg(int(f->kind()))
                     .arg(s.position.x())
                     .arg(s.position.y())
                     .arg(QFileInfo(s.mediaPath).fileName().isEmpty() ? QStringLiteral("-") : QStringLiteral("media"));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestProjectRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test slot. The universe limit is static and the resource manager is one
    // shared object, so both settings hold for every Project made afterwards.
    void init()
    {
        CShow::maxUniverse = 10;
        CRessourceManager::instance()->setTempFolderName(QStringLiteral("TrovaPro2/projects/"));
    }
    void cleanup() { CShow::destroyCurrent(); }

    // The TempLibrary stands first because the profile file is written into it and the show looks
    // the profile up by its relative path. The stages then share one reference text, taken from
    // the first show before it is destroyed.
    void showWithScenesBlocksFramesAndMedia()
    {
        TempLibrary library;
        QTemporaryDir work;
        QVERIFY(writeProfileFile(QStringLiteral("Maker/Par.fxl2"), 3));

        // The show on the first machine.
        auto first = std::make_unique<Project>();
        CFXLFixture *par = first->show->getFXLFixture(QStringLiteral("Maker/Par.fxl2"), 0);
        QVERIFY(par);
        QList<CDmxFixture *> fixtures;
        for (int i = 0; i < 2; ++i) {
            auto *fixture = new CDmxFixture(par);
            // The start addresses are 1 and 4, three apart, so the channels 0 to 2 of the two
            // fixtures do not overlap.
            const CDmxAddr at{quint16(1 + 3 * i), 1};
            fixture->setAddress(&at);
            fixture->setIndex(quint32(i + 1));
            QVERIFY(first->show->AddFixture(fixture));
            fixtures << fixture;
        }

        auto *scene = new CScene;
        scene->setName(QStringLiteral("Opening"));
        scene->setEnabled(true);
        first->show->InsertScene(scene, -1);

        auto step = std::make_shared<CStep>();
        for (int i = 0; i < fixtures.size(); ++i) {
            auto *data = new CDmxFixtureData(fixtures[i]);
            // The levels differ by fixture and channel: 255 and 17 for the first fixture, 155 and
            // 18 for the second. Values swapped between fixtures or channels would change the text
            // of describe().
            data->setChannelValue(0, quint8(255 - 100 * i));
            data->setChannelValue(2, quint8(17 + i));
            step->getFixtureDatas().insert(fixtures[i], data);
        }
        first->steps << step;

        auto *block = new TestBlock(first->timeLine.get());
        block->setName(QStringLiteral("Intro"));
        // The four times are all different, so a reader that mixes up start, duration, fade-in and
        // fade-out cannot pass.
        block->setStartTime(KVLTime(2000));
        block->setDuration(KVLTime(8000));
        block->setFadeIn(KVLTime(400));
        block->setFadeOut(KVLTime(800));
        block->addAutomation(new CTimeLineAutomation(block, 0));
        block->addAutomation(new CTimeLineAutomation(block, 3));
        first->timeLine->addBlock(block);

        const QString logo = work.path() + QStringLiteral("/media/logo.png");
        QVERIFY(QDir().mkpath(work.path() + QStringLiteral("/media")));
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::darkMagenta);
        QVERIFY(picture.save(logo));
        const QByteArray logoBytes = fileBytes(logo);
        C2DFrameItemSettings frameSettings;
        frameSettings.mediaPath = logo;
        // 45.7 has no exact binary form while -12.25 has one, so the position also tests how
        // fractions and signs survive being written as text.
        frameSettings.position = QPointF(45.7, -12.25);
        first->show->getFrames() << new C2DFrameItem(QPainterPath(), C2DFrameItem::Image, frameSettings);
        QPainterPath outline;
        outline.addRect(-5.5, -3, 40, 20);
        first->show->getFrames() << new C2DFrameItem(outline, C2DFrameItem::Custom, C2DFrameItemSettings());

        // Taken while the first show is alive, since that show is destroyed before the archive is
        // opened.
        const QString before = describe(*first);
        const QByteArray xml = first->write();

        // Save and load on the same machine.
        {
            // Loaded beside the first show, which still exists. The inner scope destroys this copy
            // before the project is packed.
            Project same;
            QVERIFY(same.read(xml));
            QCOMPARE(describe(same), before);
            const QByteArray again = same.write();
            int at = 0;
            // Finds the first differing byte so that a failure prints its surroundings: 240 bytes
            // of each document, starting 120 before the difference. A difference at byte 50 starts
            // the excerpt at 0 because of qMax.
            while (at < qMin(again.size(), xml.size()) && again[at] == xml[at])
                ++at;
            QVERIFY2(again == xml, (again.mid(qMax(0, at - 120), 240) + "\n---\n" + xml.mid(qMax(0, at - 120), 240)).constData());
        }

        // Pack the project with its media.
        const QString projectPath = work.path() + QStringLiteral("/Gala.arc2");
        {
            // The scope closes the file, which flushes it, before exportArchive() reads it from
            // disk.
            QFile file(projectPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(xml);
        }
        const QString archive = work.path() + QStringLiteral("/Gala.arcx");
        CRessourceManager *resources = CRessourceManager::instance();
        // The first show must still be alive here, because its frame keeps the picture in use and
        // the manager packs the media that are registered.
        QVERIFY2(resources->exportArchive(projectPath, archive), qPrintable(resources->lastError()));
        first.reset();
        CShow::destroyCurrent();

        // Another machine: neither the media nor the profile file.
        QVERIFY(QFile::remove(logo));
        // With the profile file gone as well, the fixtures have to be restored without it.
        QVERIFY(QFile::remove(library.path() + QStringLiteral("Maker/Par.fxl2")));
        // Shows that destroying the first show released its picture, so what is found later comes
        // from loading the archive.
        QVERIFY(resources->registeredPaths(CRessourceManager::Images).isEmpty());

        QVERIFY2(resources->loadArchive(archive), qPrintable(resources->lastError()));
        const QString extractedProject = resources->tempFolder() + QStringLiteral("Gala.arc2");
        QCOMPARE(fileBytes(extractedProject), xml);
        Project opened;
        QVERIFY(opened.read(fileBytes(extractedProject)));
        QCOMPARE(describe(opened), before);

        // The picture resolves to the extracted copy of the same bytes.
        C2DFrameItem *frame = opened.show->getFrames().first();
        // The lookup goes by the path stored in the project, which no longer exists on disk, and
        // yields a null pointer for media without an extracted copy. The image frame was added
        // first, so first() is the one with media.
        const QString *extracted = resources->extractedPathOf(CRessourceManager::Images, frame->settings().mediaPath);
        QVERIFY(extracted);
        QCOMPARE(fileBytes(*extracted), logoBytes);
        QCOMPARE(frame->settings().position, QPointF(45.7, -12.25));
    }
};

QTEST_MAIN(TestProjectRoundTrip)
#include "tst_projectroundtrip.moc"
