#include "CAppSettings.h"

#include "ARACrypt.h"
#include "CCom3D2.h"
#include "COem.h"
#include "CViscora2App.h"
#include "Com3D2_SharedSettings.h"
#include "ILogger.h"
#include "ITranslatable.h"
#include "QtKvlWord.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <QtDebug>

#include <cerrno>
#include <sys/stat.h>

namespace {
CAppSettings *appSettingsInstance = nullptr;
const QString appSettingsVersion = QStringLiteral("2.0.3");
constexpr unsigned APP_SETTINGS_QUALITY_MIN = 2;
constexpr unsigned APP_SETTINGS_QUALITY_MAX = 64;
constexpr unsigned APP_SETTINGS_QUALITY_DEFAULT = 8;
// How long the settings' lock is waited for before a write: a run that holds
// it while it saves lets go of it within moments.
constexpr int APP_SETTINGS_LOCK_WAIT_MS = 3000;

// The visualizer's own link (the application's), else the last one made.
CCom3D2 *appSettingsLink()
{
    if (CViscora2App *app = CViscora2App::instance())
        return app->link();
    return CCom3D2::instance();
}

QString appSettingsTr(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text), 0, -1, false);
}

// What the settings are written to: the path itself, or for a link what the
// links finally point to, existing or not (a loop is given up on).
QFileInfo appSettingsWrittenEntry(const QString &path)
{
    QFileInfo entry(path);
    for (int hop = 0; hop < 32 && entry.isSymLink(); ++hop)
        entry = QFileInfo(entry.symLinkTarget());
    return entry;
}

// Whether the system follows the links at a path to their end, or finds
// nothing there: a loop, or more links than it follows (counted through
// folders that are links too), is read as nothing and written over at exit.
bool appSettingsLinksEnd(const QString &entry)
{
    struct stat status;
    if (::stat(QFile::encodeName(entry).constData(), &status) == 0)
        return true;
    return errno == ENOENT;
}

// Only a regular file, or nothing yet, is opened as the settings file, and
// only where the same holds for its lock file (taken beside it while the
// settings are written) and for the lock taken beside that one while a lock
// left behind is taken away: a pipe or a device standing at any of them
// (itself or where a link points) would hold the program in its open for
// good, or feed it without end. A lock file left behind is waited on until
// it is old enough to be taken away: one that is a link to nothing (or a
// loop of links) never grows old, and one that may not be written, or lies
// in a folder that takes no change, is never taken away, so each would hold
// the program for good as well; a lock left behind is therefore taken once
// here, for a short while at the most.
bool appSettingsMayOpen(const QString &path)
{
    if (!appSettingsLinksEnd(path))
        return false;
    const QFileInfo file(path);
    if (file.exists() && !file.isFile())
        return false;
    // Links that do not end within the hops followed would be read as
    // nothing and written over at exit, where they end.
    if (appSettingsWrittenEntry(path).isSymLink())
        return false;
    QString lockPath = path + QStringLiteral(".lock");
    const QFileInfo lock(lockPath);
    if (!lock.isSymLink() && !lock.exists())
        return true;
    for (int depth = 0;; ++depth) {
        const QFileInfo entry(lockPath);
        if (!entry.isSymLink() && !entry.exists())
            break;
        if (depth == 3 || !appSettingsLinksEnd(lockPath) || !entry.isFile() || !entry.isWritable()
            || !QFileInfo(entry.absolutePath()).isWritable())
            return false;
        lockPath += QStringLiteral(".rmlock");
    }
    // Taken at once when the run that left it has ended; a lock held by a
    // run that is still saving is let go of within moments.
    QLockFile trial(path + QStringLiteral(".lock"));
    if (!trial.tryLock(APP_SETTINGS_LOCK_WAIT_MS))
        return false;
    trial.unlock();
    return true;
}
} // namespace

