// Recorded-DMX files (".drec") as a recorded-DMX block reads them: the
// clear header, the key block, and the body enciphered per 512-byte slice
// and perhaps compressed.
// Input: a first byte of choices, then the 306 header bytes as they stand,
// then the body's channel bytes. Unless the choices say otherwise the
// target does what the recording equipment does, so that mutations reach
// the decoder behind the cipher: it puts the data key, enciphered with the
// master key, into the key block, enciphers the channels in pieces of 511
// (512 bytes each with their padding) and, when the header's compression
// flag is set, compresses the enciphered body. Choices: 1 keeps the key
// block as given, 2 keeps the body as given, 4 leaves a flagged body
// uncompressed.
// A refused file leaves the recording as it was and says why; a file read
// holds whole frames within the decoder's bounds, and one the target
// enciphered itself gives back the channels it was made of.

#include "FuzzQtSupport.h"

#include "CDmxRecFile.h"
#include "DmxRecTestSupport.h"

#include <zlib.h>

#include <cstdlib>

namespace {

constexpr int dmxRecFuzzHeaderSize = 306;
constexpr int dmxRecFuzzKeyBlock = 274;
constexpr int dmxRecFuzzPiece = 511;

const QByteArray &dmxRecFuzzMaster()
{
    static const QByteArray key = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    return key;
}

const QByteArray &dmxRecFuzzDataKey()
{
    static const QByteArray key = QByteArray::fromHex("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    return key;
}

const QByteArray &dmxRecFuzzIv()
{
    static const QByteArray iv = QByteArray::fromHex("a0a1a2a3a4a5a6a7a8a9aaabacadaeaf");
    return iv;
}

QByteArray dmxRecFuzzCompress(const QByteArray &bytes)
{
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray out(int(size), '\0');
    compress(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(bytes.constData()),
             uLong(bytes.size()));
    out.resize(int(size));
    return out;
}

struct DmxRecFuzzFile
{
    QByteArray bytes;
    // The channel pieces enciphered, in order; checked when the whole file
    // was made as the equipment makes it.
    QList<QByteArray> pieces;
    bool checkable = false;
};

DmxRecFuzzFile dmxRecFuzzBuild(const QByteArray &input)
{
    DmxRecFuzzFile file;
    const quint8 choices = input.isEmpty() ? 0 : quint8(input.at(0));
    QByteArray header = input.mid(1, dmxRecFuzzHeaderSize);
    const QByteArray channels = input.mid(1 + dmxRecFuzzHeaderSize);
    const bool whole = header.size() == dmxRecFuzzHeaderSize;
    const bool flagged = whole && header.at(1) != 0;
    if (whole && !(choices & 1)) {
        const QByteArray keyBlock =
            DmxRecTest::encrypt(dmxRecFuzzMaster(), dmxRecFuzzIv(), dmxRecFuzzDataKey(), false) + dmxRecFuzzIv();
        header.replace(dmxRecFuzzKeyBlock, keyBlock.size(), keyBlock);
    }
    QByteArray body;
    if (choices & 2) {
        body = channels;
    } else {
        for (int at = 0; at < channels.size(); at += dmxRecFuzzPiece) {
            file.pieces << channels.mid(at, dmxRecFuzzPiece);
            body += DmxRecTest::encrypt(dmxRecFuzzDataKey(), dmxRecFuzzIv(), file.pieces.last(), true);
        }
    }
    if (flagged && !(choices & 4))
        body = dmxRecFuzzCompress(body);
    file.bytes = header + body;
    file.checkable = whole && !(choices & 3) && (!flagged || !(choices & 4));
    return file;
}

QByteArray dmxRecFuzzInput(quint8 choices, const DmxRecTest::Header &h, const QByteArray &channels)
{
    return QByteArray(1, char(choices))
        + DmxRecTest::header(h, dmxRecFuzzMaster(), dmxRecFuzzDataKey(), dmxRecFuzzIv()) + channels;
}

QList<QByteArray> dmxRecFuzzSeeds()
{
    QByteArray frames;
    for (int i = 0; i < 3 * 512; ++i)
        frames += char(i * 13);
    DmxRecTest::Header one;
    one.name = "Intro";
    DmxRecTest::Header three;
    three.name = "Chase";
    three.universes = 3;
    three.compressed = true;
    three.period = 0xC8;
    DmxRecTest::Header unnamed;
    return {
        dmxRecFuzzInput(0, one, frames.left(3 * dmxRecFuzzPiece)),
        dmxRecFuzzInput(0, three, frames + frames.left(700)),
        dmxRecFuzzInput(0, unnamed, frames.left(100)),
        dmxRecFuzzInput(1, one, frames.left(dmxRecFuzzPiece)),
        dmxRecFuzzInput(6, three, dmxRecFuzzCompress(frames)),
    };
}

bool dmxRecFuzzSame(const CDmxRecRecording &a, const CDmxRecRecording &b)
{
    return a.name == b.name && a.framePeriodMs == b.framePeriodMs && a.date == b.date && a.lengthMs == b.lengthMs
        && a.universes == b.universes && a.frames == b.frames;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    trovafuzz::initialiseQt(argc, argv);
    if (trovafuzz::seedFolder())
        trovafuzz::writeSeedsAndExit("dmx_recording", trovafuzz::seedsOf(dmxRecFuzzSeeds()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1024 * 1024)
        return trovafuzz::PassedOver;
    const DmxRecFuzzFile file = dmxRecFuzzBuild(trovafuzz::bytesOf(data, size));
    const QString path = trovafuzz::scratchFile(QStringLiteral("Input.drec"), file.bytes);
    for (const bool headerOnly : {true, false}) {
        CDmxRecRecording untouched;
        untouched.name = QStringLiteral("untouched");
        CDmxRecRecording recording = untouched;
        QString error;
        if (!CDmxRecFile::read(path, headerOnly, dmxRecFuzzMaster(), recording, &error)) {
            if (error.isEmpty() || !dmxRecFuzzSame(recording, untouched))
                std::abort(); // a refusal names its cause and keeps what was there
            continue;
        }
        if (recording.name.isEmpty() || recording.universes < 1 || recording.universes > CDmxRecFile::MaxUniverses
            || recording.framePeriodMs < 1 || recording.framePeriodMs > 255 || !recording.date.isValid()
            || recording.lengthMs == 0 || recording.frames.size() > CDmxRecFile::MaxFrames)
            std::abort();
        if (headerOnly && !recording.frames.isEmpty())
            std::abort(); // a header-only read reads no frame
        const int frameBytes = recording.universes * CDmxRecFile::SliceSize;
        for (const QByteArray &frame : qAsConst(recording.frames)) {
            if (frame.size() != frameBytes)
                std::abort();
        }
        if (headerOnly || !file.checkable)
            continue;
        // The channels it was made of, each piece in its universe, the
        // rest of the frame zero.
        if (recording.frames.size() != (file.pieces.size() + recording.universes - 1) / recording.universes)
            std::abort();
        for (int p = 0; p < recording.frames.size() * recording.universes; ++p) {
            const QByteArray &frame = recording.frames.at(p / recording.universes);
            const QByteArray slice = frame.mid((p % recording.universes) * CDmxRecFile::SliceSize, CDmxRecFile::SliceSize);
            const QByteArray piece = p < file.pieces.size() ? file.pieces.at(p) : QByteArray();
            if (slice != piece.leftJustified(CDmxRecFile::SliceSize, '\0'))
                std::abort();
        }
    }
    return 0;
}
