#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QString>

#include "QKvlPalette.h"

// Application base of the controller and the visualizer. Shared code reaches
// the application and the main window through it, asks the user only through
// its four message-box operations (a program may restyle or silence them), and
// gets the colour palettes offered by the colour editors: four built-in ones
// and those the user saved as preset files.
class QKvlApplication : public QApplication
{
public:
    QKvlApplication(int &argc, char **argv);
    ~QKvlApplication() override;

    static QKvlApplication *instance();

    // Lets the GUI breathe during a long load or save: processes pending
    // events with user input excluded, on the GUI thread only, and never while
    // the calling thread holds the process lock (the engine tick would wait on
    // whatever the events do).
    static void processPendingEvents();

    static void setMainWindow(QWidget *window);
    static QWidget *mainWindow();

    virtual bool askYesNo(QWidget *parent, const QString &title, const QString &text);
    // Returns QMessageBox::Yes, No or Cancel.
    virtual int askYesNoCancel(QWidget *parent, const QString &title, const QString &text);
    virtual void showInformation(QWidget *parent, const QString &title, const QString &text);
    virtual void showInformation(const QString &title, const QString &text);

    void initBuiltInPalettes();
    void loadPalettes();
    const QList<QKvlPalette> &palettes() const { return m_palettes; }
    const QList<QKvlPalette> &builtInPalettes() const { return m_builtInPalettes; }
    QList<QKvlPalette> userPalettes() const;

    // Writes the preset file of a palette. Returns false when the user refused
    // to overwrite, the name cannot be a file name, or the file could not be
    // written; an existing file is replaced only by a complete new one.
    bool savePalette(const QList<QKvlColor> &colors, const QString &name);
    bool deletePalette(const QString &name, bool toRecycleBin);
    // Saves under the new name, then removes the old file once that succeeded.
    bool renamePalette(const QKvlPalette &palette, const QString &newName);

    static QString presetsFolder();
    // Folder of the palette preset files.
    static QString palettesFolder();
    // True when a palette name can be used as a file name in its folder.
    static bool isValidPaletteName(const QString &name);

private:
    QString paletteFilePath(const QString &name) const;

    QList<QKvlPalette> m_palettes;
    QList<QKvlPalette> m_builtInPalettes;
};
