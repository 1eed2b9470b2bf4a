#include "CDmxRecCipher.h"

#include "QGlobalIni.h"

#include <QDebug>

#include <openssl/evp.h>

#include <cctype>
#include <memory>

namespace {

struct DmxRecCipherContextFree
{
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};
using DmxRecCipherContext = std::unique_ptr<EVP_CIPHER_CTX, DmxRecCipherContextFree>;

const char dmxRecCipherShippedKey[] = "4e7a19c2d05b83f6a1e74d2c9b0f5836";
const char dmxRecCipherSettingsKey[] = "dmxrec/masterKey";

} // namespace

CDmxRecCipher::CDmxRecCipher(const QByteArray &key)
    : masterKey(key)
{
}

const char *CDmxRecCipher::settingsKey()
{
    return dmxRecCipherSettingsKey;
}

QByteArray CDmxRecCipher::configuredMasterKey()
{
    QGlobalIni settings;
    const QString key = QString::fromLatin1(dmxRecCipherSettingsKey);
    if (!settings.contains(key))
        return QByteArray::fromHex(dmxRecCipherShippedKey);
    const QByteArray hex = settings.value(key).toString().trimmed().toLatin1();
    if (hex.size() != 32)
        return QByteArray();
    for (char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return QByteArray();
    }
    return QByteArray::fromHex(hex);
}

void CDmxRecCipher::decryptKeyBlock(const QByteArray &keyBlock)
{
    dataKey.clear();
    iv.clear();
    if (keyBlock.size() < 32 || masterKey.size() != 16) {
        qWarning() << "Invalid input sizes.";
        return;
    }
    const QByteArray vector = keyBlock.mid(16, 16);
    DmxRecCipherContext context(EVP_CIPHER_CTX_new());
    if (!context) {
        qWarning() << "Failed to create EVP context.";
        return;
    }
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr,
                           reinterpret_cast<const unsigned char *>(masterKey.constData()),
                           reinterpret_cast<const unsigned char *>(vector.constData()))
        != 1) {
        qWarning() << "EVP_DecryptInit_ex failed.";
        return;
    }
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    unsigned char work[32];
    int produced = 0;
    if (EVP_DecryptUpdate(context.get(), work, &produced,
                          reinterpret_cast<const unsigned char *>(keyBlock.constData()), 16)
        != 1) {
        qWarning() << "EVP_DecryptUpdate failed.";
        return;
    }
    int last = 0;
    if (EVP_DecryptFinal_ex(context.get(), work + produced, &last) != 1) {
        qWarning() << "EVP_DecryptFinal_ex failed.";
        return;
    }
    iv = vector;
    dataKey = QByteArray(reinterpret_cast<const char *>(work), produced + last);
}

QByteArray CDmxRecCipher::decryptFrame(const QByteArray &chunk, bool *ok) const
{
    if (ok)
        *ok = false;
    // No frame is deciphered without a data key.
    if (!hasDataKey() || iv.size() != 16 || chunk.isEmpty())
        return QByteArray();
    DmxRecCipherContext context(EVP_CIPHER_CTX_new());
    if (!context)
        return QByteArray();
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr,
                           reinterpret_cast<const unsigned char *>(dataKey.constData()),
                           reinterpret_cast<const unsigned char *>(iv.constData()))
        != 1)
        return QByteArray();
    QByteArray out(chunk.size() + 16, '\0');
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    int produced = 0;
    if (EVP_DecryptUpdate(context.get(), o, &produced, reinterpret_cast<const unsigned char *>(chunk.constData()),
                          chunk.size())
        != 1)
        return QByteArray();
    int last = 0;
    if (EVP_DecryptFinal_ex(context.get(), o + produced, &last) != 1)
        return QByteArray();
    out.resize(produced + last);
    if (ok)
        *ok = true;
    return out;
}
