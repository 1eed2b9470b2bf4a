#pragma once

#include <QString>
#include <QtGlobal>

// Where a patched fixture sits on an output: a DMX channel of a universe, a
// DALI gear or group on a bus, or a channel of an LED-pixel bus. A small value
// class family, copied by value, so that patch, dialogs, undo commands and
// output code compare, order, print and convert addresses the same way.
//
// The address number counts from 1; 0 means "not patched".
class CFixtureAddr
{
public:
    enum Kind { Dmx = 0, DaliGear = 1, DaliGroup = 2, LedPixel = 3 };

    CFixtureAddr();
    CFixtureAddr(quint16 address, quint16 universe, int channelsPerUniverse, int kind);
    CFixtureAddr(const CFixtureAddr &other) = default;
    CFixtureAddr &operator=(const CFixtureAddr &other) = default;
    virtual ~CFixtureAddr();

    // "-" when not patched, else "universe:address".
    virtual QString toString() const;
    // Zero-based linear channel number over all universes.
    virtual int getAbsoluteChannel() const;
    // One-based linear channel number over all universes.
    virtual int getLinearAddress() const;

    // The address n channels after this one, carried over universes of this
    // address's size; the result keeps this address's kind and size.
    CFixtureAddr offsetBy(int n) const;

    // Equal address number and universe; size and kind are not compared.
    bool operator==(const CFixtureAddr &other) const;
    bool operator!=(const CFixtureAddr &other) const { return !(*this == other); }
    // Linear order, both sides counted with this address's universe size.
    bool operator<(const CFixtureAddr &other) const;

    quint16 getAddress() const { return address; }
    void setAddress(quint16 value) { address = value; }
    quint16 getUniverse() const { return universe; }
    void setUniverse(quint16 value) { universe = value; }
    int getChannelsPerUniverse() const { return channelsPerUniverse; }
    int getKind() const { return kind; }
    bool isPatched() const { return address != 0; }

protected:
    quint16 address;
    quint16 universe;
    int channelsPerUniverse;
    int kind;
};
