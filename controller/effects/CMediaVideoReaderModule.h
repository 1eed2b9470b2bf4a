#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

class CMediaVideoReader;
class QLibrary;

// The module that holds the reader of real video files. It is loaded on the
// first request for a reader and stays loaded until the process ends (readers
// it made may live anywhere). Loading looks for the module file in each
// folder of the search list in turn; what went wrong is kept in errorString.
// Thread-safe.
class CMediaVideoReaderModule
{
public:
    // The module file, as the build names it beside the programs.
    static QString fileName();
    // The folders the controller looks in: the program's own folder, then the
    // "bin" folder beside it (tests and benchmarks run from sibling folders
    // of the build tree).
    static QStringList defaultSearchPaths();

    explicit CMediaVideoReaderModule(const QStringList &searchPaths = defaultSearchPaths());
    ~CMediaVideoReaderModule();
    CMediaVideoReaderModule(const CMediaVideoReaderModule &) = delete;
    CMediaVideoReaderModule &operator=(const CMediaVideoReaderModule &) = delete;

    // The module the media effects use.
    static CMediaVideoReaderModule *shared();

    // Loads the module unless that was tried already; true when its reader
    // can be created.
    bool load();
    bool isLoaded() const;
    // Why the module is not usable (empty while it is, or before load).
    QString errorString() const;
    // The module file that was loaded (empty when none).
    QString loadedPath() const;
    QStringList searchPaths() const { return m_searchPaths; }

    // A new reader; null when the module cannot be loaded.
    std::unique_ptr<CMediaVideoReader> createReader();

    // True exactly once after a failed load, so that the user hears of the
    // missing module once and not for every video of a project.
    bool takeFailureReport();

private:
    using CreateFunction = CMediaVideoReader *(*)();

    bool loadLocked();

    const QStringList m_searchPaths;
    mutable QMutex m_mutex;
    bool m_tried = false;
    bool m_failureReported = false;
    std::unique_ptr<QLibrary> m_library;
    CreateFunction m_create = nullptr;
    QString m_error;
};
