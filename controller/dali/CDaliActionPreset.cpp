/*
 * Turns the integer parameters of a preset kind into its list of DALI commands. The derived
 * constructor calls start() or startCopy(), and both end in refresh(), which fills m_commands
 * through buildCommands() and then hands out the rack's targets. buildCommands() appends without
 * clearing, so refresh() empties the list first, except for a fade that already has its two
 * commands. The order of the commands is part of the result, because a DTR must be loaded before
 * the command that consumes it.
 */
#include "CDaliActionPreset.h"

#include "IDaliRack.h"

#include <QtGlobal>

namespace {

enum DaliPresetId {
    DaliPresetDapc = 1,
    DaliPresetOff = 2,
    DaliPresetRecallMax = 7,
    DaliPresetSceneFirst = 13,
    DaliPresetPowerOnLevel = 38,
    DaliPresetFadeTime = 39,
    DaliPresetTemporaryX = 156,
    DaliPresetTemporaryY = 157,
    DaliPresetActivate = 158,
    DaliPresetTemporaryTc = 163,
    DaliPresetTemporaryRgb = 167,
    DaliPresetTemporaryWaf = 168,
    DaliPresetDtr0 = 189,
    DaliPresetEnableDeviceType = 201,
    DaliPresetDtr1 = 202,
    DaliPresetDtr2 = 203
};

// The values must equal what presetType() returns, so the order counts: 0 for on up to 6 for
// start-up. These names share one scope with the ids above, hence the longer name for the off
// kind.
enum DaliPresetKind { DaliPresetOn = 0, DaliPresetOffKind, DaliPresetScene, DaliPresetDimmer, DaliPresetColour,
                      DaliPresetFade, DaliPresetStartup };

} // namespace

CDaliActionPreset::CDaliActionPreset(IDaliRack *rack, int paramCount)
    : CDaliAction(rack)
{
    m_params.fill(0, paramCount);
}

// Leaves the parameters empty; startCopy() fills them once the derived class is in place.
CDaliActionPreset::CDaliActionPreset(const CDaliAction &, IDaliRack *rack)
    : CDaliAction(rack)
{
}

CDaliActionPreset::~CDaliActionPreset() = default;

// Cannot be part of the base constructor, where presetType() is still pure virtual.
void CDaliActionPreset::start()
{
    if (presetType() == DaliPresetFade) {
        const QVector<qint32> zeros = m_params;
        m_params.clear();
        buildCommands();
        m_params = zeros;
    }
    refresh();
}

void CDaliActionPreset::startCopy(const CDaliAction &source)
{
    // The parameters are still empty here, so the first command gets value 0 until setParams()
    // refreshes it. The copy also takes the source's parameter count; param() reads what is
    // missing as 0.
    if (presetType() == DaliPresetFade)
        buildCommands();
    setParams(source.params());
}

void CDaliActionPreset::refresh()
{
    if (presetType() == DaliPresetFade) {
        // A fade action read without its two commands gets them again.
        if (m_commands.size() < 2) {
            clearCommands();
            buildCommands();
        }
        // This is the DTR0 load; the fade-time command after it takes its value from that
        // register. Commands read from a file are otherwise left as they were.
        m_commands.first()->value = param(0);
    } else {
        clearCommands();
        buildCommands();
    }
    // Must follow the building, as append() makes commands with no targets.
    rackTargetsChanged();
}

void CDaliActionPreset::rackTargetsChanged()
{
    const QList<sDaliTarget> targets = m_rack ? m_rack->daliTargets() : QList<sDaliTarget>();
    for (sDaliCommand *command : qAsConst(m_commands))
        command->targets = targets;
}

void CDaliActionPreset::append(int id, int value, int deviceType)
{
    m_commands.append(new sDaliCommand(QList<sDaliTarget>(), id, deviceType, value));
}

void CDaliActionPreset::appendFadePrefix()
{
    // Parameter 0 switches the fade on and parameter 1 is the fade-time code, which has to be in
    // DTR0 when the fade-time command arrives.
    if (param(0) > 0) {
        append(DaliPresetDtr0, param(1));
        append(DaliPresetFadeTime, 0);
    }
}

void CDaliActionPreset::appendColourDtr(int dtrId, int index, int offset, int maxValue)
{
    // For index 4 and a stored 300, the colour kind reads parameter 4 and sends 254, while the
    // start-up kind reads parameter 3 and sends 255.
    append(dtrId, qBound(0, param(index + offset), maxValue));
}

