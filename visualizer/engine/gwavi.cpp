/*
 * Writes an AVI movie front to back and fills in its sizes and counts at the end. gwavi_open puts
 * down a header with zero sizes and counts; each added frame or sound block is appended as a
 * padded chunk and noted in an index kept in memory. gwavi_close patches the placeholders, appends
 * the index and commits the file. The state from gwavi_open belongs to the caller until a
 * successful gwavi_close or gwavi_cancel frees it. The functions that change code, rate or size
 * touch only that state, which reaches the file when the header is written again at closing.
 */
#include "gwavi.h"

#include <QByteArray>
#include <QDebug>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStorageInfo>
#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {
// Each code is four characters without a space, and the comparison is case-sensitive: "H264" is
// found, "h264" is not. A code outside the table only draws a warning when a movie is opened or
// its code is changed.
const char *const gwaviKnownCodes[] = {
    "3IV1", "3IV2", "8BPS", "AASC", "ABYR", "ADV1", "ADVJ", "AEMI", "AFLC", "AFLI", "AJPG", "AMPG", "ANIM", "AP41",
    "ASLC", "ASV1", "ASV2", "ASVX", "AUR2", "AURA", "AVC1", "AVRN", "BA81", "BINK", "BLZ0", "BT20", "BTCV", "BW10",
    "BYR1", "BYR2", "CC12", "CDVC", "CFCC", "CGDI", "CHAM", "CJPG", "CMYK", "CPLA", "CRAM", "CSCD", "CTRX", "CVID",
    "CWLT", "CXY1", "CXY2", "CYUV", "CYUY", "D261", "D263", "DAVC", "DCL1", "DCL2", "DCL3", "DCL4", "DCL5", "DIV3",
    "DIV4", "DIV5", "DIVX", "DM4V", "DMB1", "DMB2", "DMK2", "DSVD", "DUCK", "DV25", "DV50", "DVAN", "DVCS", "DVE2",
    "DVH1", "DVHD", "DVSD", "DVSL", "DVX1", "DVX2", "DVX3", "DX50", "DXGM", "DXTC", "DXTN", "EKQ0", "ELK0", "EM2V",
    "ES07", "ESCP", "ETV1", "ETV2", "ETVC", "FFV1", "FLJP", "FMP4", "FMVC", "FPS1", "FRWA", "FRWD", "FVF1", "GEOX",
    "GJPG", "GLZW", "GPEG", "GWLT", "H260", "H261", "H262", "H263", "H264", "H265", "H266", "H267", "H268", "H269",
    "HDYC", "HFYU", "HMCR", "HMRR", "I263", "ICLB", "IGOR", "IJPG", "ILVC", "ILVR", "IPDV", "IR21", "IRAW", "ISME",
    "IV30", "IV31", "IV32", "IV33", "IV34", "IV35", "IV36", "IV37", "IV38", "IV39", "IV40", "IV41", "IV43", "IV44",
    "IV45", "IV46", "IV47", "IV48", "IV49", "IV50", "JBYR", "JPEG", "JPGL", "KMVC", "L261", "L263", "LBYR", "LCMW",
    "LCW2", "LEAD", "LGRY", "LJ11", "LJ22", "LJ2K", "LJ44", "LJPG", "LMP2", "LMP4", "LSVC", "LSVM", "LSVX", "LZO1",
    "M261", "M263", "M4CC", "M4S2", "MC12", "MCAM", "MJ2C", "MJPG", "MMES", "MP2A", "MP2T", "MP2V", "MP42", "MP43",
    "MP4A", "MP4S", "MP4T", "MP4V", "MPEG", "MPG4", "MPGI", "MR16", "MRCA", "MRLE", "MSVC", "MSZH", "MTX1", "MTX2",
    "MTX3", "MTX4", "MTX5", "MTX6", "MTX7", "MTX8", "MTX9", "MVI1", "MVI2", "MWV1", "NAVI", "NDSC", "NDSM", "NDSP",
    "NDSS", "NDXC", "NDXH", "NDXP", "NDXS", "NHVU", "NTN1", "NTN2", "NVDS", "NVHS", "NVS0", "NVS1", "NVS2", "NVS3",
    "NVS4", "NVS5", "NVT0", "NVT1", "NVT2", "NVT3", "NVT4", "NVT5", "PDVC", "PGVV", "PHMO", "PIM1", "PIM2", "PIMJ",
    "PIXL", "PJPG", "PVEZ", "PVMM", "PVW2", "QPEG", "QPEQ", "RGBT", "RLE4", "RLE8", "RMP4", "RPZA", "RT21", "RV20",
    "RV30", "RV40", "S422", "SAN3", "SDCC", "SEDG", "SFMC", "SMP4", "SMSC", "SMSD", "SMSV", "SP40", "SP44", "SP54",
    "SPIG", "SQZ2", "STVA", "STVB", "STVC", "STVX", "STVY", "SV10", "SVQ1", "SVQ3", "TLMS", "TLST", "TM20", "TM2X",
    "TMIC", "TMOT", "TR20", "TSCC", "TV10", "TVJP", "TVMJ", "TY0N", "TY2C", "TY2N", "UCOD", "ULTI", "V210", "V261",
    "V655", "VCR1", "VCR2", "VCR3", "VCR4", "VCR5", "VCR6", "VCR7", "VCR8", "VCR9", "VDCT", "VDOM", "VDTZ", "VGPX",
    "VIDS", "VIFP", "VIVO", "VIXL", "VLV1", "VP30", "VP31", "VP40", "VP50", "VP60", "VP61", "VP62", "VP70", "VP80",
    "VQC1", "VQC2", "VQJC", "VSSV", "VUUU", "VX1K", "VX2K", "VXSP", "VYU9", "VYUY", "WBVC", "WHAM", "WINX", "WJPG",
    "WMV1", "WMV2", "WMV3", "WMVA", "WNV1", "WVC1", "X263", "X264", "XLV0", "XMPG", "XVID", "XWV0", "XWV1", "XWV2",
    "XWV3", "XWV4", "XWV5", "XWV6", "XWV7", "XWV8", "XWV9", "XXAN", "Y411", "Y41P", "Y444", "YC12", "YUV8", "YUV9",
    "YUVP", "YUY2", "YUYV", "YV12", "YV16", "YV92", "ZLIB", "ZMBV", "ZPEG", "ZYGO", "ZYYY"
};

