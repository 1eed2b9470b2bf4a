#pragma once

// Shows of the previous product generation (".shw") as the old program
// wrote them, for the tests, the fuzz target and the benchmark of the
// importer: its two scrambled forms, its fixtures and the hex-coded zlib
// data of its DMX frames.

#include "CDmxAddr.h"
#include "CTrovaPro2DmxFixture.h"
#include "CTrovaShowLoader.h"

#include <QByteArray>
#include <QPoint>
#include <QXmlStreamWriter>

#include <zlib.h>

// The whole form: the text scrambled at once (scrambling is its own inverse).
inline QByteArray legacyShowScrambled(const QByteArray &text)
{
    return CTrovaShowLoader::unscrambleBuffer(text);
}

// The blocked form: the magic scrambled alone, then 10000-byte blocks.
inline QByteArray legacyShowBlocked(const QByteArray &text)
{
    QByteArray file = legacyShowScrambled(QByteArray(CTrovaShowLoader::Magic));
    for (int at = 0; at < text.size(); at += CTrovaShowLoader::BlockSize)
        file += legacyShowScrambled(text.mid(at, CTrovaShowLoader::BlockSize));
    return file;
}

// Bytes as a frame attribute holds them: zlib-compressed, in hex.
inline QByteArray legacyShowHexZip(const QByteArray &bytes)
{
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray out(int(size), '\0');
    compress(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(bytes.constData()),
             uLong(bytes.size()));
    out.resize(int(size));
    return out.toHex();
}

// A "FIXTURE" element as the controller's fixture writes it: one of the
// profile, at the address, placed on the plan.
inline QByteArray legacyShowFixture(CFXLFixture *profile, int address, int universe, const QPoint &position = QPoint())
{
    CTrovaPro2DmxFixture fixture(profile);
    const CDmxAddr at{quint16(address), quint8(universe)};
    fixture.setAddress(&at);
    fixture.setPosition(position);
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    fixture.write(&writer);
    return xml;
}
