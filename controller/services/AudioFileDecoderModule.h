#pragma once

#include "AudioFileDecoderBackend.h"
#include "QKvlRuntimeModule.h"

#include <memory>

// The module that holds the reader of audio files, loaded on the first
// request for a decoder (see QKvlRuntimeModule).
class AudioFileDecoderModule : public QKvlRuntimeModule
{
public:
    // The module file, as the build names it beside the programs.
    static QString fileName();

    explicit AudioFileDecoderModule(const QStringList &searchPaths = defaultSearchPaths());

    // The module the decoders use unless one is set with setCurrent().
    static AudioFileDecoderModule *shared();
    // The module new decoders take theirs from; null sets the shared one back.
    static void setCurrent(AudioFileDecoderModule *module);
    static AudioFileDecoderModule *current();

    // A new decoder; null when the module cannot be loaded.
    std::unique_ptr<AudioFileDecoderBackend> createDecoder();
};
