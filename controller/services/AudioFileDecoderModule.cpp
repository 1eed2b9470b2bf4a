/*
 * Describes the module to the loading base class and turns its create function into decoders that
 * the caller owns. A process-wide atomic pointer selects the module in use; while it is null, one
 * shared instance made on first demand serves instead.
 */
#include "AudioFileDecoderModule.h"

#include <atomic>

namespace {

std::atomic<AudioFileDecoderModule *> &audioFileDecoderModuleCurrent()
{
    static std::atomic<AudioFileDecoderModule *> module{nullptr};
    return module;
}

} // namespace

QString AudioFileDecoderModule::fileName()
{
    return QStringLiteral("libTrovaAudioFfmpeg.so");
}

AudioFileDecoderModule::AudioFileDecoderModule(const QStringList &searchPaths)
    : QKvlRuntimeModule({fileName(), "trovaAudioFileDecoderInterfaceVersion", "trovaAudioFileDecoderCreate",
                         AudioFileDecoderBackend::InterfaceVersion, QStringLiteral("an audio decoder module"),
                         QStringLiteral("AudioFileDecoderModule")},
                        searchPaths)
{
}

AudioFileDecoderModule *AudioFileDecoderModule::shared()
{
    // Never deleted, so it stays usable for static objects that are destroyed while the program
    // exits.
    static AudioFileDecoderModule *module = new AudioFileDecoderModule;
    return module;
}

void AudioFileDecoderModule::setCurrent(AudioFileDecoderModule *module)
{
    audioFileDecoderModuleCurrent().store(module);
}

AudioFileDecoderModule *AudioFileDecoderModule::current()
{
    AudioFileDecoderModule *module = audioFileDecoderModuleCurrent().load();
    return module ? module : shared();
}

std::unique_ptr<AudioFileDecoderBackend> AudioFileDecoderModule::createDecoder()
{
    // The cast fixes the contract with the module: a function without arguments whose result the
    // caller must delete, which the unique_ptr below takes over.
    const auto create = reinterpret_cast<AudioFileDecoderBackend *(*)()>(createFunction());
    if (!create)
        return nullptr;
    std::unique_ptr<AudioFileDecoderBackend> decoder(create());
    if (!decoder)
        warn(QStringLiteral("the module could not create a decoder"));
    return decoder;
}
