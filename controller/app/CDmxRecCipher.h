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
    // The deciphered bytes; empty without a data key.
    QByteArray decryptFrame(const QByteArray &chunk) const;

    // The master key of the settings ("dmxrec/masterKey", 32 hexadecimal
    // digits), else the shipped one.
    static QByteArray configuredMasterKey();

private:
    QByteArray masterKey;
    QByteArray dataKey;
    QByteArray iv;
};
