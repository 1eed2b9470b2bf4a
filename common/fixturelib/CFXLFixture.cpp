/*
 * Holds one fixture profile in memory: reads it from XML, links the channels, beams and presets of
 * the current mode, answers capability questions, writes it back, and derives matrix and strip
 * profiles from it. Reading leaves the links as plain indexes; rebuildModeData() turns them into
 * pointers for the current mode, so beam queries and fixture-wide presets depend on it having run.
 * A full load, setMode() and reload() go through it, while a quick load stops before it. Modes,
 * beams and channel pictures are owned here; globalPresets, masterDimmerPreset and the channels'
 * picture pointers merely refer to owned objects. Failed file operations leave their reason in
 * m_error.
 */
#include "CFXLFixture.h"

#include "CFXLBeam.h"
#include "CFXLChannel.h"
#include "CFXLChannelPicture.h"
#include "CFXLMode.h"
#include "CFXLPreset.h"
#include "CFXLProfileFile.h"
#include "CFXLReadBudget.h"
#include "CFXLXml.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"
#include "QtFXLFunctions.h"
#include "QtFXLPath.h"

#include <QDebug>
#include <QRect>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

namespace {

// These strings are the file format itself. Reading and writing share them, so changing one makes
// existing profile files lose that element or value.
const QString E_ROOT = QStringLiteral("SHWFILE");
const QString E_LIBRARY = QStringLiteral("FXLLIBRARY");
const QString E_PROPERTIES = QStringLiteral("FXLPROPERTIES");
const QString FIXTURE_E_BEAMS = QStringLiteral("FXLBEAMS");
const QString FIXTURE_E_BEAM = QStringLiteral("FXLBEAM");
const QString E_MODES = QStringLiteral("FXLMODES");
const QString FIXTURE_E_MODE = QStringLiteral("FXLMODE");

const QString A_LCUID = QStringLiteral("FXLLCUID");
const QString A_FIXUID = QStringLiteral("FXLFIXUID");
const QString FIXTURE_A_NAME = QStringLiteral("FXLNAME");
const QString FIXTURE_A_NBBEAM = QStringLiteral("FXLNBBEAM");
const QString A_BEAMPOSX = QStringLiteral("FXLBEAMPOSX");
const QString A_BEAMPOSY = QStringLiteral("FXLBEAMPOSY");
const QString A_NBMODE = QStringLiteral("FXLNBMODE");

const QString A_FIXTFAMILY = QStringLiteral("FXLFIXTFAMILY");
const QString A_FIXTTYPE = QStringLiteral("FXLFIXTTYPE");
const QString A_SIZEX = QStringLiteral("FXLSIZEX");
const QString A_SIZEY = QStringLiteral("FXLSIZEY");
const QString A_SIZEZ = QStringLiteral("FXLSIZEZ");
const QString A_WEIGHT = QStringLiteral("FXLWEIGHT");
const QString A_BEAMOPENING = QStringLiteral("FXLBEAMOPENING");
const QString A_BEAMOPENING2 = QStringLiteral("FXLBEAMOPENING2");
const QString A_AMPLIPAN = QStringLiteral("FXLAMPLIPAN");
const QString A_AMPLITILT = QStringLiteral("FXLAMPLITILT");
const QString A_TIMEPAN = QStringLiteral("FXLTIMEPAN");
const QString A_TIMETILT = QStringLiteral("FXLTIMETILT");
const QString A_PANCENTER = QStringLiteral("FXLPANCENTER");
const QString A_TILTCENTER = QStringLiteral("FXLTILTCENTER");
const QString A_LAMPPOWER = QStringLiteral("FXLLAMPPOWER");
const QString A_LAMPLUX = QStringLiteral("FXLLAMPLUX");
const QString A_LAMPLIFE = QStringLiteral("FXLLAMPLIFE");
const QString A_LAMPTEMP = QStringLiteral("FXLLAMPTEMP");
const QString A_LAMPTYPE = QStringLiteral("FXLLAMPTYPE");
const QString A_LAMPREF = QStringLiteral("FXLLAMPREF");
const QString A_BEAMTYPE = QStringLiteral("FXLBEAMTYPE");
const QString FIXTURE_A_ICON = QStringLiteral("FXLICON");
const QString A_OBJECTFILE = QStringLiteral("FXL3DOBJECTFILE");
const QString A_OBJECTFILE2 = QStringLiteral("FXL3DOBJECTFILE2");
const QString FIXTURE_A_COLOR = QStringLiteral("FXLCOLOR");
const QString A_RDMMANUFACTURERNAME = QStringLiteral("FXLRDMMANUFACTURERNAME");
const QString A_RDMMANUFACTURERID = QStringLiteral("FXLRDMMANUFACTURERID");
const QString A_RDMFIXTURENAME = QStringLiteral("FXLRDMFIXTURENAME");
const QString A_RDMFIXTUREID = QStringLiteral("FXLRDMFIXTUREID");
const QString A_TYPEDRAW = QStringLiteral("FXLTYPEDRAW");
const QString A_INVPAN = QStringLiteral("FXLINVPAN");
const QString A_INVTILT = QStringLiteral("FXLINVTILT");
const QString A_CREATOR = QStringLiteral("FXLCREATOR");

// Stands in for an empty creator both on reading and on writing, so this exact text ends up in
// saved profiles.
const QString UnknownCreator = QStringLiteral("Unknow");

// Wheel slots of all pictures of one mode; each slot costs two icon squares
// of memory, so a hostile profile must not make unbounded pictures.
constexpr int MaxPictureSlots = 4096;

// The gaps are deliberate parts of the test: 68 and 72 to 77 lie between the colour ranges but do
// not count as colour, and getFeatureList() treats them apart as well.
bool isColorPresetType(int t)
{
    return (t >= 65 && t <= 67) || (t >= 69 && t <= 71) || (t >= 78 && t <= 89);
}

bool isColorChannelType(int t)
{
    return CFXLChannel::isColorMixingType(t);
}

// getChannels() returns a reference, so its answer for a missing mode must be a list that outlives
// the call; a local empty list would dangle.
const QList<CFXLChannel *> &emptyChannelList()
{
    static const QList<CFXLChannel *> empty;
    return empty;
}

} // namespace

// --- construction -----------------------------------------------------------

void CFXLFixture::setDefaults()
{
    // Sets plain values and leaves modes, beams, pictures and globalPresets alone, because the
    // constructors call it while those lists are still empty. A new plain field needs its start
    // value here, since the constructors rely on this method for it.
    perModeBeams = false;
    loadedFromFile = false;
    fileName.clear();
    creator = UnknownCreator;
    // The start value is the fixture's own id. The copying constructor then replaces it with the
    // base's library id, and the loading constructor clears it.
    libraryUid = uuid;
    currentMode = 0;
    sizeX = sizeY = sizeZ = -1;
    weight = -1;
    beamOpening = 16;
    beamOpening2 = 60;
    panAmplitude = 360;
    tiltAmplitude = 220;
    panTime = 1000;
    tiltTime = 1000;
    lampPower = -1;
    lampLux = -1;
    lampLife = -1;
    lampTemperature = 7000;
    drawType = -1;
    invertPan = false;
    invertTilt = false;
    panCenter = 127;
    tiltCenter = 127;
    fixtureFamily = 0;
    fixtureType = 0;
    beamType = 0;
    icon.clear();
    objectFile = QStringLiteral("Heads\\Head.x1");
    objectFile2.clear();
    lampType.clear();
    lampReference.clear();
    color = QColor(Qt::white);
    rdmManufacturerId = 0;
    rdmFixtureId = 0;
    rdmManufacturerName.clear();
    rdmFixtureName.clear();
    masterDimmerPreset = nullptr;
}

CFXLFixture::CFXLFixture()
{
    setDefaults();
}

