/*
 * Keeps the application object and main window for shared code, shows the message boxes, and
 * manages the colour palettes, with one XML preset file for each saved palette.
 * initBuiltInPalettes() has to run before loadPalettes(), which starts its list from the built-in
 * palettes and then appends what it reads from the preset folder. Saving, deleting and renaming
 * work on the files alone, so the list in memory stays as it was until loadPalettes() runs again.
 * File names are made from palette names, which is why saving and deleting check the name first.
 */
#include "QKvlApplication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "QKvlXmlDocument.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

namespace {
QKvlApplication *g_instance = nullptr;
// A QPointer turns null when the window is destroyed, so mainWindow() then returns null rather
// than a dangling pointer.
QPointer<QWidget> g_mainWindow;

QString kvlTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}
} // namespace

QKvlApplication::QKvlApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    g_instance = this;
}

QKvlApplication::~QKvlApplication()
{
    if (g_instance == this)
        g_instance = nullptr;
}

QKvlApplication *QKvlApplication::instance()
{
    return g_instance;
}

// Timers and posted events still run inside this call, so the caller's objects can be changed or
// re-entered before it returns.
void QKvlApplication::processPendingEvents()
{
    if (QTimerLocker::isHeldByCurrentThread())
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QKvlApplication::setMainWindow(QWidget *window)
{
    g_mainWindow = window;
}

QWidget *QKvlApplication::mainWindow()
{
    return g_mainWindow.data();
}

// Escape or closing the box counts as No, so savePalette() overwrites nothing without a clear Yes.
bool QKvlApplication::askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

int QKvlApplication::askYesNoCancel(QWidget *parent, const QString &title, const QString &text)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

void QKvlApplication::showInformation(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

void QKvlApplication::showInformation(const QString &title, const QString &text)
{
    QMessageBox::information(nullptr, title, text, QMessageBox::Ok);
}

// Clearing first lets this run again without duplicates. userPalettes() compares against this
// list, so a palette added here is no longer reported as the user's.
void QKvlApplication::initBuiltInPalettes()
{
    m_builtInPalettes.clear();
    auto fromRgb = [](std::initializer_list<QColor> list) {
        QList<QKvlColor> colors;
        for (const QColor &c : list)
            colors.append(QKvlColor(c));
        return colors;
    };
    QKvlPalette bw;
    bw.name = QStringLiteral("Black And White");
    bw.colors = fromRgb({QColor(0, 0, 0), QColor(127, 127, 127), QColor(255, 255, 255)});
    bw.achromatic = true;
    QKvlPalette basic;
    basic.name = QStringLiteral("Basic");
    basic.colors = fromRgb({QColor(255, 255, 255), QColor(255, 0, 0), QColor(255, 127, 0), QColor(255, 255, 0),
                            QColor(0, 255, 0), QColor(0, 255, 255), QColor(0, 0, 255), QColor(139, 0, 255),
                            QColor(255, 0, 255)});
    QKvlPalette pastel;
    pastel.name = QStringLiteral("Pastel");
    pastel.colors = fromRgb({QColor(255, 87, 51), QColor(250, 200, 152), QColor(255, 250, 160), QColor(193, 225, 193),
                             QColor(167, 199, 231), QColor(195, 177, 225), QColor(248, 200, 220)});
    QKvlPalette temperature;
    temperature.name = QStringLiteral("Temperature");
    // An int selects the kelvin constructor, which keeps the temperature in the colour besides its
    // red, green and blue.
    for (int k : {1500, 2000, 3000, 4000, 5000, 6000, 7000})
        temperature.colors.append(QKvlColor(k));
    m_builtInPalettes << bw << basic << pastel << temperature;
}

// The application name is read at each call, so the folder follows a later change of that name.
// The result ends in a separator, which palettesFolder() relies on when it appends its subfolder.
QString QKvlApplication::presetsFolder()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir::toNativeSeparators(docs + QLatin1Char('/') + QCoreApplication::applicationName() + QLatin1Char('/'));
}

QString QKvlApplication::palettesFolder()
{
    return QDir::fromNativeSeparators(presetsFolder()) + QStringLiteral("Presets/Color Palettes");
}

bool QKvlApplication::isValidPaletteName(const QString &name)
{
    // Trimming serves only these tests: " .. " is refused, but an accepted name keeps its outer
    // spaces in the file name.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String(".") || trimmed == QLatin1String(".."))
        return false;
    // Separators and colons would let a name such as "../x" lead out of the palette folder;
    // control characters are refused as well.
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    return true;
}

QString QKvlApplication::paletteFilePath(const QString &name) const
{
    return palettesFolder() + QLatin1Char('/') + name + QStringLiteral(".xml");
}

void QKvlApplication::loadPalettes()
{
    // Starting from a copy of the built-in list drops the results of an earlier load, and leaves
    // just those palettes when the folder does not exist.
    m_palettes = m_builtInPalettes;
    QDir dir(palettesFolder());
    if (!dir.exists())
        return;
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.xml"), QStringLiteral("*.XML")},
                          QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &info : files) {
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QKvlPalette palette;
        // The real file name is kept because it can differ from the NAME inside the file;
        // renamePalette() needs it to remove the right one.
        palette.fileName = info.fileName();
        QXmlStreamReader xml;
        QKvlXmlDocument::open(xml, &file);
        // The outer loop finds PRESETS and the inner one reads up to its end. An XML error stops
        // both, but the colours read before it are kept.
        while (!xml.atEnd() && !xml.hasError()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != QLatin1String("PRESETS"))
                continue;
            // A missing or non-numeric TYPE reads as 0, so none of the entries are taken and the
            // file adds no palette.
            const int type = xml.attributes().value(QLatin1String("TYPE")).toInt();
            palette.name = xml.attributes().value(QLatin1String("NAME")).toString();
            palette.achromatic = true;
            while (!xml.atEnd() && !xml.hasError()) {
                xml.readNext();
                if (xml.isEndElement() && xml.name() == QLatin1String("PRESETS"))
                    break;
                if (type == 1 && xml.isStartElement() && xml.name() == QLatin1String("PRESET")) {
                    // The text needs at least 18 fields, nine values and nine set flags; a shorter
                    // one still adds a colour, with no component set.
                    QKvlColor color(xml.attributes().value(QLatin1String("VALUE")).toString());
                    if (color.getSaturation() != 0.0)
                        palette.achromatic = false;
                    palette.colors.append(color);
                }
            }
        }
        if (!palette.colors.isEmpty())
            m_palettes.append(palette);
    }
}