void CDaliActionPreset::buildCommands()
{
    switch (presetType()) {
    case DaliPresetOn:
        // RECALL MAX LEVEL and OFF act at once, so a fade needs a direct level instead: 254 here,
        // 0 for the off kind.
        if (param(0) > 0) {
            appendFadePrefix();
            append(DaliPresetDapc, 254);
        } else {
            append(DaliPresetRecallMax, 0);
        }
        break;
    case DaliPresetOffKind:
        if (param(0) > 0) {
            appendFadePrefix();
            append(DaliPresetDapc, 0);
        } else {
            append(DaliPresetOff, 0);
        }
        break;
    case DaliPresetScene:
        // Parameter 3 gives id 16; 20 is held at 15 and gives id 28, the last scene command.
        append(DaliPresetSceneFirst + qBound(0, param(0), 15), 0);
        break;
    case DaliPresetDimmer:
        appendFadePrefix();
        append(DaliPresetDapc, param(3));
        // DTR0 is loaded with the level itself, since the fade prefix may have left the fade code
        // there.
        if (param(4) > 0) {
            append(DaliPresetDtr0, param(3));
            append(DaliPresetPowerOnLevel, 0);
        }
        break;
    case DaliPresetColour:
        appendFadePrefix();
        generateCommands(param(3));
        if (param(10) > 0) {
            append(DaliPresetDtr0, 255);
            append(DaliPresetPowerOnLevel, 0);
        }
        // ENABLE DEVICE TYPE holds for the next command alone, so it is repeated directly before
        // each device type 8 command, and nothing may be put between the two.
        append(DaliPresetEnableDeviceType, 8);
        append(DaliPresetActivate, 0, 8);
        break;
    case DaliPresetFade:
        append(DaliPresetDtr0, param(0));
        append(DaliPresetFadeTime, 0);
        break;
    case DaliPresetStartup:
        if (param(0) == 0) {
            append(DaliPresetDtr0, 255);
            append(DaliPresetPowerOnLevel, 0);
        } else {
            // The colour part goes first because it overwrites DTR0, which must hold the level
            // when the power-on command comes.
            generateCommands(param(2));
            append(DaliPresetDtr0, param(1));
            append(DaliPresetPowerOnLevel, 0);
        }
        break;
    default:
        break;
    }
}

void CDaliActionPreset::generateCommands(int colourType)
{
    // Indices below are those of the colour kind, with colour data in parameters 4 to 9. The
    // start-up kind keeps the same data in 3 to 8.
    int offset = 0;
    int maxValue = 254;
    if (presetType() == DaliPresetStartup) {
        // The start-up kind has no fade parameters before its colour and
        // sends the full byte range.
        offset = -1;
        maxValue = 255;
    } else if (presetType() != DaliPresetColour) {
        return;
    }
    const auto rgb = [&] {
        appendColourDtr(DaliPresetDtr0, 4, offset, maxValue);
        appendColourDtr(DaliPresetDtr1, 5, offset, maxValue);
        appendColourDtr(DaliPresetDtr2, 6, offset, maxValue);
        append(DaliPresetEnableDeviceType, 8);
        append(DaliPresetTemporaryRgb, 0, 8);
    };
    const auto waf = [&] {
        appendColourDtr(DaliPresetDtr0, 7, offset, maxValue);
        appendColourDtr(DaliPresetDtr1, 8, offset, maxValue);
        appendColourDtr(DaliPresetDtr2, 9, offset, maxValue);
        append(DaliPresetEnableDeviceType, 8);
        append(DaliPresetTemporaryWaf, 0, 8);
    };
    switch (colourType) {
    case ColourRgb:
        rgb();
        break;
    case ColourWaf:
        waf();
        break;
    // The second half can reuse the three registers because the RGB command has already taken
    // their contents.
    case ColourRgbwaf:
        rgb();
        waf();
        break;
    case ColourXy:
        // x and y are stored high byte first.
        appendColourDtr(DaliPresetDtr0, 5, offset, maxValue);
        // DTR0 carries the low byte and DTR1 the high byte: x = 4660 is stored as 18, 52 and sent
        // as DTR0 = 52, DTR1 = 18.
        appendColourDtr(DaliPresetDtr1, 4, offset, maxValue);
        append(DaliPresetEnableDeviceType, 8);
        append(DaliPresetTemporaryX, 0, 8);
        appendColourDtr(DaliPresetDtr0, 7, offset, maxValue);
        appendColourDtr(DaliPresetDtr1, 6, offset, maxValue);
        append(DaliPresetEnableDeviceType, 8);
        append(DaliPresetTemporaryY, 0, 8);
        break;
    case ColourTemperature:
        // The temperature is stored low byte first.
        appendColourDtr(DaliPresetDtr0, 4, offset, maxValue);
        // A temperature of 370 is stored as 114, 1 and sent in that same order, since 1 * 256 +
        // 114 = 370.
        appendColourDtr(DaliPresetDtr1, 5, offset, maxValue);
        append(DaliPresetEnableDeviceType, 8);
        append(DaliPresetTemporaryTc, 0, 8);
        break;
    default:
        break;
    }
}
