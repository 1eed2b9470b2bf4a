#pragma once

#include "ImageRessourceEntry.h"
#include "RessourceEntry.h"

#include <QJsonArray>
#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class QIODevice;
class QPixmap;
class QuaZip;

// Process-wide registry of the media files that the open show uses, kept so
// that a show can be packed with its media into one ".arcx" archive and
// opened again on a computer that lacks those files.
//
// Show objects register a file (by kind and exact path text) when they take
// it and unregister it when they let it go; every registered file is held in
// memory whole. An archive is a zip holding the project file, a JSON manifest
// and one folder per kind; it is stored with two blocks near its start
// exchanged, so that it is not taken for a plain zip.
//
// Archives come from outside: reading one never writes outside the chosen
// folder, and a damaged or hostile archive is refused before anything of the
// open project is touched. The temporary folder is private to the user and
// to this running instance.
//
// GUI thread only; no lock of its own.
class CRessourceManager : public QObject
{
    Q_OBJECT

public:
    enum RessourceKind { Images = 0, Audios = 1, Videos = 2, Other = 3 };
    static constexpr int KindCount = 4;

    // archive id (file name inside a kind folder) -> initial path
    using ArchiveIdMap = QMap<QString, QString>;
    // one map per kind: an audio and a video file may carry the same id
    using ArchiveIds = std::array<ArchiveIdMap, KindCount>;
    // archive id -> the other paths the file was used under (a linked
    // folder and the real one), one map per kind
    using ArchiveOtherPaths = std::array<QMap<QString, QStringList>, KindCount>;
    // Other paths kept in the manifest for one file, at the most.
    static constexpr int MaxOtherPaths = 64;

    // The new manager becomes the instance of the process.
    CRessourceManager();
    ~CRessourceManager() override;

    static CRessourceManager *instance();

    // Names the temporary folder (a "/" is appended when missing) and
    // empties it. The folder lives below the user's cache folder (on disk:
    // archives with hundreds of MB of media unpack there), in a subfolder of
    // its own for this running instance, mode 0700.
    virtual void setTempFolderName(const QString &name);
    QString tempFolder() const { return m_tempFolder; }
    // Makes this instance's temporary folder when it is missing (the cache
    // could not be written so far), keeping what it holds; false when it
    // still cannot be made.
    bool ensureTempFolder();
    QString tempFolderName() const { return m_tempFolderName; }

    // Registering and unregistering one use of a file. Files are kept
    // under their key (mediaKey): one file however it is spelled; a file
    // of the temporary folder counts as the file it was unpacked from. A
    // use of a file that cannot be read is counted apart from the file's
    // content: the file does not show as registered and stays out of the
    // archive until a later use finds it, yet letting go of that use never
    // takes one that another object holds.
    void addRessource(int kind, const QString &path);
    void removeRessource(int kind, const QString &path);
    // A use that an undo step keeps (a deleted block, frame or scene): it
    // stops counting, so the next archive leaves the file out, but the entry
    // keeps its content, and the undo counts it again without reading the
    // file, which may be gone by then (and is never read under the engine's
    // lock). A held use that goes for good is released.
    void holdRessource(int kind, const QString &path);
    void resumeRessource(int kind, const QString &path);
    void releaseHeld(int kind, const QString &path);
    // The file's canonical path when it exists; else the canonical path of
    // the deepest folder of it that still stands followed by the rest, so
    // that a file keeps its key while it is away (the path cleaned of
    // repeated separators and "." and ".." parts first).
    static QString mediaKey(const QString &path);
    // The bytes of every file held.
    qint64 heldMediaBytes() const;

    // Pointer to the entry's copy in the temporary folder, or null.
    const QString *extractedPathOf(int kind, const QString &path) const;
    // Pointer to the entry's picture (decoded on first request), or null.
    QPixmap *ressourcePixmap(int kind, const QString &path);
    // The initial path of a file of the temporary folder, else the path.
    QString initialPathOf(const QString &path) const;
    // Where the last copy-out put a resource, or an empty string.
    QString newPath(const QString &path) const;

    // Makes an entry (use count 0) from a file of the temporary folder.
    void registerExtracted(int kind, const QString &extractedPath, const QString &initialPath);

    void clearRessources();
    void clearArchiveIds();
    // Removes the temporary folder with its content and creates it empty.
    bool clearTempFolder();

    static QString kindFolder(int kind);
    static int kindOfFolder(const QString &folder);
    QString kindFolderPath(int kind) const;

    // Read-only views, for the archive dialogs and diagnostics.
    int useCountOf(int kind, const QString &path) const; // -1 when not registered
    QByteArray dataOf(int kind, const QString &path) const;
    QStringList registeredPaths(int kind) const;
    ArchiveIdMap archiveIds(int kind) const;
    // Text of the last archive failure, for the message shown to the user.
    QString lastError() const { return m_lastError; }

    // Archive operations.
    bool exportArchive(const QString &projectPath, const QString &archivePath);
    bool loadArchive(const QString &archivePath);
    bool extractArchive(const QString &archivePath, const QString &destinationFolder);
    void copyRessourcesTo(const QString &destinationFolder);

    // Exchanges the two scrambling blocks in place (a second call restores the
    // file). Paths ending in ".zip" stay plain zips and are left alone.
    static bool scrambleArchiveFile(const QString &path);

