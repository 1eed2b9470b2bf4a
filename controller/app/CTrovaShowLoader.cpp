/*
 * Imports a show file into the current project in two passes over the same text. openFile()
 * unscrambles the bytes and has checkDocument() walk the whole document, testing its form and size
 * without touching the project; loadText() then reads it again and fills the project. Sections are
 * taken in file order, and groups and steps find their fixtures by address, so the patch has to
 * come before them. Long loops ask stopRequested(), whose answer stays true once given and makes
 * each level return false. The reason for a failure is left in m_error.
 */
#include "CTrovaShowLoader.h"

#include "ARACrypt.h"
#include "CBlockRackWithDmxIn.h"
#include "CDmxAddr.h"
#include "CFXLFixture.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CFixtures.h"
#include "CSceneArchi.h"
#include "CStepRecorded.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTrovaPro2Area.h"
#include "CTrovaPro2Project.h"
#include "DmxFrameList.h"
#include "QKvlApplication.h"
#include "QKvlBusyQuit.h"
#include "QKvlXmlDocument.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"
#include "QtKvlCore.h"
#include "TrovaPro2KvlCoreBuilder.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <QXmlStreamReader>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <functional>

// Compared with the first bytes of a file after these are unscrambled, so it is not readable in
// the file itself.
const char CTrovaShowLoader::Magic[] = "KvlCryptV4";

namespace {

// The length of Magic without its closing zero; the two must change together.
constexpr int kShowLoaderMagicSize = 10;
// Channels of one DMX universe, numbered from 1 in frames and addresses.
constexpr int kShowLoaderChannels = 512;

bool showLoaderIsStart(const QXmlStreamReader &reader, const char *name)
{
    return reader.isStartElement() && reader.name() == QLatin1String(name);
}

bool showLoaderIsEnd(const QXmlStreamReader &reader, const char *name)
{
    return reader.isEndElement() && reader.name() == QLatin1String(name);
}

// A reading loop goes on while there is input and no error.
bool showLoaderMore(const QXmlStreamReader &reader)
{
    return !reader.atEnd() && !reader.hasError();
}

// A missing or unreadable attribute gives 0, which is why callers bound the result where 0 is not
// allowed.
int showLoaderInt(const QXmlStreamReader &reader, const char *name)
{
    return reader.attributes().value(QLatin1String(name)).toInt();
}

// Only logs. An invalid token comes with a reader error, and showLoaderMore() then ends the loop.
void showLoaderLogInvalid(const QXmlStreamReader &reader)
{
    qWarning() << "Legacy show: unreadable token" << reader.name() << reader.tokenString() << reader.errorString()
               << "column" << reader.columnNumber();
}

} // namespace

// For each universe the patch reaches: its fixtures' channel ranges cut
// into pieces at every start and end, each piece owned by the first fixture
// in the patch's order that covers it (as CShow::GetFixtureByAddress finds
// it, overlaps included), and the owner of each of its channels 0 to 512
// looked up once. An address is then one read, or a binary search past a
// universe's last channel. Built in O(fixtures x log) when first asked
// after the patch has changed.
class CTrovaShowLoader::AddressIndex
{
public:
    // Keeps the old tables until the next lookup, which rebuilds them before reading them.
    void invalidate() { m_built = false; }

    // Gives null for a universe outside the table, one without fixtures, or an address in a gap.
    CFixture *at(CShow &show, int address, int universe)
    {
        if (!m_built)
            build(show);
        if (universe < 0 || universe >= m_universes.size())
            return nullptr;
        const Universe &u = m_universes.at(universe);
        if (u.pieceStarts.isEmpty())
            return nullptr;
        // Answered from the table made for 0 to 512, gaps included.
        if (address >= 0 && address <= kShowLoaderChannels)
            return u.channels.at(address);
        // Finds the last piece that starts at or before the address. A fixture of 10 channels at
        // 510 gives the starts 510 and 520: address 515 falls in piece 0, while 600 gives piece 1,
        // which has no owner entry and so returns null.
        const auto after = std::upper_bound(u.pieceStarts.begin(), u.pieceStarts.end(), address);
        const int piece = int(after - u.pieceStarts.begin()) - 1;
        return piece >= 0 && piece < u.owners.size() ? u.owners.at(piece) : nullptr;
    }

private:
    // One fixture's channels, with both first and last included.
    struct Range
    {
        CFixture *fixture;
        int first;
        int last;
    };
    struct Universe
    {
        // Piece k covers [pieceStarts[k], pieceStarts[k + 1]); the last
        // start only closes the piece before it.
        QVector<int> pieceStarts;
        // One owner for each piece, so one entry fewer than pieceStarts; null marks a gap between
        // fixtures.
        QVector<CFixture *> owners;
        // Indexed by the address itself, hence 513 entries for 0 to 512.
        QVector<CFixture *> channels;
    };

