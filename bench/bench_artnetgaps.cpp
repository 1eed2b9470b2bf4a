// The real controller on a large show, as a user runs it: TrovaPro2 opens a
// project of 17,000 RGB pars on 100 universes (the engine bench's pars
// show, written to a file first) with the 2D plan, the timeline and the DMX
// levels monitor open, and sends Art-Net to a receiver on 127.0.0.1. For a
// window stopped and then a window playing (Space on the main window) it
// reports, per universe, the gaps between frames the receiver saw (the
// kernel's arrival times): the longest, those over 45 ms and 60 ms, and the
// frames lost (Art-Net sequence numbers skipped); the CPU of the GUI thread
// and of the whole process; at the end the peak resident memory.
// The show's scene lasts 10 s and does not loop: while playing, the bench
// presses Space again as soon as the frames have stood still for half a
// second (the scene ended), as a user replays it, and it fails (exit 2)
// when in some two-second stretch of the playing window fewer than a
// quarter of the frames changed (a playing pars show changes every frame),
// so that the playing figures never measure a parked show.
//
// Needs a display of 1920 x 1080 with a window manager (Xvfb and openbox)
// and xdotool: the levels monitor is opened from the Tools menu and the play
// key pressed as a user does. Pin it to compare runs, e.g.
// taskset -c 2,3 (the controller inherits the cores).
//
// Run: bench_artnetgaps [seconds per window] [program] [project file]
//   (Release build; the defaults: 60, ../bin/TrovaPro2 beside the bench, a
//   pars show written into a temporary folder)

#include "BenchArtNetReceiver.h"
#include "BenchController.h"
#include "BenchStats.h"
#include "CShow.h"
#include "CTrovaPro2Project.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2StartUp.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// What the receiver saw of one universe in a window.
struct ArtNetGapsUniverse
{
    qint64 lastNs = 0;
    int lastSequence = -1;
    int frames = 0;
    int lost = 0;
    double longestMs = 0.0;
    int over45 = 0;
    int over60 = 0;
};

// How the frames' contents moved in a window: when the last change came,
// per two-second stretch the frames seen and those that differed from their
// universe's last, and the replays pressed.
struct ArtNetGapsChanges
{
    QMap<int, QByteArray> last;
    qint64 startNs = 0;
    qint64 lastChangeNs = 0;
    std::vector<int> stretchFrames;
    std::vector<int> stretchChanges;
    int replays = 0;
};

constexpr qint64 kArtNetGapsStretchNs = 2000000000LL;

// Time on a core of a process's thread (the GUI thread: tid == pid) or of
// the whole process, in seconds.
double artNetGapsThreadSeconds(qint64 pid, qint64 tid)
{
    QFile schedstat(QStringLiteral("/proc/%1/task/%2/schedstat").arg(pid).arg(tid));
    if (!schedstat.open(QIODevice::ReadOnly))
        return -1.0;
    return schedstat.readAll().split(' ').value(0).toDouble() / 1e9;
}

double artNetGapsProcessSeconds(qint64 pid)
{
    double sum = 0.0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        sum += qMax(0.0, artNetGapsThreadSeconds(pid, task.toLongLong()));
    return sum;
}

double artNetGapsPeakMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1.0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1.0;
}

int artNetGapsXdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments);
}

// Notes whether a frame's contents differ from the universe's last ones.
void artNetGapsNoteChange(ArtNetGapsChanges &changes, int portAddress, const QByteArray &data, qint64 at)
{
    if (changes.startNs == 0) {
        changes.startNs = at;
        changes.lastChangeNs = at;
    }
    const size_t stretch = size_t((at - changes.startNs) / kArtNetGapsStretchNs);
    if (changes.stretchFrames.size() <= stretch) {
        changes.stretchFrames.resize(stretch + 1, 0);
        changes.stretchChanges.resize(stretch + 1, 0);
    }
    ++changes.stretchFrames[stretch];
    const QByteArray payload = data.mid(18);
    QByteArray &last = changes.last[portAddress];
    if (last == payload)
        return;
    last = payload;
    changes.lastChangeNs = at;
    ++changes.stretchChanges[stretch];
}

