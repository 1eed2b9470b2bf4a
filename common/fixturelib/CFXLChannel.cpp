/*
 * Turns one DMX channel of a profile from XML into objects and back, and finds the preset that
 * applies to a DMX value. read takes the attributes and colour bounds first, then the range
 * records, beam indexes and preset lists, because the type, which the colour step may change,
 * decides which preset is generated. makeGeneratedPresets then fills a channel left without
 * presets, and write leaves generated presets out. Presets sit in one list per DMX range, and
 * range record i belongs to list i. The value lookups walk the lists in order, so the first match
 * wins.
 */
#include "CFXLChannel.h"

#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFXLPreset.h"
#include "CFXLReadBudget.h"
#include "CFXLXml.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"
#include "QtFXLFunctions.h"

#include <QDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Element names are shared by read and write, so changing a string here makes that part of already
// saved profiles unreadable.
const QString E_CHANNEL = QStringLiteral("FXLCHANNEL");
const QString E_RANGES = QStringLiteral("FXLCHANNELDMXRANGES");
const QString E_RANGE = QStringLiteral("FXLCHANNELDMXRANGE");
const QString E_BEAMS = QStringLiteral("FXLBEAMS");
const QString E_BEAM = QStringLiteral("FXLBEAM");
const QString E_PRESETS = QStringLiteral("FXLPRESETS");
// Accepted as a second name for a preset list when reading. write uses FXLPRESETS only, so such a
// list changes its element name when saved.
const QString E_PRESETS2 = QStringLiteral("FXLPRESETS2");
const QString E_PRESET = QStringLiteral("FXLPRESET");

const QString A_TYPE = QStringLiteral("FXLCHANNELTYPE");
const QString A_NAME = QStringLiteral("FXLCHANNELNAME");
const QString A_TYPEINDEX = QStringLiteral("FXLCHANNELTYPEINDEX");
const QString A_ICON = QStringLiteral("FXLCHANNELICON");
const QString A_COLORMIN = QStringLiteral("FXLCHANNELCOLORMIN");
const QString A_COLORMAX = QStringLiteral("FXLCHANNELCOLORMAX");
const QString A_MSB = QStringLiteral("FXLCHANNELMSB");
const QString A_LSB = QStringLiteral("FXLCHANNELLSB");
const QString A_16BITSINDEX = QStringLiteral("FXLCHANNEL16BITSINDEX");
const QString A_2PRESETS = QStringLiteral("FXLCHANNEL2PRESETS");
const QString A_2PRESETSINDEX = QStringLiteral("FXLCHANNEL2PRESETSINDEX");
// Only written: readRanges counts the records it meets and does not consult this number.
const QString A_NBRANGE = QStringLiteral("FXLCHANNELNBRANGE");
const QString A_RANGEINDEX = QStringLiteral("FXLCHANNELRANGEINDEX");
const QString A_RANGEMIN = QStringLiteral("FXLCHANNELRANGEMIN");
const QString A_RANGEMAX = QStringLiteral("FXLCHANNELRANGEMAX");
const QString A_NBBEAM = QStringLiteral("FXLNBBEAM");
const QString A_BEAMINDEX = QStringLiteral("FXLBEAMINDEX");
// Used in both directions: readPresetList compares it with the number of presets it kept.
const QString A_NBPRESET = QStringLiteral("FXLNBPRESET");

// Marks the low byte of a pan or tilt channel, which makeGeneratedPresets names with this sign
// before X or Y.
const QChar MicroSign(0x00B5);

// Default top colour of the extra colour kinds when the file gives none.
QColor defaultMaxColor(int type, const QColor &current)
{
    switch (type) {
    case 43: return QColor(254, 255, 178);
    case 44: return QColor(223, 251, 253);
    case 45: return QColor(255, 190, 0);
    case 46: return QColor(85, 12, 170);
    case 47: return QColor(255, 255, 255);
    case 48: return QColor(213, 255, 0);
    case 49: return QColor(56, 153, 170);
    case 50: return QColor(0, 127, 255);
    case 51: return QColor(20, 0, 255);
    case 52: return QColor(255, 0, 128);
    case 53: return QColor(81, 255, 110);
    // Type 31 ends up here and keeps the colour passed in, which is the constructor's white for a
    // newly read channel.
    default: return current;
    }
}

// Generated colour preset of a colour-mixing channel type.
struct GeneratedColor
{
    // Numbered differently from the channel type: channel type 25 gives preset type 65.
    int presetType;
    QColor color;
    QColor color2;
    const char *iconWord;
};