// Tells sound from video in an index entry. The bit is free because GwaviMaxFileBytes keeps a
// chunk's size below 2^31.
constexpr quint32 gwaviAudioMark = 0x80000000u;
// Less than this free on the movie's disk when a write fails: the disk is
// full (a frame is several times larger).
constexpr qint64 GwaviFullDiskMargin = 1024 * 1024;
constexpr quint32 gwaviKeyFrame = 16;

void gwaviPutInt(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    out.append(bytes, 4);
}

void gwaviPutShort(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian<quint16>(value, bytes);
    out.append(bytes, 2);
}

void gwaviPutChars(QByteArray &out, const char *chars, int n = 4)
{
    out.append(chars, n);
}
} // namespace

struct gwavi
{
    QSaveFile file;
    unsigned width = 0;
    unsigned height = 0;
    unsigned fps = 0;
    char fourcc[4] = {0, 0, 0, 0};
    bool hasAudio = false;
    gwavi_audio audio;
    // Offset of the movi list's size field, which gwavi_close fills in: 12 + 200 + 4 = 216 without
    // sound, 318 with it.
    qint64 moviSizeAt = 0;
    // One entry per written chunk: the padded size in the low 31 bits, gwaviAudioMark in the top
    // one. Offsets are not stored; gwavi_close adds them up from the sizes, so the entries must
    // keep the order of the file.
    QVector<quint32> index;
    int videoFrames = 0;
    quint32 audioBytes = 0;
    QString error;

    // The "hdrl" list with the current counts: 200 bytes, 302 with audio.
    QByteArray headerList() const;
    bool writeAll(const QByteArray &bytes);
    bool writeAt(qint64 at, const QByteArray &bytes);
    bool fail(const QString &why);
    QString writeFailure() const;
};