// Palettes are matched by their colours in order, not by name, so a user file holding exactly a
// built-in palette's colours is left out. Colour equality includes the kelvin value, which the
// text form does not store, so a saved copy of "Temperature" still counts as the user's.
QList<QKvlPalette> QKvlApplication::userPalettes() const
{
    QList<QKvlPalette> result;
    for (const QKvlPalette &p : m_palettes) {
        bool builtIn = false;
        for (const QKvlPalette &b : m_builtInPalettes) {
            if (b.colors == p.colors) {
                builtIn = true;
                break;
            }
        }
        if (!builtIn)
            result.append(p);
    }
    return result;
}

bool QKvlApplication::savePalette(const QList<QKvlColor> &colors, const QString &name)
{
    if (!isValidPaletteName(name)) {
        qWarning("QKvlApplication::savePalette: \"%s\" cannot be used as a file name", qPrintable(name));
        return false;
    }
    if (!QDir().mkpath(palettesFolder()))
        return false;
    const QString path = paletteFilePath(name);
    if (QFileInfo::exists(path)
        && !askYesNo(mainWindow(), kvlTr("Save preset"),
                     kvlTr("A preset with the same name already exists.\nWould you like to overwrite it ?")))
        return false;
    // The new file replaces the old one only once it is complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter xml(&file);
    xml.writeStartElement(QStringLiteral("PRESETS"));
    xml.writeAttribute(QStringLiteral("VERSION"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("NAME"), name);
    // loadPalettes() reads entries only under TYPE 1.
    xml.writeAttribute(QStringLiteral("TYPE"), QStringLiteral("1"));
    for (const QKvlColor &c : colors) {
        xml.writeStartElement(QStringLiteral("PRESET"));
        xml.writeAttribute(QStringLiteral("VALUE"), c.toString());
        xml.writeEndElement();
    }
    xml.writeEndElement();
    // Returning without commit() discards the temporary file and leaves an existing preset
    // untouched.
    if (xml.hasError()) {
        qWarning("QKvlApplication::savePalette: %s", qPrintable(QKvlXmlDocument::writeError(xml)));
        return false;
    }
    if (!file.commit()) {
        qWarning("QKvlApplication::savePalette: %s", qPrintable(file.errorString()));
        return false;
    }
    return true;
}

// The file is found from the name plus ".xml", not from a loaded palette's fileName; a missing
// file gives false.
bool QKvlApplication::deletePalette(const QString &name, bool toRecycleBin)
{
    if (!isValidPaletteName(name))
        return false;
    QFile file(paletteFilePath(name));
    if (!file.exists())
        return false;
    // When the recycle bin was asked for but is not available, keep the file
    // rather than delete it for good.
    if (toRecycleBin)
        return file.moveToTrash();
    return file.remove();
}

bool QKvlApplication::renamePalette(const QKvlPalette &palette, const QString &newName)
{
    if (newName == palette.name)
        return true;
    // This can ask about overwriting; a refusal or a failed write ends the rename with the old
    // file still in place.
    if (!savePalette(palette.colors, newName))
        return false;
    // The palette's own file goes, not one that only shares its name (a
    // preset file copied by hand keeps the name of the original).
    if (palette.fileName.isEmpty())
        return deletePalette(palette.name, false);
    const QString own = palettesFolder() + QLatin1Char('/') + palette.fileName;
    // The old file may be the one just written: a palette named "A" stored in "B.xml" and renamed
    // to "B" was saved over its own file, and removing that would lose it. A file that is already
    // gone also counts as success.
    if (QFileInfo(own) == QFileInfo(paletteFilePath(newName)) || !QFileInfo::exists(own))
        return true;
    return QFile::remove(own);
}