// Call only with a colour-mixing type, since any number without a case gets the last entry. Types
// 25 to 46 ignore both colour arguments, while 47 to 53 take minColor as their second colour.
GeneratedColor generatedColorOf(int type, const QColor &minColor, const QColor &maxColor)
{
    const QColor black(0, 0, 0);
    switch (type) {
    case 25: return {65, QColor(255, 0, 0), black, "Red"};
    case 26: return {66, QColor(0, 255, 0), black, "Green"};
    case 27: return {67, QColor(0, 0, 255), black, "Blue"};
    case 28: return {69, QColor(0, 255, 255), black, "Cyan"};
    case 29: return {70, QColor(255, 0, 255), black, "Magenta"};
    case 30: return {71, QColor(255, 255, 0), black, "Yellow"};
    case 31: return {78, QColor(255, 255, 255), black, "White"};
    case 43: return {79, QColor(254, 255, 178), black, "warmwhite"};
    case 44: return {80, QColor(223, 251, 253), black, "coldwhite"};
    case 45: return {81, QColor(255, 190, 0), black, "amber"};
    case 46: return {82, QColor(85, 12, 170), black, "uv"};
    case 47: return {83, maxColor, minColor, "extraClr"};
    case 48: return {84, QColor(213, 255, 0), minColor, "lime"};
    case 49: return {85, maxColor, minColor, "blueGreen"};
    case 50: return {86, maxColor, minColor, "lightBlue"};
    case 51: return {87, maxColor, minColor, "purple"};
    case 52: return {88, maxColor, minColor, "pink"};
    default: return {89, maxColor, minColor, "mint"};
    }
}

// Channels whose file presets are replaced by their generated preset.
bool usesOnlyGeneratedPreset(int type)
{
    // Must agree with the branches of makeGeneratedPresets: a type added here but not there would
    // lose its file presets and get the plain full-range one.
    return type == 1 || type == 2 || CFXLChannel::isColorMixingType(type);
}

} // namespace

// partnerIndex stays at -1 unless the channel is marked as the high or low byte of a pair.
CFXLChannel::CFXLChannel()
    : type(0)
    , index(0)
    , typeIndex(0)
    , msb(false)
    , lsb(false)
    , hasSecondPresetChannel(false)
    , isSecondPresetChannel(false)
    , partnerIndex(-1)
    , secondPresetIndex(-1)
    , rangeCount(0)
    , minColor(Qt::black)
    , maxColor(Qt::white)
    , partner(nullptr)
    , secondPresetPartner(nullptr)
    , picture(nullptr)
    , mode(nullptr)
    , defaultPreset(nullptr)
{
}

// A null source leaves a default channel. The mode is not taken over, so drivesSeveralBeams
// answers false until setMode is called, and defaultPreset stays null because updateDefaultPreset
// is not run here.
CFXLChannel::CFXLChannel(const CFXLChannel *source)
    : CFXLChannel()
{
    if (!source)
        return;
    type = source->type;
    name = source->name;
    index = source->index;
    typeIndex = source->typeIndex;
    msb = source->msb;
    lsb = source->lsb;
    hasSecondPresetChannel = source->hasSecondPresetChannel;
    isSecondPresetChannel = source->isSecondPresetChannel;
    partnerIndex = source->partnerIndex;
    secondPresetIndex = source->secondPresetIndex;
    rangeCount = source->rangeCount;
    minColor = source->minColor;
    maxColor = source->maxColor;
    // Plain pointer copies: until the caller sets them again, both refer to the partners of the
    // source and not to copies of them.
    partner = source->partner;
    secondPresetPartner = source->secondPresetPartner;
    beamIndexes = source->beamIndexes;
    ranges = source->ranges;
    QtFXLBuilder *builder = QtFXL::builder();
    for (const QList<CFXLPreset *> &range : source->presets) {
        QList<CFXLPreset *> copies;
        copies.reserve(range.size());
        for (const CFXLPreset *preset : range) {
            CFXLPreset *copy = builder->createPreset(preset);
            copy->channel = this;
            copies.append(copy);
        }
        // Empty lists are copied too, which keeps list i in line with range record i.
        presets.append(copies);
    }
}

CFXLChannel::~CFXLChannel() = default;

