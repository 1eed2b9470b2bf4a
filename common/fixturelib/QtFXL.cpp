#include "QtFXL.h"

#include "ARACrypt.h"
#include "QKvlLibraryPath.h"
#include "QtFXLBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>

QtFXL QtFXL::s_instance;

namespace {

struct LibrarySettings
{
    QMutex mutex;
    QString libraryPath;
    QString profileKey = QString::fromLatin1(ARACrypt::MainKey);
    QString fallbackKey = QString::fromLatin1(ARACrypt::FallbackKey);
};

LibrarySettings &settings()
{
    static LibrarySettings s;
    return s;
}

const char *const LibraryFolderName = "Merovande";

QString withTrailingSlash(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// Lets the core offer the library folder without depending on this library.
const bool s_providerRegistered = (QKvlLibraryPath::setProvider(&QtFXL::getLibraryPath), true);

} // namespace

QtFXL::~QtFXL()
{
    delete m_builder;
    m_builder = nullptr;
}

QtFXL *QtFXL::instance()
{
    return &s_instance;
}

void QtFXL::setBuilder(QtFXLBuilder *builder)
{
    m_builder = builder;
}

QtFXLBuilder *QtFXL::builder()
{
    if (QtFXLBuilder *installed = s_instance.m_builder)
        return installed;
    // Code that runs before a program installs its builder (tools, tests)
    // still gets the base classes instead of a null factory.
    static QtFXLBuilder fallback;
    return &fallback;
}

QString QtFXL::libraryPathForProgramFolder(const QString &programFolder)
{
    // A folder written the Windows way still names the same folder here.
    QString folder = programFolder;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QDir dir(folder);
    dir.cdUp();
    QString path = dir.absolutePath();
    return withTrailingSlash(path) + QLatin1String(LibraryFolderName) + QLatin1Char('/');
}

QString QtFXL::getLibraryPath()
{
    LibrarySettings &s = settings();
    QMutexLocker lock(&s.mutex);
    if (!s.libraryPath.isEmpty())
        return s.libraryPath;
    const QString overridden = qEnvironmentVariable("TROVA_FXL_LIBRARY");
    if (!overridden.isEmpty())
        s.libraryPath = withTrailingSlash(QDir(overridden).absolutePath());
    else
        s.libraryPath = libraryPathForProgramFolder(QCoreApplication::applicationDirPath());
    return s.libraryPath;
}

void QtFXL::setLibraryPath(const QString &path)
{
    LibrarySettings &s = settings();
    QMutexLocker lock(&s.mutex);
    s.libraryPath = path.isEmpty() ? QString() : withTrailingSlash(QDir(path).absolutePath());
}

QString QtFXL::getLibraryBasePath()
{
    return getLibraryPath() + QLatin1String("/../");
}

QString QtFXL::getEditorPath()
{
    return QStringLiteral("./../Merovande Editor/Merovande.exe");
}

QString QtFXL::libraryFolderName()
{
    return QString::fromLatin1(LibraryFolderName);
}

QString QtFXL::getPresetIconPath(int presetType)
{
    const char *entry = "Undef/Undef";
    switch (presetType) {
    case 3: entry = "Rotation/ColorRotLeft"; break;
    case 4:
    case 6: entry = "Dimmer/Dimmer"; break;
    case 5: entry = "Dimmer/DimmerFix"; break;
    case 8: entry = "Rotation/GoboRotLeft"; break;
    case 9: entry = "Rotation/GoboIndex"; break;
    case 10:
    case 61: entry = "Rotation/GoboShake"; break;
    case 12:
    case 13: entry = "Iris/Iris"; break;
    case 15:
    case 16: entry = "Zoom/Zoom"; break;
    case 19: entry = "Shutter/ShutterOpen"; break;
    case 20: entry = "Shutter/ShutterClosed"; break;
    case 21: entry = "Shutter/ShutterStrob"; break;
    case 22: entry = "Shutter/ShutterStrobFlash"; break;
    case 24:
    case 25: entry = "Focus/Focus"; break;
    case 26:
    case 27:
    case 39: entry = "Frost/Frost"; break;
    case 31:
    case 32:
    case 33: entry = "Prism/Prism"; break;
    case 40: entry = "Rotation/ColorRotOff"; break;
    case 42: entry = "Shutter/ShutterStrobOff"; break;
    case 51: entry = "Rotation/BladeWheelRotLeft"; break;
    case 63: entry = "PanTilt/pan"; break;
    case 64: entry = "PanTilt/tilt"; break;
    case 65: entry = "Color/red"; break;
    case 66: entry = "Color/green"; break;
    case 67: entry = "Color/blue"; break;
    case 69: entry = "Color/cyan"; break;
    case 70: entry = "Color/magenta"; break;
    case 71: entry = "Color/yellow"; break;
    default: break;
    }
    return QDir::toNativeSeparators(QLatin1String(LibraryFolderName) + QLatin1String("/icon/Presets/")
                                    + QLatin1String(entry));
}

QString QtFXL::profileKey()
{
    LibrarySettings &s = settings();
    QMutexLocker lock(&s.mutex);
    return s.profileKey;
}

void QtFXL::setProfileKey(const QString &key)
{
    LibrarySettings &s = settings();
    QMutexLocker lock(&s.mutex);
    s.profileKey = key;
}

QString QtFXL::fallbackKey()
{
    LibrarySettings &s = settings();
    QMutexLocker lock(&s.mutex);
    return s.fallbackKey;
}

void QtFXL::setFallbackKey(const QString &key)
{
    LibrarySettings &s = settings();
    QMutexLocker lock(&s.mutex);
    s.fallbackKey = key;
}