// Copies descriptive and physical values but no content: modes, beams, beam positions, fileName,
// loadedFromFile and objectFile2 keep their defaults. The new fixture shares the base's libraryUid
// but does not take over its uuid. A null base gives plain defaults. createPixelProfile() builds
// on this and then adds its own mode and beams.
CFXLFixture::CFXLFixture(const CFXLFixture *base)
{
    setDefaults();
    if (!base)
        return;
    perModeBeams = base->perModeBeams;
    // This number refers to the base's mode list, which is not copied. Whoever uses this
    // constructor must add a mode and set currentMode to match, as createPixelProfile() does.
    currentMode = base->currentMode;
    sizeX = base->sizeX;
    sizeY = base->sizeY;
    sizeZ = base->sizeZ;
    weight = base->weight;
    beamOpening = base->beamOpening;
    beamOpening2 = base->beamOpening2;
    panAmplitude = base->panAmplitude;
    tiltAmplitude = base->tiltAmplitude;
    panTime = base->panTime;
    tiltTime = base->tiltTime;
    drawType = base->drawType;
    panCenter = base->panCenter;
    tiltCenter = base->tiltCenter;
    lampPower = base->lampPower;
    lampLux = base->lampLux;
    lampLife = base->lampLife;
    lampTemperature = base->lampTemperature;
    rdmManufacturerId = base->rdmManufacturerId;
    rdmFixtureId = base->rdmFixtureId;
    invertPan = base->invertPan;
    invertTilt = base->invertTilt;
    fixtureFamily = base->fixtureFamily;
    fixtureType = base->fixtureType;
    beamType = base->beamType;
    color = base->color;
    lampType = base->lampType;
    lampReference = base->lampReference;
    rdmManufacturerName = base->rdmManufacturerName;
    rdmFixtureName = base->rdmFixtureName;
    icon = base->icon;
    objectFile = base->objectFile;
    creator = base->creator;
    libraryUid = base->libraryUid;
}

CFXLFixture::CFXLFixture(const QString &name, bool quickLoad)
{
    setDefaults();
    // Cleared before loading, so a load that fails before the document is read leaves both texts
    // empty instead of showing default values as if they came from the file.
    creator.clear();
    libraryUid.clear();
    loadFile(name, quickLoad);
}

CFXLFixture::~CFXLFixture()
{
    // A mode's own beam list points to the same objects as beams (see buildPerModeBeams()), so a
    // mode must not delete its beams; they would be freed twice.
    qDeleteAll(modes);
    qDeleteAll(beams);
    qDeleteAll(channelPictures);
}

void CFXLFixture::clearContent()
{
    // Drops the content but keeps the file name, the physical values and m_error; loadFile() sets
    // its message before calling this and needs it to survive. The picture pointers are reset
    // first, while the channels still exist, so that no channel refers to a picture about to be
    // deleted.
    for (CFXLMode *mode : modes) {
        for (CFXLChannel *channel : mode->channels)
            channel->picture = nullptr;
    }
    qDeleteAll(modes);
    modes.clear();
    qDeleteAll(beams);
    beams.clear();
    qDeleteAll(channelPictures);
    channelPictures.clear();
    beamPositions.clear();
    globalPresets.clear();
    masterDimmerPreset = nullptr;
    currentMode = 0;
}

// --- identity ---------------------------------------------------------------

QString CFXLFixture::getFileKey() const
{
    // Only a forward slash counts as a separator. Without one, lastIndexOf() gives -1 and mid(0)
    // keeps the whole name. The lower-case result is put back in upper case for the names of
    // generated profiles.
    QString key = fileName.mid(fileName.lastIndexOf(QLatin1Char('/')) + 1);
    key.remove(QLatin1String(CFXLProfileFile::Extension), Qt::CaseSensitive);
    return key.toLower();
}

bool CFXLFixture::isSameProfile(const CFXLFixture *other) const
{
    if (!other)
        return false;
    // Compares the file name, the current mode number and the channel count, not the content. Two
    // objects of one file with different values therefore still count as the same profile.
    return fileName == other->fileName && currentMode == other->currentMode
           && getNumberOfChannels(-1) == other->getNumberOfChannels(-1);
}

// --- modes and channels -----------------------------------------------------

bool CFXLFixture::setMode(qint8 number)
{
    // An unknown number changes nothing. A known one runs the whole rebuild, even when that mode
    // is already current, and the rebuild deletes the channel pictures, so picture pointers kept
    // elsewhere go stale.
    if (!getMode(number))
        return false;
    currentMode = number;
    rebuildModeData();
    return true;
}

// The list lives inside the mode, so the reference must not be kept across clearContent() or
// reload().
const QList<CFXLChannel *> &CFXLFixture::getChannels(qint8 number) const
{
    const CFXLMode *mode = getMode(number);
    return mode ? mode->channels : emptyChannelList();
}

CFXLChannel *CFXLFixture::getChannel(int index, qint8 number) const
{
    const CFXLMode *mode = getMode(number);
    return mode ? mode->getChannel(index) : nullptr;
}

int CFXLFixture::getNumberOfChannels(qint8 number) const
{
    if (number < 0 && currentMode < 0)
        return 0;
    const CFXLMode *mode = getMode(number);
    return mode ? mode->getNumberOfChannels() : 0;
}

bool CFXLFixture::isChannelInMode(const CFXLChannel *channel, qint8 number) const
{
    const CFXLMode *mode = getMode(number);
    // The cast merely satisfies contains(), which expects the list's non-const pointer type;
    // nothing is modified through it.
    return mode && mode->channels.contains(const_cast<CFXLChannel *>(channel));
}

QList<CFXLBeam *> CFXLFixture::getBeams() const
{
    // With per-mode beams the answer is the reduced list that rebuildModeData() makes for the
    // current mode. Without that flag, or without a current mode, it is the fixture's full list.
    if (perModeBeams && currentMode >= 0) {
        if (const CFXLMode *mode = getMode(currentMode))
            return mode->beams;
    }
    return beams;
}

CFXLBeam *CFXLFixture::getBeam(int index) const
{
    // The index is looked up in the mode's own list first. One that this list lacks is looked up
    // in the fixture's list, and null comes back when that lacks it too.
    if (perModeBeams && currentMode >= 0) {
        const CFXLMode *mode = getMode(currentMode);
        if (mode && index >= 0 && index < mode->beams.size())
            return mode->beams.at(index);
    }
    return index >= 0 && index < beams.size() ? beams.at(index) : nullptr;
}

int CFXLFixture::getNumberOfBeams(qint8 number) const
{
    // A negative number means the current mode. The value can still be negative when no mode is
    // current, hence the second test below.
    const qint8 effective = number < 0 ? currentMode : number;
    if (perModeBeams && effective >= 0) {
        if (const CFXLMode *mode = getMode(effective))
            return mode->beams.size();
    }
    return beams.size();
}

int CFXLFixture::countBeamsDrivenBy(const CFXLChannel *channel) const
{
    // The table exists only while rebuildModeData() analyses the beams. At other times the links
    // may have changed since it was made, so the beams are counted afresh. A channel that is not
    // in the table drives no beam and counts 0.
    if (m_beamCountsValid)
        return m_beamCounts.value(channel, 0);
    // Counted over a const list: a loop over the returned temporary would
    // detach (copy) it for every channel asked about.
    const QList<CFXLBeam *> current = getBeams();
    int count = 0;
    for (const CFXLBeam *beam : current) {
        if (beam->hasChannel(channel))
            ++count;
    }
    return count;
}

// --- capabilities -----------------------------------------------------------

bool CFXLFixture::currentModeHasPresetWhere(bool (*test)(const CFXLChannel *, const CFXLPreset *)) const
{
    // Stops at the first preset that passes the test. The test is a plain function pointer, so the
    // lambdas handed in by the has...() methods cannot capture anything.
    const CFXLMode *mode = getMode(currentMode);
    if (!mode)
        return false;
    for (const CFXLChannel *channel : mode->channels) {
        // A 16-bit pair is judged by its fine channel: the coarse one is passed over here, in
        // getChannelsOfGroup() and when fixture-wide presets are collected.
        if (channel->isMsb())
            continue;
        for (const QList<CFXLPreset *> &range : channel->presets) {
            for (const CFXLPreset *preset : range) {
                if (test(channel, preset))
                    return true;
            }
        }
    }
    return false;
}

bool CFXLFixture::hasDimmer(int beamIndex) const
{
    // An index of 0 or more asks that one beam, and a missing beam counts as a no. A negative
    // index asks about the whole current mode. The three methods that follow work the same way.
    if (beamIndex >= 0) {
        const CFXLBeam *beam = getBeam(beamIndex);
        return beam && beam->hasDimmer();
    }
    return currentModeHasPresetWhere([](const CFXLChannel *c, const CFXLPreset *p) {
        // The preset type alone is not enough: a type 4 preset on a channel of type 25 does not
        // make a dimmer. rebuildModeData() applies the same pair of conditions when it picks the
        // master dimmer, so the two should change together.
        return (p->type == 4 || p->type == 5) && (c->type == 7 || c->type == 15);
    });
}

