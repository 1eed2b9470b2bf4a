#pragma once

// Byte layout of the four shared-memory segments of the visualizer link.
// Both programs map these records directly: every size and offset is fixed
// (little-endian, natural alignment) and checked below.

#include <QString>
#include <QtGlobal>

#include <cstddef>

namespace com3d2 {

constexpr quint32 kLinkVersion = 20220101;
constexpr quint32 kHeartbeatStart = 25;
constexpr int kUniverseSize = 512;
constexpr int kMaxUniverses = 40;
constexpr int kDmxAreaSize = kUniverseSize * kMaxUniverses;
constexpr int kMaxFixtureRecords = 1024;
constexpr int kMaxBeams = 255;

// Texts are NUL-terminated UTF-16 in fixed fields. A writer cuts the text so
// that its NUL lies inside the field; a reader never reads past the field.
void writeText(quint16 *field, int units, const QString &text);
QString readText(const quint16 *field, int units);
inline bool isTextEmpty(const quint16 *field) { return field[0] == 0; }
// The UUID's 16 bytes in RFC 4122 order (zeros for a text that is no UUID).
void writeUuid(quint8 *field, const QString &uuid);

struct SSettings
{
    // Visualizer half.
    quint32 visualizerVersion;
    quint32 visualizerHeartbeat;
    quint8 visualizerStarted;
    quint8 pad0;
    quint16 visualizerProjectPath[512];
    quint8 startedClosedChanged;
    quint8 projectPathChanged;
    // Controller half.
    quint32 controllerVersion;
    quint8 fullMode;
    quint8 pad1;
    quint16 language[17];
    qint32 hostKind;
    quint32 controllerHeartbeat;
    quint16 softwareName[128];
    quint16 brandName[128];
    quint16 requestedShowFile[512];
    quint8 shutdownRequest;
    quint8 fullModeChanged;
    quint8 languageChanged;
    quint8 softwareChanged;
    quint8 brandChanged;
    quint8 requestedShowFileChanged;
    quint8 shutdownRequestChanged;
    quint8 reserved0;
    // The controller's process id while it runs, 0 after it closed, so
    // that the visualizer can name the instance it follows.
    quint32 controllerProcessId;
    quint8 reserved[508];
    quint8 pad2[4];
    quint64 timeStamp;
};

struct SDmxData
{
    quint8 dmx[kDmxAreaSize];
    // One past the highest byte written since the area was last cleared.
    quint32 highestByte;
    quint32 pad;
    quint64 timeStamp;
};

struct SFixtureRecord
{
    // 0 for records that carry a UUID.
    quint64 key;
    // Zero-based linear channel of the fixture's address.
    qint32 absoluteChannel;
    qint32 modeNumber;
    quint16 profilePath[512];
    qint32 x;
    qint32 y;
    quint8 positionSet;
    // RFC 4122 byte order.
    quint8 uuid[16];
    quint8 pad[7];
};

struct SFixtures
{
    quint32 count;
    quint32 pad;
    SFixtureRecord records[kMaxFixtureRecords];
    quint64 timeStamp;
};

struct SBeam
{
    qint32 index;
    // Offset from the fixture's plan position, divided by its drawing size.
    float dx;
    float dy;
};

struct SFixturePosRecord
{
    quint64 key;
    qint32 x;
    qint32 y;
    quint32 beamCount;
    SBeam beams[kMaxBeams];
    quint8 uuid[16];
};

struct SFixturesPos
{
    quint32 count;
    quint32 pad;
    SFixturePosRecord records[kMaxFixtureRecords];
    quint64 timeStamp;
};

// The valid beams of a position record, bounded whatever the segment holds.
inline int beamCountOf(const SFixturePosRecord &record)
{
    return record.beamCount > quint32(kMaxBeams) ? kMaxBeams : int(record.beamCount);
}

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the link's segments are little-endian");
static_assert(sizeof(float) == 4, "beam offsets are 32-bit floats");

static_assert(sizeof(SSettings) == 3152, "settings block size");
static_assert(offsetof(SSettings, visualizerHeartbeat) == 4, "");
static_assert(offsetof(SSettings, visualizerStarted) == 8, "");
static_assert(offsetof(SSettings, visualizerProjectPath) == 10, "");
static_assert(offsetof(SSettings, startedClosedChanged) == 1034, "");
static_assert(offsetof(SSettings, projectPathChanged) == 1035, "");
static_assert(offsetof(SSettings, controllerVersion) == 1036, "");
static_assert(offsetof(SSettings, fullMode) == 1040, "");
static_assert(offsetof(SSettings, language) == 1042, "");
static_assert(offsetof(SSettings, hostKind) == 1076, "");
static_assert(offsetof(SSettings, controllerHeartbeat) == 1080, "");
static_assert(offsetof(SSettings, softwareName) == 1084, "");
static_assert(offsetof(SSettings, brandName) == 1340, "");
static_assert(offsetof(SSettings, requestedShowFile) == 1596, "");
static_assert(offsetof(SSettings, shutdownRequest) == 2620, "");
static_assert(offsetof(SSettings, fullModeChanged) == 2621, "");
static_assert(offsetof(SSettings, languageChanged) == 2622, "");
static_assert(offsetof(SSettings, softwareChanged) == 2623, "");
static_assert(offsetof(SSettings, brandChanged) == 2624, "");
static_assert(offsetof(SSettings, requestedShowFileChanged) == 2625, "");
static_assert(offsetof(SSettings, shutdownRequestChanged) == 2626, "");
static_assert(offsetof(SSettings, reserved0) == 2627, "");
static_assert(offsetof(SSettings, controllerProcessId) == 2628, "");
static_assert(offsetof(SSettings, reserved) == 2632, "");
static_assert(offsetof(SSettings, timeStamp) == 3144, "");

static_assert(sizeof(SDmxData) == 20496, "DMX block size");
static_assert(offsetof(SDmxData, highestByte) == 20480, "");
static_assert(offsetof(SDmxData, timeStamp) == 20488, "");

static_assert(sizeof(SFixtureRecord) == 1072, "fixture record size");
static_assert(offsetof(SFixtureRecord, absoluteChannel) == 8, "");
static_assert(offsetof(SFixtureRecord, modeNumber) == 12, "");
static_assert(offsetof(SFixtureRecord, profilePath) == 16, "");
static_assert(offsetof(SFixtureRecord, x) == 1040, "");
static_assert(offsetof(SFixtureRecord, y) == 1044, "");
static_assert(offsetof(SFixtureRecord, positionSet) == 1048, "");
static_assert(offsetof(SFixtureRecord, uuid) == 1049, "");
static_assert(sizeof(SFixtures) == 1097744, "fixture list size");
static_assert(offsetof(SFixtures, records) == 8, "");
static_assert(offsetof(SFixtures, timeStamp) == 1097736, "");

static_assert(sizeof(SBeam) == 12, "beam entry size");
static_assert(sizeof(SFixturePosRecord) == 3096, "position record size");
static_assert(offsetof(SFixturePosRecord, x) == 8, "");
static_assert(offsetof(SFixturePosRecord, y) == 12, "");
static_assert(offsetof(SFixturePosRecord, beamCount) == 16, "");
static_assert(offsetof(SFixturePosRecord, beams) == 20, "");
static_assert(offsetof(SFixturePosRecord, uuid) == 3080, "");
static_assert(sizeof(SFixturesPos) == 3170320, "position list size");
static_assert(offsetof(SFixturesPos, records) == 8, "");
static_assert(offsetof(SFixturesPos, timeStamp) == 3170312, "");

} // namespace com3d2
