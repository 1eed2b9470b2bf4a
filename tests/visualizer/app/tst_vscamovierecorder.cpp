// The movie recorder: the camera list, time cells cut to ticks, fades the
// shortest way round, the tour's rhythm, and a recorded tour that FFmpeg's
// demuxer and decoder read back; files that cannot be written are reported
// and leave the recorder idle.

#include "OwnDisk.h"
#include "TestScreenshots.h"
#include "VscaAppTestSupport.h"

#include "CEngineSettings.h"
#include "QCameraItemModel.h"
#include "QDialogMovieRecorder.h"
#include "QTimeDelegate.h"
#include "QTimeEditor.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QToolBar>
#include <QTreeView>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QRandomGenerator>

#include <cmath>
#include <memory>

using namespace VscaAppTest;

namespace {

// Answers the recorder's three questions to the user from fields, since a real modal dialog would
// block the test.
class TestRecorder : public QDialogMovieRecorder
{
public:
    using QDialogMovieRecorder::QDialogMovieRecorder;
    // An empty name, the default, stands for a cancelled file dialog.
    QString askMovieFile() override { return movieFile; }
    void reportError(const QString &text) override { errors << text; }
    // Both values are filled in even when the answer is a refusal, so a caller that uses them
    // regardless of the result is caught.
    bool askItemSettings(int &fade, int &hold) override
    {
        fade = settingsFade;
        hold = settingsHold;
        return settingsAccepted;
    }
    QString movieFile;
    QStringList errors;
    int settingsFade = 0;
    int settingsHold = 0;
    bool settingsAccepted = true;
};

struct RecorderTestMovie
{
    // Stays -1 unless the whole file was read, which tells a file that could not be opened or
    // decoded from a movie with 0 frames.
    int frames = -1;
    int width = 0;
    int height = 0;
    QString codec;
    // Brightness of the last frame at a quarter and three quarters across
    // its middle line.
    int leftLuma = -1;
    int rightLuma = -1;
};

// The movie as FFmpeg reads it: every packet of the video stream decoded.
RecorderTestMovie recorderTestDecode(const QString &path)
{
    RecorderTestMovie movie;
    AVFormatContext *format = nullptr;
    const QByteArray file = path.toLocal8Bit();
    // On failure FFmpeg leaves no open context behind, so there is nothing to close before this
    // return.
    if (avformat_open_input(&format, file.constData(), nullptr, nullptr) < 0)
        return movie;
    // The guard keeps the address of the pointer, as avformat_close_input() takes a pointer to it
    // and sets it to null. The codec context's guard is declared later and so runs first, while
    // the file is still open.
    std::unique_ptr<AVFormatContext *, void (*)(AVFormatContext **)> closeFormat(&format, avformat_close_input);
    if (avformat_find_stream_info(format, nullptr) < 0)
        return movie;
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream < 0)
        return movie;
    const AVCodecParameters *parameters = format->streams[stream]->codecpar;
    const AVCodec *decoder = avcodec_find_decoder(parameters->codec_id);
    if (!decoder)
        return movie;
    movie.codec = QString::fromLatin1(decoder->name);
    AVCodecContext *context = avcodec_alloc_context3(decoder);
    std::unique_ptr<AVCodecContext *, void (*)(AVCodecContext **)> freeContext(&context, avcodec_free_context);
    if (avcodec_parameters_to_context(context, parameters) < 0 || avcodec_open2(context, decoder, nullptr) < 0)
        return movie;
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    int frames = 0;
    // A packet may yield no frame, one or several, so frames are taken until the decoder has none
    // ready. Size and brightness are overwritten each time and end up describing the last frame.
    auto drain = [&] {
        while (avcodec_receive_frame(context, frame) == 0) {
            ++frames;
            movie.width = frame->width;
            movie.height = frame->height;
            // Plane 0 holds the brightness in the planar YUV formats that the MJPEG decoder
            // delivers. Rows are linesize bytes apart, which can be more than the width because of
            // padding. In a 480x320 frame this is row 160, read at columns 120 and 360.
            const uint8_t *middle = frame->data[0] + (frame->height / 2) * frame->linesize[0];
            movie.leftLuma = middle[frame->width / 4];
            movie.rightLuma = middle[frame->width * 3 / 4];
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        // Packets of other streams are not decoded, but they too must be released below before the
        // packet is used again.
        if (packet->stream_index == stream && avcodec_send_packet(context, packet) == 0)
            drain();
        av_packet_unref(packet);
    }
    // A null packet tells the decoder that the input is over. Frames it still holds back come out
    // in the last drain; without this the count could fall short.
    avcodec_send_packet(context, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&packet);
    movie.frames = frames;
    return movie;
}

// Camera angles are kept in radians, while the tests state them in degrees.
constexpr float recorderTestDegree = float(M_PI / 180.0);

} // namespace