    // Collects the ranges universe by universe while keeping the patch's order, because that order
    // decides who owns an overlap.
    void build(CShow &show)
    {
        m_universes.clear();
        QVector<QVector<Range>> ranges;
        CFixtures *fixtures = show.getFixtures();
        for (int i = 0; fixtures && i < fixtures->count(); ++i) {
            CFixture *fixture = fixtures->at(i);
            const CFixtureAddr *address = fixture ? fixture->getAddress() : nullptr;
            const int channels = fixture ? fixture->getNumberOfChannels() : 0;
            if (!address || channels <= 0)
                continue;
            // A fixture that answers a DMX address for its own start covers
            // its channels from there (the patch's own test).
            const CDmxAddr start(address->getAddress(), quint8(address->getUniverse()));
            // The quint8 above would turn universe 257 into 1, so higher universes are left out
            // here.
            if (address->getUniverse() > 0xff || !fixture->containsAddress(&start))
                continue;
            const int universe = address->getUniverse();
            // Grows only when a higher universe turns up; universes in between get an empty list.
            if (ranges.size() <= universe)
                ranges.resize(universe + 1);
            // Address 10 with 4 channels becomes the range 10 to 13.
            ranges[universe].append({fixture, int(address->getAddress()), int(address->getAddress()) + channels - 1});
        }
        m_universes.resize(ranges.size());
        for (int u = 0; u < ranges.size(); ++u) {
            if (!ranges.at(u).isEmpty())
                buildUniverse(ranges.at(u), m_universes[u]);
        }
        m_built = true;
    }

    // Takes at least one range. With A on 1 to 10 and B on 5 to 20, in that order, the starts are
    // 1, 5, 11 and 21: A owns the first two pieces and B only the third, 11 to 20.
    static void buildUniverse(const QVector<Range> &ranges, Universe &u)
    {
        for (const Range &r : ranges) {
            u.pieceStarts.append(r.first);
            u.pieceStarts.append(r.last + 1);
        }
        // Sorting and removing repeats leaves no empty piece, and the binary searches below rely
        // on the order.
        std::sort(u.pieceStarts.begin(), u.pieceStarts.end());
        u.pieceStarts.erase(std::unique(u.pieceStarts.begin(), u.pieceStarts.end()), u.pieceStarts.end());
        const int pieces = u.pieceStarts.size() - 1;
        u.owners.fill(nullptr, pieces);
        // The next piece without an owner at or after each piece (with path
        // halving): every piece is given its owner once.
        QVector<int> open(pieces + 1);
        // The extra last entry always points to itself, so a search that finds no free piece stops
        // there.
        for (int k = 0; k <= pieces; ++k)
            open[k] = k;
        // Follows the links to the next free piece and shortens the path on the way, so that long
        // runs of taken pieces are not walked again and again.
        auto nextOpen = [&open](int k) {
            while (open[k] != k) {
                open[k] = open[open[k]];
                k = open[k];
            }
            return k;
        };
        // Finds an exact match, since each range's first channel and the one after its last are in
        // the list.
        auto piece = [&u](int address) {
            return int(std::lower_bound(u.pieceStarts.begin(), u.pieceStarts.end(), address) - u.pieceStarts.begin());
        };
        // Earlier fixtures come first and take their pieces; a later one gets just what is still
        // free within its range.
        for (const Range &r : ranges) {
            const int end = piece(r.last + 1);
            for (int k = nextOpen(piece(r.first)); k < end; k = nextOpen(k)) {
                u.owners[k] = r.fixture;
                // Linking the piece to the next one takes it out of all later searches.
                open[k] = k + 1;
            }
        }
        u.channels.fill(nullptr, kShowLoaderChannels + 1);
        // Addresses and pieces both rise, so one walk through the pieces serves the whole table.
        int k = 0;
        for (int address = 0; address <= kShowLoaderChannels; ++address) {
            while (k < pieces && u.pieceStarts.at(k + 1) <= address)
                ++k;
            // Addresses before the first piece or after the last one keep their null.
            if (k < pieces && u.pieceStarts.at(k) <= address)
                u.channels[address] = u.owners.at(k);
        }
    }

    QVector<Universe> m_universes;
    bool m_built = false;
};

CTrovaShowLoader::CTrovaShowLoader() = default;

CTrovaShowLoader::~CTrovaShowLoader() = default;

// Needs m_project, so it may be called only while loadText() is running. The index is made at the
// first lookup.
CFixture *CTrovaShowLoader::fixtureAt(int address, int universe)
{
    if (!m_addresses)
        m_addresses = std::make_unique<AddressIndex>();
    return m_addresses->at(*m_project, address, universe);
}

// Once the answer is true it is kept and polling ends, so callers further up see the same stop.
// The message is set at that moment, and later steps must not write over it.
bool CTrovaShowLoader::stopRequested()
{
    if (!m_stopped && QKvlBusyQuit::poll()) {
        m_stopped = true;
        m_error = QStringLiteral("The import was stopped: the program is closing.");
        qWarning("CTrovaShowLoader: import stopped, the program is closing");
    }
    return m_stopped;
}

