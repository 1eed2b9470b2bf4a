#pragma once

// Recorded-DMX files made in the tests: AES-128-CBC enciphering as the
// recording equipment does it, and the clear 306-byte header.

#include <QByteArray>
#include <QtEndian>

#include <openssl/evp.h>

#include <algorithm>

namespace DmxRecTest {

inline QByteArray encrypt(const QByteArray &key, const QByteArray &iv, const QByteArray &plain, bool padding)
{
    EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(context, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                       reinterpret_cast<const unsigned char *>(iv.constData()));
    EVP_CIPHER_CTX_set_padding(context, padding ? 1 : 0);
    QByteArray out(plain.size() + 32, '\0');
    int n = 0;
    int last = 0;
    EVP_EncryptUpdate(context, reinterpret_cast<unsigned char *>(out.data()), &n,
                      reinterpret_cast<const unsigned char *>(plain.constData()), plain.size());
    EVP_EncryptFinal_ex(context, reinterpret_cast<unsigned char *>(out.data()) + n, &last);
    EVP_CIPHER_CTX_free(context);
    out.resize(n + last);
    return out;
}

struct Header
{
    QByteArray name;
    quint32 universes = 1;
    quint8 period = 40;
    bool compressed = false;
    quint32 lengthMs = 5000;
    qint64 date = 1700000000000LL;
};

// The header with the data key enciphered under the master key.
inline QByteArray header(const Header &h, const QByteArray &masterKey, const QByteArray &dataKey, const QByteArray &iv)
{
    QByteArray bytes(306, '\0');
    bytes[1] = h.compressed ? 1 : 0;
    std::copy_n(h.name.constData(), qMin(255, h.name.size()), bytes.data() + 2);
    qToLittleEndian<quint32>(h.universes, bytes.data() + 257);
    bytes[261] = char(h.period);
    qToLittleEndian<qint64>(h.date, bytes.data() + 262);
    qToLittleEndian<quint32>(h.lengthMs, bytes.data() + 270);
    const QByteArray keyBlock = encrypt(masterKey, iv, dataKey, false) + iv;
    std::copy_n(keyBlock.constData(), 32, bytes.data() + 274);
    return bytes;
}

} // namespace DmxRecTest