// Each test gets a new window from init() and, where it needs one, a recorder from makeRecorder().
// Tours are moved on by calling timerUpdate() in a loop, one tick per call, so frame counts and
// camera positions do not depend on the clock.
class tst_VscaMovieRecorder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openedFromMenuOnce();
    void editingTheList();
    void toolBarIconsAreDrawn();
    void timeCellsCutToTicks();
    void settingsForSelectedRows();
    void fadesTakeShortestWay_data();
    void fadesTakeShortestWay();
    void tourRhythm();
    void recordedTourReadByFFmpeg();
    void resizedViewStretchedToMovieSize_data();
    void resizedViewStretchedToMovieSize();
    void unwritableMovieReported();
    void fullDiskNamed();
    void cancelledFileDialogStaysIdle();
    void closingWhileRecordingFinishesMovie();
    void screenshot();

private:
    // The result is owned by the recorder member and is valid until the next call or cleanup().
    TestRecorder *makeRecorder(int cameras, int fade, int hold);
    std::unique_ptr<TestMainWindow> window;
    std::unique_ptr<TestRecorder> recorder;
    QTemporaryDir dir;
};

void tst_VscaMovieRecorder::init()
{
    resetSettings();
    window = std::make_unique<TestMainWindow>();
    window->resize(800, 600);
    // The camera belongs to a shared instance that outlives the window, so a position left by the
    // last test has to be cleared here.
    CEngineSettings::instance().camera()->setState(SCameraState());
}

void tst_VscaMovieRecorder::cleanup()
{
    // The recorder goes before the window it was built on. The other way round, the window would
    // delete it as its child and the unique_ptr would delete it again.
    recorder.reset();
    window.reset();
}

// Cameras at yaw 0, 90, 180 ... degrees, all with the given times.
TestRecorder *tst_VscaMovieRecorder::makeRecorder(int cameras, int fade, int hold)
{
    // The new recorder is built first and the assignment then destroys the previous one, so
    // pointers from an earlier call are dead after this line.
    recorder = std::make_unique<TestRecorder>(window.get());
    CCamera *camera = CEngineSettings::instance().camera();
    for (int i = 0; i < cameras; ++i) {
        SCameraState state;
        state.yaw = float(i * 90) * recorderTestDegree;
        state.offset = QVector3D(float(i * 100), 0, 0);
        camera->setState(state);
        // Adding takes the camera's present state, which is why the state is set first. The entry
        // lands in row i because the list started empty.
        recorder->OnPressAdd();
        // Column 1 is the fade and column 2 the hold. They are written through the model, as an
        // edit in the table would be, and KVLTime(int) counts ticks of 40 ms: 25 ticks are one
        // second.
        recorder->model()->item(i, 1)->setData(QVariant::fromValue(KVLTime(fade)), Qt::EditRole);
        recorder->model()->item(i, 2)->setData(QVariant::fromValue(KVLTime(hold)), Qt::EditRole);
    }
    return recorder.get();
}

void tst_VscaMovieRecorder::openedFromMenuOnce()
{
    window->movieAction()->trigger();
    QDialogMovieRecorder *opened = window->movieRecorder();
    QVERIFY(opened);
    QVERIFY(opened->isVisible());
    window->movieAction()->trigger();
    QCOMPARE(window->movieRecorder(), opened);
    opened->reject();
    // The window may forget the dialog only once events are processed, so this waits instead of
    // checking straight away.
    QTRY_VERIFY(!window->movieRecorder());
}

