#pragma once

#include <QString>

class QtFXLBuilder;

// The profile library's locator and factory holder: where the library folder
// is (and the fixed paths derived from it), and which builder creates the
// profile objects. One process-wide instance.
class QtFXL
{
public:
    static QtFXL *instance();

    QtFXLBuilder *getBuilder() const { return m_builder; }
    // Stores the builder and takes ownership of it. A builder stored earlier
    // is neither deleted nor returned.
    void setBuilder(QtFXLBuilder *builder);

    // The builder every profile object is created with: the installed one,
    // or a plain QtFXLBuilder while none is installed.
    static QtFXLBuilder *builder();

    // Absolute library folder with forward slashes and a trailing "/". The
    // folder "Merovande" beside the program's folder unless the environment
    // variable TROVA_FXL_LIBRARY or setLibraryPath() names another one.
    // Computed once, then kept.
    static QString getLibraryPath();
    // Replaces the library folder for the rest of the run (tests, settings).
    static void setLibraryPath(const QString &path);
    // The library folder for a program folder, by the rule above.
    static QString libraryPathForProgramFolder(const QString &programFolder);
    // The library path followed by "/../" (the library's parent folder).
    static QString getLibraryBasePath();
    // Relative path of the separate profile-library editor program.
    static QString getEditorPath();
    // Built-in icon of a preset type, relative to the library's parent
    // folder, without extension, with native separators.
    static QString getPresetIconPath(int presetType);
    // Name of the library folder as it appears at the start of icon paths.
    static QString libraryFolderName();

    // Key texts of the profile files; constants of the file format, kept as
    // settings so that a deployment may change them.
    static QString profileKey();
    static void setProfileKey(const QString &key);
    static QString fallbackKey();
    static void setFallbackKey(const QString &key);

    virtual ~QtFXL();

private:
    constexpr QtFXL() = default;
    QtFXL(const QtFXL &) = delete;
    QtFXL &operator=(const QtFXL &) = delete;

    QtFXLBuilder *m_builder = nullptr;

    static QtFXL s_instance;
};