bool CFXLFixture::hasPanTilt(int beamIndex) const
{
    if (beamIndex >= 0) {
        const CFXLBeam *beam = getBeam(beamIndex);
        return beam && beam->hasPanTilt();
    }
    return currentModeHasPresetWhere([](const CFXLChannel *, const CFXLPreset *p) {
        return p->type == 63 || p->type == 64;
    });
}

bool CFXLFixture::hasStrobe(int beamIndex) const
{
    if (beamIndex >= 0) {
        const CFXLBeam *beam = getBeam(beamIndex);
        return beam && beam->hasStrobe();
    }
    return currentModeHasPresetWhere([](const CFXLChannel *c, const CFXLPreset *p) {
        // The channel types are the same two as for the dimmer; this preset on another channel
        // type does not count.
        return p->type == 21 && (c->type == 7 || c->type == 15);
    });
}

bool CFXLFixture::hasColor(int beamIndex) const
{
    if (beamIndex >= 0) {
        const CFXLBeam *beam = getBeam(beamIndex);
        return beam && beam->hasColor();
    }
    // Presets alone decide, here and for pan and tilt. A colour channel whose ranges are empty
    // therefore does not count, although getChannelsWithPresetType() would accept it through its
    // channel type.
    return currentModeHasPresetWhere([](const CFXLChannel *, const CFXLPreset *p) {
        return isColorPresetType(p->type);
    });
}

// --- other queries ----------------------------------------------------------

int CFXLFixture::channelGroupOfType(int t)
{
    // Sorts a channel type into one of the groups 0 to 6, where 6 takes whatever no earlier line
    // claims. For example 27 gives 1, 2 gives 2, 15 gives 4, and 18 gives 6.
    if (t == 7)
        return 0;
    if (t == 5 || t == 6 || (t >= 25 && t <= 31) || (t >= 43 && t <= 53))
        return 1;
    if (t == 1 || t == 2)
        return 2;
    if ((t >= 8 && t <= 12) || t == 32)
        return 3;
    if (t == 13 || t == 15 || t == 17 || t == 19 || t == 20 || t == 21)
        return 4;
    if (t == 14 || t == 16)
        return 5;
    return 6;
}

QList<CFXLChannel *> CFXLFixture::getChannelsOfGroup(int group) const
{
    // Numbers outside 0 to 5 ask for the catch-all group, so -1 and 9 return the same list as 6.
    const int wanted = group >= 0 && group <= 5 ? group : 6;
    QList<CFXLChannel *> result;
    for (CFXLChannel *channel : getChannels(-1)) {
        if (!channel->isMsb() && channelGroupOfType(channel->type) == wanted)
            result.append(channel);
    }
    return result;
}

namespace {

// Tells which preset types a channel stands for when a range of it holds no presets. Types 1, 2
// and 25 to 30 map to one preset type each, while the extra colour kinds accept a whole span: type
// 45 implies 78 as well as 83.
bool channelTypeImplies(int channelType, int presetType)
{
    switch (channelType) {
    case 1: return presetType == 63;
    case 2: return presetType == 64;
    case 25: return presetType == 65;
    case 26: return presetType == 66;
    case 27: return presetType == 67;
    case 28: return presetType == 69;
    case 29: return presetType == 70;
    case 30: return presetType == 71;
    default:
        if (channelType == 31 || (channelType >= 43 && channelType <= 53))
            return presetType >= 78 && presetType <= 83;
        return false;
    }
}

} // namespace

QList<CFXLChannel *> CFXLFixture::getChannelsWithPresetType(int presetType) const
{
    QList<CFXLChannel *> result;
    const QList<CFXLChannel *> channels = getChannels(-1);
    for (CFXLChannel *channel : channels) {
        bool qualifies = false;
        // The first range that holds presets decides. Empty ranges before it count through the
        // channel type, and a channel without any range does not qualify. With the ranges empty,
        // {4}, {21} on a channel of type 7, asking for 4 succeeds and asking for 21 does not.
        for (const QList<CFXLPreset *> &range : channel->presets) {
            if (range.isEmpty()) {
                if (channelTypeImplies(channel->type, presetType)) {
                    qualifies = true;
                    break;
                }
                continue;
            }
            for (const CFXLPreset *preset : range) {
                if (preset->type == presetType) {
                    qualifies = true;
                    break;
                }
            }
            // Later ranges are not searched, in contrast to getChannelPresetsOfType(), which goes
            // through them all.
            break;
        }
        if (qualifies && !result.contains(channel))
            result.append(channel);
    }
    return result;
}

QList<int> CFXLFixture::getFeatureList() const
{
    // The codes are preset types plus two of its own: 1000 for colour and 1001 for pan and tilt. A
    // code is listed once, at first in the order found; the end of the method then moves the main
    // ones to the front.
    QList<int> features;
    auto add = [&features](int code) {
        if (!features.contains(code))
            features.append(code);
    };
    for (const CFXLChannel *channel : getChannels(-1)) {
        const bool colorChannel = isColorChannelType(channel->type);
        // The code the channel brings by its type, whatever its presets are; -1 when the type
        // brings none.
        int ownCode = -1;
        if (channel->type == 1 || channel->type == 2)
            ownCode = 1001;
        else if (colorChannel)
            ownCode = 1000;
        for (const QList<CFXLPreset *> &range : channel->presets) {
            for (const CFXLPreset *preset : range) {
                // The order of these tests matters. 68 and 72 to 77 lie inside the span 63 to 83
                // and must be picked out before that span turns the rest into 1000. On a colour
                // channel such presets, and those outside the span, add nothing, since the channel
                // already reports 1000. Negative types are ignored.
                const int t = preset->type;
                if (t == 63 || t == 64) {
                    add(1001);
                } else if (t == 68 || (t >= 72 && t <= 77)) {
                    if (!colorChannel)
                        add(t);
                } else if (t >= 63 && t <= 83) {
                    add(1000);
                } else if (t >= 0 && !colorChannel) {
                    add(t);
                }
            }
            // Added once per range, even an empty one, so a pan channel without presets is still
            // reported. A channel with no ranges at all adds nothing.
            if (ownCode >= 0)
                add(ownCode);
        }
    }
    auto moveToFront = [&features](int code) {
        // The position is -1 for a missing code and 0 for one already in front; neither needs a
        // move.
        const int at = features.indexOf(code);
        if (at > 0)
            features.move(at, 0);
    };
    // Code 4 is reported even when no preset has it, but then it goes to the end. Since each move
    // goes to the very front, the calls run from last to first place: 21, 4, 1001 becomes 1001, 4,
    // 21, while 21, 1000 becomes 1000, 21, 4.
    if (!features.contains(4))
        features.append(4);
    else
        moveToFront(4);
    moveToFront(1001);
    moveToFront(1000);
    return features;
}

QList<CFXLPreset *> CFXLFixture::getChannelPresetsOfType(int presetType, const CFXLChannel *channel) const
{
    QList<CFXLPreset *> result;
    if (!channel)
        return result;
    for (const QList<CFXLPreset *> &range : channel->presets) {
        for (CFXLPreset *preset : range) {
            if (preset->type == presetType)
                result.append(preset);
        }
    }
    return result;
}

CFXLPhysicalData CFXLFixture::getPhysicalData() const
{
    // This copy and setPhysicalData() must carry the same fields. One added on a single side would
    // be lost, or reset, when a caller gets the data, edits it and sets it again.
    CFXLPhysicalData data;
    data.sizeX = sizeX;
    data.sizeY = sizeY;
    data.sizeZ = sizeZ;
    data.fixtureType = fixtureType;
    data.beamType = beamType;
    data.objectFile2 = objectFile2;
    data.lampLux = lampLux;
    data.lampTemperature = lampTemperature;
    data.beamOpening = beamOpening;
    data.beamOpening2 = beamOpening2;
    data.invertPan = invertPan;
    data.invertTilt = invertTilt;
    data.panAmplitude = panAmplitude;
    data.tiltAmplitude = tiltAmplitude;
    data.panTime = panTime;
    data.tiltTime = tiltTime;
    return data;
}