bool gwavi::fail(const QString &why)
{
    error = why;
    qWarning().noquote() << why;
    return false;
}

// Why the movie's file took no more bytes. A disk that fills up in the
// middle of a write takes part of the bytes and leaves no system error
// behind (the file's own text is then "Unknown error"): the disk is asked.
QString gwavi::writeFailure() const
{
    QStorageInfo disk(QFileInfo(file.fileName()).absolutePath());
    disk.refresh();
    // A negative count means that the free space is unknown; the file's own error text is used
    // then.
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < GwaviFullDiskMargin)
        return QStringLiteral("the disk is full (%1 free on %2)")
            .arg(QLocale::c().formattedDataSize(disk.bytesAvailable()), disk.rootPath());
    return file.errorString();
}

bool gwavi::writeAll(const QByteArray &bytes)
{
    return file.write(bytes) == bytes.size() || fail(QStringLiteral("Cannot write the movie: %1").arg(writeFailure()));
}

// Overwrites bytes already in the file, then returns to the end, because gwavi_close goes on
// appending and reads the file's length from pos(). The new bytes must be as long as those they
// replace.
bool gwavi::writeAt(qint64 at, const QByteArray &bytes)
{
    const qint64 end = file.pos();
    if (!file.seek(at) || !writeAll(bytes) || !file.seek(end))
        return error.isEmpty() ? fail(QStringLiteral("Cannot write the movie: %1").arg(writeFailure())) : false;
    return true;
}

