#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// The light cipher of the sign-in configuration compiled into the program:
// version byte 3, a flags byte (1 compressed, 2 CRC-16/X-25 checksum,
// 4 SHA-1 digest), then a part chained byte by byte with the eight bytes of
// a 64-bit key (c[i] = p[i] ^ k[i % 8] ^ c[i - 1]) that starts with one
// random byte. It keeps the configuration out of plain sight in the binary;
// it is no protection against a determined reader.
class ConfigCipher
{
public:
    enum Error { NoError = 0, NoKey = 1, BadVersion = 2, IntegrityFailed = 3 };
    enum Flag { Compressed = 1, Checksum = 2, Digest = 4 };

    // The largest deciphered text accepted.
    static constexpr quint32 MaxPlainTextBytes = 4 * 1024 * 1024;

    ConfigCipher() = default;
    explicit ConfigCipher(quint64 key);

    void setKey(quint64 key);
    Error lastError() const { return m_lastError; }

    QByteArray decipher(const QByteArray &cipherText);
    QByteArray decipherBase64(const QString &cipherText);
    QString decipherToText(const QByteArray &cipherText);
    QString decipherToText(const QString &base64CipherText);

    // The inverse, for the build step that makes the resource and for tests.
    QByteArray encipher(const QByteArray &plainText, int flags);

private:
    quint64 m_key = 0;
    QVector<quint8> m_keyBytes;
    Error m_lastError = NoError;
};