void tst_VscaMovieRecorder::editingTheList()
{
    TestRecorder *r = makeRecorder(3, 25, 25);
    QCOMPARE(r->model()->rowCount(), 3);
    QCOMPARE(r->model()->item(2, 0)->text(), QStringLiteral("Camera 3"));
    QCOMPARE(r->view()->currentIndex().row(), 2);
    // A move has to change the camera list and the table alike, and the current row follows the
    // moved entry; a second press would otherwise move a different camera.
    r->OnPressMoveUp();
    QCOMPARE(r->cameras().at(1).name, QStringLiteral("Camera 3"));
    QCOMPARE(r->model()->item(1, 0)->text(), QStringLiteral("Camera 3"));
    QCOMPARE(r->view()->currentIndex().row(), 1);
    r->OnPressMoveDown();
    QCOMPARE(r->cameras().at(2).name, QStringLiteral("Camera 3"));
    // Deleting the first row leaves Camera 2 and Camera 3, so the next one added is numbered 2 + 1
    // = 3.
    r->view()->setCurrentIndex(r->model()->index(0, 0));
    r->OnPressDelete();
    QCOMPARE(r->cameras().size(), 2);
    // Names count the entries there are: a second "Camera 3".
    r->OnPressAdd();
    QCOMPARE(r->cameras().last().name, QStringLiteral("Camera 3"));
    // A name typed into the cell must find its way back into the camera list.
    r->model()->item(0, 0)->setText(QStringLiteral("Front"));
    QCOMPARE(r->cameras().first().name, QStringLiteral("Front"));
    // Choosing a row moves the camera there.
    r->view()->setCurrentIndex(r->model()->index(1, 0));
    QCOMPARE(CEngineSettings::instance().camera()->state().offset, r->cameras().at(1).state.offset);
}

// Every button of the tool bar, and Play's stop picture while the tour
// plays, draws a picture of its own, none the small framed square the icon
// font draws for a code it has no picture for.
void tst_VscaMovieRecorder::toolBarIconsAreDrawn()
{
    TestRecorder *r = makeRecorder(2, 5, 5);
    r->show();
    QVERIFY(QTest::qWaitForWindowExposed(r));
    auto *bar = r->findChild<QToolBar *>();
    QVERIFY(bar);
    const QSize size = bar->iconSize();
    // LastGlyph serves as the code without a picture, and its image is the framed square the
    // buttons are compared with.
    const QImage blank = Vsca2_Style::instance()->icon(Vsca2_Style::LastGlyph)->pixmap(size).toImage();
    QList<QImage> seen;
    // A failed check returns from the lambda alone and leaves the image out of the list, so the
    // loop goes on to the remaining buttons.
    auto look = [&](QAction *action) {
        const QImage image = action->icon().pixmap(size).toImage();
        QVERIFY2(image != blank, qPrintable(action->text()));
        QVERIFY2(!seen.contains(image), qPrintable(action->text()));
        seen << image;
    };
    for (QAction *action : bar->actions())
        look(action);
    // Makes sure that all seven buttons were really looked at. An empty tool bar would pass the
    // loop unnoticed.
    QCOMPARE(seen.size(), 7);
    QWidget *play = bar->widgetForAction(r->playAction());
    QTest::mouseClick(play, Qt::LeftButton, Qt::NoModifier, play->rect().center());
    QVERIFY(r->isPlaying());
    // The list still holds the Play picture, so the stop picture must differ from that one as
    // well.
    look(r->playAction());
    testsupport::TestScreenshots::keep(r->grab(), QStringLiteral("vsca_movie_recorder_playing.png"));
    QTest::mouseClick(play, Qt::LeftButton, Qt::NoModifier, play->rect().center());
    QVERIFY(!r->isPlaying());
}