// Built from the state alone, so it can be written with zero counts at opening and again at
// closing. Its length depends only on hasAudio, which is fixed at opening; if it depended on
// anything else, the second writing would no longer fit the space before the movi list.
QByteArray gwavi::headerList() const
{
    // A picture at three bytes a pixel. The largest one, 16384 x 16384 x 3 = 805306368, still fits
    // 32 bits.
    const quint32 frameBytes = quint32(width) * quint32(height) * 3u;
    QByteArray avih;
    // Microseconds per frame, rounded down: 30 frames a second give 33333. A zero fps would divide
    // by zero here, so gwavi_open and gwavi_change_frame_rate refuse it.
    gwaviPutInt(avih, 1000000u / fps);
    gwaviPutInt(avih, frameBytes);
    gwaviPutInt(avih, 0);
    gwaviPutInt(avih, 16);
    gwaviPutInt(avih, quint32(videoFrames));
    gwaviPutInt(avih, 0);
    gwaviPutInt(avih, hasAudio ? 2 : 1);
    gwaviPutInt(avih, frameBytes);
    gwaviPutInt(avih, width);
    gwaviPutInt(avih, height);
    for (int i = 0; i < 4; ++i)
        gwaviPutInt(avih, 0);

    QByteArray vstrh;
    gwaviPutChars(vstrh, "vids");
    gwaviPutChars(vstrh, fourcc);
    gwaviPutInt(vstrh, 0); // flags
    gwaviPutInt(vstrh, 0); // priority and language
    gwaviPutInt(vstrh, 0); // initial frames
    gwaviPutInt(vstrh, 1); // scale
    gwaviPutInt(vstrh, fps);
    gwaviPutInt(vstrh, 0); // start
    gwaviPutInt(vstrh, quint32(videoFrames));
    gwaviPutInt(vstrh, frameBytes);
    gwaviPutInt(vstrh, 0); // quality
    gwaviPutInt(vstrh, 0); // sample size
    gwaviPutInt(vstrh, 0);
    gwaviPutInt(vstrh, 0);

    QByteArray vstrf;
    gwaviPutInt(vstrf, 40);
    gwaviPutInt(vstrf, width);
    gwaviPutInt(vstrf, height);
    gwaviPutShort(vstrf, 1);
    gwaviPutShort(vstrf, 24);
    gwaviPutChars(vstrf, fourcc);
    gwaviPutInt(vstrf, frameBytes);
    for (int i = 0; i < 4; ++i)
        gwaviPutInt(vstrf, 0);

    // The size leaves out the eight bytes of id and size. The bodies built here have even lengths
    // (56, 40 and 18), so no padding is needed.
    auto chunk = [](const char *id, const QByteArray &body) {
        QByteArray out;
        gwaviPutChars(out, id);
        gwaviPutInt(out, quint32(body.size()));
        return out + body;
    };
    // A list's size also covers its four-character kind: the video stream's body of 64 + 48 = 112
    // bytes is stored as 116.
    auto list = [](const char *kind, const QByteArray &body) {
        QByteArray out;
        gwaviPutChars(out, "LIST");
        gwaviPutInt(out, quint32(body.size() + 4));
        gwaviPutChars(out, kind);
        return out + body;
    };

    QByteArray streams = list("strl", chunk("strh", vstrh) + chunk("strf", vstrf));
    if (hasAudio) {
        // Bytes of one sample across the channels: 2 channels of 16 bits give 4, which at 48000
        // samples a second makes 192000 bytes a second.
        const quint32 block = quint32(audio.channels) * quint32(audio.bits / 8);
        QByteArray astrh;
        gwaviPutChars(astrh, "auds");
        gwaviPutChars(astrh, "\x01\x00\x00\x00");
        gwaviPutInt(astrh, 0);
        gwaviPutInt(astrh, 0);
        gwaviPutInt(astrh, 0);
        gwaviPutInt(astrh, 1);
        gwaviPutInt(astrh, quint32(audio.samplesPerSecond));
        gwaviPutInt(astrh, 0);
        gwaviPutInt(astrh, audioBytes);
        gwaviPutInt(astrh, block * quint32(audio.samplesPerSecond));
        gwaviPutInt(astrh, 0);
        gwaviPutInt(astrh, block);
        gwaviPutInt(astrh, 0);
        gwaviPutInt(astrh, 0);
        QByteArray astrf;
        gwaviPutShort(astrf, 1);
        gwaviPutShort(astrf, quint16(audio.channels));
        gwaviPutInt(astrf, quint32(audio.samplesPerSecond));
        gwaviPutInt(astrf, block * quint32(audio.samplesPerSecond));
        gwaviPutShort(astrf, quint16(block));
        gwaviPutShort(astrf, quint16(audio.bits));
        gwaviPutShort(astrf, 0);
        streams += list("strl", chunk("strh", astrh) + chunk("strf", astrf));
    }
    return list("hdrl", chunk("avih", avih) + streams);
}

int gwavi_check_fourcc(const char *fourcc)
{
    if (!fourcc) {
        qWarning("fourcc cannot be NULL");
        return -1;
    }
    if (std::strlen(fourcc) != 4 || std::strchr(fourcc, ' '))
        return 1;
    for (const char *code : gwaviKnownCodes) {
        if (std::strncmp(code, fourcc, 4) == 0)
            return 0;
    }
    return 1;
}