// Reads datagrams for ms milliseconds; with universes, counts what they show;
// with changes, also how their contents move, and calls replay once they
// have stood still for half a second.
void artNetGapsListen(BenchArtNetReceiver &receiver, int ms, QMap<int, ArtNetGapsUniverse> *universes,
                      ArtNetGapsChanges *changes = nullptr, const std::function<void()> &replay = {})
{
    QElapsedTimer clock;
    clock.start();
    QByteArray data;
    qint64 replayedNs = 0;
    while (clock.elapsed() < ms) {
        qint64 at = 0;
        if (!receiver.receive(20, data, at))
            continue;
        if (!universes || data.size() < 18 || !data.startsWith(QByteArray("Art-Net\0", 8)) || quint8(data.at(8)) != 0x00
            || quint8(data.at(9)) != 0x50)
            continue;
        const int sequence = quint8(data.at(12));
        const int portAddress = quint8(data.at(14)) | (quint8(data.at(15)) << 8);
        ArtNetGapsUniverse &u = (*universes)[portAddress];
        if (u.lastNs != 0) {
            const double gap = double(at - u.lastNs) / 1e6;
            u.longestMs = std::max(u.longestMs, gap);
            u.over45 += gap > 45.0 ? 1 : 0;
            u.over60 += gap > 60.0 ? 1 : 0;
            if (sequence != 0 && u.lastSequence > 0) {
                // 1 to 255, 0 skipped.
                const int expected = u.lastSequence == 255 ? 1 : u.lastSequence + 1;
                if (sequence != expected)
                    u.lost += (sequence - expected + 255) % 255;
            }
        }
        u.lastNs = at;
        u.lastSequence = sequence;
        ++u.frames;
        if (!changes)
            continue;
        artNetGapsNoteChange(*changes, portAddress, data, at);
        // One replay per stand-still: the next waits for the frames to move.
        if (replay && at - changes->lastChangeNs > 500000000LL && replayedNs < changes->lastChangeNs + 1) {
            replay();
            replayedNs = changes->lastChangeNs + 1;
            ++changes->replays;
        }
    }
}

// The stretches of the window in which fewer than a quarter of the frames
// changed (the last, cut short by the window's end, counts only when whole).
int artNetGapsStillStretches(const ArtNetGapsChanges &changes, double seconds)
{
    const int whole = int(seconds * 1e9 / double(kArtNetGapsStretchNs));
    int still = 0;
    for (size_t i = 0; i < size_t(whole); ++i) {
        const bool moving = i < changes.stretchFrames.size() && changes.stretchFrames[i] > 0
                            && changes.stretchChanges[i] * 4 >= changes.stretchFrames[i];
        still += moving ? 0 : 1;
    }
    return still;
}

