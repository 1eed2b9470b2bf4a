#include "AudioFileDecoderModule.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <atomic>

namespace {

using AudioFileDecoderModuleVersionFunction = int (*)();

QString audioFileDecoderModuleProgramFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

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

QStringList AudioFileDecoderModule::defaultSearchPaths()
{
    const QString folder = audioFileDecoderModuleProgramFolder();
    if (folder.isEmpty())
        return {};
    return {folder, QDir::cleanPath(folder + QStringLiteral("/../bin"))};
}

AudioFileDecoderModule::AudioFileDecoderModule(const QStringList &searchPaths)
    : m_searchPaths(searchPaths)
{
}

// The library is never unloaded: decoders made by the module may still exist.
AudioFileDecoderModule::~AudioFileDecoderModule() = default;

AudioFileDecoderModule *AudioFileDecoderModule::shared()
{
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

bool AudioFileDecoderModule::load()
{
    QMutexLocker lock(&m_mutex);
    return loadLocked();
}

bool AudioFileDecoderModule::loadLocked()
{
    if (m_tried)
        return m_create != nullptr;
    m_tried = true;
    QStringList tried;
    QString path;
    for (const QString &folder : m_searchPaths) {
        const QString candidate = QDir(folder).filePath(fileName());
        tried << QDir::toNativeSeparators(candidate);
        if (QFileInfo(candidate).isFile()) {
            path = candidate;
            break;
        }
    }
    if (path.isEmpty()) {
        m_error = QStringLiteral("%1 not found (looked for %2)").arg(fileName(), tried.join(QStringLiteral(", ")));
        qWarning().noquote() << "AudioFileDecoderModule:" << m_error;
        return false;
    }
    auto library = std::make_unique<QLibrary>(path);
    if (!library->load()) {
        m_error = library->errorString();
        qWarning().noquote() << "AudioFileDecoderModule:" << m_error;
        return false;
    }
    const auto version = reinterpret_cast<AudioFileDecoderModuleVersionFunction>(
        library->resolve("trovaAudioFileDecoderInterfaceVersion"));
    const auto create = reinterpret_cast<CreateFunction>(library->resolve("trovaAudioFileDecoderCreate"));
    if (!version || !create) {
        m_error = QStringLiteral("%1 is not an audio decoder module").arg(QDir::toNativeSeparators(path));
    } else if (version() != AudioFileDecoderBackend::InterfaceVersion) {
        m_error = QStringLiteral("%1 was built for another version of the program (interface %2, expected %3)")
                      .arg(QDir::toNativeSeparators(path))
                      .arg(version())
                      .arg(AudioFileDecoderBackend::InterfaceVersion);
    }
    if (!m_error.isEmpty()) {
        qWarning().noquote() << "AudioFileDecoderModule:" << m_error;
        library->unload();
        return false;
    }
    m_library = std::move(library);
    m_create = create;
    return true;
}

bool AudioFileDecoderModule::isLoaded() const
{
    QMutexLocker lock(&m_mutex);
    return m_create != nullptr;
}

QString AudioFileDecoderModule::errorString() const
{
    QMutexLocker lock(&m_mutex);
    return m_error;
}

QString AudioFileDecoderModule::loadedPath() const
{
    QMutexLocker lock(&m_mutex);
    return m_library ? m_library->fileName() : QString();
}

std::unique_ptr<AudioFileDecoderBackend> AudioFileDecoderModule::createDecoder()
{
    CreateFunction create = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        if (!loadLocked())
            return nullptr;
        create = m_create;
    }
    std::unique_ptr<AudioFileDecoderBackend> decoder(create());
    if (!decoder)
        qWarning("AudioFileDecoderModule: the module could not create a decoder");
    return decoder;
}
