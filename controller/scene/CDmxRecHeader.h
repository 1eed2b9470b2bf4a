#pragma once

#include <QByteArray>
#include <QMap>
#include <QVariant>

// Reads the clear 306-byte header of a recorded-DMX file (".drec"): values
// 0 (byte), 1 (compression flag), 2 (name), 3 (universe count), 4 (frame
// period in ms, signed byte), 5 (date), 6 (length in ms), 7 (32-byte key
// block), little-endian, in that order.
class CDmxRecHeader
{
public:
    CDmxRecHeader();

    int headerSize() const;
    void setData(const QByteArray &bytes);
    // Values 0 to 7 from the current position; a value the data is too
    // short for is left out of the map.
    QMap<int, QVariant> read();

private:
    QMap<int, int> sizes;
    QByteArray data;
    int position = 0;
};