void tst_VscaMovieRecorder::timeCellsCutToTicks()
{
    // Times are cut down to whole ticks of 40 ms, not rounded: 1013 ms holds 25 ticks, which is
    // 1000 ms.
    QCOMPARE(QTimeDelegate::wholeTicks(KVLTime(0, 1, 13)).totalMsecs(), 1000);
    // 2 min 3 s 999 ms is 123999 ms, or 3099 whole ticks, which gives 123960 ms. Rounding to the
    // nearest tick would give 124000.
    QCOMPARE(QTimeDelegate::wholeTicks(KVLTime(2, 3, 999)).totalMsecs(), 123960);
    TestRecorder *r = makeRecorder(2, 25, 25);
    QTimeDelegate delegate;
    QWidget *editor = delegate.createEditor(r->view(), QStyleOptionViewItem(), r->model()->index(0, 1));
    auto *timeEditor = qobject_cast<QTimeEditor *>(editor);
    QVERIFY(timeEditor);
    timeEditor->setTime(KVLTime(0, 1, 13));
    // The cut happens when the editor's value is written to the model, so the 13 ms entered above
    // reach neither the camera list nor the displayed text.
    delegate.setModelData(editor, r->model(), r->model()->index(0, 1));
    QCOMPARE(r->cameras().at(0).fadeTicks, 25);
    QCOMPARE(delegate.displayText(r->model()->index(0, 1).data(Qt::EditRole), QLocale()), QStringLiteral("00m01s00"));
    delete editor;
}

void tst_VscaMovieRecorder::settingsForSelectedRows()
{
    TestRecorder *r = makeRecorder(3, 25, 25);
    r->view()->selectAll();
    r->settingsFade = 10;
    r->settingsHold = 5;
    r->OnItemSettings();
    for (const SCameraItem &item : r->cameras()) {
        QCOMPARE(item.fadeTicks, 10);
        QCOMPARE(item.holdTicks, 5);
    }
    // The table must show what the list holds: 5 ticks of 40 ms are 200 ms.
    QCOMPARE(r->model()->item(2, 2)->data(Qt::EditRole).value<KVLTime>().totalMsecs(), 200);
    // Now the settings are refused. The fade of 1 is still handed back, but the 10 set before must
    // stay.
    r->settingsAccepted = false;
    r->settingsFade = 1;
    r->OnItemSettings();
    QCOMPARE(r->cameras().at(0).fadeTicks, 10);
}

void tst_VscaMovieRecorder::fadesTakeShortestWay_data()
{
    QTest::addColumn<float>("from");
    QTest::addColumn<float>("to");
    QTest::addColumn<float>("halfway");
    // The plain difference is -350 degrees; a full turn is added to make it +10, so halfway is
    // 355.
    QTest::newRow("350 to 0 turns +10") << 350.0f << 0.0f << 355.0f;
    QTest::newRow("10 to 0 turns -10") << 10.0f << 0.0f << 5.0f;
    // The result is not brought back into 0 to 360: halfway is -5 and not 355.
    QTest::newRow("0 to 350 turns -10") << 0.0f << 350.0f << -5.0f;
    QTest::newRow("170 to -170 turns +20") << 170.0f << -170.0f << 180.0f;
    // Exactly half a turn is equally long both ways; the plain difference is kept, so the camera
    // passes 90 and not -90.
    QTest::newRow("0 to 180 stays within half a turn") << 0.0f << 180.0f << 90.0f;
}

void tst_VscaMovieRecorder::fadesTakeShortestWay()
{
    QFETCH(float, from);
    QFETCH(float, to);
    QFETCH(float, halfway);
    SCameraState a;
    SCameraState b;
    a.yaw = from * recorderTestDegree;
    b.yaw = to * recorderTestDegree;
    a.pitch = from * recorderTestDegree;
    b.pitch = to * recorderTestDegree;
    b.offset = QVector3D(10, 20, 30);
    // Step 5 of 10 is the middle. Angles take the short way round, while the offset simply runs in
    // a straight line from 0 to (5, 10, 15).
    const SCameraState mid = QDialogMovieRecorder::interpolate(a, b, 5, 10);
    // Compared in hundredths of a degree, as the way through radians in float does not give back
    // the exact number.
    QCOMPARE(qRound(mid.yaw / recorderTestDegree * 100.0f), qRound(halfway * 100.0f));
    QCOMPARE(qRound(mid.pitch / recorderTestDegree * 100.0f), qRound(halfway * 100.0f));
    QCOMPARE(mid.offset, QVector3D(5, 10, 15));
}