int CFXLChannel::getNumberOfPresetsInRange(int range) const
{
    return range >= 0 && range < presets.size() ? presets.at(range).size() : 0;
}

int CFXLChannel::getNumberOfPresets() const
{
    int count = 0;
    for (const QList<CFXLPreset *> &range : presets)
        count += range.size();
    return count;
}

CFXLPreset *CFXLChannel::getPreset(int position) const
{
    if (position < 0)
        return nullptr;
    for (const QList<CFXLPreset *> &range : presets) {
        if (position < range.size())
            return range.at(position);
        // With lists of 3 and 4 presets, position 5 passes the first list, becomes 2 and gives the
        // third preset of the second list.
        position -= range.size();
    }
    return nullptr;
}

CFXLPreset *CFXLChannel::getPresetInRange(int range, int position) const
{
    if (range < 0 || range >= presets.size())
        return nullptr;
    const QList<CFXLPreset *> &list = presets.at(range);
    if (position < 0 || position >= list.size())
        return nullptr;
    return list.at(position);
}

QList<CFXLPreset *> CFXLChannel::getPresets(int range) const
{
    // A range past the end gives an empty list. Only a negative number joins the lists, in the
    // order getPreset counts them.
    if (range >= 0)
        return range < presets.size() ? presets.at(range) : QList<CFXLPreset *>();
    QList<CFXLPreset *> all;
    for (const QList<CFXLPreset *> &list : presets)
        all += list;
    return all;
}

int CFXLChannel::getRangeOfPreset(const CFXLPreset *preset) const
{
    // Only lists with a range record are searched, so a channel without records, where rangeCount
    // is 0, gives -1 even for one of its own presets.
    const int count = qMin(rangeCount, presets.size());
    for (int i = 0; i < count; ++i) {
        if (presets.at(i).contains(const_cast<CFXLPreset *>(preset)))
            return i;
    }
    return -1;
}

// Ignores the range records, so where several lists cover the value the earliest list wins,
// whatever the second preset channel says. Both ends belong to a preset: one from 10 to 20 matches
// 10 and 20. Null means no preset covers the value.
CFXLPreset *CFXLChannel::getPresetForValue(int value) const
{
    for (const QList<CFXLPreset *> &range : presets) {
        for (CFXLPreset *preset : range) {
            if (preset->dmxStart <= value && value <= preset->dmxEnd)
                return preset;
        }
    }
    return nullptr;
}

// Records select lists by position; their index field is not consulted. With records 0 to 127 and
// 128 to 255, a secondValue of 200 skips the first list and searches the second. If a selected
// list has no preset for value, the search goes on with the next record.
CFXLPreset *CFXLChannel::getPresetForValues(int value, int secondValue) const
{
    const int count = qMin(rangeCount, ranges.size());
    for (int i = 0; i < count; ++i) {
        const RangeRecord &record = ranges.at(i);
        if (secondValue < record.low || secondValue > record.high || i >= presets.size())
            continue;
        for (CFXLPreset *preset : presets.at(i)) {
            if (preset->dmxStart <= value && value <= preset->dmxEnd)
                return preset;
        }
    }
    return nullptr;
}

bool CFXLChannel::drivesSeveralBeams() const
{
    // Beams are counted by the fixture, so a channel without a mode, or whose mode has no fixture,
    // answers false.
    if (!mode || !mode->fixture)
        return false;
    return mode->fixture->countBeamsDrivenBy(this) > 1;
}

bool CFXLChannel::isFadingType(int channelType)
{
    switch (channelType) {
    case 1: case 2: case 3: case 4: case 6: case 7: case 9: case 12: case 13: case 14: case 16: case 20:
    case 34:
        return true;
    default:
        // Colour-mixing types all fade. These bounds repeat those of isColorMixingType and have to
        // change together with them.
        return (channelType >= 25 && channelType <= 31) || (channelType >= 43 && channelType <= 53);
    }
}

bool CFXLChannel::isColorMixingType(int channelType)
{
    return (channelType >= 25 && channelType <= 31) || (channelType >= 43 && channelType <= 53);
}

void CFXLChannel::appendRange(const QList<CFXLPreset *> &range)
{
    presets.append(range);
}