gwavi *gwavi_open(const QString &fileName, unsigned width, unsigned height, const char *fourcc, unsigned fps,
                  const gwavi_audio *audio, QString *error)
{
    auto refuse = [error](const QString &why) -> gwavi * {
        qWarning().noquote() << why;
        if (error)
            *error = why;
        return nullptr;
    };
    // Not a refusal: an unknown code is still recorded, and a null one leaves four zero bytes in
    // the header.
    if (gwavi_check_fourcc(fourcc) != 0)
        qWarning("WARNING: given fourcc does not seem to be valid: %s", fourcc ? fourcc : "");
    if (fps == 0)
        return refuse(QStringLiteral("The frame rate must not be 0."));
    if (width == 0 || height == 0 || width > GwaviMaxSide || height > GwaviMaxSide)
        return refuse(QStringLiteral("A movie frame of %1 x %2 pixels cannot be recorded.").arg(width).arg(height));
    if (audio && (audio->channels < 1 || audio->channels > 16 || (audio->bits != 8 && audio->bits != 16 && audio->bits != 24 && audio->bits != 32) || audio->samplesPerSecond < 1 || audio->samplesPerSecond > 384000))
        return refuse(QStringLiteral("The sound is not a PCM format the movie can hold."));
    // The unique_ptr frees the state on an early return; release at the end hands it to the
    // caller.
    auto state = std::make_unique<gwavi>();
    state->file.setFileName(fileName);
    if (!state->file.open(QIODevice::WriteOnly))
        return refuse(QStringLiteral("Cannot open the movie file %1 for writing: %2").arg(fileName, state->file.errorString()));
    state->width = width;
    state->height = height;
    state->fps = fps;
    if (fourcc)
        std::memcpy(state->fourcc, fourcc, std::min<size_t>(4, std::strlen(fourcc)));
    if (audio) {
        state->hasAudio = true;
        state->audio = *audio;
    }
    state->index.reserve(1024);
    QByteArray start;
    gwaviPutChars(start, "RIFF");
    gwaviPutInt(start, 0);
    gwaviPutChars(start, "AVI ");
    start += state->headerList();
    gwaviPutChars(start, "LIST");
    state->moviSizeAt = start.size();
    gwaviPutInt(start, 0);
    gwaviPutChars(start, "movi");
    if (!state->writeAll(start)) {
        const QString why = state->error;
        state->file.cancelWriting();
        return refuse(why);
    }
    return state.release();
}

namespace {
// Appends one chunk: id, size, data and zero padding. Returns 0, GwaviRefused when the file would
// grow too large, or -1 for missing data or a failed write. The size test comes before the first
// byte is written, so after a refusal the movie can still be closed.
int gwaviAddChunk(gwavi *gwav, const char *id, const char *buffer, qint64 len, bool audio)
{
    if (!gwav || !buffer || len < 0) {
        qWarning("gwavi and/or buffer argument cannot be NULL");
        if (gwav)
            gwav->error = QStringLiteral("No data for the movie.");
        return -1;
    }
    // Fills up to a multiple of four: 1001 bytes get 3, and 1000 get none thanks to the outer
    // remainder. The stored size includes the padding.
    const qint64 padding = (4 - len % 4) % 4;
    // The chunk, its index entry and the index's own header must keep the
    // whole file within the 31-bit sizes of the format.
    const qint64 after = gwav->file.pos() + 8 + len + padding + 8 + 16 * (qint64(gwav->index.size()) + 1);
    // In a movie without sound, a first frame of 1001 bytes gives 224 + 8 + 1004 + 8 + 16 = 1260,
    // the length of the file if it were closed then.
    if (after > GwaviMaxFileBytes) {
        gwav->fail(QStringLiteral("The movie has reached its largest size (2 GB): the rest is not recorded."));
        return GwaviRefused;
    }
    QByteArray head;
    gwaviPutChars(head, id);
    gwaviPutInt(head, quint32(len + padding));
    // fromRawData wraps the caller's buffer without copying, so the buffer must stay valid until
    // this call returns.
    if (!gwav->writeAll(head) || !gwav->writeAll(QByteArray::fromRawData(buffer, int(len)))
        || !gwav->writeAll(QByteArray(int(padding), '\0')))
        return -1;
    // Counted once the chunk is in the file.
    gwav->index.append(quint32(len + padding) | (audio ? gwaviAudioMark : 0u));
    if (audio)
        gwav->audioBytes += quint32(len + padding);
    else
        ++gwav->videoFrames;
    return 0;
}
} // namespace

int gwavi_add_frame(gwavi *gwav, const char *buffer, qint64 len)
{
    if (len < 256 && buffer)
        qWarning("WARNING: specified buffer len seems rather small: %d. Are you sure about this?", int(len));
    return gwaviAddChunk(gwav, "00dc", buffer, len, false);
}

int gwavi_add_audio(gwavi *gwav, const char *buffer, qint64 len)
{
    return gwaviAddChunk(gwav, "01wb", buffer, len, true);
}