void tst_VscaMovieRecorder::tourRhythm()
{
    // Camera 0 lies at x = 0, camera 1 at 100 and camera 2 at 200, so the x value in the result
    // tells where the camera is.
    TestRecorder *r = makeRecorder(3, 2, 1);
    // Camera 1 jumps (fade 0), camera 2 is skipped (fade 0, hold 0).
    r->model()->item(1, 1)->setData(QVariant::fromValue(KVLTime(0)), Qt::EditRole);
    r->model()->item(2, 1)->setData(QVariant::fromValue(KVLTime(0)), Qt::EditRole);
    r->model()->item(2, 2)->setData(QVariant::fromValue(KVLTime(0)), Qt::EditRole);
    r->OnPressPlay();
    QVERIFY(r->isPlaying());
    QVERIFY(!r->recordAction()->isEnabled());
    QVERIFY(!r->view()->isEnabled());
    CCamera *camera = CEngineSettings::instance().camera();
    QStringList seen;
    // Nine ticks are one round and a bit. The first pass takes 2 + 2 + 1 = 5, as camera 0 starts
    // without its fade, and its second visit takes fade 2, hold 1 and switch 1. The 200 of camera
    // 2 must not turn up.
    for (int i = 0; i < 9; ++i) {
        r->timerUpdate();
        seen << QStringLiteral("%1:%2").arg(r->currentIndex()).arg(qRound(camera->state().offset.x()));
    }
    // Camera 0 holds one tick and switches; camera 1 is there at once,
    // holds and switches; camera 2's only tick is its switch; camera 0 fades
    // in over two ticks from camera 1, holds, and the tour goes round.
    QCOMPARE(seen.join(QLatin1Char(' ')), QStringLiteral("0:0 1:0 1:100 2:100 0:100 0:50 0:0 0:0 1:0"));
    // Choosing a row while playing leaves the camera alone.
    r->view()->setCurrentIndex(r->model()->index(1, 0));
    // Row 1 lies at 100, so a camera that followed the selection would show here.
    QCOMPARE(qRound(camera->state().offset.x()), 0);
    r->OnPressPlay();
    QVERIFY(!r->isPlaying());
    QVERIFY(r->view()->isEnabled());
    QVERIFY(r->recordAction()->isEnabled());
}

void tst_VscaMovieRecorder::recordedTourReadByFFmpeg()
{
    TestRecorder *r = makeRecorder(2, 3, 2);
    QLabel view(QStringLiteral("3D view"));
    // The size of the view when recording starts becomes the size of the movie.
    view.setFixedSize(320, 240);
    r->setSourceView(&view);
    r->movieFile = dir.filePath(QStringLiteral("tour.avi"));
    r->OnPressRecord();
    QVERIFY2(r->errors.isEmpty(), qPrintable(r->errors.join(QLatin1Char('\n'))));
    QVERIFY(r->isRecording());
    QVERIFY(r->recordAction()->isChecked());
    QVERIFY(!r->playAction()->isEnabled());
    int ticks = 0;
    // The limit turns a recording that does not end into a failed check instead of a test that
    // hangs.
    while (r->isRecording() && ticks < 1000) {
        r->timerUpdate();
        ++ticks;
    }
    QVERIFY(!r->isRecording());
    QVERIFY(!r->recordAction()->isChecked());
    // Camera 0's hold and switch (3), camera 1 (3 + 2 + 1), the fade back
    // into camera 0 (2): one frame per tick.
    QCOMPARE(r->framesRecorded(), 11);
    const RecorderTestMovie movie = recorderTestDecode(r->movieFile);
    QCOMPARE(movie.codec, QStringLiteral("mjpeg"));
    QCOMPARE(movie.frames, 11);
    QCOMPARE(movie.width, 320);
    QCOMPARE(movie.height, 240);
}

