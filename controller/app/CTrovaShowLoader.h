#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class CArea;
class CFixture;
class CFXLFixture;
class CSceneArchi;
class CStepRecorded;
class CTrovaPro2Project;
class QXmlStreamReader;

// Imports a show of the previous product generation (".shw": a scrambled XML
// document whose root is "SHWFILE") into the current project, which the
// caller has just created empty. The project gets one zone ("Global"), the
// file's universe count, its patched fixtures, its named fixture groups, and
// one DMX step scene per legacy scene whose recorded steps hold the scene's
// DMX frames.
//
// The file is untrusted: its size, the universe count and the number of
// fixtures, groups, group members, scenes, step frames and steps' fixture
// values are bounded (so that a file at the bounds imports in seconds, in a few
// hundred MB), every compressed payload is inflated only as far as the
// import uses it (a universe's 512 channels), and profile names never leave
// the profile folder. The whole document is checked before the project is
// touched; a damaged or oversized file is refused (openFile() answers false,
// errorString() says why) and the project is left as it was. A refusal found
// later (a limit reached while building) leaves what was read: the caller,
// which made the project for the import, discards it.
//
// Group members and steps' fixture values find their fixture by address in
// constant time, and a step takes one value per fixture: a file within the
// bounds imports in seconds. A quit asked of the program (SIGTERM, SIGINT,
// or by the user: the main window's close, the Quit key, QKvlBusyQuit) ends
// the import where it is, within a fraction of a second, as a failure
// (stopped() then answers true): the import looks at the window system's
// events for a quit every 50 ms, and lets no other input through.
//
// Runs on the GUI thread under the caller's QTimerLocker.
class CTrovaShowLoader
{
public:
    CTrovaShowLoader();
    virtual ~CTrovaShowLoader();

    // Reads the file into the current project.
    bool openFile(const QString &path);
    // "VERSION_SOFT" of the last root element read; empty when none.
    QString softwareVersion() const { return m_softwareVersion; }
    // Why the last openFile() failed; empty after a success.
    QString errorString() const { return m_error; }
    // Whether the last openFile() ended because the program is quitting.
    bool stopped() const { return m_stopped; }

    // Limits on what a file may ask for.
    static constexpr qint64 MaxFileSize = 64LL * 1024 * 1024;
    // Bytes of one compressed value used: a universe's channels.
    static constexpr int MaxInflatedSize = 512;
    static constexpr int MaxFixtures = 51200;
    static constexpr int MaxGroups = 10000;
    static constexpr int MaxScenes = 10000;
    // Bytes of recorded frames over all steps (steps x universes x 512):
    // each step holds its frame (about 1.1 bytes held per byte).
    static constexpr qint64 MaxStepFrameBytes = 64LL * 1024 * 1024;
    // Fixture values over all steps (steps x fixtures): every step holds
    // the values of every fixture of the zone (about 0.55 KB each, and
    // 6 us to build).
    static constexpr qint64 MaxStepFixtureValues = 512LL * 1024;
    // Scenes times fixtures: every scene's step rack drives every beam of
    // the zone, steps or none (about 90 bytes and 2 us per fixture).
    static constexpr qint64 MaxSceneFixtures = 2LL * 1024 * 1024;
    // Members over all groups, counted as the import adds them (a member
    // that matches no fixture, or one already in its group, is none).
    static constexpr qint64 MaxGroupMembers = 512LL * 1024;

    // The file's scrambled blocks in the blocked form, and the magic that
    // starts that form.
    static constexpr int BlockSize = 10000;
    static const char Magic[];

    // The zlib stream (with header) expanded, at most maximum bytes, and no
    // further than they need; damaged data gives what was produced before
    // the damage.
    static QByteArray inflateBuffer(const QByteArray &bytes, int maximum = MaxInflatedSize);
    // The same of a stream written as hexadecimal text (as decodeHex()
    // reads it), decoded piece by piece as far as inflating needs.
    static QByteArray inflateHex(const QStringRef &text, int maximum = MaxInflatedSize);
    // One pass of the file scrambler with the main key over a copy.
    static QByteArray unscrambleBuffer(const QByteArray &bytes);
    // Two hexadecimal digits per byte; a pair that is not a number gives 0,
    // a last single digit is ignored.
    static QByteArray decodeHex(const QStringRef &text);

private:
    bool p_loadFile(QXmlStreamReader &reader);
    bool p_load(QXmlStreamReader &reader);
    bool p_loadConfig(QXmlStreamReader &reader);
    bool p_loadPatch(QXmlStreamReader &reader);
    bool p_loadFixture(QXmlStreamReader &reader);
    bool p_loadFixtureGroups(QXmlStreamReader &reader);
    bool p_loadScenes(QXmlStreamReader &reader);
    bool p_loadScene(QXmlStreamReader &reader, CSceneArchi *scene);
    bool p_loadSteps(QXmlStreamReader &reader, CSceneArchi *scene);
    bool p_loadStep(QXmlStreamReader &reader, CStepRecorded *step);

    // Reads the whole document once: well formed, root "SHWFILE", counts
    // within the limits. Sets m_error and answers false otherwise.
    bool checkDocument(const QByteArray &text);
    // Parses the text into the project (after checkDocument()).
    bool loadText(const QByteArray &text);
    // The profile a "LIBRARY" name stands for, or null.
    CFXLFixture *libraryProfile(const QString &name);
    // false when stopped.
    bool shiftBeamOffsets();
    // The fixture covering the DMX address, as CShow::GetFixtureByAddress
    // answers it.
    CFixture *fixtureAt(int address, int universe);
    // True (and the import's error set) once the program is asked to quit.
    bool stopRequested();

    // Fixtures by address, made again after the patch has grown.
    class AddressIndex;

    CTrovaPro2Project *m_project = nullptr;
    CArea *m_zone = nullptr;
    std::unique_ptr<AddressIndex> m_addresses;
    QString m_softwareVersion;
    QString m_error;
    bool m_stopped = false;
    qint64 m_groupMembers = 0;
};
