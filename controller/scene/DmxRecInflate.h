#pragma once

#include <QByteArray>

// Expands a zlib stream (with header) of a recorded-DMX body. A stream that
// breaks off gives the bytes produced until then; the output stops at
// maximumOutput bytes (ok false then, and on a broken stream).
QByteArray inflateDmxRec(const QByteArray &compressed, bool *ok = nullptr, qint64 maximumOutput = 512LL << 20);