void CFXLFixture::setPhysicalData(const CFXLPhysicalData &data)
{
    // Values that getPhysicalData() does not hand out, such as weight, lamp power and the pan and
    // tilt centres, stay as they are.
    sizeX = data.sizeX;
    sizeY = data.sizeY;
    sizeZ = data.sizeZ;
    fixtureType = data.fixtureType;
    beamType = data.beamType;
    objectFile2 = data.objectFile2;
    lampLux = data.lampLux;
    lampTemperature = data.lampTemperature;
    beamOpening = data.beamOpening;
    beamOpening2 = data.beamOpening2;
    invertPan = data.invertPan;
    invertTilt = data.invertTilt;
    panAmplitude = data.panAmplitude;
    tiltAmplitude = data.tiltAmplitude;
    panTime = data.panTime;
    tiltTime = data.tiltTime;
}

// --- rebuild of the mode data -------------------------------------------------

void CFXLFixture::buildPerModeBeams(CFXLMode *mode)
{
    // Reduces the fixture's beams to one for each distinct group of beams that the mode's channels
    // drive. The first beam of a group represents it and is moved to the group's centre. This
    // overwrites x and y of shared beams, so rebuildModeData() must restore the stored positions
    // before calling it.
    mode->beams.clear();
    QList<QVector<int>> collected;
    for (const CFXLChannel *channel : mode->channels) {
        const QVector<int> &list = channel->beamIndexes;
        // An empty list means that the channel drives all beams, and a full-length list is read
        // the same way; neither says anything about a grouping.
        if (list.isEmpty() || list.size() == beams.size())
            continue;
        bool valid = true;
        // One beam number out of range discards the channel's whole list, which keeps the at()
        // calls further down within bounds.
        for (int i : list) {
            if (i < 0 || i >= beams.size()) {
                valid = false;
                break;
            }
        }
        if (valid && !collected.contains(list))
            collected.append(list);
    }
    // No grouping found: a single beam at the origin stands for the whole fixture. Its stored
    // position in beamPositions is untouched and returns with the next rebuild.
    if (collected.isEmpty()) {
        if (!beams.isEmpty()) {
            CFXLBeam *beam = beams.first();
            beam->x = 0.0f;
            beam->y = 0.0f;
            mode->beams.append(beam);
        }
        return;
    }
    // More groups than beams cannot be a reduction, so the full list is used with its positions
    // unchanged.
    if (collected.size() > beams.size()) {
        mode->beams = beams;
        return;
    }
    for (const QVector<int> &list : collected) {
        // first() needs no check, because empty lists were passed over during collecting.
        CFXLBeam *first = beams.at(list.first());
        QRect area;
        for (int i : list) {
            // Each beam is taken as a cell of 1 by 1 at its position cut to whole numbers, so
            // beams at 0.25 and 0.75 share cell 0.
            const QRect cell(int(beams.at(i)->x), int(beams.at(i)->y), 1, 1);
            area = area.isNull() ? cell : area.united(cell);
        }
        // The centre is rounded to a whole cell. For beams at x 0 to 5 in one row, the groups {1,
        // 2} and {3, 4} get the centres 1 and 3.
        const QPoint centre = area.center();
        first->x = float(centre.x());
        first->y = float(centre.y());
        mode->beams.append(first);
    }
    QRect all;
    for (const CFXLBeam *beam : mode->beams) {
        const QRect cell(int(beam->x), int(beam->y), 1, 1);
        all = all.isNull() ? cell : all.united(cell);
    }
    // Shifts the group beams so that the leftmost column and the top row become 0. The centres 1
    // and 3 from a single row end up at 0 and 2, with their distance kept.
    for (CFXLBeam *beam : mode->beams) {
        beam->x -= float(all.left());
        beam->y -= float(all.top());
    }
}

void CFXLFixture::rebuildModeData()
{
    // Rebuilds what depends on the current mode, in a fixed order: reset the beams, drop the old
    // pictures and presets, reduce the beams, link the channels, analyse the beams, then collect
    // fixture-wide presets. Each step uses the results of earlier ones. Without any mode, nothing
    // is touched.
    if (modes.isEmpty())
        return;
    CFXLMode *mode = getMode(currentMode);

    // Channel links are cleared, or the previous mode's channels would stay attached to the beams.
    // Positions come back from beamPositions because buildPerModeBeams() may have moved beams for
    // the previous mode.
    for (int i = 0; i < beams.size(); ++i) {
        CFXLBeam *beam = beams.at(i);
        beam->channels.clear();
        if (i < beamPositions.size()) {
            beam->x = float(beamPositions.at(i).x());
            beam->y = float(beamPositions.at(i).y());
        }
    }

    // Pictures and fixture-wide presets belong to the previous mode: drop
    // them first, so that nothing keeps pointing at the old mode's data.
    for (CFXLMode *m : modes) {
        for (CFXLChannel *channel : m->channels)
            channel->picture = nullptr;
    }
    qDeleteAll(channelPictures);
    channelPictures.clear();
    globalPresets.clear();
    masterDimmerPreset = nullptr;

    // The clean-up above has already run, so an unknown current mode leaves beams without channels
    // and no pictures.
    if (!mode)
        return;
    if (perModeBeams)
        buildPerModeBeams(mode);

    const int count = mode->channels.size();
    int pictureSlots = 0;
    for (CFXLChannel *channel : mode->channels) {
        // Channel links are stored as positions within the mode and become pointers here. An index
        // outside the mode is ignored, and the pointer then keeps the value it had.
        if (channel->is16Bit() && channel->partnerIndex >= 0 && channel->partnerIndex < count)
            channel->partner = mode->channels.at(channel->partnerIndex);
        // Only the first channel carries the index, so the link is set in both directions here,
        // and the flag marks the second one as the dependent side.
        if (channel->hasSecondPresetChannel && channel->secondPresetIndex >= 0 && channel->secondPresetIndex < count) {
            CFXLChannel *second = mode->channels.at(channel->secondPresetIndex);
            channel->secondPresetPartner = second;
            second->secondPresetPartner = channel;
            second->isSecondPresetChannel = true;
        }
        for (const QList<CFXLPreset *> &range : channel->presets) {
            for (CFXLPreset *preset : range) {
                if (preset->targetIndex >= 0 && preset->targetIndex < count)
                    preset->target = mode->channels.at(preset->targetIndex);
            }
        }
        // An empty list drives all beams. Beam numbers refer to the fixture's full list, not to
        // the reduced per-mode one, so the links are made on beams rather than on getBeams().
        if (channel->beamIndexes.isEmpty()) {
            for (CFXLBeam *beam : beams)
                beam->addChannel(channel);
        } else {
            for (int i : channel->beamIndexes) {
                if (i >= 0 && i < beams.size())
                    beams.at(i)->addChannel(channel);
            }
        }
        if (CFXLChannelPicture::hasPicture(channel->type)) {
            const int slotCount = CFXLChannelPicture::slotCountOf(channel);
            // The limit covers the pictures of the mode together. A picture that would pass it is
            // left out, but a smaller one later may still fit: with 4000 slots used, 200 more are
            // refused and 50 more accepted.
            if (pictureSlots + slotCount > MaxPictureSlots) {
                qWarning() << "CFXLFixture::rebuildModeData(): too many wheel slots, no picture for channel"
                           << channel->index;
                // Skips the rest of this pass. The picture is the last step of the loop body, so
                // nothing else is lost; a step added below it would be missed for this channel.
                continue;
            }
            pictureSlots += slotCount;
            auto *picture = new CFXLChannelPicture(channel);
            channelPictures.append(picture);
            channel->picture = picture;
        }
    }

    const QList<CFXLBeam *> current = getBeams();
    // Counts the beams of each channel once, so that countBeamsDrivenBy() can answer from the
    // table during the analysis instead of walking through the beams on every call.
    m_beamCounts.clear();
    for (const CFXLBeam *beam : current) {
        for (const CFXLChannel *channel : beam->channels)
            ++m_beamCounts[channel];
    }
    m_beamCountsValid = true;
    for (CFXLBeam *beam : current)
        beam->analyse();
    // The table is dropped at once, since the next change to a beam's channels would make it
    // wrong.
    m_beamCountsValid = false;
    m_beamCounts.clear();

    // Fixture-wide presets matter only with several beams; with one beam both globalPresets and
    // masterDimmerPreset stay empty.
    if (current.size() > 1) {
        for (CFXLChannel *channel : mode->channels) {
            // A channel that lists exactly one beam belongs to that beam. An empty list, meaning
            // all beams, counts as fixture-wide, and so does a list of two or more.
            if (channel->isMsb() || channel->beamIndexes.size() == 1)
                continue;
            for (const QList<CFXLPreset *> &range : channel->presets) {
                for (CFXLPreset *preset : range) {
                    if (preset->type == 0)
                        continue;
                    globalPresets.append(preset);
                    // A later match replaces an earlier one, so the last default dimmer preset in
                    // channel order becomes the master dimmer.
                    if ((preset->type == 4 || preset->type == 5) && (channel->type == 7 || channel->type == 15)
                        && preset->isDefault)
                        masterDimmerPreset = preset;
                }
            }
        }
    }
}

