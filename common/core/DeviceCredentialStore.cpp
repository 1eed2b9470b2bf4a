/*
 * Keeps device passwords in one group of an INI file, each sealed with AES-256-GCM under a key
 * that lies in a separate file private to the user. Saving passes a password through protect(),
 * which creates the key file if it is missing; loading passes each stored value through
 * unprotect() and saves those still in the older scrambled form again, now sealed. The key is not
 * cached: each sealing or opening reads it from disk through userKey(). The device key is
 * authenticated along with the password, so a sealed value moved to another device's entry does
 * not open.
 */
#include "DeviceCredentialStore.h"

#include "ARACrypt.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Both sizes are part of the stored format; changing one makes the values already sealed
// unreadable.
constexpr int kCredentialNonceSize = 12;
constexpr int kCredentialTagSize = 16;
// Longest password (in UTF-8 bytes) that is sealed or read back.
constexpr int kCredentialMaxPassword = 1024;

// Frees the context on each of the early returns below. It must not be copied, as both copies
// would free the same context.
struct CredentialCipherContext
{
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    ~CredentialCipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

// Loops because read() may deliver less than asked: if 20 of 32 bytes arrive, the next round asks
// for 12 at data + 20. False on an error or if the file ends early.
bool credentialReadAll(int fd, char *data, int size)
{
    int done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, data + done, size_t(size - done));
        // Interrupted by a signal before anything was transferred, so the call is simply repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += int(n);
    }
    return true;
}

bool credentialWriteAll(int fd, const char *data, int size)
{
    int done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += int(n);
    }
    return true;
}

} // namespace

// Just stores the names; no file is touched until a method needs it.
DeviceCredentialStore::DeviceCredentialStore(const QString &settingsPath, const QString &keyPath,
                                             const QString &group)
    : settingsFile(settingsPath), keyFile(keyPath), groupName(group)
{
}

// Worked out on the first call and kept, so a later change of the application name no longer moves
// the path.
QString DeviceCredentialStore::defaultKeyPath()
{
    static const QString path = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                                + QStringLiteral("/device-credentials.key");
    return path;
}

QByteArray DeviceCredentialStore::sealedPrefix()
{
    return QByteArrayLiteral("FGCM1:");
}

// Returns KeySize bytes, or an empty array if there is no usable key. With create set, a missing
// key file is made first.
QByteArray DeviceCredentialStore::userKey(bool create) const
{
    if (keyFile.isEmpty())
        return QByteArray();
    const QByteArray path = QFile::encodeName(keyFile);
    int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // Only a missing file leads to a new key. After any other error, such as a denied access or a
    // symbolic link, an existing key is not replaced, since that would make the passwords sealed
    // under it unreadable.
    if (fd < 0 && errno == ENOENT && create) {
        QDir().mkpath(QFileInfo(keyFile).absolutePath());
        QByteArray fresh(KeySize, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char *>(fresh.data()), KeySize) != 1)
            return QByteArray();
        // O_EXCL lets one process create the file; another one fails here and goes on to read the
        // key that is there.
        const int out = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out >= 0) {
            // The key must be on disk before a password is sealed under it; if it were lost in a
            // power failure, that password could not be opened again.
            const bool written = credentialWriteAll(out, fresh.constData(), KeySize) && ::fsync(out) == 0;
            ::close(out);
            // A partly written file would be refused for its size on each later call, so it is
            // removed.
            if (!written) {
                ::unlink(path.constData());
                return QByteArray();
            }
        }
        // Read back what is on disk (another process may have won the race).
        fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0)
        return QByteArray();
    struct stat st;
    QByteArray key;
    // Checked on the open descriptor, so the file examined is the one read. Any right for group or
    // others refuses it: 0640 & 077 is 040, while 0600 & 077 is 0.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0
        && st.st_size == KeySize) {
        key.resize(KeySize);
        if (!credentialReadAll(fd, key.data(), KeySize))
            key.clear();
    } else {
        qWarning() << "Device password key refused (not a private file of this user):" << keyFile;
    }
    ::close(fd);
    return key;
}

// Returns prefix, nonce, tag and ciphertext in this order, or an empty array on failure. Even an
// empty password gives 34 bytes, so empty is unambiguous.
QByteArray DeviceCredentialStore::protect(const QString &deviceKey, const QString &password) const
{
    const QByteArray key = userKey(true);
    const QByteArray plain = password.toUtf8();
    // The same length limit as in unprotect(), so what is sealed here can be read back.
    if (key.size() != KeySize || plain.size() > kCredentialMaxPassword)
        return QByteArray();
    // GCM must not use a nonce twice under one key. A fresh one for each call also makes equal
    // passwords look different when stored.
    QByteArray nonce(kCredentialNonceSize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), kCredentialNonceSize) != 1)
        return QByteArray();
    const QByteArray aad = deviceKey.toUtf8();
    CredentialCipherContext c;
    QByteArray cipher(plain.size() + 16, '\0');
    QByteArray tag(kCredentialTagSize, '\0');
    int len = 0;
    int total = 0;
    // The order matters: cipher, nonce length, then key and nonce, then the device key as
    // authenticated data (null output), and the password last.
    if (!c.ctx || EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kCredentialNonceSize, nullptr) != 1
        || EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                              reinterpret_cast<const unsigned char *>(nonce.constData())) != 1
        || EVP_EncryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const unsigned char *>(aad.constData()),
                             aad.size()) != 1
        || EVP_EncryptUpdate(c.ctx, reinterpret_cast<unsigned char *>(cipher.data()), &len,
                             reinterpret_cast<const unsigned char *>(plain.constData()), plain.size()) != 1)
        return QByteArray();
    // The last update overwrote len, so it now counts ciphertext bytes and not those of the device
    // key.
    total = len;
    if (EVP_EncryptFinal_ex(c.ctx, reinterpret_cast<unsigned char *>(cipher.data()) + total, &len) != 1)
        return QByteArray();
    total += len;
    cipher.resize(total);
    // The tag exists only after the final step. GCM does not pad, so a password of 10 bytes gives
    // 6 + 12 + 16 + 10 = 44 bytes in all.
    if (EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kCredentialTagSize, tag.data()) != 1)
        return QByteArray();
    return sealedPrefix() + nonce + tag + cipher;
}