namespace {

// Expands a zlib stream (with header) whose bytes come piece by piece from
// next() (an empty piece: no more), up to maximum bytes: no piece is asked
// for once the output is full, the stream has ended or is damaged (what came
// before the damage is kept).
QByteArray showLoaderInflate(const std::function<QByteArray()> &next, int maximum)
{
    QByteArray out(maximum, '\0');
    z_stream stream;
    // Zeroed fields make zlib use its own memory functions and start without input, so the loop
    // begins by asking for a piece.
    std::memset(&stream, 0, sizeof stream);
    if (maximum <= 0 || inflateInit(&stream) != Z_OK)
        return QByteArray();
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(maximum);
    // Lives outside the loop because zlib keeps a pointer into its bytes until they are used up.
    QByteArray piece;
    while (stream.avail_out > 0) {
        if (stream.avail_in == 0) {
            piece = next();
            if (piece.isEmpty())
                break;
            stream.next_in = reinterpret_cast<Bytef *>(piece.data());
            stream.avail_in = uInt(piece.size());
        }
        const int result = inflate(&stream, Z_SYNC_FLUSH);
        // Z_BUF_ERROR with no input left just means that more is needed. The end of the stream and
        // real damage both leave the loop.
        if (result != Z_OK && !(result == Z_BUF_ERROR && stream.avail_in == 0))
            break;
    }
    // total_out counts the bytes really written; the zero filling behind them is cut off.
    out.truncate(int(stream.total_out));
    inflateEnd(&stream);
    return out;
}

} // namespace

QByteArray CTrovaShowLoader::inflateBuffer(const QByteArray &bytes, int maximum)
{
    bool given = false;
    return showLoaderInflate(
        [&]() {
            // Hands over the whole buffer once, then an empty piece, which tells the inflating
            // loop that there is no more.
            const QByteArray piece = given ? QByteArray() : bytes;
            given = true;
            return piece;
        },
        maximum);
}

QByteArray CTrovaShowLoader::inflateHex(const QStringRef &text, int maximum)
{
    // Decoded as inflating asks: a stream's first bytes make a universe.
    constexpr int piece = 4096;
    int at = 0;
    return showLoaderInflate(
        [&]() {
            // An even number of digits is taken each time, so the two digits of a byte are never
            // split between pieces. Past the end of the text the part is empty, and this ends the
            // input.
            const QStringRef part = text.mid(at, 2 * piece);
            at += part.size();
            return decodeHex(part);
        },
        maximum);
}

// Works on a copy with a new ARACrypt object for each call, so the caller's bytes stay as they
// are.
QByteArray CTrovaShowLoader::unscrambleBuffer(const QByteArray &bytes)
{
    QByteArray copy = bytes;
    ARACrypt().transformBytes(QString::fromLatin1(ARACrypt::MainKey), copy);
    return copy;
}

// Each pair of digits makes one byte: "4F" gives 4 * 16 + 15 = 79. A single digit left at the end
// is dropped.
QByteArray CTrovaShowLoader::decodeHex(const QStringRef &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() / 2);
    auto digit = [](QChar c) {
        const ushort u = c.unicode();
        return u >= '0' && u <= '9' ? int(u - '0')
            : u >= 'a' && u <= 'f'  ? int(u - 'a' + 10)
            : u >= 'A' && u <= 'F'  ? int(u - 'A' + 10)
                                    : -1;
    };
    for (int i = 0; i + 1 < text.size(); i += 2) {
        const int high = digit(text.at(i));
        const int low = digit(text.at(i + 1));
        if (high >= 0 && low >= 0) {
            bytes.append(char(high * 16 + low));
            continue;
        }
        // What else the number reader takes as a number (a blank, a sign).
        bool ok = false;
        const uint value = text.mid(i, 2).toUInt(&ok, 16);
        // A pair that is no number still gives a zero byte, so that the bytes after it keep their
        // positions.
        bytes.append(char(ok ? value : 0));
    }
    return bytes;
}

