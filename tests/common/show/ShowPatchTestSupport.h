/*
 * Builds small fixture profiles in memory, patches fixtures made from them into a show, and turns
 * the resulting state into text that tests can compare. Presets go into channels, channels into
 * one mode, and the mode into a profile, which can then be saved to the library or handed to a
 * patched fixture. A snapshot taken before and after a save, load or undo shows whether the patch
 * survived. The application class and the main macro at the end let a test binary run without
 * message boxes that wait for a user.
 */
#pragma once

// Helpers shared by the patch tests: a temporary profile library, small
// profiles built through the profile builder, a recording application.

#include "../fixturelib/FxlTestSupport.h"
#include "DataTestSupport.h"

#include "CChannel.h"
#include "CDmxAddr.h"
#include "CDmxFixture.h"
#include "CFixture.h"
#include "CFixtureAddr.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CShow.h"
#include "CFXLBeam.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFXLPreset.h"
#include "QKvlApplication.h"
#include "QTimerLocker.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"

#include <QPointF>
#include <QStringList>
#include <QXmlStreamWriter>

namespace ShowTest {

// The temporary profile library and the element reader of the profile tests.
using FxlTest::ReaderOn;
using FxlTest::TempLibrary;

// The range ends are narrowed to eight bits, so a bound outside 0 to 255 wraps: 256 becomes 0. The
// name derives from the type alone, so two presets of type 4 are both called "P4".
inline CFXLPreset *preset(int type, int start, int end, bool isDefault = false)
{
    CFXLPreset *p = QtFXL::builder()->createPreset();
    p->type = type;
    p->dmxStart = quint8(start);
    p->dmxEnd = quint8(end);
    p->isDefault = isDefault;
    p->name = QStringLiteral("P%1").arg(type);
    return p;
}

// The presets are handed over by pointer, so give each channel its own rather than sharing one
// between two calls.
inline CFXLChannel *channel(int type, const QList<CFXLPreset *> &presets = {}, const QVector<int> &beams = {})
{
    CFXLChannel *c = DataTest::fillChannel(QtFXL::builder()->createChannel(), type, presets, beams);
    c->name = QStringLiteral("C%1").arg(type);
    return c;
}

// A profile (owned by the caller) with one mode of the given channels and
// beams at the given relative positions.
inline CFXLFixture *profile(const QString &fileName, const QList<CFXLChannel *> &channels,
                            const QList<QPointF> &beamPositions = {QPointF(0, 0)}, int fixtureType = 0)
{
    CFXLFixture *f = QtFXL::builder()->createFixture();
    f->fileName = fileName;
    f->fixtureType = fixtureType;
    for (const QPointF &p : beamPositions) {
        // Beams and positions are appended in step, so entry i of one list describes entry i of
        // the other. An empty position list gives a profile without beams.
        f->beams.append(QtFXL::builder()->createBeam(f));
        f->beamPositions.append(p);
    }
    CFXLMode *mode = QtFXL::builder()->createMode();
    // The index matches the place the mode takes in the modes list, where it is the first and only
    // one.
    mode->index = 0;
    for (CFXLChannel *c : channels)
        mode->appendChannel(c);
    mode->setFixture(f);
    f->modes.append(mode);
    // Mode 0 can be selected only once it is in the list, so this comes after the append.
    f->setMode(0);
    return f;
}

// A plain profile of n dimmer channels (type 7, one dimmer preset each).
inline CFXLFixture *dimmerProfile(const QString &fileName, int n, int beams = 1)
{
    QList<CFXLChannel *> channels;
    for (int i = 0; i < n; ++i)
        channels << channel(7, {preset(4, 0, 255, true)});
    QList<QPointF> positions;
    // Positions spread along x from 0 in steps of 1/beams and stay below 1: two beams sit at 0 and
    // 0.5, four at 0, 0.25, 0.5 and 0.75.
    for (int i = 0; i < beams; ++i)
        positions << QPointF(beams > 1 ? double(i) / beams : 0.0, 0.0);
    return profile(fileName, channels, positions);
}

// Writes a profile of n channels into the library as a ".fxl2" file.
inline bool writeProfileFile(const QString &relativeName, int n, int beams = 1)
{
    // The same name is stored in the profile and used as the path to save to.
    CFXLFixture *p = dimmerProfile(relativeName, n, beams);
    const bool ok = p->saveFile(relativeName);
    // The profile is needed only for the save, so it goes whether or not the file was written.
    delete p;
    return ok;
}

// The text a writer callback produces.
template <typename F>
QByteArray written(F write)
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("SHWFILE"));
    // The callback must close every element it opens. Otherwise the next end tag closes the
    // callback's element instead of SHWFILE, and what follows is nested wrongly.
    write(writer);
    writer.writeEndElement();
    writer.writeEndDocument();
    return out;
}