CAppSettings::CAppSettings()
    : m_screenShotPath(CDirectoryPath::applicationDirectory().path())
{
    const QString path = settingsFilePath();
    // Something else than a file in its place: the defaults, nothing kept,
    // and keepingProblem() says so once.
    if (!path.isEmpty() && appSettingsMayOpen(path))
        m_file = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

CAppSettings::~CAppSettings()
{
    if (m_modified) {
        save();
    } else if (!m_unkept.isEmpty()) {
        // Values kept while another program held the file, and nothing
        // else changed: only they are written, once it has let go of it
        // (still held, this end says so once, unless the run did).
        writeFile([](QSettings &) {}, true);
    }
    delete m_controllerBranding;
    delete m_visualizerBranding;
    if (appSettingsInstance == this)
        appSettingsInstance = nullptr;
}

QString CAppSettings::settingsFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        return QString();
    // A folder that cannot be made (a read-only home) still names the file:
    // the program then runs with its defaults and says that they are not
    // kept (keepingProblem).
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("_global.ini"));
}

QString CAppSettings::keepingProblem()
{
    const QString path = settingsFilePath();
    if (path.isEmpty())
        return QString();
    const QFileInfo file(path);
    const QFileInfo folder(appSettingsWrittenEntry(path).absolutePath());
    // The file is written whole beside itself (beside what a link points
    // to) and then put in its place: its folder must take a new file even
    // where the file itself may be written, and nothing but a file that may
    // be read and written may stand in its place (a file that cannot be
    // read is not rewritten either).
    // What this run found at its start: a lock taken by another run can be
    // let go of in between, and the run still goes on without its file.
    const CAppSettings *running = instance();
    const bool opened = running ? running->m_file != nullptr : appSettingsMayOpen(path);
    const bool writable = opened && folder.isDir() && folder.isWritable()
                          && (!file.exists() || (file.isFile() && file.isReadable() && file.isWritable()));
    if (writable)
        return QString();
    const QString where = QDir::toNativeSeparators(folder.absoluteFilePath());
    if (opened && file.isFile() && file.isReadable())
        return appSettingsTr("The settings cannot be kept in %1: this run starts with the settings found there, "
                             "and what is changed in them is not kept.")
            .arg(where);
    return appSettingsTr("The settings cannot be kept in %1: this run starts with the default settings, "
                         "and what is changed in them is not kept.")
        .arg(where);
}

CAppSettings *CAppSettings::instance()
{
    return appSettingsInstance;
}

void CAppSettings::setInstance(CAppSettings *settings)
{
    appSettingsInstance = settings;
}

CAppSettings *CAppSettings::create()
{
    if (settingsFilePath().isEmpty())
        return nullptr;
    auto *settings = new CAppSettings();
    settings->m_modified = true;
    return settings;
}

CAppSettings *CAppSettings::load()
{
    if (settingsFilePath().isEmpty()) {
        logMessage(3, 0, "%s", qUtf8Printable(appSettingsTr("Invalid configuration file path.")));
        return nullptr;
    }
    auto *s = new CAppSettings();
    if (!s->m_file)
        return s;
    QSettings &f = *s->m_file;
    bool modified = false;

    f.beginGroup(QStringLiteral("Application"));
    modified = f.value(QStringLiteral("Version")).toString() != appSettingsVersion;
    s->m_openSavePath = f.value(QStringLiteral("OpenSavePath")).toString();
    s->m_lastProject.setPath(f.value(QStringLiteral("Project")).toString(), CDirectoryPath());
    s->m_startWithLastShow = f.value(QStringLiteral("StartWithLastShow"), false).toBool();
    s->m_antiAliasing = f.value(QStringLiteral("AAliasing"), false).toBool();
    s->m_shadow = f.value(QStringLiteral("Shadow"), false).toBool();
    s->m_renderMode = f.value(QStringLiteral("RenderMode"), 1).toInt();
    const struct
    {
        const char *key;
        int kind;
    } folders[] = {{"ImagesDir", FileKind::Image}, {"ModelsDir", FileKind::Model3D}, {"ProjectsDir", FileKind::Project}};
    for (const auto &entry : folders) {
        const QString text = f.value(QString::fromLatin1(entry.key)).toString();
        if (!text.isEmpty()) {
            CDirectoryPath folder;
            folder.setPath(text, CDirectoryPath::applicationDirectory());
            setLastUsedFolder(entry.kind, folder);
        }
    }
    s->m_solidProjects = f.value(QStringLiteral("SolidProjects"), false).toBool();
    s->m_screenShotPath = f.value(QStringLiteral("ScreenShotPath"), s->m_screenShotPath).toString();
    s->m_screenShotQuality = f.value(QStringLiteral("ScreenShotQuality"), s->m_screenShotQuality).toInt();
    s->m_screenShotType = f.value(QStringLiteral("ScreenShotType"), s->m_screenShotType).toString();
    f.endGroup();

    f.beginGroup(QStringLiteral("MainWindow"));
    if (f.contains(QStringLiteral("TopMost"))) {
        // Replaced by "AlwaysOnTop" when the settings are saved.
        s->m_alwaysOnTop = f.value(QStringLiteral("TopMost")).toBool();
        modified = true;
    } else {
        s->m_alwaysOnTop = f.value(QStringLiteral("AlwaysOnTop"), false).toBool();
    }
    s->m_geometry = f.value(QStringLiteral("Geometry")).toByteArray();
    f.endGroup();

    f.beginGroup(QStringLiteral("Patch"));
    s->m_importPositions = f.value(QStringLiteral("ImportPos"), false).toBool();
    s->m_selectImported = f.value(QStringLiteral("SelectFixtures"), true).toBool();
    s->m_unitSystem = f.value(QStringLiteral("UnitSystem"), true).toBool();
    f.endGroup();
    f.beginGroup(QStringLiteral("OnlineLibrary"));
    s->m_onlineLibraryHost = f.value(QStringLiteral("Host"), s->m_onlineLibraryHost).toString();
    s->m_onlineLibraryTimeLimitMs =
        qBound(100, f.value(QStringLiteral("TimeLimitMs"), s->m_onlineLibraryTimeLimitMs).toInt(), 600000);
    f.endGroup();

    s->m_modified = modified;
    return s;
}

