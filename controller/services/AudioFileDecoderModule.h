#pragma once

#include "AudioFileDecoderBackend.h"

#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

class QLibrary;

// The module that holds the reader of audio files. It is loaded on the first
// request for a decoder and stays loaded until the process ends (decoders it
// made may live in any thread). Loading looks for the module file in each
// folder of the search list in turn; what went wrong is kept in errorString.
// Thread-safe.
class AudioFileDecoderModule
{
public:
    // The module file, as the build names it beside the programs.
    static QString fileName();
    // The folders the controller looks in: the program's own folder, then the
    // "bin" folder beside it (tests and benchmarks run from sibling folders
    // of the build tree).
    static QStringList defaultSearchPaths();

    explicit AudioFileDecoderModule(const QStringList &searchPaths = defaultSearchPaths());
    ~AudioFileDecoderModule();
    AudioFileDecoderModule(const AudioFileDecoderModule &) = delete;
    AudioFileDecoderModule &operator=(const AudioFileDecoderModule &) = delete;

    // The module the decoders use unless one is set with setCurrent().
    static AudioFileDecoderModule *shared();
    // The module new decoders take theirs from; null sets the shared one back.
    static void setCurrent(AudioFileDecoderModule *module);
    static AudioFileDecoderModule *current();

    // Loads the module unless that was tried already; true when its decoder
    // can be created.
    bool load();
    bool isLoaded() const;
    // Why the module is not usable (empty while it is, or before load).
    QString errorString() const;
    // The module file that was loaded (empty when none).
    QString loadedPath() const;
    QStringList searchPaths() const { return m_searchPaths; }

    // A new decoder; null when the module cannot be loaded.
    std::unique_ptr<AudioFileDecoderBackend> createDecoder();

private:
    using CreateFunction = AudioFileDecoderBackend *(*)();

    bool loadLocked();

    const QStringList m_searchPaths;
    mutable QMutex m_mutex;
    bool m_tried = false;
    std::unique_ptr<QLibrary> m_library;
    CreateFunction m_create = nullptr;
    QString m_error;
};