// Clears what an earlier import left behind, so one loader can open several files in turn. The
// project is not touched before the whole document has passed checkDocument().
bool CTrovaShowLoader::openFile(const QString &path)
{
    m_error.clear();
    m_stopped = false;
    m_groupMembers = 0;
    m_addresses.reset();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Cannot open \"%1\": %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    // Tested before readAll(), so that an oversized file is never loaded into memory.
    if (file.size() > MaxFileSize) {
        m_error = QStringLiteral("\"%1\" is too large for a show file (%2 bytes, at most %3).")
                      .arg(QDir::toNativeSeparators(path))
                      .arg(file.size())
                      .arg(MaxFileSize);
        return false;
    }
    const QByteArray raw = file.readAll();
    file.close();

    // Tells the two forms of file apart. A file shorter than the magic text goes the whole-form
    // way.
    const bool blocked = raw.size() >= kShowLoaderMagicSize
        && unscrambleBuffer(raw.left(kShowLoaderMagicSize)) == QByteArray(Magic, kShowLoaderMagicSize);
    QByteArray text;
    if (blocked) {
        // Each block of the body was scrambled on its own.
        text.reserve(raw.size() - kShowLoaderMagicSize);
        // The blocks are counted from the end of the magic text, and the last one may be shorter.
        // Cutting at other places would not undo the scrambling, as each block was treated
        // separately.
        for (int at = kShowLoaderMagicSize; at < raw.size(); at += BlockSize)
            text.append(unscrambleBuffer(raw.mid(at, BlockSize)));
    } else {
        text = unscrambleBuffer(raw);
    }

    if (!checkDocument(text)) {
        // Blocked files get no second try, and a stop must not be taken for a damaged document.
        if (blocked || m_stopped)
            return false;
        // Older whole-form files carry Latin-1 text without a declaration.
        if (text.contains("xml version"))
            return false;
        // Kept in case the second check fails without leaving a message of its own.
        const QString firstError = m_error;
        // Without a declaration an XML reader assumes UTF-8, in which an accented Latin-1 letter
        // is usually an invalid byte.
        text.prepend("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
        m_error.clear();
        if (!checkDocument(text)) {
            if (m_error.isEmpty())
                m_error = firstError;
            return false;
        }
    }
    return loadText(text);
}

// A dry run over the document that only counts and tests. Its limits protect the second pass,
// where each fixture, scene and step costs memory in the project.
bool CTrovaShowLoader::checkDocument(const QByteArray &text)
{
    QXmlStreamReader reader;
    QKvlXmlDocument::open(reader, text);
    bool root = false;
    // Steps take the universe count in force when their scene is read: the
    // project's own until a "CONFIGURATION" sets it. The largest one bounds
    // them all.
    int universes = CShow::getNumberOfUniverses();
    // The counts are 64-bit because they are multiplied below: 100000 scenes by 50000 fixtures is
    // 5000000000, too much for an int.
    qint64 fixtures = 0;
    qint64 groups = 0;
    qint64 scenes = 0;
    qint64 steps = 0;
    // Lists of fixtures open around the reader: the importer patches a
    // fixture anywhere inside one, whatever else the list holds (an empty
    // or a nested list before it ends nothing).
    int fixtureLists = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError() || stopRequested())
            break;
        // Must come before the test for start elements, which skips all other tokens.
        if (showLoaderIsEnd(reader, "FIXTURES"))
            --fixtureLists;
        if (!reader.isStartElement())
            continue;
        // The first element of the document has to be the root; nothing is counted before it.
        if (!root) {
            if (reader.name() != QLatin1String("SHWFILE")) {
                m_error = QStringLiteral("This is not a show file (its root element is \"%1\").").arg(reader.name());
                return false;
            }
            root = true;
            continue;
        }
        const QStringRef name = reader.name();
        if (name == QLatin1String("CONFIGURATION"))
            universes = qMax(universes, qBound(1, showLoaderInt(reader, "NBUNIVERS"), int(CShow::maxUniverse)));
        else if (name == QLatin1String("FIXTURES"))
            ++fixtureLists;
        else if (fixtureLists > 0 && name == QLatin1String("FIXTURE"))
            ++fixtures;
        else if (name == QLatin1String("GROUP"))
            ++groups;
        else if (name == QLatin1String("SCENE"))
            ++scenes;
        else if (name == QLatin1String("STEP"))
            ++steps;
    }
    // Comes before the error tests, so that the message about the stop is not replaced.
    if (m_stopped)
        return false;
    // A document turned down by QKvlXmlDocument gets a message without a position, unlike damaged
    // XML below.
    if (QKvlXmlDocument::isRefused(reader)) {
        m_error = QStringLiteral("The show file cannot be read: %1.").arg(reader.errorString());
        return false;
    }
    if (reader.hasError()) {
        m_error = QStringLiteral("The show file is damaged (line %1, column %2: %3).")
                      .arg(reader.lineNumber())
                      .arg(reader.columnNumber())
                      .arg(reader.errorString());
        return false;
    }
    if (!root) {
        m_error = QStringLiteral("This is not a show file.");
        return false;
    }
    if (fixtures > MaxFixtures) {
        m_error = QStringLiteral("The show file lists too many fixtures (%1).").arg(fixtures);
        return false;
    }
    if (groups > MaxGroups || scenes > MaxScenes) {
        m_error = QStringLiteral("The show file holds too many groups or scenes (%1 groups, %2 scenes).")
                      .arg(groups)
                      .arg(scenes);
        return false;
    }
    // Counts that pass one by one can still be too much together, so the products have limits of
    // their own.
    if (scenes * fixtures > MaxSceneFixtures) {
        m_error = QStringLiteral("The show file holds too many scenes for its fixtures (%1 scenes, %2 fixtures).")
                      .arg(scenes)
                      .arg(fixtures);
        return false;
    }
    if (steps * fixtures > MaxStepFixtureValues) {
        m_error = QStringLiteral("The show file holds too many recorded steps for its fixtures (%1 steps, %2 fixtures).")
                      .arg(steps)
                      .arg(fixtures);
        return false;
    }
    // One byte for each channel of each step: 1000 steps over 4 universes make 1000 * 4 * 512 =
    // 2048000 bytes.
    if (steps * universes * kShowLoaderChannels > MaxStepFrameBytes) {
        m_error = QStringLiteral("The show file holds too many recorded steps (%1 steps over %2 universes).")
                      .arg(steps)
                      .arg(universes);
        return false;
    }
    return true;
}