bool CAppSettings::save()
{
    if (!m_file) {
        // A settings file left closed was told of at start-up already.
        if (settingsFilePath().isEmpty())
            logMessage(3, 0, "%s", qUtf8Printable(appSettingsTr("Invalid configuration file path.")));
        return false;
    }
    const bool written = writeFile([this](QSettings &f) {
        f.beginGroup(QStringLiteral("Application"));
        f.setValue(QStringLiteral("Version"), appSettingsVersion);
        f.setValue(QStringLiteral("OpenSavePath"), m_openSavePath);
        f.setValue(QStringLiteral("Project"), m_lastProject.path());
        f.setValue(QStringLiteral("StartWithLastShow"), m_startWithLastShow);
        f.setValue(QStringLiteral("Shadow"), m_shadow);
        f.setValue(QStringLiteral("AAliasing"), m_antiAliasing);
        f.setValue(QStringLiteral("RenderMode"), m_renderMode);
        f.setValue(QStringLiteral("ScreenShotPath"), m_screenShotPath);
        f.setValue(QStringLiteral("ScreenShotQuality"), m_screenShotQuality);
        f.setValue(QStringLiteral("ScreenShotType"), m_screenShotType);
        f.setValue(QStringLiteral("ImagesDir"), lastUsedFolder(FileKind::Image).path());
        f.setValue(QStringLiteral("ModelsDir"), lastUsedFolder(FileKind::Model3D).path());
        f.setValue(QStringLiteral("ProjectsDir"), lastUsedFolder(FileKind::Project).path());
        f.setValue(QStringLiteral("SolidProjects"), m_solidProjects);
        f.endGroup();
        f.beginGroup(QStringLiteral("MainWindow"));
        f.remove(QStringLiteral("TopMost"));
        f.setValue(QStringLiteral("AlwaysOnTop"), m_alwaysOnTop);
        f.setValue(QStringLiteral("Geometry"), m_geometry);
        f.endGroup();
        f.remove(QStringLiteral("OpenGL/Version"));
        f.beginGroup(QStringLiteral("Patch"));
        f.setValue(QStringLiteral("ImportPos"), m_importPositions);
        f.setValue(QStringLiteral("SelectFixtures"), m_selectImported);
        f.setValue(QStringLiteral("UnitSystem"), m_unitSystem);
        f.endGroup();
        f.beginGroup(QStringLiteral("OnlineLibrary"));
        f.setValue(QStringLiteral("Host"), m_onlineLibraryHost);
        f.setValue(QStringLiteral("TimeLimitMs"), m_onlineLibraryTimeLimitMs);
        f.endGroup();
    }, true);
    if (written)
        m_modified = false;
    return written;
}