    // Steps of the archive operations.
    bool writeProjectFile(QuaZip &zip, const QString &projectPath);
    QJsonObject buildManifest() const;
    bool writeManifest(QuaZip &zip, const QJsonObject &manifest, const QString &name);
    bool writeKindFolder(QuaZip &zip, int kind);
    QJsonArray manifestArray(int kind) const;
    // An element may also name the other paths its file was used under
    // ("otherPaths", an array of strings, which older readers pass over).
    static bool readManifestFolder(const QJsonObject &manifest, const QString &folder,
                                   ArchiveIdMap &ids, QString *error = nullptr,
                                   QMap<QString, QStringList> *otherPaths = nullptr);
    static bool readManifest(QIODevice *device, ArchiveIds &ids, QString *error = nullptr,
                             ArchiveOtherPaths *otherPaths = nullptr);
    // Unpacks the files directly inside one folder of the archive ("Images/"
    // and so on) to baseFolder followed by the folder, and registers each
    // under the initial path that the last loaded manifest gives its name (a
    // name without one is added with an empty path and not registered). A
    // folder that is no kind folder, an unsafe name or a damaged entry stops
    // it with false; files already written stay.
    bool extractKindFolder(QuaZip &zip, const QString &baseFolder, const QString &folder);
    bool copyKindTo(int kind, const QString &destinationFolder);
    static bool writeEntryToFile(QIODevice *device, const QString &path);

    // Archive id of the entry at position n of its table: n, a dot and the
    // last piece of the file name split at "." (characters that are not safe
    // in a file name replaced by "_").
    static QString archiveIdOf(int n, const QString &initialPath);
    // True for a name that may only ever denote a file directly inside a
    // folder: not empty, not "." or "..", no separators, drive colons,
    // control characters or device names.
    static bool isPlainFileName(const QString &name);

    // Media larger than this cannot be held in memory, hence not archived.
    static constexpr qint64 MaxMediaSize = 0x7FFF0000LL;
    // Pictures are decoded whole: a smaller bound.
    static constexpr qint64 MaxPictureSize = 256LL * 1024 * 1024;
    // All the media a project may have read and held: a file that would
    // pass it is registered without its content (as one too large).
    static constexpr qint64 MaxTotalMediaSize = 4LL * 1024 * 1024 * 1024;
    static void setMediaLimit(qint64 bytes);
    static qint64 mediaLimit();
    // What an archive may unpack to and how many entries it may hold; the
    // table of contents of an archive is read only up to this size.
    static constexpr qint64 DefaultMaxUnpackedSize = 4LL * 1024 * 1024 * 1024;
    static constexpr int DefaultMaxEntries = 10000;
    static constexpr qint64 MaxCentralDirectorySize = 4LL * 1024 * 1024;
    // An entry larger than RatioFreeSize may unpack to at most
    // MaxPackingRatio times its packed size: real projects and media pack
    // a few tens of times at most, a zip bomb a thousand.
    static constexpr qint64 RatioFreeSize = 1024 * 1024;
    static constexpr qint64 MaxPackingRatio = 200;
    // The whole archive, once it unpacks to more than WholeRatioFreeSize,
    // is held to the same ratio (many entries each under RatioFreeSize).
    static constexpr qint64 WholeRatioFreeSize = 16 * RatioFreeSize;
    static void setUnpackLimits(qint64 maxUnpackedSize, int maxEntries);
    static qint64 maxUnpackedSize();
    static int maxEntries();

    // Length and offsets of the two exchanged blocks.
    static constexpr int ScrambleBlockLength = 16;
    static constexpr int ScrambleOffsetA = 4;
    static constexpr int ScrambleOffsetB = 20;

private:
    // Calls f with the table of a kind (QMap of initial path to the kind's
    // entry type); does nothing for a value that is no kind.
    template <typename F>
    void forTable(int kind, F &&f);
    template <typename F>
    void forTable(int kind, F &&f) const;
    // Calls f with the entry of a file that is registered (by any spelling
    // the register knows), if there is one; the entry goes when f says so.
    template <typename F>
    void forEntry(int kind, const QString &path, F &&f);

    bool ensureInstanceFolder();
    void removeInstanceFolder();
    bool fail(const QString &message);
    // Opens the archive for reading through an unscrambling view (the file
    // itself is not changed or copied) and lists its entries, with the
    // reason in the last error on failure.
    struct OpenedArchive;
    bool openArchive(const QString &archivePath, OpenedArchive &archive);

    QString m_tempFolderName;
    QString m_tempFolder;
    // Private folder of this running instance; tempFolder lies inside it, and
    // so do the private copies and staging folders of archive operations.
    QString m_instanceFolder;

    QMap<QString, ImageRessourceEntry> m_images;
    QMap<QString, RessourceEntry> m_audios;
    QMap<QString, RessourceEntry> m_videos;
    QMap<QString, RessourceEntry> m_others;
    // Per kind: every spelling a file was counted under, to its key.
    std::array<QHash<QString, QString>, KindCount> m_spellingKeys;

    ArchiveIds m_archiveIds;
    ArchiveOtherPaths m_archiveOtherPaths;
    QMap<QString, QString> m_newPaths;
    QString m_lastError;
    bool m_quitHooked = false;

    static CRessourceManager *s_instance;
};