// --- reading ----------------------------------------------------------------

void CFXLFixture::readIdentifiers(QXmlStreamReader &xml)
{
    // The order matters: the fixture id is taken over first, so that a missing library id falls
    // back to the id from the file and not to the one made at construction.
    if (CFXLXml::has(xml, A_LCUID))
        libraryUid = CFXLXml::text(xml, A_LCUID);
    if (CFXLXml::has(xml, A_FIXUID))
        setUuid(CFXLXml::text(xml, A_FIXUID));
    if (libraryUid.isEmpty())
        libraryUid = uuid;
    // This name lasts only until loadFile() sets its own from the name or path it was given.
    fileName = CFXLXml::text(xml, FIXTURE_A_NAME);
}

void CFXLFixture::writeIdentifiers(QXmlStreamWriter &xml)
{
    xml.writeAttribute(A_LCUID, libraryUid);
    xml.writeAttribute(A_FIXUID, uuid);
    xml.writeAttribute(FIXTURE_A_NAME, fileName);
}

void CFXLFixture::appendDefaultBeam()
{
    // A beam and its stored position are appended together, here and in the other places that add
    // beams, because rebuildModeData() matches the two lists by index.
    CFXLBeam *beam = QtFXL::builder()->createBeam(this);
    beam->x = 0.0f;
    beam->y = 0.0f;
    beams.append(beam);
    beamPositions.append(QPointF(0.0, 0.0));
}

void CFXLFixture::readProperties(QXmlStreamReader &xml)
{
    // The reader stands on the properties element, and its attributes are available only until it
    // moves on, so they are read before the beam list. Each field is assigned whether or not its
    // attribute is present; the constructor's defaults do not survive this method.
    fixtureFamily = CFXLXml::integer(xml, A_FIXTFAMILY);
    fixtureType = CFXLXml::integer(xml, A_FIXTTYPE);
    sizeX = CFXLXml::integer(xml, A_SIZEX);
    sizeY = CFXLXml::integer(xml, A_SIZEY);
    sizeZ = CFXLXml::integer(xml, A_SIZEZ);
    weight = CFXLXml::integer(xml, A_WEIGHT);
    beamOpening = CFXLXml::integer(xml, A_BEAMOPENING);
    beamOpening2 = CFXLXml::integer(xml, A_BEAMOPENING2);
    panAmplitude = CFXLXml::integer(xml, A_AMPLIPAN);
    tiltAmplitude = CFXLXml::integer(xml, A_AMPLITILT);
    panTime = CFXLXml::integer(xml, A_TIMEPAN);
    tiltTime = CFXLXml::integer(xml, A_TIMETILT);
    panCenter = CFXLXml::byte(xml, A_PANCENTER);
    tiltCenter = CFXLXml::byte(xml, A_TILTCENTER);
    lampPower = CFXLXml::integer(xml, A_LAMPPOWER);
    lampLux = CFXLXml::integer(xml, A_LAMPLUX);
    lampLife = CFXLXml::integer(xml, A_LAMPLIFE);
    lampTemperature = CFXLXml::integer(xml, A_LAMPTEMP);
    lampType = CFXLXml::text(xml, A_LAMPTYPE);
    lampReference = CFXLXml::text(xml, A_LAMPREF);
    beamType = CFXLXml::integer(xml, A_BEAMTYPE);
    icon = CFXLXml::text(xml, FIXTURE_A_ICON);
    objectFile = CFXLXml::text(xml, A_OBJECTFILE);
    objectFile2 = CFXLXml::text(xml, A_OBJECTFILE2);
    // The file holds the colour as a number of red, green and blue without alpha, so the top byte
    // is filled in here.
    color = QColor::fromRgb(QRgb(quint32(CFXLXml::integer(xml, FIXTURE_A_COLOR)) | 0xFF000000u));
    rdmManufacturerName = CFXLXml::text(xml, A_RDMMANUFACTURERNAME);
    rdmManufacturerId = CFXLXml::integer(xml, A_RDMMANUFACTURERID);
    rdmFixtureName = CFXLXml::text(xml, A_RDMFIXTURENAME);
    rdmFixtureId = CFXLXml::integer(xml, A_RDMFIXTUREID);
    drawType = CFXLXml::integer(xml, A_TYPEDRAW);
    // Exactly 1 means inverted; any other number reads as not inverted.
    invertPan = CFXLXml::integer(xml, A_INVPAN) == 1;
    invertTilt = CFXLXml::integer(xml, A_INVTILT) == 1;
    creator = CFXLXml::text(xml, A_CREATOR);
    if (creator.isEmpty())
        creator = UnknownCreator;

    // The beam list is recognised only as the first child element. Without it the profile gets one
    // default beam.
    if (xml.readNextStartElement() && xml.name() == FIXTURE_E_BEAMS) {
        QtFXLBuilder *builder = QtFXL::builder();
        // The list may already hold beams from an earlier properties element, so the test for an
        // empty beam list compares with this size and not with 0.
        const int before = beams.size();
        // Runs to the closing tag and passes over anything that is not a beam. The beam count
        // written in the file is not consulted; the elements found decide.
        while (!xml.atEnd()) {
            xml.readNext();
            if (CFXLXml::isEnd(xml, FIXTURE_E_BEAMS))
                break;
            if (!CFXLXml::isStart(xml, FIXTURE_E_BEAM))
                continue;
            if (!CFXLReadBudget::check(xml, beams.size() + 1, CFXLReadBudget::MaxBeams, "Too many beams"))
                break;
            CFXLBeam *beam = builder->createBeam(this);
            // Positions are stored in hundredths: 250 in the file becomes 2.5 here, and
            // writeProperties() multiplies by 100 again.
            beam->x = CFXLXml::real(xml, A_BEAMPOSX) / 100.0f;
            beam->y = CFXLXml::real(xml, A_BEAMPOSY) / 100.0f;
            beams.append(beam);
            // Keeps the position as read, since the beam's own x and y may later be moved for a
            // mode.
            beamPositions.append(QPointF(double(beam->x), double(beam->y)));
        }
        // A beam list without any beam still leaves the profile one beam.
        if (beams.size() == before && !xml.hasError() && takeDefaultBeam(xml))
            appendDefaultBeam();
        xml.readNextStartElement();
    } else if (!xml.hasError() && takeDefaultBeam(xml)) {
        appendDefaultBeam();
    }
}

bool CFXLFixture::takeDefaultBeam(QXmlStreamReader &xml)
{
    // Every properties element adds a beam: repeated ones count against the
    // same limit as listed beams.
    return CFXLReadBudget::check(xml, beams.size() + 1, CFXLReadBudget::MaxBeams, "Too many beams");
}

bool CFXLFixture::readModes(QXmlStreamReader &xml, bool quickLoad)
{
    // Succeeds only when the announced number equals the modes held at the end. This catches cut
    // files and rejected modes: with 3 announced and one refused by read(), 2 remain and the load
    // fails.
    const int expected = CFXLXml::integer(xml, A_NBMODE);
    QtFXLBuilder *builder = QtFXL::builder();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.hasError())
            break;
        if (CFXLXml::isStart(xml, FIXTURE_E_MODE)) {
            if (!CFXLReadBudget::check(xml, modes.size() + 1, CFXLReadBudget::MaxModes, "Too many modes"))
                return false;
            CFXLMode *mode = builder->createMode();
            if (mode->read(xml, quickLoad)) {
                // A mode without a number of its own gets its position in the list, so the third
                // mode becomes 2.
                if (mode->index < 0)
                    mode->index = qint8(modes.size());
                mode->setFixture(this);
                modes.append(mode);
            } else {
                // The mode is not in the list yet, so nobody else would delete it.
                delete mode;
            }
        } else if (CFXLXml::isEnd(xml, E_MODES)) {
            break;
        }
    }
    if (xml.hasError())
        return false;
    return expected == modes.size();
}