// m_project is set only for the duration of this call. It is cleared on success and on failure
// alike, along with the zone and the address index, whose pointers belong to that project.
bool CTrovaShowLoader::loadText(const QByteArray &text)
{
    m_project = dynamic_cast<CTrovaPro2Project *>(currentShow());
    if (!m_project) {
        m_error = QStringLiteral("There is no project to import the show into.");
        return false;
    }
    QXmlStreamReader reader;
    QKvlXmlDocument::open(reader, text);
    const bool ok = p_loadFile(reader);
    // Some inner steps fail without a message; the caller still gets one.
    if (!ok && m_error.isEmpty())
        m_error = QStringLiteral("The show file could not be read.");
    m_project = nullptr;
    m_zone = nullptr;
    m_addresses.reset();
    return ok;
}

bool CTrovaShowLoader::p_loadFile(QXmlStreamReader &reader)
{
    if (reader.hasError()) {
        qWarning() << "CTrovaShowLoader::p_loadFile" << reader.error();
        return false;
    }
    // Moves on to the root element, whose attributes are read below before the reader leaves it.
    reader.readNextStartElement();
    qDebug() << "Legacy show:" << reader.name() << reader.tokenString() << reader.errorString()
             << reader.columnNumber();
    if (reader.name() != QLatin1String("SHWFILE"))
        return false;
    // "VERSION" and "TYPE" are not used.
    m_softwareVersion = reader.attributes().value(QLatin1String("VERSION_SOFT")).toString();
    qInfo() << "Legacy show written by version" << m_softwareVersion;

    const bool ok = p_load(reader);
    // Offsets can be corrected only when the fixtures are loaded with their beams. A file that
    // names no version is taken as it is.
    if (ok && !m_softwareVersion.isEmpty())
        return shiftBeamOffsets();
    return ok;
}

// With version "15.612" a beam offset of (5, 0) on a fixture at (100, 40) becomes (105, 40);
// "15.701" and "16.1" change nothing.
bool CTrovaShowLoader::shiftBeamOffsets()
{
    // Versions up to 15.700 stored beam offsets relative to the fixture.
    const QStringList fields = m_softwareVersion.split(QLatin1Char('.'));
    // A version that cannot be read is no failure: the offsets stay and the import counts as done.
    if (fields.size() < 2)
        return true;
    bool majorOk = false;
    bool minorOk = false;
    const int major = fields.at(0).toInt(&majorOk);
    const int minor = fields.at(1).toInt(&minorOk);
    if (!majorOk || !minorOk || major > 15 || minor > 700)
        return true;
    for (CFixture *fixture : m_project->getFixtures()->toList()) {
        if (stopRequested())
            return false;
        const QPoint position = fixture->getPosition();
        qDebug() << "fixturepos" << position;
        for (CFixtureBeam *beam : fixture->getBeams())
            beam->setOffset(beam->getOffset() + position);
    }
    return true;
}

// Empties the project's list of areas, makes the one zone that takes all imported fixtures, groups
// and scenes, then hands each section to its reader. Each section reader goes on to its own
// closing tag.
bool CTrovaShowLoader::p_load(QXmlStreamReader &reader)
{
    while (m_project->getNumberOfAreas() > 0) {
        CArea *area = m_project->getArea(0);
        m_project->removeArea(area);
        bool used = false;
        for (CFixture *fixture : m_project->getFixtures()->toList())
            used = used || fixture->getArea() == area;
        // An area that a fixture still points to is not deleted, as that fixture would be left
        // with a dangling pointer.
        if (!used)
            delete area;
    }
    // Made before any section is read, because the fixture, group and scene readers all use
    // m_zone.
    m_zone = new CTrovaPro2Area(m_project, QCoreApplication::translate("CTrovaShowLoader", "Global"), Qt::white);
    m_project->addArea(m_zone);

    while (showLoaderMore(reader)) {
        reader.readNext();
        if (stopRequested())
            return false;
        if (!reader.isStartElement())
            continue;
        bool ok = true;
        if (reader.name() == QLatin1String("CONFIGURATION"))
            ok = p_loadConfig(reader);
        else if (reader.name() == QLatin1String("PATCH"))
            ok = p_loadPatch(reader);
        else if (reader.name() == QLatin1String("FIXTUREGROUP"))
            ok = p_loadFixtureGroups(reader);
        else if (reader.name() == QLatin1String("SCENES"))
            ok = p_loadScenes(reader);
        // The first section that fails ends the import; the later ones are not tried.
        if (!ok)
            return false;
    }
    return true;
}

bool CTrovaShowLoader::p_loadConfig(QXmlStreamReader &reader)
{
    const int requested = showLoaderInt(reader, "NBUNIVERS");
    // A missing or zero count becomes 1, and a count above the project's maximum is cut down to it
    // with a warning.
    const int universes = qBound(1, requested, int(CShow::maxUniverse));
    if (requested > universes)
        qWarning() << "Legacy show: " << requested << "universes asked for, the project keeps" << universes;
    // Has to happen before the scenes are read, because p_loadSteps() sizes each step by the
    // project's universe count at that time.
    m_project->setNumberOfUniverses(universes);
    while (showLoaderMore(reader)) {
        reader.readNext();
        if (stopRequested())
            return false;
        if (showLoaderIsEnd(reader, "CONFIGURATION"))
            break;
        // "FLAG", "COLORCHANNEL", "OUTMODE" and "OUTMODELEVEL" are not taken over.
    }
    return true;
}

