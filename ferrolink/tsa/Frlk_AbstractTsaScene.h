#pragma once

#include "Frlk_ByteArray.h"
#include "Frlk_Scene.h"
#include "Frlk_WString.h"

#include <cstdint>
#include <istream>

class Frlk_TsaZone;

// A scene of a stand-alone show: its zone, name, picture, fade-in and
// synchronisation number.
class Frlk_AbstractTsaScene : public Frlk_Scene
{
public:
    // The picture a scene carries: a 160 x 128 16-bit (RGB 5-6-5) bitmap.
    static constexpr size_t PictureBytes = 41014;

    void setStopAtEnd(bool stop) { m_stopAtEnd = stop; }
    bool getStopAtEnd() const { return m_stopAtEnd; }
    Frlk_TsaZone *getAffectedZone() const { return m_zone; }
    void setFadeInSameAsFirstFadeStep() { m_fadeInSameAsFirstStep = true; }
    bool isFadeInSameAsFirstFadeStep() const { return m_fadeInSameAsFirstStep; }
    void setSyncId(uint16_t id) { m_syncId = id; }
    uint16_t getSyncId() const { return m_syncId; }

    virtual void setName(const Frlk_WString &name) { m_name = name; }
    const Frlk_WString &getName() const { return m_name; }
    // Reads the picture from the stream at once (the stream need not outlive
    // the call). False, and no picture, when the stream does not hold a
    // bitmap of PictureBytes bytes starting with "BM".
    virtual bool setPicture(std::istream *picture);
    bool setPicture(std::istream &picture) { return setPicture(&picture); }
    const Frlk_ByteArray &getPicture() const { return m_picture; }
    // Used by the show reader (same checks).
    bool setPictureBytes(const Frlk_ByteArray &bytes);
    // Milliseconds.
    virtual void setFadeInTime(uint32_t ms) { m_fadeInMs = ms; }
    uint32_t getFadeInTime() const { return m_fadeInMs; }

protected:
    explicit Frlk_AbstractTsaScene(Frlk_TsaZone *zone) : m_zone(zone) {}

    Frlk_TsaZone *m_zone;

private:
    bool m_stopAtEnd = false;
    bool m_fadeInSameAsFirstStep = false;
    uint16_t m_syncId = 0;
    Frlk_WString m_name;
    Frlk_ByteArray m_picture;
    uint32_t m_fadeInMs = 0;
};
