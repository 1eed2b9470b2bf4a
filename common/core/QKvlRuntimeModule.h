#pragma once

#include <QtGlobal>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

class QLibrary;

// A module of the program that is loaded at run time, on first use, so that
// the program starts without it and without the libraries it links. It is
// looked for in each folder of the search list in turn, must answer its
// interface version through one entry point and make its objects through
// another. Once loaded it stays loaded until the process ends (what it made
// may live anywhere); what went wrong is kept in errorString and warned once,
// prefixed with the module's log name. Thread-safe.
class QKvlRuntimeModule
{
public:
    struct Entry
    {
        QString fileName;           // the module file, as the build names it
        const char *versionSymbol;  // int () : the module's interface version
        const char *createSymbol;   // T *() : a new object of the module
        int interfaceVersion;       // the version this program expects
        QString kind;               // "a video reader module", for messages
        QString logName;            // the warnings' prefix
    };

    // The program's own folder, then the "bin" folder beside it (tests and
    // benchmarks run from sibling folders of the build tree).
    static QStringList defaultSearchPaths();

    QKvlRuntimeModule(const Entry &entry, const QStringList &searchPaths);
    ~QKvlRuntimeModule();
    QKvlRuntimeModule(const QKvlRuntimeModule &) = delete;
    QKvlRuntimeModule &operator=(const QKvlRuntimeModule &) = delete;

    // Loads the module unless that was tried already; true when its objects
    // can be made.
    bool load();
    bool isLoaded() const;
    // Why the module is not usable (empty while it is, or before load).
    QString errorString() const;
    // The module file that was loaded (empty when none).
    QString loadedPath() const;
    QStringList searchPaths() const { return m_searchPaths; }

    // True exactly once after a failed load, so that the user hears of the
    // missing module once and not for every file that needs it.
    bool takeFailureReport();

protected:
    // The module's create entry point, loading it first; null when it cannot
    // be loaded.
    QFunctionPointer createFunction();
    void warn(const QString &text) const;

private:
    bool loadLocked();

    const Entry m_entry;
    const QStringList m_searchPaths;
    mutable QMutex m_mutex;
    bool m_tried = false;
    bool m_failureReported = false;
    std::unique_ptr<QLibrary> m_library;
    QFunctionPointer m_create = nullptr;
    QString m_error;
};