void tst_VscaMovieRecorder::resizedViewStretchedToMovieSize_data()
{
    QTest::addColumn<QSize>("resized");
    // The movie is 480x320. The first two sizes keep its 3:2 shape, and the third does not, so it
    // has to be stretched unevenly.
    QTest::newRow("smaller") << QSize(240, 160);
    QTest::newRow("larger") << QSize(960, 640);
    QTest::newRow("other shape") << QSize(400, 400);
}

void tst_VscaMovieRecorder::resizedViewStretchedToMovieSize()
{
    QFETCH(QSize, resized);
    TestRecorder *r = makeRecorder(2, 3, 2);
    // White on the left half, black on the right, whatever the view's size.
    QImage halves(64, 64, QImage::Format_RGB32);
    halves.fill(Qt::black);
    QPainter paint(&halves);
    paint.fillRect(0, 0, 32, 64, Qt::white);
    // Painting must have ended before the image is read for the pixmap.
    paint.end();
    QLabel view;
    // The label stretches the picture to its own size, so the border between white and black stays
    // in the middle after every resize.
    view.setScaledContents(true);
    view.setPixmap(QPixmap::fromImage(halves));
    view.setFixedSize(480, 320);
    r->setSourceView(&view);
    r->movieFile = dir.filePath(QStringLiteral("resized.avi"));
    r->OnPressRecord();
    QVERIFY2(r->errors.isEmpty(), qPrintable(r->errors.join(QLatin1Char('\n'))));
    QVERIFY(r->isRecording());
    // One frame is taken at the starting size, so the change of size falls inside the recording.
    r->timerUpdate();
    view.setFixedSize(resized);
    int ticks = 0;
    while (r->isRecording() && ticks < 1000) {
        r->timerUpdate();
        ++ticks;
    }
    QVERIFY(!r->isRecording());
    QCOMPARE(r->framesRecorded(), 11);
    const RecorderTestMovie movie = recorderTestDecode(r->movieFile);
    QCOMPARE(movie.frames, 11);
    QCOMPARE(movie.width, 480);
    QCOMPARE(movie.height, 320);
    // Columns 120 and 360 lie in the middle of the white and the black half. Were a 960 pixel wide
    // view cropped instead of scaled, both would be white. The limits leave room for JPEG loss and
    // for video range, where white is 235 and black 16.
    QVERIFY2(movie.leftLuma > 220, qPrintable(QString::number(movie.leftLuma)));
    QVERIFY2(movie.rightLuma < 35, qPrintable(QString::number(movie.rightLuma)));
}

void tst_VscaMovieRecorder::unwritableMovieReported()
{
    TestRecorder *r = makeRecorder(2, 3, 2);
    r->setSourceView(window->views().value(0));
    // The folder does not exist, so opening must fail: with one message, not several, and with
    // both buttons back in their idle state.
    r->movieFile = dir.filePath(QStringLiteral("no/such/folder/tour.avi"));
    r->OnPressRecord();
    QCOMPARE(r->errors.size(), 1);
    QVERIFY(r->errors.first().contains(QStringLiteral("Cannot open")));
    QVERIFY(!r->isRecording());
    QVERIFY(!r->recordAction()->isChecked());
    QVERIFY(r->playAction()->isEnabled());
}

