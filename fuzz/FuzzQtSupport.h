#pragma once

// Qt set-up shared by the fuzz targets of the Qt libraries: an application
// without display whose message boxes are silent, every folder the readers
// may write to inside a private temporary folder, and no log output.

#include "FuzzSeeds.h"

#include "QKvlApplication.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

namespace trovafuzz {

class FuzzApplication : public QKvlApplication
{
public:
    FuzzApplication(int &argc, char **argv) : QKvlApplication(argc, argv) {}
    bool askYesNo(QWidget *, const QString &, const QString &) override { return false; }
    int askYesNoCancel(QWidget *, const QString &, const QString &) override { return 0x00400000; } // Cancel
    void showInformation(QWidget *, const QString &, const QString &) override {}
    void showInformation(const QString &, const QString &) override {}
};

inline QTemporaryDir &scratchFolder()
{
    static QTemporaryDir folder;
    return folder;
}

inline void silentMessages(QtMsgType, const QMessageLogContext &, const QString &)
{
}

inline void initialiseQt(int *argc, char ***argv)
{
    const QString root = scratchFolder().path();
    for (const char *name : {"home", "config", "cache", "data", "runtime"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(name));
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", (root + QStringLiteral("/home")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/cache")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/runtime")).toLocal8Bit());
    if (!seedFolder())
        qInstallMessageHandler(&silentMessages);
    static FuzzApplication *app = new FuzzApplication(*argc, *argv);
    (void)app;
}

inline std::vector<Seed> seedsOf(const QList<QByteArray> &list)
{
    std::vector<Seed> seeds;
    for (const QByteArray &b : list)
        seeds.emplace_back(reinterpret_cast<const uint8_t *>(b.constData()),
                           reinterpret_cast<const uint8_t *>(b.constData()) + b.size());
    return seeds;
}

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

// Writes bytes to a file of the scratch folder (for readers taking paths).
inline QString scratchFile(const QString &name, const QByteArray &bytes)
{
    const QString path = scratchFolder().path() + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

} // namespace trovafuzz