bool CTrovaShowLoader::p_loadPatch(QXmlStreamReader &reader)
{
    while (showLoaderMore(reader)) {
        reader.readNext();
        // Lets the program handle its events during a long import. The stop test follows directly,
        // so a request to quit that arrives here is seen at once.
        QKvlApplication::processPendingEvents();
        if (stopRequested())
            return false;
        if (showLoaderIsEnd(reader, "PATCH"))
            break;
        // Each list of fixtures is read by one call, which also adds its fixtures to the project.
        if (showLoaderIsStart(reader, "FIXTURES") && !p_loadFixture(reader))
            return false;
    }
    return true;
}

CFXLFixture *CTrovaShowLoader::libraryProfile(const QString &name)
{
    // The name is relative to the profile folder and must stay inside it.
    const QString folder = QDir::cleanPath(QtFXL::getLibraryPath());
    // The files on disk have the newer ending: "PAR.fxl" in the show is looked for as "PAR.fxl2".
    const QString wanted = name + QLatin1Char('2');
    QString path = QDir::cleanPath(folder + QLatin1Char('/') + wanted);
    // cleanPath() has already resolved any "..", so a name that climbs out no longer starts with
    // the folder. The slash in the test keeps a neighbour such as "lib2" from passing for "lib".
    if (QDir::isAbsolutePath(wanted) || !path.startsWith(folder + QLatin1Char('/'))) {
        qWarning() << "Legacy show: profile name outside the profile folder refused:" << name;
        return nullptr;
    }
    // A missing file may be replaced by another path; an empty answer means there is no profile.
    if (!QFileInfo::exists(path))
        path = QtKvlCore::instance()->askForMissingProfile(wanted);
    if (path.isEmpty())
        return nullptr;
    return m_project->getFXLFixture(path, 0);
}

// The profile read last applies to the fixtures that follow it, until another one replaces it.
// Fixtures are collected and given to the project together at the end, also after a stop, so that
// none is left without an owner.
bool CTrovaShowLoader::p_loadFixture(QXmlStreamReader &reader)
{
    CFXLFixture *profile = nullptr;
    QList<CFixture *> added;
    auto *builder = dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder());
    bool ok = true;
    while (showLoaderMore(reader)) {
        reader.readNext();
        QKvlApplication::processPendingEvents();
        if (stopRequested()) {
            ok = false;
            break;
        }
        if (showLoaderIsEnd(reader, "FIXTURES"))
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("LIBRARY")) {
            const QString name = reader.attributes().value(QLatin1String("NAME")).toString();
            // A profile that cannot be found (and is not replaced) leaves the
            // fixtures after it out rather than patching them with another one.
            if (!name.isEmpty())
                profile = libraryProfile(name);
            // Goes to the end of the element, so that its contents are not taken for entries of
            // the list.
            reader.skipCurrentElement();
        } else if (reader.name() == QLatin1String("FXLLIBRARY")) {
            CFXLFixture *read = QtFXL::instance()->getBuilder()->createFixture();
            // Without a readable profile the fixtures after it are skipped rather than patched
            // with the previous one.
            if (!read->readLibrary(reader, false)) {
                delete read;
                profile = nullptr;
                continue;
            }
            // These three profiles are taken from the program's own resources, and the copy in the
            // file is dropped.
            static const char *const generic[] = {"RGB.fxl2", "RGBW.fxl2", "WWCW.fxl2"};
            CFXLFixture *builtIn = nullptr;
            for (const char *file : generic) {
                if (read->fileName == QLatin1String("_Generic/") + QLatin1String(file)) {
                    builtIn = m_project->getFXLFixture(QLatin1String(":/FXLFiles/") + QLatin1String(file), 0);
                    break;
                }
            }
            if (builtIn) {
                delete read;
                profile = builtIn;
                continue;
            }
            // The same profile may be embedded several times; an equal one already in the project
            // is used again.
            CFXLFixture *same = nullptr;
            for (CFXLFixture *custom : m_project->getCustomProfiles()) {
                if (custom->isSameProfile(read)) {
                    same = custom;
                    break;
                }
            }
            if (same) {
                delete read;
                profile = same;
            } else {
                profile = m_project->addCustomProfile(read);
                // When the project does not take the profile, it still belongs to this function
                // and is freed here.
                if (!profile)
                    delete read;
            }
        } else if (reader.name() == QLatin1String("FIXTURE")) {
            // Fixtures without a usable profile or past the limit are passed over; the rest of the
            // list is still read.
            if (!profile || !builder || added.size() >= MaxFixtures) {
                reader.skipCurrentElement();
                continue;
            }
            CFixture *fixture = builder->createFixture(profile, 0);
            if (!fixture) {
                reader.skipCurrentElement();
                continue;
            }
            fixture->read(&reader);
            fixture->setArea(m_zone);
            added.append(fixture);
        } else {
            reader.skipCurrentElement();
        }
    }
    if (!added.isEmpty()) {
        m_project->AddFixtures(added);
        // The index holds the patch as it was before these fixtures and must be built again.
        if (m_addresses)
            m_addresses->invalidate();
    }
    return ok && !stopRequested();
}

