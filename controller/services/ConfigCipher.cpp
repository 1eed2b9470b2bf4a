#include "ConfigCipher.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QRandomGenerator>
#include <QtEndian>

namespace {
constexpr quint8 kConfigCipherVersion = 3;
constexpr int kConfigCipherDigestSize = 20;
} // namespace

ConfigCipher::ConfigCipher(quint64 key)
{
    setKey(key);
}

void ConfigCipher::setKey(quint64 key)
{
    m_key = key;
    m_keyBytes.clear();
    for (int i = 0; i < 8; ++i)
        m_keyBytes.append(quint8((key >> (8 * i)) & 0xff));
}

QByteArray ConfigCipher::decipher(const QByteArray &cipherText)
{
    if (m_keyBytes.isEmpty()) {
        qWarning() << "No key set.";
        m_lastError = NoKey;
        return QByteArray();
    }
    if (cipherText.size() < 3)
        return QByteArray();
    if (quint8(cipherText.at(0)) != kConfigCipherVersion) {
        qWarning() << "Invalid version or not a cyphertext.";
        m_lastError = BadVersion;
        return QByteArray();
    }
    const int flags = quint8(cipherText.at(1));
    QByteArray part = cipherText.mid(2);
    quint8 previous = 0;
    for (int i = 0; i < part.size(); ++i) {
        const quint8 c = quint8(part.at(i));
        part[i] = char(c ^ m_keyBytes.at(i % 8) ^ previous);
        previous = c;
    }
    part.remove(0, 1);

    bool intact = true;
    if (flags & Checksum) {
        if (part.size() < 2) {
            intact = false;
        } else {
            const quint16 stored = qFromBigEndian<quint16>(part.constData());
            part.remove(0, 2);
            intact = stored == qChecksum(part.constData(), uint(part.size()), Qt::ChecksumIso3309);
        }
    } else if (flags & Digest) {
        if (part.size() < kConfigCipherDigestSize) {
            intact = false;
        } else {
            const QByteArray stored = part.left(kConfigCipherDigestSize);
            part.remove(0, kConfigCipherDigestSize);
            intact = stored == QCryptographicHash::hash(part, QCryptographicHash::Sha1);
        }
    }
    if (!intact) {
        m_lastError = IntegrityFailed;
        return QByteArray();
    }
    if (flags & Compressed) {
        // The announced size is bounded before anything is allocated.
        if (part.size() < 4 || qFromBigEndian<quint32>(part.constData()) > MaxPlainTextBytes) {
            m_lastError = IntegrityFailed;
            return QByteArray();
        }
        part = qUncompress(part);
    }
    m_lastError = NoError;
    return part;
}

QByteArray ConfigCipher::decipherBase64(const QString &cipherText)
{
    return decipher(QByteArray::fromBase64(cipherText.toLatin1()));
}

QString ConfigCipher::decipherToText(const QByteArray &cipherText)
{
    return QString::fromUtf8(decipher(cipherText));
}

QString ConfigCipher::decipherToText(const QString &base64CipherText)
{
    return QString::fromUtf8(decipherBase64(base64CipherText));
}

QByteArray ConfigCipher::encipher(const QByteArray &plainText, int flags)
{
    if (m_keyBytes.isEmpty()) {
        m_lastError = NoKey;
        return QByteArray();
    }
    QByteArray payload = (flags & Compressed) ? qCompress(plainText) : plainText;
    QByteArray integrity;
    if (flags & Checksum) {
        integrity.resize(2);
        qToBigEndian<quint16>(qChecksum(payload.constData(), uint(payload.size()), Qt::ChecksumIso3309),
                              integrity.data());
    } else if (flags & Digest) {
        integrity = QCryptographicHash::hash(payload, QCryptographicHash::Sha1);
    }
    QByteArray part;
    part.append(char(QRandomGenerator::system()->bounded(256)));
    part += integrity;
    part += payload;
    quint8 previous = 0;
    for (int i = 0; i < part.size(); ++i) {
        const quint8 c = quint8(quint8(part.at(i)) ^ m_keyBytes.at(i % 8) ^ previous);
        part[i] = char(c);
        previous = c;
    }
    QByteArray out;
    out.append(char(kConfigCipherVersion));
    out.append(char(flags & (Compressed | Checksum | Digest)));
    out += part;
    m_lastError = NoError;
    return out;
}