// Has to run before makeGeneratedPresets, which picks the generated preset by the type and colours
// left here.
void CFXLChannel::readColorRange(QXmlStreamReader &xml)
{
    switch (type) {
    case 25: minColor = Qt::black; maxColor = QColor(255, 0, 0); return;
    case 26: minColor = Qt::black; maxColor = QColor(0, 255, 0); return;
    case 27: minColor = Qt::black; maxColor = QColor(0, 0, 255); return;
    // Cyan, magenta and yellow filter a white beam, so their lower end is white and not black.
    case 28: minColor = Qt::white; maxColor = QColor(0, 255, 255); return;
    case 29: minColor = Qt::white; maxColor = QColor(255, 0, 255); return;
    case 30: minColor = Qt::white; maxColor = QColor(255, 255, 0); return;
    default: break;
    }
    // The name counts only when the file gives a lower colour. A type 31 channel named "Amber"
    // that has one becomes type 45, and its upper colour is 255, 190, 0 if the file gives none;
    // without a lower colour it stays type 31.
    if ((type == 31 || type == 47) && CFXLXml::has(xml, A_COLORMIN)) {
        // Older profiles give extra emitters as white channels with a name.
        const QString lower = name.toLower();
        if (lower == QLatin1String("amber"))
            type = 45;
        else if (lower == QLatin1String("ww") || lower == QLatin1String("warm white"))
            type = 43;
        else if (lower == QLatin1String("cw") || lower == QLatin1String("cold white"))
            type = 44;
        else if (lower == QLatin1String("uv"))
            type = 46;
        else if (lower == QLatin1String("lime"))
            type = 48;
    }
    if (type == 31 || (type >= 43 && type <= 53)) {
        minColor = CFXLXml::has(xml, A_COLORMIN) ? CFXLXml::bgr(xml, A_COLORMIN) : QColor(Qt::black);
        maxColor = CFXLXml::has(xml, A_COLORMAX) ? CFXLXml::bgr(xml, A_COLORMAX) : defaultMaxColor(type, maxColor);
    }
}

void CFXLChannel::readRanges(QXmlStreamReader &xml)
{
    // The loop stops on the closing element of the list, from which read steps on to the next
    // child. readBeamIndexes works the same way.
    while (!xml.atEnd()) {
        xml.readNext();
        if (CFXLXml::isEnd(xml, E_RANGES))
            break;
        if (CFXLXml::isStart(xml, E_RANGE)) {
            // Checked before the record is stored, so records read up to the limit are kept.
            if (!CFXLReadBudget::check(xml, rangeCount + 1, CFXLReadBudget::MaxRangeRecords,
                                       "Too many DMX ranges in a channel"))
                break;
            RangeRecord record;
            record.index = CFXLXml::byte(xml, A_RANGEINDEX);
            record.low = CFXLXml::byte(xml, A_RANGEMIN);
            record.high = CFXLXml::byte(xml, A_RANGEMAX);
            // Has to grow with ranges: the value lookup and write go up to the smaller of the two,
            // so an uncounted record would be ignored.
            ++rangeCount;
            ranges.append(record);
        }
    }
}

void CFXLChannel::readBeamIndexes(QXmlStreamReader &xml)
{
    while (!xml.atEnd()) {
        xml.readNext();
        if (CFXLXml::isEnd(xml, E_BEAMS))
            break;
        if (CFXLXml::isStart(xml, E_BEAM)) {
            if (!CFXLReadBudget::check(xml, beamIndexes.size() + 1, CFXLReadBudget::MaxBeamIndexes,
                                       "Too many beams in a channel"))
                break;
            // Order and duplicates stay as they are in the file, and write puts them out the same
            // way.
            beamIndexes.append(CFXLXml::integer(xml, A_BEAMINDEX));
        }
    }
}

