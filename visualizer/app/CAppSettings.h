#pragma once

#include "CFilePath.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>

class COem;
class QLocale;
class QSettings;
class QWidget;

// The visualizer's settings: the values that outlive a run (rendering
// switches, start-up choice, window geometry, folders, patch-import and
// screenshot options) in the INI file "_global.ini", the values that live
// only while the program runs (grid, snapping, dock layout records), the
// interface language and the branding titles. The file lies in the user's
// application-data folder, since the program folder may be read-only. It is
// read once by load() and written by the destructor when marked modified; a
// few top-level keys are read and written at the moment of use (those kept
// in memory while another program held the file are written by the
// destructor too). GUI thread only; one object is installed process-wide
// with setInstance().
class CAppSettings
{
public:
    CAppSettings();
    ~CAppSettings();
    CAppSettings(const CAppSettings &) = delete;
    CAppSettings &operator=(const CAppSettings &) = delete;

    // The settings file: "_global.ini" in the user's application-data folder
    // (the folder is created when missing); empty when there is none.
    static QString settingsFilePath();
    // Why the settings of this run cannot be kept (their folder cannot be
    // made or written, as in a read-only home, or something else than a file
    // stands in their place, which is then not opened at all): a message for
    // the user; empty when they can.
    static QString keepingProblem();

    // A new object filled from the file; null when the file path is empty.
    static CAppSettings *load();
    // A new object with the defaults, marked modified.
    static CAppSettings *create();
    static CAppSettings *instance();
    static void setInstance(CAppSettings *settings);

    bool save();
    // Removes the stored rendering, start-up, window and patch choices from
    // the file and takes their defaults in memory; marks the settings
    // modified so that the defaults are written at exit.
    void restoreDefaults();

    bool isModified() const { return m_modified; }
    void setModified(bool on) { m_modified = on; }
    // The file as read; written only through the keys below and save().
    QSettings *file() const { return m_file.get(); }

    // Keys of the file read and written at the moment of use. A write takes
    // the file's lock for a short while at the most, as the start does:
    // when another program holds it, the value is kept in memory for this
    // run (and written with the next write that takes the lock), the file
    // is left as it is and the user is told once.
    QVariant value(const QString &key, const QVariant &fallback = QVariant()) const;
    bool contains(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);

    // Top-level keys read and written at the moment of use.
    // Beam samples of the renderer, 8 when absent, always 2 to 64.
    unsigned quality() const;
    void setQuality(unsigned value);
    bool alwaysImportPatch() const;
    void setAlwaysImportPatch(bool on);
    void setStartWithLastShow(bool on);

    // The keys that scramble project files (group "files"); the defaults are
    // those every earlier version used. Never logged or shown.
    QString projectKey() const;
    QString legacyProjectKey() const;

    bool autoImportPositions() const { return m_importPositions; }
    void setAutoImportPositions(bool on);
    bool autoSelectImportedFixtures() const { return m_selectImported; }
    void setAutoSelectImportedFixtures(bool on);
    bool solidProjects() const { return m_solidProjects; }
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor &color) { m_gridColor = color; }
    float gridWidth() const { return m_gridWidth; }
    float gridHeight() const { return m_gridHeight; }
    void setGridSize(float width, float height);
    float gridSnapping() const { return m_gridSnapping; }
    void setGridSnapping(float distance) { m_gridSnapping = distance; }
    float meshSnapping() const { return m_meshSnapping; }
    void setMeshSnapping(float distance) { m_meshSnapping = distance; }

    // Layout record of a dock panel (index 0 to 3): x, y, area, visible,
    // tab group.
    std::array<int, 5> &dockRecord(int index);

    const CFilePath &lastProject() const { return m_lastProject; }
    void setLastProject(const CFilePath &path);
    bool startWithLastShow() const { return m_startWithLastShow; }
    QString openSavePath() const { return m_openSavePath; }
    void setOpenSavePath(const QString &path);
    bool alwaysOnTop() const { return m_alwaysOnTop; }
    void setAlwaysOnTop(bool on);
    QByteArray windowGeometry() const { return m_geometry; }
    bool storeWindowGeometry(QWidget *widget);
    int renderMode() const { return m_renderMode; }
    void setRenderMode(int mode);
    QString screenShotName() const { return m_screenShotName; }
    QString screenShotPath() const { return m_screenShotPath; }
    int screenShotQuality() const { return m_screenShotQuality; }
    QString screenShotType() const { return m_screenShotType; }
    void setScreenShot(const QString &path, int quality, const QString &type);
    bool unitSystem() const { return m_unitSystem; }
    // The online profile library's service ("host" or "host:port") and the
    // time a request may stay silent before it is given up.
    QString onlineLibraryHost() const { return m_onlineLibraryHost; }
    int onlineLibraryTimeLimitMs() const { return m_onlineLibraryTimeLimitMs; }
    void setUnitSystem(bool metric);
    bool shadow() const { return m_shadow; }
    void setShadow(bool on) { m_shadow = on; }
    bool antiAliasing() const { return m_antiAliasing; }
    void setAntiAliasing(bool on) { m_antiAliasing = on; }

    // Language.
    void initLanguage();
    void setLanguage(const QLocale &locale, int index, const QString &code);
    void setLanguageByName(const QString &code);
    void setLanguageByIndex(int index);
    int languageIndex() const { return m_languageIndex; }
    QString languageCode() const { return m_languageCode; }
    static QString localeCode(const QLocale &locale);

    // Branding.
    QString brandCode();
    COem *visualizerBranding();
    QString productTitle();
    // The controlling software's name; empty when no controller is attached
    // or its branding code is refused (a warning is logged, the program goes
    // on).
    QString controllerTitle();
    void clearBranding();

private:
    // Writes the change and what was kept in memory before into the file,
    // once its lock could be taken; false when it stays held (told once,
    // in a box during the run, in the log only at the end).
    bool writeFile(const std::function<void(QSettings &)> &change, bool atEnd);

    bool m_importPositions = false;
    bool m_selectImported = true;
    bool m_solidProjects = false;
    QColor m_gridColor = QColor(255, 255, 255);
    float m_gridWidth = 100.0f;
    float m_gridHeight = 100.0f;
    std::array<std::array<int, 5>, 4> m_dockRecords{};
    CFilePath m_lastProject;
    bool m_startWithLastShow = false;
    QString m_openSavePath;
    bool m_alwaysOnTop = false;
    QByteArray m_geometry;
    bool m_modified = false;
    int m_renderMode = 1;
    QString m_screenShotName = QStringLiteral("ScreenShot");
    QString m_screenShotPath;
    int m_screenShotQuality = 100;
    QString m_screenShotType = QStringLiteral("bmp");
    float m_gridSnapping = 25.0f;
    float m_meshSnapping = 25.0f;
    bool m_unitSystem = true;
    QString m_onlineLibraryHost = QStringLiteral("library.viscora2.net");
    int m_onlineLibraryTimeLimitMs = 30000;
    bool m_shadow = false;
    bool m_antiAliasing = false;
    std::unique_ptr<QSettings> m_file;
    // Values of the file kept while its lock was held (an invalid value: the
    // key removed), and whether that was said.
    QHash<QString, QVariant> m_unkept;
    bool m_unkeptSaid = false;
    std::unique_ptr<QLocale> m_locale;
    int m_languageIndex = -1;
    QString m_languageCode;
    QString m_brandCode;
    COem *m_controllerBranding = nullptr;
    COem *m_visualizerBranding = nullptr;
};