// A fixture of the profile patched into the show at (address, universe).
inline CDmxFixture *patched(CShow &show, CFXLFixture *profile, int address, int universe = 1, quint32 index = 0)
{
    auto *fixture = new CDmxFixture(profile);
    // Both numbers are narrowed, the address to 16 bits and the universe to 8, so a universe of
    // 256 would become 0.
    const CDmxAddr at{quint16(address), quint8(universe)};
    fixture->setAddress(&at);
    fixture->setIndex(index);
    // Address and index are set before the fixture joins the show, so the show already sees it at
    // its final place. The returned pointer stays valid only until the fixture is deleted.
    show.AddFixture(fixture);
    return fixture;
}

// Everything the patch file carries, as one comparable text.
inline QString signature(CShow &show)
{
    QStringList lines;
    // Lines follow the patch order, so a reordered patch gives a different text. Each fixture must
    // have a profile and an address, as both are dereferenced below.
    for (CFixture *f : *show.getFixtures()) {
        QStringList flags;
        for (int i = 0; i < f->getNumberOfChannels(); ++i)
            flags << QString::number(f->getChannel(i)->getFlags());
        QStringList offsets;
        for (CFixtureBeam *beam : f->getBeams())
            offsets << QStringLiteral("%1/%2").arg(beam->getOffset().x()).arg(beam->getOffset().y());
        // Each arg() call fills the lowest placeholders still open, so the calls must keep the
        // order of the numbers. The two-value calls fill two at once, such as %15 and %16 for
        // flags and offsets. The area is noted only as present or not, so a move from one area to
        // another does not show here.
        lines << QStringLiteral("F %1 %2 #%3 k%4 %5 %6 m%7 s%8/%9 p%10,%11 a%12 d%13-%14 [%15] [%16] c%17 %18")
                     .arg(f->getUuid(), f->getName())
                     .arg(f->getIndex())
                     .arg(f->getKind())
                     .arg(f->getAddress()->toString(), f->getFXLFixture()->fileName)
                     .arg(f->getFXLFixture()->currentMode)
                     .arg(f->getSize())
                     .arg(f->getShape())
                     .arg(f->getPosition().x())
                     .arg(f->getPosition().y())
                     .arg(double(f->getAngle()))
                     .arg(double(f->getMinDimmer()))
                     .arg(double(f->getMaxDimmer()))
                     .arg(flags.join(QLatin1Char(',')), offsets.join(QLatin1Char(' ')))
                     .arg(f->getColorIndex())
                     .arg(f->getArea() ? QStringLiteral("area") : QStringLiteral("-"));
    }
    for (CFixtureBeamSelectionsShowArchi *s : show.getBeamSelections()) {
        QStringList entries;
        // An entry reads as fixture identity, beam index and stored value: beam 1 held with value
        // 5 ends in ".1=5".
        for (const auto &e : s->getEntries())
            entries << QStringLiteral("%1.%2=%3").arg(e.first->getFixture()->getUuid()).arg(e.first->getIndex()).arg(e.second);
        lines << QStringLiteral("S %1 %2 %3").arg(s->getUuid(), s->getName(), entries.join(QLatin1Char(' ')));
    }
    for (CFXLFixture *p : show.getCustomProfiles())
        lines << QStringLiteral("C %1").arg(p->fileName);
    return lines.join(QLatin1Char('\n'));
}

// Application whose message boxes are recorded instead of shown.
class RecordingApp : public QKvlApplication
{
public:
    RecordingApp(int &argc, char **argv)
        : QKvlApplication(argc, argv)
    {
    }
    void showInformation(QWidget *, const QString &title, const QString &text) override
    {
        messages << title + QStringLiteral(": ") + text;
        // Once true this stays true, so one box asked for under the lock is still visible after
        // later ones without it.
        lockHeldWhileAsked = lockHeldWhileAsked || QTimerLocker::isHeldByCurrentThread();
    }
    // Forwards to the other overload, so both forms are recorded once and in the same format.
    void showInformation(const QString &title, const QString &text) override { showInformation(nullptr, title, text); }

    // The cast is unchecked: call this only in a program whose application object is a
    // RecordingApp, as the main macro below creates.
    static RecordingApp *get() { return static_cast<RecordingApp *>(QKvlApplication::instance()); }

    QStringList messages;
    bool lockHeldWhileAsked = false;
};

} // namespace ShowTest

// Runs a test object inside a RecordingApp.
#define SHOW_TEST_MAIN(TestObject)                                                                                 \
    int main(int argc, char *argv[])                                                                               \
    {                                                                                                              \
        ShowTest::RecordingApp app(argc, argv);                                                                    \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                   \
        TestObject tc;                                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                                      \
    }