// Tells whether the declared count, lowered for each preset skipped or unreadable, equals the
// number kept. A list declaring 3 presets of which one is unreadable gives 2 == 2 and true; one
// declaring 3 but holding 2 gives false.
bool CFXLChannel::readPresetList(QXmlStreamReader &xml)
{
    int expected = CFXLXml::integer(xml, A_NBPRESET);
    QList<CFXLPreset *> list;
    int created = 0;
    int seen = 0;
    QtFXLBuilder *builder = QtFXL::builder();
    while (!xml.atEnd()) {
        xml.readNext();
        if (CFXLXml::isEnd(xml, E_PRESETS) || CFXLXml::isEnd(xml, E_PRESETS2))
            break;
        if (!CFXLXml::isStart(xml, E_PRESET) && !CFXLXml::isStart(xml, E_PRESETS2))
            continue;
        // Skipped presets count as well, so the limit applies to the elements in the file and not
        // just to the presets kept.
        if (!CFXLReadBudget::check(xml, ++seen, CFXLReadBudget::MaxPresetsPerRange, "Too many presets in a DMX range"))
            break;
        // Dropping these presets leaves the channel empty, which is the condition for
        // makeGeneratedPresets to fill it.
        if (usesOnlyGeneratedPreset(type)) {
            --expected;
            continue;
        }
        CFXLPreset *preset = builder->createPreset();
        preset->index = created++;
        preset->channel = this;
        if (preset->read(xml)) {
            // A lone preset becomes the default. Failures lower the number first, so in a list of
            // 2 whose first preset is unreadable, the second is flagged too.
            if (expected == 1)
                preset->isDefault = true;
            list.append(preset);
            // The preset is already in the list, so it is kept even when the budget ends the loop
            // here.
            if (!CFXLReadBudget::takePresets(xml, 1))
                break;
        } else {
            --expected;
            // No list holds the preset yet, so nothing else would free it.
            delete preset;
        }
    }
    // An empty list leaves no entry, so the generated preset of a channel whose presets were all
    // skipped lands in the first list.
    if (!list.isEmpty()) {
        if (!CFXLReadBudget::check(xml, presets.size() + 1, CFXLReadBudget::MaxRangesPerChannel,
                                   "Too many preset lists in a channel")) {
            // These presets never reach the channel, so they have to be freed here.
            qDeleteAll(list);
            return false;
        }
        presets.append(list);
    }
    return expected == list.size();
}

bool CFXLChannel::read(QXmlStreamReader &xml)
{
    type = CFXLXml::integer(xml, A_TYPE);
    name = CFXLXml::text(xml, A_NAME);
    typeIndex = CFXLXml::integer(xml, A_TYPEINDEX);
    icon = CFXLXml::text(xml, A_ICON);
    msb = CFXLXml::flag(xml, A_MSB);
    // The high byte flag wins: lsb is read only without it, so a channel from a file is never
    // both.
    if (msb) {
        partnerIndex = CFXLXml::integer(xml, A_16BITSINDEX);
    } else {
        lsb = CFXLXml::flag(xml, A_LSB);
        if (lsb)
            partnerIndex = CFXLXml::integer(xml, A_16BITSINDEX);
    }
    hasSecondPresetChannel = CFXLXml::flag(xml, A_2PRESETS);
    secondPresetIndex = CFXLXml::integer(xml, A_2PRESETSINDEX);
    readColorRange(xml);

    bool result = true;
    // Each step moves to the next child; a false answer means the reader
    // reached the channel's end element.
    bool child = xml.readNextStartElement();
    // Children are expected in the order write uses. If the beams came first, the ranges behind
    // them would end the reading before any preset list.
    if (child && xml.name() == E_RANGES) {
        readRanges(xml);
        child = xml.readNextStartElement();
    }
    if (child && xml.name() == E_BEAMS) {
        readBeamIndexes(xml);
        child = xml.readNextStartElement();
    }
    while (child && (xml.name() == E_PRESETS || xml.name() == E_PRESETS2) && !xml.hasError()) {
        result = readPresetList(xml);
        child = xml.readNextStartElement();
    }
    makeGeneratedPresets();
    // Needed for channels with presets from the file, as makeGeneratedPresets does this only when
    // it adds one.
    updateDefaultPreset();
    return result;
}

void CFXLChannel::updateDefaultPreset()
{
    defaultPreset = nullptr;
    for (const QList<CFXLPreset *> &range : presets) {
        for (CFXLPreset *preset : range) {
            // The first flagged preset in range order wins; with none flagged, the pointer stays
            // null.
            if (preset->isDefault) {
                defaultPreset = preset;
                return;
            }
        }
    }
}