// A group belongs to this function from its opening tag until the project takes it at its closing
// tag, so each way out in between has to delete it.
bool CTrovaShowLoader::p_loadFixtureGroups(QXmlStreamReader &reader)
{
    CFixtureBeamSelectionsShowArchi *group = nullptr;
    while (showLoaderMore(reader)) {
        reader.readNext();
        if (stopRequested()) {
            delete group;
            return false;
        }
        if (showLoaderIsEnd(reader, "FIXTUREGROUP"))
            break;
        if (showLoaderIsStart(reader, "GROUP")) {
            // Drops a group that was still open when another one begins; with none open this does
            // nothing.
            delete group;
            group = new CFixtureBeamSelectionsShowArchi(reader.attributes().value(QLatin1String("NAME")).toString());
            group->setArea(m_zone);
        } else if (group && showLoaderIsStart(reader, "FIXTURE")) {
            // A missing universe reads as 0 and is raised to 1. The address may be that of any
            // channel of the fixture, not just its first.
            CFixture *fixture = fixtureAt(qBound(0, showLoaderInt(reader, "ADDRESS"), 0xffff),
                                          qBound(1, showLoaderInt(reader, "UNIVERS"), 0xff));
            if (fixture) {
                const int index = reader.attributes().hasAttribute(QLatin1String("KVLINDEX"))
                    ? showLoaderInt(reader, "INDEX")
                    : 0;
                if (CFixtureBeam *beam = fixture->getBeam(index)) {
                    const int before = group->count();
                    group->addBeam(beam, 0);
                    // Only real growth of the group counts towards the limit, which holds for all
                    // groups of the file together.
                    if (group->count() > before && ++m_groupMembers > MaxGroupMembers) {
                        m_error = QStringLiteral("The show file's groups hold too many fixtures (more than %1 in all).")
                                      .arg(MaxGroupMembers);
                        delete group;
                        return false;
                    }
                }
            }
        } else if (group && showLoaderIsEnd(reader, "GROUP")) {
            m_project->insertBeamSelection(group, -1);
            // The project has the group now; clearing the pointer keeps the delete below the loop
            // away from it.
            group = nullptr;
        }
    }
    // Frees a group whose closing tag never came.
    delete group;
    return true;
}

bool CTrovaShowLoader::p_loadScenes(QXmlStreamReader &reader)
{
    auto *builder = dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder());
    if (!builder) {
        m_error = QStringLiteral("The controller's model builder is not installed.");
        return false;
    }
    while (showLoaderMore(reader)) {
        reader.readNext();
        if (stopRequested())
            return false;
        if (reader.tokenType() == QXmlStreamReader::Invalid)
            showLoaderLogInvalid(reader);
        if (showLoaderIsEnd(reader, "SCENES"))
            break;
        if (!showLoaderIsStart(reader, "SCENE"))
            continue;
        CSceneArchi *scene = builder->createSceneArchi(m_project, m_zone, 3, true);
        if (!scene)
            return false;
        const bool read = p_loadScene(reader, scene);
        // The scene is added even when reading it failed, so that the project owns it and it is
        // not lost.
        m_project->addSceneToArea(m_zone, scene, -1);
        if (!read)
            return false;
    }
    return true;
}

bool CTrovaShowLoader::p_loadScene(QXmlStreamReader &reader, CSceneArchi *scene)
{
    // The name has to be read before p_loadSteps() moves the reader on.
    scene->setName(reader.attributes().value(QLatin1String("NAME")).toString());
    return p_loadSteps(reader, scene);
}

// Reads all steps into a list first and gives them to the rack in one go. Until then the list owns
// them; afterwards the rack does.
bool CTrovaShowLoader::p_loadSteps(QXmlStreamReader &reader, CSceneArchi *scene)
{
    QList<int> universes;
    // The steps count universes from 0: a project with 2 gets the list 0, 1.
    for (int i = 0; i < CShow::getNumberOfUniverses(); ++i)
        universes.append(i);
    auto *rack = dynamic_cast<CBlockRackWithDmxIn *>(scene->recordedDmxRack());
    // Takes out the step the new rack may start with, so that it does not stand before those of
    // the file.
    if (rack && rack->stepCount() > 0)
        delete rack->removeStepAt(0);

    QList<CStep *> steps;
    bool ok = true;
    while (showLoaderMore(reader)) {
        reader.readNext();
        if (stopRequested()) {
            ok = false;
            break;
        }
        if (showLoaderIsEnd(reader, "SCENE"))
            break;
        if (!showLoaderIsStart(reader, "STEP"))
            continue;
        auto *step = new CStepRecorded(universes);
        ok = p_loadStep(reader, step);
        if (!ok) {
            // The failed step is not in the list yet, so the clean-up after the loop would miss
            // it.
            delete step;
            break;
        }
        // A step with neither fade nor wait time would last no time at all, so it gets one tick.
        if (step->getDuration().toTicks() == 0)
            step->setWaitTime(KVLTime(1));
        steps.append(step);
    }
    // Without a rack the steps were read just to move past them; they are freed and the scene
    // stays without them.
    if (!rack || !ok) {
        // Stopped: the caller discards the project, the steps read so far go.
        qDeleteAll(steps);
        return ok;
    }
    // One insertion for the whole sequence: the rack rebuilds its data once.
    rack->insertSteps(steps, -1);
    // From here on the steps must not be deleted on an early return, since the rack holds them.
    if (stopRequested())
        return false;
    for (CStep *step : qAsConst(steps))
        step->setOwner(scene);
    // The rack's duration is worked out from the new steps first, because the block takes its
    // length from it.
    rack->updateDuration();
    if (CTimeLineBlockArchi *block = rack->block())
        block->setDuration(rack->durationTime());
    // Setting the selection rebuilds every step's fixture data.
    rack->setSelection(CFixtureBeamSelections(m_zone->getBeams()));
    if (stopRequested())
        return false;
    if (scene->timeLineCount() > 0) {
        CTimeLineArchi *first = scene->timeLine(0);
        scene->removeTimeLine(first);
        scene->insertTimeLine(first, -1);
    }
    // Comes last, when the block has its final length and the timeline is back in place.
    scene->computeEndTime();
    return true;
}

