#pragma once

#include <QByteArray>

// Deciphers a recorded-DMX file: the key block (data key enciphered with
// the master key, then the initialisation vector) and each 512-byte frame
// chunk (AES-128-CBC, PKCS#7 padding, restarted for every chunk).
class CDmxRecCipher
{
public:
    explicit CDmxRecCipher(const QByteArray &masterKey);

    // Stores the initialisation vector and the data key; a failure is
    // reported by a warning and leaves the data key empty.
    void decryptKeyBlock(const QByteArray &keyBlock);
    bool hasDataKey() const { return dataKey.size() == 16; }
    // The deciphered bytes; empty without a data key. A chunk that does not
    // decipher completely (bad length or padding) gives nothing and ok false:
    // its bytes are never taken for channel values.
    QByteArray decryptFrame(const QByteArray &chunk, bool *ok = nullptr) const;

    // The master key of the settings ("dmxrec/masterKey", 32 hexadecimal
    // digits); the shipped key when the setting is missing. A setting that is
    // not 32 hexadecimal digits gives an empty key, which deciphers nothing.
    // The key is never logged.
    static QByteArray configuredMasterKey();
    static const char *settingsKey();

private:
    QByteArray masterKey;
    QByteArray dataKey;
    QByteArray iv;
};