// The disk fills up during the recording: the recording stops, the message
// names the full disk (not "Unknown error") and no part of the movie is
// left in its place.
void tst_VscaMovieRecorder::fullDiskNamed()
{
    // The disk is started before the tests run, in the main function at the end. Where that did
    // not work there is none to fill, and the test is skipped.
    testsupport::OwnDisk *disk = testsupport::OwnDisk::current();
    if (!disk)
        QSKIP("No disk of the test's own (it needs a mount namespace).");
    TestRecorder *r = makeRecorder(2, 25, 10);
    // Noise: every frame takes tens of kilobytes.
    QImage noise(320, 240, QImage::Format_RGB32);
    // Random pixels hardly compress. The whole tour has 11 + 36 + 25 = 72 frames, so at ten
    // kilobytes or more each it needs over 700 KB and cannot fit on the disk.
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, QRandomGenerator::global()->generate() | 0xff000000u);
    QLabel view;
    view.setPixmap(QPixmap::fromImage(noise));
    view.setFixedSize(noise.size());
    r->setSourceView(&view);
    r->movieFile = disk->path() + QStringLiteral("/tour.avi");
    r->OnPressRecord();
    // The start must still succeed, so that the error checked below comes from writing a frame and
    // not from opening the file.
    QVERIFY2(r->errors.isEmpty(), qPrintable(r->errors.join(QLatin1Char('\n'))));
    for (int ticks = 0; r->isRecording() && ticks < 1000; ++ticks)
        r->timerUpdate();
    QVERIFY(!r->isRecording());
    QCOMPARE(r->errors.size(), 1);
    QVERIFY2(r->errors.first().contains(QStringLiteral("the disk is full")), qPrintable(r->errors.first()));
    QVERIFY(!r->errors.first().contains(QStringLiteral("Unknown error")));
    QVERIFY(!QFile::exists(r->movieFile));
    // Looks at the whole disk, since an unfinished movie could also be left under another name.
    QCOMPARE(QDir(disk->path()).entryList(QDir::Files).size(), 0);
}

void tst_VscaMovieRecorder::cancelledFileDialogStaysIdle()
{
    TestRecorder *r = makeRecorder(2, 3, 2);
    r->setSourceView(window->views().value(0));
    // movieFile is still empty here, which is the cancelled dialog. It must not be reported as an
    // error.
    r->OnPressRecord();
    QVERIFY(!r->isRecording());
    QVERIFY(r->errors.isEmpty());
    QVERIFY(!r->recordAction()->isChecked());
    // One camera: nothing happens.
    TestRecorder *single = makeRecorder(1, 3, 2);
    // A valid name is given, so it is the single camera that stops the recording and not a missing
    // file name. The first recorder no longer exists at this point.
    single->movieFile = dir.filePath(QStringLiteral("one.avi"));
    single->OnPressRecord();
    single->OnPressPlay();
    QVERIFY(!single->isRecording());
    QVERIFY(!single->isPlaying());
    QVERIFY(!QFile::exists(single->movieFile));
}

void tst_VscaMovieRecorder::closingWhileRecordingFinishesMovie()
{
    TestRecorder *r = makeRecorder(2, 3, 2);
    QLabel view(QStringLiteral("3D view"));
    view.setFixedSize(160, 120);
    r->setSourceView(&view);
    r->movieFile = dir.filePath(QStringLiteral("closed.avi"));
    // Confirms that the path starts out empty, so the checks below do not find a file from before.
    QVERIFY(fileBytes(r->movieFile).isEmpty());
    r->OnPressRecord();
    QVERIFY(r->isRecording());
    // Four ticks take four frames: two of hold, the switch and the first step of the fade. The
    // tour is far from its end.
    for (int i = 0; i < 4; ++i)
        r->timerUpdate();
    // Nothing of the movie is in place before it is finished.
    QVERIFY(!QFile::exists(r->movieFile));
    // Closing the dialog must finish the file and put it in place. The four frames taken so far
    // have to be readable, although the tour was cut short.
    r->reject();
    QVERIFY(!r->isRecording());
    QCOMPARE(recorderTestDecode(r->movieFile).frames, 4);
}

void tst_VscaMovieRecorder::screenshot()
{
    TestRecorder *r = makeRecorder(3, 25, 50);
    r->show();
    QVERIFY(QTest::qWaitForWindowExposed(r));
    // The picture is saved on request, when the variable names a folder; otherwise the row count
    // is what is left to check.
    const QString shots = qEnvironmentVariable("VSCA_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        QVERIFY(r->grab().save(shots + QStringLiteral("/movie-recorder.png")));
    QCOMPARE(r->model()->rowCount(), 3);
}

// A disk of 192 KiB of the test's own, for the recording that fills it.
VSCA_APP_TEST_MAIN_AFTER(tst_VscaMovieRecorder, testsupport::OwnDisk smallDisk; if (!smallDisk.start(192 * 1024)) qWarning("%s", qPrintable(smallDisk.error()));)

#include "tst_vscamovierecorder.moc"