bool CFXLFixture::checkBeamLinks(QXmlStreamReader &xml)
{
    // Adds up, for each mode, the links that rebuildModeData() would create, and must therefore
    // run before it. An empty list counts as all beams: 500 such channels on 1000 beams make
    // 500000 links, even though the file names none of them.
    for (const CFXLMode *mode : modes) {
        long long links = 0;
        for (const CFXLChannel *channel : mode->channels)
            links += channel->beamIndexes.isEmpty() ? beams.size() : channel->beamIndexes.size();
        if (!CFXLReadBudget::check(xml, links, CFXLReadBudget::MaxBeamLinks, "Too many beam links in a mode"))
            return false;
    }
    return true;
}

bool CFXLFixture::readLibrary(QXmlStreamReader &xml, bool quickLoad)
{
    // Expects the reader on the element that carries the identifiers and reads up to the closing
    // library tag. False means that the content is incomplete; the caller has to discard it,
    // because modes and beams read so far remain in the lists.
    CFXLReadBudget budget;
    // Emptied first, so that readIdentifiers() can tell a missing id and fall back to the uuid.
    // After a quick load it stays empty.
    libraryUid.clear();
    if (!quickLoad)
        readIdentifiers(xml);
    while (!xml.atEnd()) {
        xml.readNext();
        if (CFXLXml::isStart(xml, E_PROPERTIES)) {
            readProperties(xml);
        } else if (CFXLXml::isStart(xml, E_MODES)) {
            if (!readModes(xml, quickLoad))
                return false;
        } else if (CFXLXml::isEnd(xml, E_LIBRARY)) {
            break;
        }
    }
    if (modes.isEmpty())
        return false;
    // The beam total is known only after the whole library has been read, so the links cannot be
    // checked while the modes come in.
    if (!quickLoad && !checkBeamLinks(xml))
        return false;
    // Modes are addressed by their index, which need not equal their list position, so the first
    // mode's index is taken instead of 0.
    currentMode = modes.first()->index;
    // A quick load leaves the links, pictures and beam data unbuilt; setMode() can build them
    // later.
    if (!quickLoad)
        rebuildModeData();
    return true;
}

// --- writing ----------------------------------------------------------------

