/*
 * Drives a media effect through its public interface and reads the results back as grid colours
 * and captured messages. The tests build the effect from the catalogue, usually put in a scripted
 * reader, set a path, let the computation finish, and only then read colours. Because each
 * scripted frame carries its own index in its colour, a colour read from the grid tells which
 * frame was chosen. Messages go through one handler into one static list, which is emptied before
 * each test. Other tests write real files to a temporary directory and use the real reader module.
 */
#include <QtTest>

#include "CMediaEffect.h"
#include "CMediaVideoReader.h"
#include "CMediaVideoReaderModule.h"
#include "EffectCatalogue.h"
#include "QEffectParameter.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

#include <memory>

namespace {

// A video reader that makes up its frames: frame i is one colour whose red
// and green give i (red = i mod 256, green = i / 256).
class TstMediaFakeReader : public CMediaVideoReader
{
public:
    // Settings and counters shared by a test and the reader it hands over. The test owns the
    // object and the reader keeps only a plain pointer, so a script has to be declared before the
    // effect: locals are destroyed in reverse order, and the effect then goes first.
    struct Script
    {
        bool opens = true;
        int frames = 100;
        int width = 320;
        int height = 240;
        // Index of a frame whose read fails; -1 matches no frame, since positions start at 0.
        int failingFrame = -1;
        // Paths in the order of the open() calls, refused ones included, so a test can check both
        // which file was tried and how often.
        QStringList opened;
        int releases = 0;
        // Counts attempts, so failed reads are included.
        int reads = 0;
    };

    explicit TstMediaFakeReader(Script *script)
        : m_script(script)
    {
    }

    // The path is noted before the outcome is known, and the position goes back to 0 even when the
    // opening fails.
    bool open(const QString &path) override
    {
        m_script->opened << path;
        m_open = m_script->opens;
        m_position = 0;
        return m_open;
    }
    bool isOpened() const override { return m_open; }
    void release() override
    {
        ++m_script->releases;
        m_open = false;
    }
    // The sizes are 0 while closed, so the scripted numbers are visible only between a successful
    // open() and release().
    int frameCount() const override { return m_open ? m_script->frames : 0; }
    int frameWidth() const override { return m_open ? m_script->width : 0; }
    int frameHeight() const override { return m_open ? m_script->height : 0; }
    int position() const override { return m_position; }
    // Any position is accepted here; one past the end shows up as a failure of the next read().
    bool seek(int frame) override
    {
        m_position = frame;
        return true;
    }
    // Gives the frame at the current position and moves on by one. On failure the caller's image
    // is left untouched.
    bool read(QImage &frame) override
    {
        ++m_script->reads;
        // The position advances before the checks, so a failed frame is still consumed: with
        // failingFrame 3 the fourth read returns false and the fifth gives frame 4, not 3 again.
        const int i = m_position++;
        if (!m_open || i == m_script->failingFrame || i >= m_script->frames)
            return false;
        // The image is one flat colour, so scaling it to any grid leaves the colour as it is, and
        // the small 8 x 6 size does not matter even though the script reports another one.
        QImage image(8, 6, QImage::Format_RGB888);
        // Frame 300 becomes red 44, green 1, which decodes as 44 + 256 * 1. Blue is the same for
        // every frame.
        image.fill(QColor(i % 256, i / 256, 200));
        frame = image;
        return true;
    }

private:
    Script *m_script;
    bool m_open = false;
    int m_position = 0;
};

// Creates the effect of the given kind with the given number of steps, and returns null when the
// catalogue gives no media effect. The caller owns the result. Without a script the effect gets no
// reader from here.
std::unique_ptr<CMediaEffect> tstMediaMake(int kindId, int steps, TstMediaFakeReader::Script *script = nullptr)
{
    // Owned from the start, so that an effect of another class is deleted on the early return
    // below.
    std::unique_ptr<CEffect> effect(createEffect(effectCatalogue(), kindId, true));
    auto *media = qobject_cast<CMediaEffect *>(effect.get());
    if (!media)
        return nullptr;
    // Ownership is given up only after the cast has succeeded; from here to the return the plain
    // pointer is the sole handle on the object.
    effect.release();
    // The reader has to be in place before a test sets a video path, because setting the path is
    // what opens the file.
    if (script)
        media->setVideoReader(std::make_unique<TstMediaFakeReader>(script));
    // One step takes 40 units of duration: 10 steps make 400.
    media->setDuration(uint(steps) * 40u);
    return std::unique_ptr<CMediaEffect>(media);
}

// Lets the computation run and blocks until it is done. Parameters are set before this call and
// colours read after it; reading earlier would race with the computation.
void tstMediaCompute(CEffect *effect)
{
    effect->setComputationSuspended(false);
    effect->computation().waitForFinished();
}

// A static inside the function is built on first use and returned by reference, so the handler and
// the tests work on the same list.
QStringList &tstMediaMessages()
{
    static QStringList messages;
    return messages;
}

} // namespace