// The order matters: the end of the movi list is read before the index is appended, and the RIFF
// size comes last because it covers the index too. A failure leaves the state alive, so the caller
// must still call gwavi_cancel.
int gwavi_close(gwavi *gwav)
{
    if (!gwav) {
        qWarning("gwavi argument cannot be NULL");
        return -1;
    }
    const qint64 moviEnd = gwav->file.pos();
    QByteArray size;
    // Counts the word movi and the chunks, but not the size field: with a single frame of 1001
    // bytes, 1236 - 216 - 4 = 1016.
    gwaviPutInt(size, quint32(moviEnd - gwav->moviSizeAt - 4));
    if (!gwav->writeAt(gwav->moviSizeAt, size))
        return -1;
    QByteArray idx;
    gwaviPutChars(idx, "idx1");
    gwaviPutInt(idx, quint32(16 * gwav->index.size()));
    // Offsets count from the word movi, so the first chunk lies at 4; after a chunk of 1004 bytes
    // the next lies at 4 + 8 + 1004 = 1016.
    quint32 offset = 4;
    for (quint32 entry : gwav->index) {
        const bool audio = entry & gwaviAudioMark;
        const quint32 bytes = entry & ~gwaviAudioMark;
        gwaviPutChars(idx, audio ? "01wb" : "00dc");
        gwaviPutInt(idx, gwaviKeyFrame);
        gwaviPutInt(idx, offset);
        gwaviPutInt(idx, bytes);
        offset += 8 + bytes;
    }
    // The header list starts at 12, behind the RIFF id, the size and the AVI id. The final counts
    // and any changed code, rate or size reach the file here.
    if (!gwav->writeAll(idx) || !gwav->writeAt(12, gwav->headerList()))
        return -1;
    QByteArray riff;
    // writeAt came back to the end, so pos() is the file's length. The first eight bytes are not
    // counted: a file of 1260 bytes stores 1252.
    gwaviPutInt(riff, quint32(gwav->file.pos() - 8));
    if (!gwav->writeAt(4, riff))
        return -1;
    if (!gwav->file.commit()) {
        gwav->fail(QStringLiteral("Cannot finish the movie file: %1").arg(gwav->writeFailure()));
        return -1;
    }
    delete gwav;
    return 0;
}

// Also the way to free the state after a failed gwavi_close; gwav must not be used afterwards.
void gwavi_cancel(gwavi *gwav)
{
    if (!gwav)
        return;
    gwav->file.cancelWriting();
    delete gwav;
}

int gwavi_change_fourcc(gwavi *gwav, const char *fourcc)
{
    if (!gwav || !fourcc) {
        qWarning("gwavi argument cannot be NULL");
        return -1;
    }
    if (gwavi_check_fourcc(fourcc) != 0)
        qWarning("WARNING: given fourcc does not seem to be valid: %s", fourcc);
    // Cleared first, so that a shorter code leaves no tail of the old one.
    std::memset(gwav->fourcc, 0, 4);
    std::memcpy(gwav->fourcc, fourcc, std::min<size_t>(4, std::strlen(fourcc)));
    return 0;
}

// The header holds a single rate for the whole movie, so a change also alters how fast the frames
// already added are played.
int gwavi_change_frame_rate(gwavi *gwav, unsigned fps)
{
    if (!gwav) {
        qWarning("gwavi argument cannot be NULL");
        return -1;
    }
    if (fps == 0)
        return -1;
    gwav->fps = fps;
    return 0;
}

// Applies to the whole movie in the same way; frames already added are not scaled.
int gwavi_change_size(gwavi *gwav, unsigned width, unsigned height)
{
    if (!gwav) {
        qWarning("gwavi argument cannot be NULL");
        return -1;
    }
    if (width == 0 || height == 0 || width > GwaviMaxSide || height > GwaviMaxSide)
        return -1;
    gwav->width = width;
    gwav->height = height;
    return 0;
}

QString gwavi_error(const gwavi *gwav)
{
    return gwav ? gwav->error : QString();
}

// Counts frames that reached the file, so a refused or failed one is not included.
int gwavi_video_frames(const gwavi *gwav)
{
    return gwav ? gwav->videoFrames : 0;
}