void CFXLChannel::makeGeneratedPresets()
{
    // The low byte of a pair gets no preset. A second call adds nothing, because the preset made
    // by the first is then found.
    if (getNumberOfPresets() == 0 && !lsb) {
        CFXLPreset *preset = nullptr;
        if (type == 1) {
            preset = CFXLPreset::createPanPreset();
        } else if (type == 2) {
            preset = CFXLPreset::createTiltPreset();
        } else if (isColorMixingType(type)) {
            const GeneratedColor generated = generatedColorOf(type, minColor, maxColor);
            preset = CFXLPreset::createColorPreset(name, generated.color, generated.color2);
            preset->type = generated.presetType;
            preset->icon = QDir::toNativeSeparators(QStringLiteral("Merovande/icon/Presets/Color/")
                                                    + QLatin1String(generated.iconWord));
        } else {
            preset = QtFXL::builder()->createPreset();
            preset->type = 0;
            preset->dmxStart = 0;
            preset->dmxEnd = 255;
            preset->dmxDefault = 0;
        }
        preset->channel = this;
        presets.append(QList<CFXLPreset *>() << preset);
        // Must follow the append, since it searches the stored lists.
        updateDefaultPreset();
    }
    // Done on every call, so a pan or tilt name from the file is replaced.
    if (type == 1)
        name = lsb ? QString(MicroSign) + QLatin1Char('X') : QStringLiteral("X");
    else if (type == 2)
        name = lsb ? QString(MicroSign) + QLatin1Char('Y') : QStringLiteral("Y");
}

bool CFXLChannel::isGeneratedFullRange(const CFXLPreset *preset) const
{
    // Written, the channel's own full-range preset would come back flagged as
    // the default (a list of one preset is read so), and the profile would
    // change at every save. Left out, the reader generates it again unchanged.
    return getNumberOfPresets() == 1 && preset->type == 0 && preset->dmxStart == 0 && preset->dmxEnd == 255
           && preset->dmxDefault == 0 && !preset->isDefault && !preset->showDimmer && preset->name.isEmpty()
           && preset->icon.isEmpty() && preset->id.isEmpty();
}

void CFXLChannel::write(QXmlStreamWriter &xml) const
{
    xml.writeStartElement(E_CHANNEL);
    writeIntAttribute(xml, A_TYPE, type);
    xml.writeAttribute(A_NAME, name);
    writeIntAttribute(xml, A_TYPEINDEX, typeIndex);
    xml.writeAttribute(A_ICON, icon);
    // The same types for which readColorRange takes bounds from the file. Types 25 to 30 get fixed
    // bounds on reading and need none here.
    if (type == 31 || (type >= 43 && type <= 53)) {
        writeIntAttribute(xml, A_COLORMIN, colorToBgr(minColor));
        writeIntAttribute(xml, A_COLORMAX, colorToBgr(maxColor));
    }
    writeIntAttribute(xml, A_MSB, msb ? 1 : 0);
    // A channel with both flags set is written as the high byte, matching the precedence in read.
    writeIntAttribute(xml, A_LSB, msb ? 0 : (lsb ? 1 : 0));
    if (msb || lsb)
        writeIntAttribute(xml, A_16BITSINDEX, partnerIndex);
    writeIntAttribute(xml, A_2PRESETS, hasSecondPresetChannel ? 1 : 0);
    if (hasSecondPresetChannel) {
        writeIntAttribute(xml, A_2PRESETSINDEX, secondPresetIndex);
        xml.writeStartElement(E_RANGES);
        writeIntAttribute(xml, A_NBRANGE, rangeCount);
        const int count = qMin(rangeCount, ranges.size());
        for (int i = 0; i < count; ++i) {
            const RangeRecord &record = ranges.at(i);
            xml.writeStartElement(E_RANGE);
            writeIntAttribute(xml, A_RANGEINDEX, record.index);
            writeIntAttribute(xml, A_RANGEMIN, record.low);
            writeIntAttribute(xml, A_RANGEMAX, record.high);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    if (!beamIndexes.isEmpty()) {
        xml.writeStartElement(E_BEAMS);
        writeIntAttribute(xml, A_NBBEAM, beamIndexes.size());
        for (int beam : beamIndexes) {
            xml.writeStartElement(E_BEAM);
            writeIntAttribute(xml, A_BEAMINDEX, beam);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    if (!lsb) {
        for (const QList<CFXLPreset *> &range : presets) {
            // Filtered before anything is written, because the count attribute precedes the
            // presets and the reader checks it. A list holding just the full-range preset becomes
            // an element with count 0, which reads back as a match and lets the preset be
            // generated again.
            QList<CFXLPreset *> written;
            for (CFXLPreset *preset : range) {
                if (!CFXLPreset::isGeneratedType(preset->type) && !isGeneratedFullRange(preset))
                    written.append(preset);
            }
            xml.writeStartElement(E_PRESETS);
            writeIntAttribute(xml, A_NBPRESET, written.size());
            for (CFXLPreset *preset : written)
                preset->write(xml);
            xml.writeEndElement();
        }
    }
    xml.writeEndElement();
}