// The media kind: which files it accepts, how video frames spread over the
// effect, the tint, the missing picture and its lookup.
class tst_CMediaEffect : public QObject
{
    Q_OBJECT

private slots:
    // The handler is static and serves all effects, so one installation covers the whole run.
    void initTestCase()
    {
        CMediaEffect::setMessageHandler([](const QString &text) { tstMediaMessages() << text; });
    }

    // Qt Test calls this before each test function and again before each data row, so the exact
    // message counts checked below hold per row.
    void init()
    {
        tstMediaMessages().clear();
    }

    // An empty handler replaces the lambda once the last test is over.
    void cleanupTestCase()
    {
        CMediaEffect::setMessageHandler(CMediaEffect::MessageHandler());
    }

    void construction()
    {
        auto mapping = tstMediaMake(33, 10);
        // The factory may return null, and a failed QVERIFY leaves the function, so this guards
        // the dereferences that follow.
        QVERIFY(mapping);
        QCOMPARE(mapping->mediaPathParameter()->type(), int(QEffectParameter::TypeMediaFile));
        QCOMPARE(mapping->mediaPathParameter()->stringValue(), QString());
        QVERIFY(mapping->colorizeParameter());
        QCOMPARE(mapping->paletteParameter()->colorsValue(), QList<QKvlColor>{QKvlColor(Qt::red)});
        QCOMPARE(mapping->paletteParameter()->colorMinCount(), 1);
        QCOMPARE(mapping->paletteParameter()->colorMaxCount(), 1);
        const QString filter = mapping->mediaPathParameter()->fileFilterText();
        QVERIFY(filter.startsWith(QStringLiteral("Multimedia(")));
        // The space after the pattern belongs to the check: patterns are separated by spaces, and
        // a longer suffix beginning with png would not match.
        QVERIFY(filter.contains(QStringLiteral("*.png ")));
        QVERIFY(CMediaEffect::multimediaPatterns().endsWith(QStringLiteral("*.avi *.mp4 *.mov *.webm ")));

        // Kind 526 is the variant without a tint: it has no colorize parameter, and its parameter
        // ids are exactly 3, 4 and 10, in that order.
        auto values = tstMediaMake(526, 10);
        QVERIFY(values);
        QVERIFY(!values->colorizeParameter());
        QList<int> ids;
        for (QEffectParameter *p : values->params())
            ids << p->id();
        QCOMPARE(ids, (QList<int>{3, 4, 10}));
    }

    void noFileShowsTheMissingPicture()
    {
        auto media = tstMediaMake(33, 10);
        // No file still counts as one frame, not zero, as the missing picture fills it.
        QCOMPARE(media->frameCount(), 1);
        tstMediaCompute(media.get());
        QCOMPARE(media->frontTable().frameCount(), 1);
        // The expected pixel is made by scaling the same picture to the 100 x 100 grid with the
        // same smooth mode; another mode could give slightly different colours and break the exact
        // comparison.
        const QImage missing = CMediaEffect::missingPicture().scaled(100, 100, Qt::IgnoreAspectRatio,
                                                                     Qt::SmoothTransformation);
        // The first, a middle and the last of the 10 steps have to fall on the single frame.
        for (int s : {0, 5, 9}) {
            const QColor got = media->getKvlColorAt(s, 10, 10).toQColor();
            QCOMPARE(got.rgb(), QColor(missing.pixel(10, 10)).rgb());
        }
    }