// Fills a copy of the step's frame and stores it only when the step has been read to its end.
// Values are applied in file order, so a later element overwrites the channels an earlier one has
// set.
bool CTrovaShowLoader::p_loadStep(QXmlStreamReader &reader, CStepRecorded *step)
{
    // Both times are attributes of the step itself and must be read before the reader moves on.
    step->setFadeTime(KVLTime(showLoaderInt(reader, "FADETIME")));
    step->setWaitTime(KVLTime(showLoaderInt(reader, "WAITTIME")));
    const int universes = step->bufferCount();
    DmxFrameList frame = step->frame();
    // One value per fixture: the first "FIXDMX" of a fixture is the step's.
    QSet<CFixture *> valued;
    while (showLoaderMore(reader)) {
        reader.readNext();
        if (stopRequested())
            return false;
        if (reader.tokenType() == QXmlStreamReader::Invalid)
            showLoaderLogInvalid(reader);
        if (showLoaderIsEnd(reader, "STEP"))
            break;
        if (showLoaderIsStart(reader, "DMX")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            // Universes are numbered from 0 in the attribute names and from 1 in the frame:
            // "UNIVERSC_0" fills universe 1. The first missing number ends the row.
            for (int i = 0; i < universes; ++i) {
                const QString name = QStringLiteral("%1C_%2").arg(QStringLiteral("UNIVERS")).arg(i);
                if (!attributes.hasAttribute(name))
                    break;
                // At most 512 bytes are expanded, however much the attribute holds; a shorter
                // result leaves the remaining channels alone.
                const QByteArray bytes = inflateHex(attributes.value(name), kShowLoaderChannels);
                for (int j = 0; j < bytes.size() && j < kShowLoaderChannels; ++j)
                    frame.setValue(i + 1, j + 1, quint8(bytes.at(j)));
            }
            // The plain form holds decimal numbers between commas. It is read second, so it wins
            // where an element has both forms.
            for (int i = 0; i < universes; ++i) {
                const QString name = QStringLiteral("%1_%2").arg(QStringLiteral("UNIVERS")).arg(i);
                if (!attributes.hasAttribute(name))
                    break;
                // Field by field, a universe's worth: what follows the 512th
                // field is never split (a value may be megabytes of commas).
                const QStringRef values = attributes.value(name);
                int from = 0;
                // "255,0,12" sets channels 1 to 3; after the last field from is 9, past the size
                // of 8, and the loop ends.
                for (int j = 0; j < kShowLoaderChannels && from <= values.size(); ++j) {
                    int comma = values.indexOf(QLatin1Char(','), from);
                    if (comma < 0)
                        comma = values.size();
                    // Only the low eight bits are kept, so 300 becomes 44; an empty field gives 0.
                    frame.setValue(i + 1, j + 1, quint8(values.mid(from, comma - from).toInt() & 0xff));
                    from = comma + 1;
                }
            }
        } else if (showLoaderIsStart(reader, "FIXDMX")) {
            // Finds the fixture that covers the address, with the same bounds as for the groups.
            CFixture *fixture = fixtureAt(qBound(0, showLoaderInt(reader, "ADDRESS"), 0xffff),
                                          qBound(1, showLoaderInt(reader, "UNIVERS"), 0xff));
            if (!fixture || !fixture->getAddress() || valued.contains(fixture))
                continue;
            valued.insert(fixture);
            const CFixtureAddr &start = *fixture->getAddress();
            // The channels up to the end of the universe are all it writes.
            const int used = qBound(0, kShowLoaderChannels + 1 - start.getAddress(), kShowLoaderChannels);
            const QByteArray bytes = inflateHex(reader.attributes().value(QLatin1String("DATA")), used);
            for (int i = 0; i < fixture->getNumberOfChannels() && i < bytes.size(); ++i) {
                // Counted from the fixture's own first channel, even when the address in the file
                // pointed into its middle.
                const int channel = start.getAddress() + i;
                if (channel > kShowLoaderChannels)
                    break;
                frame.setValue(start.getUniverse(), channel, quint8(bytes.at(i)));
            }
        }
    }
    step->setFrame(frame);
    return true;
}
