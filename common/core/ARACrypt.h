#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// Stream scrambler of the project's file formats (profile files, scrambled
// projects, custom profiles, device data). Three 32-bit linear-feedback shift
// registers loaded from a key text produce one keystream byte per data byte,
// which is combined with the data by exclusive or.
//
// This is obfuscation, not encryption: the keys below are constants of the
// file formats and anyone can unscramble the data. Never use it to protect a
// secret.
//
// A data byte equal to its keystream byte is left unchanged instead of being
// turned into zero; files written over the years rely on this, so the
// transformation is its own inverse only for data that does not meet that case
// in the other direction (a zero byte does not come back).
class ARACrypt
{
public:
    // Main key of the profile files and of the other scrambled formats.
    static constexpr const char *MainKey = "QmvLoptRenk";
    // Key of any type number outside 1..10; older visualizer files use it.
    static constexpr const char *FallbackKey = "Pwqarrent-Zobelbun";

    ARACrypt();
    virtual ~ARACrypt();

    // Reloads the registers from the key, then transforms every byte of the
    // array in place, first to last. The array keeps its length.
    virtual void transformBytes(const QString &key, QByteArray &data);
    // Stores the key and loads the registers from it.
    virtual void setKey(const QString &key);
    // The key text of a type number (1..10), else the fallback key.
    virtual QString keyForType(int type);
    // The key text last set.
    virtual QString getKey();
    // Combines one byte with the next keystream byte, in place.
    virtual void transformChar(unsigned char &c);

private:
    QString m_key;
    uint32_t m_regA;
    uint32_t m_regB;
    uint32_t m_regC;
    uint32_t m_feedbackA;
    uint32_t m_feedbackB;
    uint32_t m_feedbackC;
    uint32_t m_clearA;
    uint32_t m_clearB;
    uint32_t m_clearC;
    uint32_t m_setA;
    uint32_t m_setB;
    uint32_t m_setC;
};