// On false the password is empty. The legacy flag tells the caller that the value was scrambled
// and should be saved again.
bool DeviceCredentialStore::unprotect(const QString &deviceKey, const QByteArray &value, QString &password,
                                      bool &legacy) const
{
    password.clear();
    legacy = false;
    const QByteArray prefix = sealedPrefix();
    if (!value.startsWith(prefix)) {
        if (value.size() > kCredentialMaxPassword)
            return false;
        // Earlier releases: the UTF-8 bytes scrambled under the main key.
        QByteArray bytes = value;
        ARACrypt().transformBytes(QString::fromLatin1(ARACrypt::MainKey), bytes);
        password = QString::fromUtf8(bytes);
        legacy = true;
        return true;
    }
    const int headerSize = prefix.size() + kCredentialNonceSize + kCredentialTagSize;
    // The header is 6 + 12 + 16 = 34 bytes, so lengths from 34 (empty password) to 1058 pass.
    if (value.size() < headerSize || value.size() > headerSize + kCredentialMaxPassword)
        return false;
    // No key is created for reading, as a new one could not open an existing value.
    const QByteArray key = userKey(false);
    if (key.size() != KeySize)
        return false;
    const QByteArray nonce = value.mid(prefix.size(), kCredentialNonceSize);
    QByteArray tag = value.mid(prefix.size() + kCredentialNonceSize, kCredentialTagSize);
    const QByteArray cipher = value.mid(headerSize);
    const QByteArray aad = deviceKey.toUtf8();
    CredentialCipherContext c;
    QByteArray plain(cipher.size() + 16, '\0');
    int len = 0;
    int total = 0;
    if (!c.ctx || EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kCredentialNonceSize, nullptr) != 1
        || EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                              reinterpret_cast<const unsigned char *>(nonce.constData())) != 1
        || EVP_DecryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const unsigned char *>(aad.constData()),
                             aad.size()) != 1
        || EVP_DecryptUpdate(c.ctx, reinterpret_cast<unsigned char *>(plain.data()), &len,
                             reinterpret_cast<const unsigned char *>(cipher.constData()), cipher.size()) != 1)
        return false;
    total = len;
    // The final step compares the tag. Until it succeeds the decrypted bytes are unverified, so
    // the password is assigned only after it.
    if (EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kCredentialTagSize, tag.data()) != 1
        || EVP_DecryptFinal_ex(c.ctx, reinterpret_cast<unsigned char *>(plain.data()) + total, &len) != 1)
        return false;
    total += len;
    plain.resize(total);
    password = QString::fromUtf8(plain);
    plain.fill('\0');
    return true;
}

QMap<QString, QString> DeviceCredentialStore::loadCredentials() const
{
    QMap<QString, QString> result;
    // Collected first and saved after the block, when the settings object used for reading is gone
    // and saveCredential() opens its own.
    QMap<QString, QString> toSeal;
    {
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.beginGroup(groupName);
        const QStringList keys = settings.allKeys();
        for (const QString &key : keys) {
            QString password;
            bool legacy = false;
            // An unreadable entry is left out of the result but stays in the file.
            if (!unprotect(key, settings.value(key).toByteArray(), password, legacy)) {
                qWarning() << "Stored password of device" << key << "cannot be read";
                continue;
            }
            result.insert(key, password);
            if (legacy)
                toSeal.insert(key, password);
        }
    }
    // If saving fails, the scrambled value stays in the file and the next load tries again.
    for (auto it = toSeal.cbegin(); it != toSeal.cend(); ++it)
        saveCredential(it.key(), it.value());
    return result;
}

bool DeviceCredentialStore::saveCredential(const QString &deviceKey, const QString &password) const
{
    if (deviceKey.isEmpty())
        return false;
    const QByteArray sealed = protect(deviceKey, password);
    if (sealed.isEmpty()) {
        qWarning() << "Password of device" << deviceKey << "not stored: no private key to protect it";
        return false;
    }
    QSettings settings(settingsFile, QSettings::IniFormat);
    settings.beginGroup(groupName);
    settings.setValue(deviceKey, sealed);
    settings.endGroup();
    // Writes the file now, so that the status returned covers a failed write as well.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

// Needs no key, so an entry can be removed even when its password can no longer be opened.
bool DeviceCredentialStore::removeCredential(const QString &deviceKey) const
{
    QSettings settings(settingsFile, QSettings::IniFormat);
    settings.beginGroup(groupName);
    settings.remove(deviceKey);
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}