bool CAppSettings::writeFile(const std::function<void(QSettings &)> &change, bool atEnd)
{
    if (!m_file)
        return false;
    // QSettings waits for its lock without end when it writes, on the GUI
    // thread: a program that holds it (a second run stopped in its save)
    // would freeze this one. The lock is therefore taken here first, for a
    // short while at the most, and let go of for the write at once.
    QLockFile lock(m_file->fileName() + QStringLiteral(".lock"));
    if (!lock.tryLock(APP_SETTINGS_LOCK_WAIT_MS)) {
        // A lock that cannot be made at all (a folder that takes no file)
        // was told of at the start.
        if (lock.error() == QLockFile::LockFailedError && !m_unkeptSaid) {
            m_unkeptSaid = true;
            const QString where = QDir::toNativeSeparators(
                QFileInfo(appSettingsWrittenEntry(m_file->fileName()).absolutePath()).absoluteFilePath());
            const QString text = appSettingsTr("The settings cannot be kept in %1: another program holds them, "
                                               "and what is changed in them is not kept while it does.")
                                     .arg(where);
            // In a box while the program runs (once the action that changed
            // them is done), in the log only at its end.
            if (atEnd || !QCoreApplication::instance())
                logMessage(2, 0, "%s", qUtf8Printable(text));
            else
                QTimer::singleShot(0, QCoreApplication::instance(),
                                   [text] { logMessage(3, 0, "%s", qUtf8Printable(text)); });
        }
        return false;
    }
    lock.unlock();
    QSettings &f = *m_file;
    for (auto it = m_unkept.cbegin(); it != m_unkept.cend(); ++it) {
        if (it.value().isValid())
            f.setValue(it.key(), it.value());
        else
            f.remove(it.key());
    }
    m_unkept.clear();
    change(f);
    f.sync();
    // Written: the sync QSettings asked for itself (on the GUI thread, with
    // the wait without end) has nothing left to do.
    QCoreApplication::removePostedEvents(&f, QEvent::UpdateRequest);
    return f.status() == QSettings::NoError;
}

QVariant CAppSettings::value(const QString &key, const QVariant &fallback) const
{
    const auto kept = m_unkept.constFind(key);
    if (kept != m_unkept.cend())
        return kept.value().isValid() ? kept.value() : fallback;
    return m_file ? m_file->value(key, fallback) : fallback;
}

bool CAppSettings::contains(const QString &key) const
{
    const auto kept = m_unkept.constFind(key);
    if (kept != m_unkept.cend())
        return kept.value().isValid();
    return m_file && m_file->contains(key);
}

void CAppSettings::setValue(const QString &key, const QVariant &value)
{
    if (m_file && !writeFile([&](QSettings &f) { f.setValue(key, value); }, false))
        m_unkept.insert(key, value);
}

void CAppSettings::remove(const QString &key)
{
    if (!m_file || writeFile([&](QSettings &f) { f.remove(key); }, false))
        return;
    // Kept as removed, with what is kept below it.
    const QString below = key + QLatin1Char('/');
    for (auto it = m_unkept.begin(); it != m_unkept.end();)
        it = it.key().startsWith(below) ? m_unkept.erase(it) : std::next(it);
    m_unkept.insert(key, QVariant());
}

void CAppSettings::restoreDefaults()
{
    const char *const keys[] = {"StartWithLastShow",      "Quality",           "AlwaysImportPatch",
                                "Application/StartWithLastShow", "Application/AAliasing", "Application/Shadow",
                                "MainWindow/TopMost",     "MainWindow/AlwaysOnTop", "Patch"};
    const bool written = writeFile(
        [&keys](QSettings &f) {
            for (const char *key : keys)
                f.remove(QString::fromLatin1(key));
        },
        false);
    if (m_file && !written) {
        for (const char *key : keys)
            m_unkept.insert(QString::fromLatin1(key), QVariant());
    }
    m_importPositions = false;
    m_selectImported = true;
    m_unitSystem = true;
    m_shadow = false;
    m_antiAliasing = false;
    m_startWithLastShow = false;
    m_alwaysOnTop = false;
    m_modified = true;
}