    void videoLimits_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("message");
        // Exactly on all three limits at once, which shows the limits are inclusive; each of the
        // next three rows goes over just one of them by 1.
        QTest::newRow("largest accepted") << 6000 << 1280 << 720 << QString();
        QTest::newRow("too long") << 6001 << 640 << 480
                                  << "The video file is too long to be processed on an effect (> 5 min).";
        QTest::newRow("too wide") << 100 << 1281 << 720
                                  << "The video file is too big to be processed on an effect (> 1280x720).";
        QTest::newRow("too high") << 100 << 1280 << 721
                                  << "The video file is too big to be processed on an effect (> 1280x720).";
        // Here the opening succeeds but the count is 0, and the refusal uses the same text as a
        // failed opening.
        QTest::newRow("no frame count") << 0 << 640 << 480 << "Unable to open the video file.";
    }

    void videoLimits()
    {
        QFETCH(int, frames);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, message);
        TstMediaFakeReader::Script script;
        script.frames = frames;
        script.width = width;
        script.height = height;
        auto media = tstMediaMake(33, 10, &script);
        // The upper-case suffix checks that a video is recognised whatever the case of its
        // extension.
        media->mediaPathParameter()->setStringValue(QStringLiteral("/videos/clip.MP4"));
        // One entry means that the file was opened once, with the path passed on unchanged.
        QCOMPARE(script.opened, QStringList{QStringLiteral("/videos/clip.MP4")});
        if (message.isEmpty()) {
            QVERIFY(tstMediaMessages().isEmpty());
            QVERIFY(media->videoReader()->isOpened());
            QCOMPARE(media->frameCount(), frames);
        } else {
            QCOMPARE(tstMediaMessages(), QStringList{message});
            // A refused video must not stay open, and the frame count falls back to the 1 of the
            // missing picture.
            QVERIFY(!media->videoReader()->isOpened());
            QCOMPARE(media->frameCount(), 1);
        }
    }

    // A video the reader cannot open is refused with the same message as
    // one without frames, once; the block shows the missing picture.
    void unreadableVideoIsRefusedWithAMessage()
    {
        TstMediaFakeReader::Script script;
        // The reader notes the path but reports failure, so this covers the refusal at opening
        // rather than the one by size or length.
        script.opens = false;
        auto media = tstMediaMake(33, 10, &script);
        media->mediaPathParameter()->setStringValue(QStringLiteral("/videos/broken.webm"));
        QCOMPARE(script.opened.size(), 1);
        QCOMPARE(tstMediaMessages(), QStringList{QStringLiteral("Unable to open the video file.")});
        QVERIFY(!media->videoReader()->isOpened());
        QCOMPARE(media->frameCount(), 1);
        tstMediaCompute(media.get());
        QVERIFY(media->getKvlColorAt(0, 0, 0).isValid());
    }

    // A damaged video file read by the real reader: refused with the
    // message, the missing picture shown.
    void damagedVideoFileIsRefusedWithAMessage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("damaged.mp4"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\x00\x00\x00\x18ftypmp42 this is no longer a video", 44).repeated(40));
        file.close();
        // No script is passed, so setting the path makes the effect fetch the real reader.
        auto media = tstMediaMake(33, 10);
        media->mediaPathParameter()->setStringValue(path);
        // Checked before the message: without the module another text would be reported, and the
        // failure would look like a wrong refusal.
        QVERIFY2(media->videoReader(), "the video reader module is missing");
        QCOMPARE(tstMediaMessages(), QStringList{QStringLiteral("Unable to open the video file.")});
        QCOMPARE(media->frameCount(), 1);
        tstMediaCompute(media.get());
        const QImage missing = CMediaEffect::missingPicture().scaled(100, 100, Qt::IgnoreAspectRatio,
                                                                     Qt::SmoothTransformation);
        QCOMPARE(media->getKvlColorAt(0, 20, 20).toQColor().rgb(), QColor(missing.pixel(20, 20)).rgb());
    }

    // Checks which video frame each step shows when the video has more frames than the table can
    // hold.
    void videoFramesSpreadOverTheSteps()
    {
        TstMediaFakeReader::Script script;
        script.frames = 3000;
        auto media = tstMediaMake(33, 100, &script);
        media->mediaPathParameter()->setStringValue(QStringLiteral("clip.avi"));
        QCOMPARE(media->frameCount(), 3000);
        tstMediaCompute(media.get());
        // The frame table keeps at most 750 frames; they still cover the
        // whole video evenly (every fourth frame here).
        QCOMPARE(media->frontTable().frameCount(), CEffectColor::MaxFrames);
        for (int s : {0, 1, 33, 50, 99}) {
            const QColor got = media->getKvlColorAt(s, 50, 50).toQColor();
            // The step picks a table entry, rounded down, and each entry stands for 4 video
            // frames. Step 33: 750 * 33 / 100 = 247.5, entry 247, video frame 988, which is read
            // back as red 220 and green 3.
            const int expected = int(750.0f * float(s) / 100.0f) * 4;
            QCOMPARE(got.red() + 256 * got.green(), expected);
            // The constant blue confirms that the colour comes from a scripted frame and not from
            // the missing picture.
            QCOMPARE(got.blue(), 200);
        }
    }

    void unreadableFrameShowsTheMissingPicture()
    {
        TstMediaFakeReader::Script script;
        // Ten frames over ten steps, so step s shows frame s.
        script.frames = 10;
        script.failingFrame = 3;
        auto media = tstMediaMake(33, 10, &script);
        media->mediaPathParameter()->setStringValue(QStringLiteral("clip.mov"));
        tstMediaCompute(media.get());
        const QImage missing = CMediaEffect::missingPicture().scaled(100, 100, Qt::IgnoreAspectRatio,
                                                                     Qt::SmoothTransformation);
        QCOMPARE(media->getKvlColorAt(3, 10, 10).toQColor().rgb(), QColor(missing.pixel(10, 10)).rgb());
        // The failure stays limited to its own step: frame 4 still lands on step 4.
        QCOMPARE(media->getKvlColorAt(4, 10, 10).toQColor().red(), 4);
    }

    void valuesCategoryIsGrey()
    {
        TstMediaFakeReader::Script script;
        script.frames = 5;
        auto media = tstMediaMake(526, 5, &script);
        media->mediaPathParameter()->setStringValue(QStringLiteral("clip.avi"));
        tstMediaCompute(media.get());
        // The scripted frames are (s, 0, 200), far from grey, so equal channels can only come from
        // a conversion in the effect.
        for (int s = 0; s < 5; ++s) {
            const QColor c = media->getKvlColorAt(s, 3, 3).toQColor();
            QCOMPARE(c.red(), c.green());
            QCOMPARE(c.green(), c.blue());
        }
    }

    void colorize_data()
    {
        QTest::addColumn<float>("amount");
        QTest::addColumn<QColor>("pixel");
        QTest::addColumn<QColor>("expected");
        // The palette is left at its default, a single red, so red is the tint in all rows.
        QTest::newRow("white turns red") << 1.0f << QColor(Qt::white) << QColor(Qt::red);
        // The tint follows the brightness of the pixel instead of replacing its colour, hence
        // black gives black at full amount.
        QTest::newRow("black stays black") << 1.0f << QColor(Qt::black) << QColor(Qt::black);
        // Half of the way from white to red: green and blue go from 255 towards 0 and stop at
        // 127.5, rounded to 128 here.
        QTest::newRow("half way") << 0.5f << QColor(255, 255, 255) << QColor(255, 128, 128);
        QTest::newRow("none") << 0.0f << QColor(10, 20, 30) << QColor(10, 20, 30);
        QTest::newRow("transparent untouched") << 1.0f << QColor(255, 255, 255, 0) << QColor(255, 255, 255, 0);
    }

    void colorize()
    {
        QFETCH(float, amount);
        QFETCH(QColor, pixel);
        QFETCH(QColor, expected);
        auto media = tstMediaMake(33, 10);
        media->colorizeParameter()->setFloatValue(amount);
        // The format needs an alpha channel for the transparent row to mean anything.
        QImage image(2, 2, QImage::Format_ARGB32);
        image.fill(pixel);
        media->colorize(image);
        // fromRgba() keeps the alpha, which the plain QColor(QRgb) constructor would drop.
        const QColor got = QColor::fromRgba(image.pixel(1, 1));
        // Colour channels may be off by 1 for rounding, as with the 127.5 above; alpha has to
        // match exactly.
        QVERIFY2(qAbs(got.red() - expected.red()) <= 1 && qAbs(got.green() - expected.green()) <= 1
                     && qAbs(got.blue() - expected.blue()) <= 1 && got.alpha() == expected.alpha(),
                 qPrintable(got.name(QColor::HexArgb)));
    }

    void stillPicture()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("four.png"));
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.setPixel(0, 0, qRgb(255, 0, 0));
        picture.setPixel(1, 0, qRgb(0, 255, 0));
        picture.setPixel(0, 1, qRgb(0, 0, 255));
        picture.setPixel(1, 1, qRgb(255, 255, 255));
        // PNG stores pixels without loss, so the colours can be compared exactly later.
        QVERIFY(picture.save(path));
        TstMediaFakeReader::Script script;
        auto media = tstMediaMake(33, 20, &script);
        media->mediaPathParameter()->setStringValue(path);
        // Even with a reader installed, a picture must not go through it.
        QVERIFY(script.opened.isEmpty());
        QCOMPARE(media->frameCount(), 1);
        tstMediaCompute(media.get());
        // The four corners of the grid lie far from the borders between the four pixels, so
        // blending during scaling does not reach them.
        QCOMPARE(media->getKvlColorAt(7, 0, 0).toQColor().rgb(), qRgb(255, 0, 0));
        QCOMPARE(media->getKvlColorAt(7, 99, 0).toQColor().rgb(), qRgb(0, 255, 0));
        QCOMPARE(media->getKvlColorAt(7, 0, 99).toQColor().rgb(), qRgb(0, 0, 255));
        QCOMPARE(media->getKvlColorAt(7, 99, 99).toQColor().rgb(), qRgb(255, 255, 255));
        // Outside the grid: nothing, and no warning.
        QVERIFY(!media->getKvlColorAt(7, 100, 0).isValid());
        QVERIFY(!media->getKvlColorAt(7, 0, -1).isValid());
        // A strip rack reads its beams' cells at once: the picture's pixels,
        // as cell by cell; a column below 0 is left as it was.
        const qint32 columns[4] = {0, 99, -1, 100};
        QKvlColor batch[4];
        // A marker colour that is not in the picture: finding it again afterwards proves that the
        // entry for column -1 was not written.
        batch[2] = QKvlColor(QColor(1, 2, 3));
        // No answer is known to be the one before it: every flag 0.
        quint8 same[4] = {7, 7, 7, 7};
        // The flags start at 7, so a 0 afterwards has to come from this call. Columns 0 and 99
        // should give the red and green of the top row.
        media->getKvlColorsAt(7, columns, 4, batch, same);
        QCOMPARE(batch[0].toQColor().rgb(), qRgb(255, 0, 0));
        QCOMPARE(batch[1].toQColor().rgb(), qRgb(0, 255, 0));
        QCOMPARE(batch[2].toQColor().rgb(), qRgb(1, 2, 3));
        // Unlike column -1, column 100 is written, with an invalid colour.
        QVERIFY(!batch[3].isValid());
        for (quint8 flag : same)
            QCOMPARE(int(flag), 0);
        // Rows and columns come from one grid on a 1 x 1 grid as well.
        media->setFrameSize(1);
        // The grid size has changed, so the table has to be computed again before it is read.
        tstMediaCompute(media.get());
        QVERIFY(media->getKvlColorAt(0, 0, 0).isValid());
    }

    void damagedPictureShowsTheMissingPicture()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("broken.gif"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("GIF89a this is not a picture");
        file.close();
        auto media = tstMediaMake(33, 10);
        media->mediaPathParameter()->setStringValue(path);
        // Unreadable picture data is treated like a missing file: one frame, filled by the missing
        // picture.
        QCOMPARE(media->frameCount(), 1);
        tstMediaCompute(media.get());
        const QImage missing = CMediaEffect::missingPicture().scaled(100, 100, Qt::IgnoreAspectRatio,
                                                                     Qt::SmoothTransformation);
        QCOMPARE(media->getKvlColorAt(0, 20, 20).toQColor().rgb(), QColor(missing.pixel(20, 20)).rgb());
    }

    void openCvReaderReadsAVideo()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("blue.avi"));
        {
            // The inner block ends the writer's life, which completes the file before a reader
            // opens it.
            cv::VideoWriter writer(path.toStdString(), cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25.0,
                                   cv::Size(64, 48));
            if (!writer.isOpened())
                QSKIP("no video encoder");
            // OpenCV orders channels blue, green, red, so this is pure blue. The matrix takes rows
            // before columns, 48 by 64, while cv::Size above takes the width first.
            const cv::Mat blue(48, 64, CV_8UC3, cv::Scalar(255, 0, 0));
            for (int i = 0; i < 10; ++i)
                writer.write(blue);
        }
        // The reader comes from the module beside the programs of the build.
        CMediaVideoReaderModule module;
        // The module is declared before the reader, so it is destroyed after the object it
        // created.
        const std::unique_ptr<CMediaVideoReader> reader = module.createReader();
        QVERIFY2(reader, qPrintable(module.errorString()));
        QVERIFY(module.isLoaded());
        QCOMPARE(QFileInfo(module.loadedPath()).fileName(), CMediaVideoReaderModule::fileName());
        // A failed opening must leave the reader usable: the same object opens the real file next.
        QVERIFY(!reader->open(dir.filePath(QStringLiteral("none.avi"))));
        QVERIFY(reader->open(path));
        QCOMPARE(reader->frameCount(), 10);
        QCOMPARE(reader->frameWidth(), 64);
        QCOMPARE(reader->frameHeight(), 48);
        QVERIFY(reader->seek(4));
        QImage frame;
        QVERIFY(reader->read(frame));
        QCOMPARE(frame.size(), QSize(64, 48));
        const QColor c = frame.pixelColor(30, 20);
        // The limits are loose because MJPG loses some detail. Had red and blue not been swapped
        // on the way to QImage, red would be the high channel.
        QVERIFY2(c.blue() > 200 && c.red() < 40 && c.green() < 40, qPrintable(c.name()));

        // Through the effect, which loads its reader on its first video.
        auto media = tstMediaMake(33, 10);
        // No reader exists until a video path is set, so effects that show only pictures do not
        // load the module.
        QVERIFY(!media->videoReader());
        media->mediaPathParameter()->setStringValue(path);
        QVERIFY(media->videoReader());
        QCOMPARE(media->frameCount(), 10);
        tstMediaCompute(media.get());
        QVERIFY(media->getKvlColorAt(5, 50, 50).toQColor().blue() > 200);
    }

    void unusableReaderModule_data()
    {
        QTest::addColumn<QByteArray>("moduleContent");
        // Empty content means that no module file is written at all.
        QTest::newRow("missing") << QByteArray();
        // The literal is split because E and F are hexadecimal digits and would otherwise be read
        // as part of the escape.
        QTest::newRow("damaged") << QByteArray("\x7f" "ELF this is not a module");
    }

    // Without a usable reader module a video shows the missing picture, the
    // user is told once, and pictures still play.
    void unusableReaderModule()
    {
        QFETCH(QByteArray, moduleContent);
        QTemporaryDir dir;
        if (!moduleContent.isEmpty()) {
            QFile file(dir.filePath(CMediaVideoReaderModule::fileName()));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(moduleContent);
        }
        // The search is limited to the temporary directory, so the working module of the build is
        // not found.
        CMediaVideoReaderModule module(QStringList{dir.path()});
        CMediaEffect::setVideoReaderModule(&module);
        // Two effects fail on the same module, which is what shows that the message appears once
        // in total and not once per effect.
        auto first = tstMediaMake(33, 10);
        auto second = tstMediaMake(33, 10);
        first->mediaPathParameter()->setStringValue(dir.filePath(QStringLiteral("clip.mp4")));
        second->mediaPathParameter()->setStringValue(dir.filePath(QStringLiteral("other.webm")));
        // Reset before the first check that follows: a failing check returns at once and would
        // leave the static pointer aimed at a destroyed local.
        CMediaEffect::setVideoReaderModule(nullptr);

        QCOMPARE(tstMediaMessages().size(), 1);
        QVERIFY2(tstMediaMessages().first().startsWith(
                     QStringLiteral("Videos cannot be played: the video reader is missing.\n")),
                 qPrintable(tstMediaMessages().first()));
        QVERIFY(tstMediaMessages().first().contains(CMediaVideoReaderModule::fileName()));
        QVERIFY(!module.isLoaded());
        QVERIFY(!module.errorString().isEmpty());
        QVERIFY(!first->videoReader());
        QCOMPARE(first->frameCount(), 1);
        tstMediaCompute(first.get());
        const QImage missing = CMediaEffect::missingPicture().scaled(100, 100, Qt::IgnoreAspectRatio,
                                                                     Qt::SmoothTransformation);
        QCOMPARE(first->getKvlColorAt(0, 10, 10).toQColor().rgb(), QColor(missing.pixel(10, 10)).rgb());

        const QString picturePath = dir.filePath(QStringLiteral("green.png"));
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(qRgb(0, 255, 0));
        QVERIFY(picture.save(picturePath));
        // The effect that was just refused a video has to recover when it is given a picture.
        second->mediaPathParameter()->setStringValue(picturePath);
        tstMediaCompute(second.get());
        QCOMPARE(second->getKvlColorAt(0, 10, 10).toQColor().rgb(), qRgb(0, 255, 0));
        QCOMPARE(tstMediaMessages().size(), 1);
    }

    void effectElementRoundTrip()
    {
        auto media = tstMediaMake(33, 40);
        // The test creates no such file; the path has to survive saving and loading whether or not
        // it can be read.
        media->mediaPathParameter()->setStringValue(QStringLiteral("/media/none.png"));
        media->colorizeParameter()->setFloatValue(0.75f);
        QByteArray xml;
        {
            QXmlStreamWriter writer(&xml);
            QVERIFY(media->save(writer));
        }
        // Made with 5 steps, so the 40 checked below can only come from the element.
        auto copy = tstMediaMake(33, 5);
        QXmlStreamReader reader(xml);
        // Moves the reader onto the element, where load() expects it to be.
        reader.readNextStartElement();
        QVERIFY(copy->load(reader));
        QCOMPARE(copy->stepCount(), 40);
        QCOMPARE(copy->mediaPathParameter()->stringValue(), QStringLiteral("/media/none.png"));
        // 0.75 has an exact binary form, so it can be compared without a tolerance.
        QCOMPARE(copy->colorizeParameter()->floatValue(), 0.75f);
        QCOMPARE(copy->paletteParameter()->colorsValue(), QList<QKvlColor>{QKvlColor(Qt::red)});

        auto values = tstMediaMake(526, 40);
        values->mediaPathParameter()->setStringValue(QStringLiteral("/media/x.gif"));
        // The array is reused and the writer appends to it, so the first element has to be
        // removed.
        xml.clear();
        {
            QXmlStreamWriter writer(&xml);
            QVERIFY(values->save(writer));
        }
        QVERIFY(!xml.contains("Values"));
        auto valuesCopy = tstMediaMake(526, 5);
        QXmlStreamReader valuesReader(xml);
        valuesReader.readNextStartElement();
        QVERIFY(valuesCopy->load(valuesReader));
        QCOMPARE(valuesCopy->mediaPathParameter()->stringValue(), QStringLiteral("/media/x.gif"));
    }
};

// Q_OBJECT stands in a .cpp here, so the generated .moc has to be included after the class.
QTEST_MAIN(tst_CMediaEffect)
#include "tst_CMediaEffect.moc"