void artNetGapsReport(const char *what, const QMap<int, ArtNetGapsUniverse> &universes, double seconds,
                      double guiSeconds, double processSeconds)
{
    double longest = 0.0;
    int over45 = 0;
    int over60 = 0;
    int lost = 0;
    int frames = 0;
    int worst45 = 0;
    for (const ArtNetGapsUniverse &u : universes) {
        longest = std::max(longest, u.longestMs);
        over45 += u.over45;
        over60 += u.over60;
        worst45 = std::max(worst45, u.over45);
        lost += u.lost;
        frames += u.frames;
    }
    std::printf("%s, %.0f s: %d universes, %d frames; longest gap %.1f ms; gaps over 45 ms: %d (most in one universe %d),"
                " over 60 ms: %d; frames lost %d; GUI thread CPU %.1f %%, process %.1f %% of a core\n",
                what, seconds, int(universes.size()), frames, longest, over45, worst45, over60, lost,
                100.0 * guiSeconds / seconds, 100.0 * processSeconds / seconds);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TrovaPro2::setCoreLimits();
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? qMax(5, atoi(argv[1])) : 60;
    const QString program = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                     : QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/TrovaPro2");
    QTemporaryDir home;
    QString path = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (path.isEmpty()) {
        path = home.filePath(QStringLiteral("pars.arc2"));
        if (!benchWriteParsShow(path)) {
            std::printf("the project could not be written\n");
            return 1;
        }
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") || QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("version")}) != 0) {
        std::printf("needs a display (DISPLAY) with a window manager, and xdotool\n");
        return 1;
    }
    BenchArtNetReceiver receiver;
    if (!receiver.isValid()) {
        std::printf("no receiver socket\n");
        return 1;
    }
    QProcessEnvironment env = benchControllerEnvironment(home, receiver.port(), QStringLiteral("xcb"));
    env.insert(QStringLiteral("TROVAPRO2_NO_QUICKSTART"), QStringLiteral("1"));
    QProcess controller;
    controller.setProcessEnvironment(env);
    controller.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    controller.setStandardOutputFile(QProcess::nullDevice());
    controller.start(program, {path});
    if (!controller.waitForStarted(10000)) {
        std::printf("%s did not start\n", qPrintable(program));
        return 1;
    }
    const qint64 pid = controller.processId();
    // The first frames, then the window settled.
    QMap<int, ArtNetGapsUniverse> settling;
    QElapsedTimer clock;
    clock.start();
    while (settling.isEmpty() && clock.elapsed() < 60000)
        artNetGapsListen(receiver, 200, &settling);
    if (settling.isEmpty()) {
        std::printf("no Art-Net frame came\n");
        controller.terminate();
        controller.waitForFinished(20000);
        return 1;
    }
    artNetGapsListen(receiver, 3000, nullptr);
    const QString window = [&] {
        QProcess search;
        search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(pid),
                                                 QStringLiteral("--name"), QStringLiteral("TrovaPro")});
        search.waitForFinished(10000);
        const QList<QByteArray> found = search.readAllStandardOutput().split('\n');
        return found.isEmpty() ? QString() : QString::fromLatin1(found.first().trimmed());
    }();
    // Tools > DMX Levels, the window moved aside; the play key goes to the
    // main window (a click on the empty part of the timeline first).
    artNetGapsXdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    artNetGapsXdotool({QStringLiteral("mousemove"), QStringLiteral("80"), QStringLiteral("41"), QStringLiteral("click"),
                       QStringLiteral("1")});
    artNetGapsListen(receiver, 1000, nullptr);
    artNetGapsXdotool({QStringLiteral("mousemove"), QStringLiteral("108"), QStringLiteral("104"),
                       QStringLiteral("click"), QStringLiteral("1")});
    artNetGapsListen(receiver, 2000, nullptr);
    artNetGapsXdotool({QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("DMX Levels"),
                       QStringLiteral("windowmove"), QStringLiteral("1500"), QStringLiteral("560")});
    artNetGapsXdotool({QStringLiteral("mousemove"), QStringLiteral("1200"), QStringLiteral("1000"),
                       QStringLiteral("click"), QStringLiteral("1")});
    artNetGapsListen(receiver, 3000, nullptr);
    const auto pressSpace = [] { artNetGapsXdotool({QStringLiteral("key"), QStringLiteral("space")}); };
    const auto measure = [&](const char *what, bool playing) {
        QMap<int, ArtNetGapsUniverse> universes;
        ArtNetGapsChanges changes;
        const double gui = artNetGapsThreadSeconds(pid, pid);
        const double process = artNetGapsProcessSeconds(pid);
        QElapsedTimer window;
        window.start();
        artNetGapsListen(receiver, seconds * 1000, &universes, &changes,
                         playing ? std::function<void()>(pressSpace) : std::function<void()>());
        const double elapsed = double(window.elapsed()) / 1000.0;
        artNetGapsReport(what, universes, elapsed, artNetGapsThreadSeconds(pid, pid) - gui,
                         artNetGapsProcessSeconds(pid) - process);
        const int still = artNetGapsStillStretches(changes, elapsed);
        std::printf("%s: %d of %d two-second stretches with fewer than a quarter of the frames changed; %d replays\n",
                    what, still, int(elapsed / 2.0), changes.replays);
        std::fflush(stdout);
        return still;
    };
    measure("stopped", false);
    pressSpace();
    artNetGapsListen(receiver, 3000, nullptr);
    const int parked = measure("playing", true);
    std::printf("peak resident memory %.0f MB\n", artNetGapsPeakMb(pid));
    std::fflush(stdout);
    controller.terminate();
    controller.waitForFinished(30000);
    if (parked > 0) {
        std::printf("the show did not play through the playing window\n");
        return 2;
    }
    return 0;
}