unsigned CAppSettings::quality() const
{
    if (!m_file)
        return APP_SETTINGS_QUALITY_DEFAULT;
    bool ok = false;
    const qlonglong value = this->value(QStringLiteral("Quality"), APP_SETTINGS_QUALITY_DEFAULT).toLongLong(&ok);
    if (!ok)
        return APP_SETTINGS_QUALITY_DEFAULT;
    return unsigned(qBound<qlonglong>(APP_SETTINGS_QUALITY_MIN, value, APP_SETTINGS_QUALITY_MAX));
}

void CAppSettings::setQuality(unsigned value)
{
    setValue(QStringLiteral("Quality"), qBound(APP_SETTINGS_QUALITY_MIN, value, APP_SETTINGS_QUALITY_MAX));
}

bool CAppSettings::alwaysImportPatch() const
{
    return value(QStringLiteral("AlwaysImportPatch"), false).toBool();
}

void CAppSettings::setAlwaysImportPatch(bool on)
{
    if (on)
        setValue(QStringLiteral("AlwaysImportPatch"), true);
    else
        remove(QStringLiteral("AlwaysImportPatch"));
}

void CAppSettings::setStartWithLastShow(bool on)
{
    if (m_file) {
        if (on == m_startWithLastShow) {
            remove(QStringLiteral("StartWithLastShow"));
        } else {
            m_startWithLastShow = on;
            setValue(QStringLiteral("StartWithLastShow"), on);
        }
    } else {
        m_startWithLastShow = on;
    }
    m_modified = true;
}

QString CAppSettings::projectKey() const
{
    const QString fallback = QString::fromLatin1(ARACrypt::MainKey);
    if (!m_file)
        return fallback;
    const QString key = m_file->value(QStringLiteral("files/projectKey"), fallback).toString();
    return key.isEmpty() ? fallback : key;
}

QString CAppSettings::legacyProjectKey() const
{
    const QString fallback = QString::fromLatin1(ARACrypt::FallbackKey);
    if (!m_file)
        return fallback;
    const QString key = m_file->value(QStringLiteral("files/legacyProjectKey"), fallback).toString();
    return key.isEmpty() ? fallback : key;
}

void CAppSettings::setAutoImportPositions(bool on)
{
    if (m_importPositions != on) {
        m_importPositions = on;
        m_modified = true;
    }
}

void CAppSettings::setAutoSelectImportedFixtures(bool on)
{
    if (m_selectImported != on) {
        m_selectImported = on;
        m_modified = true;
    }
}

void CAppSettings::setGridSize(float width, float height)
{
    m_gridWidth = width;
    m_gridHeight = height;
}

std::array<int, 5> &CAppSettings::dockRecord(int index)
{
    return m_dockRecords[size_t(qBound(0, index, 3))];
}

void CAppSettings::setLastProject(const CFilePath &path)
{
    if (m_lastProject.compare(path) != 0) {
        m_lastProject = path;
        m_modified = true;
    }
}

void CAppSettings::setOpenSavePath(const QString &path)
{
    if (m_openSavePath != path) {
        m_openSavePath = path;
        m_modified = true;
    }
}

void CAppSettings::setAlwaysOnTop(bool on)
{
    if (m_alwaysOnTop != on) {
        m_alwaysOnTop = on;
        m_modified = true;
    }
}

bool CAppSettings::storeWindowGeometry(QWidget *widget)
{
    if (!widget)
        return false;
    const QByteArray geometry = widget->saveGeometry();
    if (geometry != m_geometry) {
        m_geometry = geometry;
        m_modified = true;
    }
    return true;
}

void CAppSettings::setRenderMode(int mode)
{
    if (m_renderMode != mode) {
        m_renderMode = mode;
        m_modified = true;
    }
}

void CAppSettings::setScreenShot(const QString &path, int quality, const QString &type)
{
    if (m_screenShotPath != path || m_screenShotQuality != quality || m_screenShotType != type) {
        m_screenShotPath = path;
        m_screenShotQuality = quality;
        m_screenShotType = type;
        m_modified = true;
    }
}

void CAppSettings::setUnitSystem(bool metric)
{
    if (m_unitSystem != metric) {
        m_unitSystem = metric;
        m_modified = true;
    }
}