void CFXLFixture::writeProperties(QXmlStreamWriter &xml)
{
    xml.writeStartElement(E_PROPERTIES);
    // Must write each value that readProperties() reads, since that method assigns its fields even
    // when an attribute is absent.
    writeIntAttribute(xml, A_FIXTFAMILY, fixtureFamily);
    writeIntAttribute(xml, A_FIXTTYPE, fixtureType);
    writeIntAttribute(xml, A_SIZEX, sizeX);
    writeIntAttribute(xml, A_SIZEY, sizeY);
    writeIntAttribute(xml, A_SIZEZ, sizeZ);
    writeIntAttribute(xml, A_WEIGHT, weight);
    writeIntAttribute(xml, A_BEAMOPENING, beamOpening);
    writeIntAttribute(xml, A_BEAMOPENING2, beamOpening2);
    writeIntAttribute(xml, A_AMPLIPAN, panAmplitude);
    writeIntAttribute(xml, A_AMPLITILT, tiltAmplitude);
    writeIntAttribute(xml, A_TIMEPAN, panTime);
    writeIntAttribute(xml, A_TIMETILT, tiltTime);
    writeIntAttribute(xml, A_PANCENTER, panCenter);
    writeIntAttribute(xml, A_TILTCENTER, tiltCenter);
    writeIntAttribute(xml, A_LAMPPOWER, lampPower);
    writeIntAttribute(xml, A_LAMPLUX, lampLux);
    writeIntAttribute(xml, A_LAMPLIFE, lampLife);
    writeIntAttribute(xml, A_LAMPTEMP, lampTemperature);
    xml.writeAttribute(A_LAMPTYPE, lampType);
    xml.writeAttribute(A_LAMPREF, lampReference);
    writeIntAttribute(xml, A_BEAMTYPE, beamType);
    xml.writeAttribute(FIXTURE_A_ICON, icon);
    xml.writeAttribute(A_OBJECTFILE, objectFile);
    xml.writeAttribute(A_OBJECTFILE2, objectFile2);
    // Packs the colour as one number: red 255, green 190, blue 0 gives 255 * 65536 + 190 * 256 =
    // 16760320.
    writeIntAttribute(xml, FIXTURE_A_COLOR, color.red() * 65536 + color.green() * 256 + color.blue());
    xml.writeAttribute(A_RDMMANUFACTURERNAME, rdmManufacturerName);
    writeIntAttribute(xml, A_RDMMANUFACTURERID, rdmManufacturerId);
    xml.writeAttribute(A_RDMFIXTURENAME, rdmFixtureName);
    writeIntAttribute(xml, A_RDMFIXTUREID, rdmFixtureId);
    writeIntAttribute(xml, A_TYPEDRAW, drawType);
    writeIntAttribute(xml, A_INVPAN, invertPan ? 1 : 0);
    writeIntAttribute(xml, A_INVTILT, invertTilt ? 1 : 0);
    xml.writeAttribute(A_CREATOR, creator.isEmpty() ? UnknownCreator : creator);
    // A single beam is not listed. On reading, the missing list produces one default beam at the
    // origin.
    if (beams.size() > 1) {
        xml.writeStartElement(FIXTURE_E_BEAMS);
        writeIntAttribute(xml, FIXTURE_A_NBBEAM, beams.size());
        for (const CFXLBeam *beam : beams) {
            xml.writeStartElement(FIXTURE_E_BEAM);
            writeFloatAttribute(xml, A_BEAMPOSX, beam->x * 100.0f);
            writeFloatAttribute(xml, A_BEAMPOSY, beam->y * 100.0f);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void CFXLFixture::writeModes(QXmlStreamWriter &xml, bool onlyCurrentMode)
{
    if (onlyCurrentMode) {
        // Without a current mode no modes element is written, and readLibrary() refuses such a
        // document.
        const CFXLMode *mode = getMode(currentMode);
        if (!mode)
            return;
        xml.writeStartElement(E_MODES);
        // This number must match the mode elements that follow, because readModes() rejects the
        // file otherwise.
        writeIntAttribute(xml, A_NBMODE, 1);
        mode->write(xml);
        xml.writeEndElement();
        return;
    }
    if (modes.isEmpty())
        return;
    xml.writeStartElement(E_MODES);
    writeIntAttribute(xml, A_NBMODE, modes.size());
    // Every mode once, in list order (looking modes up by number would write
    // a mode twice and lose another when their indexes and positions differ).
    for (const CFXLMode *mode : modes)
        mode->write(xml);
    xml.writeEndElement();
}

bool CFXLFixture::writeLibrary(QXmlStreamWriter &xml, bool onlyCurrentMode)
{
    xml.writeStartElement(E_LIBRARY);
    // The identifiers are attributes of the library element, so they must be written before the
    // first child element.
    writeIdentifiers(xml);
    writeProperties(xml);
    writeModes(xml, onlyCurrentMode);
    xml.writeEndElement();
    return !xml.hasError();
}

QByteArray CFXLFixture::toDocument(bool onlyCurrentMode)
{
    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(E_ROOT);
    writeIntAttribute(xml, QStringLiteral("VERSION"), 3);
    xml.writeAttribute(QStringLiteral("TYPE"), E_LIBRARY);
    writeLibrary(xml, onlyCurrentMode);
    xml.writeEndElement();
    xml.writeEndDocument();
    // The writer drops what XML cannot hold (control characters in a name)
    // and marks the error: such a document is not this profile any more.
    if (xml.hasError())
        return QByteArray();
    return document;
}

bool CFXLFixture::saveFile(const QString &path, bool onlyCurrentMode)
{
    // An absolute path is used as it is, and a relative one is placed below the library folder.
    // The extension is checked on the finished target, in either letter case, before anything is
    // written. On false, m_error tells the reason.
    m_error.clear();
    QString target;
    if (QtFXLPath::isAbsoluteName(path)) {
        target = path;
    } else if (QtFXLPath::isSafeRelativeName(path)) {
        target = QtFXL::getLibraryPath() + QtFXLPath::toPlatformSeparators(path);
    } else {
        m_error = QStringLiteral("Cannot write %1: the name leaves the profile library").arg(path);
        return false;
    }
    if (!target.endsWith(QLatin1String(CFXLProfileFile::Extension), Qt::CaseInsensitive)) {
        m_error = QStringLiteral("Cannot write %1: profile files end in %2").arg(target, QLatin1String(CFXLProfileFile::Extension));
        return false;
    }
    if (!CFXLProfileFile::writeFile(target, toDocument(onlyCurrentMode), &m_error)) {
        qWarning().noquote() << "CFXLFixture::saveFile()" << m_error;
        return false;
    }
    return true;
}

// --- files ------------------------------------------------------------------

void CFXLFixture::loadFile(const QString &name, bool quickLoad)
{
    m_error.clear();
    QString path;
    bool throughLibrary = false;
    if (!QtFXLPath::isAbsoluteName(name)) {
        // Checked before the disk is touched, so a relative name that leads out of the library is
        // refused without looking whether such a file exists.
        if (!QtFXLPath::isSafeRelativeName(name)) {
            m_error = QStringLiteral("Problem to open %1: the name leaves the profile library").arg(name);
            qDebug().noquote() << "Problem to open " + name;
            return;
        }
        // A library name never falls back to the current folder, whatever
        // file happens to lie there: not in the library means missing.
        path = QtFXLPath::findInLibrary(name);
        throughLibrary = !path.isEmpty();
        if (!throughLibrary) {
            m_error = QStringLiteral("Problem to open %1: no such profile in the library").arg(name);
            qDebug().noquote() << "Problem to open " + name;
            return;
        }
    } else {
        path = QtFXLPath::resolveProfilePath(name);
    }

    QByteArray raw;
    if (!CFXLProfileFile::readFile(path, raw, &m_error)) {
        qDebug().noquote() << "Problem to open " + path;
        return;
    }
    // Set as soon as the bytes are read, so it is also true for a file that turns out to be
    // damaged below.
    loadedFromFile = true;
    // A library name keeps the form it was asked for, as the show's profile
    // cache knows it; a path keeps its form, relative when inside the library.
    auto setFileName = [&]() {
        if (throughLibrary) {
            fileName = name;
        } else {
            const QString relative = QtFXLPath::relativeToLibrary(path);
            fileName = relative.isEmpty() ? path : relative;
        }
    };

    QXmlStreamReader xml;
    QString refused;
    if (!CFXLProfileFile::openDocument(xml, raw, &refused)) {
        m_error = refused.isEmpty() ? QStringLiteral("%1 is not a profile file").arg(path)
                                    : QStringLiteral("Damaged profile file %1: %2").arg(path, refused);
        qDebug().noquote() << "CFXLFixture:" << m_error;
        // A refused file still leaves its name on the fixture, so the missing profile can be
        // identified.
        setFileName();
        return;
    }
    // Steps from the root into the library element, where readIdentifiers() finds its attributes.
    // reload() leaves this step out.
    xml.readNextStartElement();
    const bool complete = readLibrary(xml, quickLoad);
    if (!complete || xml.hasError()) {
        // The XML error is tested first, because it also makes the result incomplete and says more
        // than the general messages after it.
        if (xml.hasError())
            m_error = QStringLiteral("Damaged profile file %1: %2 (line %3)")
                          .arg(path, xml.errorString())
                          .arg(xml.lineNumber());
        else if (modes.isEmpty())
            m_error = QStringLiteral("Damaged profile file %1: no mode").arg(path);
        else
            m_error = QStringLiteral("Damaged profile file %1: wrong number of modes or channels").arg(path);
        qDebug().noquote() << "CFXLFixture:" << m_error;
        // Half a profile would patch with wrong channels: keep none of it.
        clearContent();
    }
    // Must follow readLibrary(), which puts the name stored in the document into fileName.
    setFileName();
}

void CFXLFixture::takeContentFrom(CFXLFixture &other)
{
    // Swaps instead of copying, so ownership of modes, beams and pictures moves without a moment
    // where two fixtures own them; the other fixture later deletes the old ones. The uuid,
    // libraryUid, fileName, loadedFromFile, perModeBeams and m_error stay. A new content field
    // must be added here, or reload() will not update it.
    std::swap(sizeX, other.sizeX);
    std::swap(sizeY, other.sizeY);
    std::swap(sizeZ, other.sizeZ);
    std::swap(weight, other.weight);
    std::swap(beamOpening, other.beamOpening);
    std::swap(beamOpening2, other.beamOpening2);
    std::swap(panAmplitude, other.panAmplitude);
    std::swap(tiltAmplitude, other.tiltAmplitude);
    std::swap(panTime, other.panTime);
    std::swap(tiltTime, other.tiltTime);
    std::swap(lampPower, other.lampPower);
    std::swap(lampLux, other.lampLux);
    std::swap(lampLife, other.lampLife);
    std::swap(lampTemperature, other.lampTemperature);
    std::swap(drawType, other.drawType);
    std::swap(invertPan, other.invertPan);
    std::swap(invertTilt, other.invertTilt);
    std::swap(panCenter, other.panCenter);
    std::swap(tiltCenter, other.tiltCenter);
    std::swap(fixtureFamily, other.fixtureFamily);
    std::swap(fixtureType, other.fixtureType);
    std::swap(beamType, other.beamType);
    std::swap(icon, other.icon);
    std::swap(objectFile, other.objectFile);
    std::swap(objectFile2, other.objectFile2);
    std::swap(lampType, other.lampType);
    std::swap(lampReference, other.lampReference);
    std::swap(color, other.color);
    std::swap(rdmManufacturerId, other.rdmManufacturerId);
    std::swap(rdmFixtureId, other.rdmFixtureId);
    std::swap(rdmManufacturerName, other.rdmManufacturerName);
    std::swap(rdmFixtureName, other.rdmFixtureName);
    std::swap(creator, other.creator);
    std::swap(currentMode, other.currentMode);
    modes.swap(other.modes);
    beams.swap(other.beams);
    channelPictures.swap(other.channelPictures);
    globalPresets.swap(other.globalPresets);
    std::swap(masterDimmerPreset, other.masterDimmerPreset);
    beamPositions.swap(other.beamPositions);
    // Modes and beams point back to their fixture and must be redirected on both sides. Otherwise
    // the new ones here would refer to the other fixture, which reload() deletes on return.
    for (CFXLMode *mode : modes)
        mode->setFixture(this);
    for (CFXLBeam *beam : beams)
        beam->fixture = this;
    for (CFXLMode *mode : other.modes)
        mode->setFixture(&other);
    for (CFXLBeam *beam : other.beams)
        beam->fixture = &other;
}

void CFXLFixture::reload()
{
    // Each return before the swap leaves the content as it was, with the reason in m_error.
    m_error.clear();
    QString path;
    if (QtFXLPath::isAbsoluteName(fileName)) {
        path = QtFXLPath::resolveProfilePath(fileName);
    } else if (QtFXLPath::isSafeRelativeName(fileName)) {
        path = QtFXLPath::findInLibrary(fileName);
        if (path.isEmpty()) {
            m_error = QStringLiteral("Problem to open %1: no such profile in the library").arg(fileName);
            return;
        }
    } else {
        m_error = QStringLiteral("Problem to open %1: the name leaves the profile library").arg(fileName);
        return;
    }
    QByteArray raw;
    if (!CFXLProfileFile::readFile(path, raw, &m_error))
        return;
    QXmlStreamReader xml;
    QString refused;
    if (!CFXLProfileFile::openDocument(xml, raw, &refused)) {
        m_error = refused.isEmpty() ? QStringLiteral("%1 is not a profile file").arg(path)
                                    : QStringLiteral("Damaged profile file %1: %2").arg(path, refused);
        return;
    }
    // Read into a profile of its own, so that a damaged file changes nothing
    // here. It reads from the root: the identifiers of this profile stay.
    std::unique_ptr<CFXLFixture> fresh(QtFXL::builder()->createFixture());
    const bool complete = fresh->readLibrary(xml, false);
    if (!complete || xml.hasError()) {
        m_error = xml.hasError() ? QStringLiteral("Damaged profile file %1: %2 (line %3)")
                                       .arg(path, xml.errorString())
                                       .arg(xml.lineNumber())
                                 : QStringLiteral("Damaged profile file %1").arg(path);
        return;
    }
    // Saved now, because the swap also exchanges currentMode.
    const qint8 remembered = currentMode;
    // The former modes, beams and pictures now belong to fresh and are deleted when this method
    // returns, so pointers to them kept elsewhere become invalid.
    takeContentFrom(*fresh);
    const QString relative = QtFXLPath::relativeToLibrary(path);
    // A relative name keeps its form while the file lies in the library. An absolute one is
    // shortened to its library form when that is possible.
    if (QtFXLPath::isAbsoluteName(fileName) || relative.isEmpty())
        fileName = relative.isEmpty() ? path : relative;
    // When the new file lacks the earlier mode, its first mode, chosen by readLibrary(), stays
    // current.
    if (getMode(remembered)) {
        currentMode = remembered;
        rebuildModeData();
    }
}

// --- generated profiles -------------------------------------------------------

QList<QPoint> CFXLFixture::pixelOrder(unsigned rows, unsigned columns, unsigned order)
{
    // Lists the cells of a grid in wiring order, as points of column and row. For 2 rows and 3
    // columns, order 1 gives (0,0) (1,0) (2,0) (0,1) (1,1) (2,1), and order 9 gives (0,0) (0,1)
    // (1,0) (1,1) (2,0) (2,1). An empty grid or an order outside 1 to 16 gives an empty list.
    QList<QPoint> cells;
    if (rows == 0 || columns == 0 || order < 1 || order > 16)
        return cells;
    const int R = int(rows);
    const int C = int(columns);
    // Orders 1-8 walk rows in the outer loop, 9-16 columns.
    const bool rowsOuter = order <= 8;
    // Folds orders 9 to 16 onto 1 to 8, so order 13 is handled as 5. The same k sets the
    // directions differently for rows and for columns.
    const unsigned k = rowsOuter ? order : order - 8;
    const int outerCount = rowsOuter ? R : C;
    const int innerCount = rowsOuter ? C : R;
    // Outer direction: orders 1, 2, 5, 6 forward (rows) and 9, 11, 13, 15 forward (columns).
    bool outerForward;
    bool innerForward;
    bool serpentine = false;
    if (rowsOuter) {
        outerForward = (k == 1 || k == 2 || k == 5 || k == 6);
        innerForward = (k == 1 || k == 3 || k == 5 || k == 7);
        serpentine = k >= 5;
    } else {
        outerForward = (k == 1 || k == 3 || k == 5 || k == 7);
        innerForward = (k == 1 || k == 2 || k == 5 || k == 6);
        serpentine = k >= 5;
    }
    for (int pass = 0; pass < outerCount; ++pass) {
        const int outer = outerForward ? pass : outerCount - 1 - pass;
        // In a serpentine every second pass runs backwards. The pass number decides, not the row,
        // so the first pass keeps its direction even when the walk starts at the far end. With 2
        // rows and 3 columns, order 7 gives (0,1) (1,1) (2,1) (2,0) (1,0) (0,0).
        const bool forward = serpentine && (pass % 2 == 1) ? !innerForward : innerForward;
        for (int i = 0; i < innerCount; ++i) {
            const int inner = forward ? i : innerCount - 1 - i;
            cells.append(rowsOuter ? QPoint(inner, outer) : QPoint(outer, inner));
        }
    }
    return cells;
}

CFXLFixture *CFXLFixture::createPixelProfile(const QList<QPoint> &pixels, qint64 pixelCount, int fixtureKind,
                                             const QString &generatedName)
{
    // Repeats the channels of the last mode once for each pixel, gives each pixel a beam, and
    // writes the result below the library. The caller gets a new fixture in any case and must look
    // at its error text to learn of a refusal or a failed write.
    QtFXLBuilder *builder = QtFXL::builder();
    const int n = getNumberOfChannels(-1);
    const CFXLMode *last = modes.isEmpty() ? nullptr : modes.last();
    const int perPixel = last ? last->channels.size() : 0;
    // The pixel number divides by the current mode's channel count; without
    // channels there, by the copied mode's, never by zero.
    const int divisor = n > 0 ? n : qMax(1, perPixel);

    auto *profile = new CFXLFixture(this);
    CFXLMode *mode = builder->createMode();
    mode->index = 0;
    profile->fixtureType = fixtureKind;
    mode->setFixture(profile);

    const qint64 totalChannels = pixelCount * perPixel;
    // Judged by the count and not by the pixel list, because the callers leave that list empty
    // when the size is too large.
    const bool tooLarge = pixelCount > CFXLReadBudget::MaxBeams || totalChannels > CFXLReadBudget::MaxChannelsPerMode;
    if (tooLarge) {
        profile->m_error = QStringLiteral("%1: too many pixels (%2 pixels, %3 channels)")
                               .arg(generatedName)
                               .arg(pixelCount)
                               .arg(totalChannels);
        qWarning().noquote() << "CFXLFixture:" << profile->m_error;
    } else {
        int k = 0;
        for (const QPoint &pixel : pixels) {
            CFXLBeam *beam = builder->createBeam(profile);
            beam->x = float(pixel.x());
            beam->y = float(pixel.y());
            // Needed besides x and y, since rebuildModeData() below resets the beams from this
            // list.
            profile->beamPositions.append(QPointF(pixel));
            profile->beams.append(beam);
            if (!last)
                continue;
            for (const CFXLChannel *source : last->channels) {
                CFXLChannel *copy = builder->createChannel(source);
                // The copy drives its own pixel alone, so beams taken over from the source channel
                // are removed first.
                copy->beamIndexes.clear();
                // k counts the copied channels over all pixels, and dividing gives the pixel
                // number: with 3 channels per pixel, k 0 to 2 gives beam 0 and k 7 gives beam 2.
                copy->beamIndexes.append(k / divisor);
                mode->appendChannel(copy);
                ++k;
            }
        }
    }

    // These values replace the ones the copying constructor took from this fixture, so they must
    // be set after it.
    profile->sizeX = profile->sizeY = profile->sizeZ = 1;
    profile->lampLux = 50;
    profile->beamOpening = 20;
    profile->beamOpening2 = 20;
    profile->objectFile2 = QStringLiteral(":/FIXTURES/OBJECTS/PANEL");
    profile->fileName = generatedName;
    profile->modes.append(mode);
    // Matches the index given to the mode above; the constructor had copied the base's number,
    // which rebuildModeData() would not find here.
    profile->currentMode = 0;
    profile->rebuildModeData();
    // An oversized profile is returned with its error text, one mode without channels and no
    // beams, and is not written to disk.
    if (tooLarge)
        return profile;

    const QString folder = QStringLiteral("_temp/");
    QString error;
    if (CFXLProfileFile::writeFile(QtFXL::getLibraryPath() + folder + generatedName, profile->toDocument(true), &error)) {
        // The folder becomes part of the name only once the file exists, so that the name then
        // leads to it through the library.
        profile->fileName = folder + generatedName;
    } else {
        // The profile still works in memory; the caller learns that a
        // project using it cannot find its file again.
        profile->m_error = error;
        qWarning().noquote() << "CFXLFixture:" << error;
    }
    return profile;
}

CFXLFixture *CFXLFixture::createMatrixProfile(unsigned width, unsigned height, unsigned wiring)
{
    // The settings are part of the name: key PAR, 8 by 4 and wiring 5 give MATRIX_PAR_8_4_5.fxl2.
    // Equal settings therefore lead to the same file.
    const QString name = QStringLiteral("MATRIX_%1_%2_%3_%4.fxl2")
                             .arg(getFileKey().toUpper())
                             .arg(width)
                             .arg(height)
                             .arg(wiring);
    // Multiplied in 64 bits, because 70000 by 70000 gives 4900000000, which does not fit into 32
    // bits and could pass the limit after wrapping.
    const qint64 pixelCount = qint64(width) * qint64(height);
    // The pixel list is only built for a size that can be generated at all.
    const QList<QPoint> pixels =
        pixelCount <= CFXLReadBudget::MaxBeams ? pixelOrder(height, width, wiring) : QList<QPoint>();
    return createPixelProfile(pixels, pixelCount, 11, name);
}

CFXLFixture *CFXLFixture::createStripProfile(int pixelCount)
{
    const QString name = QStringLiteral("STRIP_%1_%2.fxl2").arg(getFileKey().toUpper()).arg(pixelCount);
    QList<QPoint> pixels;
    // The pixels lie in one row at y 0. A negative count fills nothing and is passed on as 0,
    // which gives a profile without beams.
    if (pixelCount <= CFXLReadBudget::MaxBeams) {
        for (int e = 0; e < pixelCount; ++e)
            pixels.append(QPoint(e, 0));
    }
    return createPixelProfile(pixels, qMax(0, pixelCount), 10, name);
}