// --- language ----------------------------------------------------------------

QString CAppSettings::localeCode(const QLocale &locale)
{
    return Com3D2_SharedSettings::trimLanguageCode(locale.name());
}

void CAppSettings::initLanguage()
{
    if (m_locale)
        return;
    const int stored = value(QStringLiteral("Language"), -1).toInt();
    if (stored >= 0 && stored < QtKvlWord::getNumberOfLanguages()) {
        const QLocale locale = QtKvlWord::localeOfLanguage(stored);
        setLanguage(locale, stored, localeCode(locale));
        return;
    }
    const QString code = Com3D2_SharedSettings::systemLanguageCode();
    const QLocale locale(code);
    setLanguage(locale, QtKvlWord::languageOfLocale(locale), code);
}

void CAppSettings::setLanguage(const QLocale &locale, int index, const QString &code)
{
    m_locale = std::make_unique<QLocale>(locale);
    m_languageIndex = index;
    m_languageCode = code;
    CCom3D2 *link = appSettingsLink();
    if (link && link->settings() && link->settings()->isControllerStarted())
        link->settings()->setLanguage(code);
    else
        setValue(QStringLiteral("Language"), index);
    QtKvlWord::setLanguage(index);
    ITranslatable::retranslateAll();
}

void CAppSettings::setLanguageByName(const QString &code)
{
    if (code.isEmpty() || code == m_languageCode)
        return;
    const QLocale locale(code);
    setLanguage(locale, QtKvlWord::languageOfLocale(locale), code);
}

void CAppSettings::setLanguageByIndex(int index)
{
    if (index < 0 || index == m_languageIndex || index >= QtKvlWord::getNumberOfLanguages())
        return;
    const QLocale locale = QtKvlWord::localeOfLanguage(index);
    setLanguage(locale, index, localeCode(locale));
}

// --- branding ----------------------------------------------------------------

QString CAppSettings::brandCode()
{
    if (!m_brandCode.isEmpty())
        return m_brandCode;
    CCom3D2 *link = appSettingsLink();
    if (link && link->settings())
        m_brandCode = link->settings()->brandName().trimmed();
    if (m_brandCode.isEmpty() && m_file && m_file->contains(QStringLiteral("OEM")))
        m_brandCode = m_file->value(QStringLiteral("OEM")).toString().trimmed();
    if (m_brandCode.isEmpty())
        m_brandCode = QStringLiteral("BELMORA");
    return m_brandCode;
}

COem *CAppSettings::visualizerBranding()
{
    if (m_visualizerBranding)
        return m_visualizerBranding;
    auto *oem = new COem();
    if (!oem->InitSoftwareType(brandCode(), OemSoftVisualizer)) {
        qDebug().noquote() << appSettingsTr("Invalid OEM !");
        delete oem;
        return nullptr;
    }
    m_visualizerBranding = oem;
    return oem;
}

QString CAppSettings::productTitle()
{
    QString title;
    if (COem *oem = visualizerBranding())
        title = oem->GetTitle().trimmed();
    return title.isEmpty() ? QStringLiteral("Viscora 2") : title;
}

QString CAppSettings::controllerTitle()
{
    CCom3D2 *link = appSettingsLink();
    Com3D2_SharedSettings *shared = link ? link->settings() : nullptr;
    if (shared && shared->isControllerStarted()) {
        const QString name = shared->softwareName().trimmed();
        if (!name.isEmpty())
            return name;
    }
    if (!m_controllerBranding) {
        const int code = shared ? shared->softwareTypeCode() : 0;
        if (code == 0)
            return QString();
        auto *oem = new COem();
        if (!oem->InitSoftwareType(brandCode(), code)) {
            // A code the branding refuses comes from the other program: the
            // visualizer keeps running and shows no controller name.
            logMessage(2, 0, "%s", qUtf8Printable(appSettingsTr("Invalid OEM !")));
            delete oem;
            return QString();
        }
        m_controllerBranding = oem;
    }
    return m_controllerBranding->GetTitle().trimmed();
}

void CAppSettings::clearBranding()
{
    m_brandCode.clear();
    delete m_controllerBranding;
    m_controllerBranding = nullptr;
    delete m_visualizerBranding;
    m_visualizerBranding = nullptr;
}
