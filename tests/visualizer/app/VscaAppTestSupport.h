#pragma once

// Set-up shared by the visualizer application tests: the application object
// with its settings in a test folder of its own, the style, and a main
// window whose file dialogs and message boxes are answered by the test.

#include "ARACrypt.h"
#include "CAppSettings.h"
#include "CQtLogger.h"
#include "CSceneSettingsDialog.h"
#include "CViscora2App.h"
#include "CVscaProject.h"
#include "KvlUndoStack.h"
#include "Vsca2_MainWindow.h"
#include "Vsca2_Style.h"
#include "VscaResources.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLabel>
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QStringList>
#include <QtTest>

namespace VscaAppTest {

class TestMainWindow : public Vsca2_MainWindow
{
public:
    TestMainWindow() { setupUi(); }

    QString askSavePath(const QString &proposed) override
    {
        proposals << proposed;
        return realFileDialogs ? Vsca2_MainWindow::askSavePath(proposed) : savePath;
    }
    QString askOpenPath(const QString &folder) override
    {
        return realFileDialogs ? Vsca2_MainWindow::askOpenPath(folder) : openPath;
    }
    void reportError(const QString &title, const QString &text) override { errors << title + QStringLiteral(": ") + text; }
    void reportWarning(const QString &title, const QString &text) override
    {
        warnings << title + QStringLiteral(": ") + text;
    }

    // The program's own file dialogs ask, as the user sees them.
    bool realFileDialogs = false;
    QString savePath;
    QString openPath;
    QStringList proposals;
    QStringList errors;
    QStringList warnings;
};

// Fresh settings in the test's own application-data folder.
inline void resetSettings()
{
    CAppSettings *old = CAppSettings::instance();
    CAppSettings::setInstance(nullptr);
    if (old)
        old->setModified(false);
    delete old;
    QFile::remove(CAppSettings::settingsFilePath());
    CAppSettings::setInstance(CAppSettings::create());
}

// Types into a value box of a dialog as a user does: a click where its
// digits are, then the keys (and Return when asked). False when the box did
// not take the focus.
inline bool typeIntoBox(QWidget *dialog, QDoubleSpinBox *box, const QString &keys, bool thenReturn)
{
    QApplication::setActiveWindow(dialog);
    QLineEdit *edit = box->findChild<QLineEdit *>();
    if (!edit)
        return false;
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
    if (!QTest::qWaitFor([box] { return box->hasFocus(); }, 5000))
        return false;
    QTest::keyClicks(box, keys);
    if (thenReturn)
        QTest::keyClick(box, Qt::Key_Return);
    return true;
}

// Types digits into the settings dialog's stage width. True when the box
// took them.
inline bool typeIntoStageWidth(CSceneSettingsDialog *dialog, const QString &digits)
{
    QDoubleSpinBox *box = dialog->stageControl(0);
    return typeIntoBox(dialog, box, digits, false) && box->value() == digits.toDouble();
}

// The window shown in build view (every dock and the four views), as a
// user who edits the scene has it. True once it is exposed.
inline bool showBuildView(TestMainWindow &window, const QSize &size = QSize(1260, 1000))
{
    window.resize(size);
    window.show();
    if (!window.isBuildView())
        window.viewModeAction()->trigger();
    return QTest::qWaitForWindowExposed(&window);
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The document of a saved project file, unscrambled.
inline QByteArray savedDocument(const QString &path)
{
    QByteArray bytes = fileBytes(path);
    ARACrypt crypt;
    crypt.transformBytes(QString::fromLatin1(ARACrypt::MainKey), bytes);
    return bytes;
}

} // namespace VscaAppTest

// Runs a test object in the visualizer's application object, its settings
// in a test folder of this process's own (test programs run side by side),
// with message boxes written to the output. VSCA_APP_TEST_MAIN_AFTER runs
// its statements first, before the application object is made (such as a
// display of the test's own).
#define VSCA_APP_TEST_MAIN(TestObject) VSCA_APP_TEST_MAIN_AFTER(TestObject, )
#define VSCA_APP_TEST_MAIN_AFTER(TestObject, FIRST)                                                                \
    int main(int argc, char *argv[])                                                                               \
    {                                                                                                              \
        FIRST                                                                                                      \
        const QTemporaryDir vscaTestHome;                                                                          \
        if (!vscaTestHome.isValid())                                                                               \
            return 1;                                                                                              \
        qputenv("HOME", vscaTestHome.path().toLocal8Bit());                                                        \
        QStandardPaths::setTestModeEnabled(true);                                                                  \
        vscaInitResources();                                                                                       \
        vscaInitAppResources();                                                                                    \
        CViscora2App app(argc, argv);                                                                              \
        QApplication::setApplicationName(QStringLiteral("Viscora 2 tests"));                                       \
        QFile::remove(CAppSettings::settingsFilePath());                                                           \
        auto *style = new Vsca2_Style();                                                                           \
        Vsca2_Style::setInstance(style);                                                                           \
        CQtLogger::setBoxesShown(false);                                                                           \
        if (!app.initialize())                                                                                     \
            return 1;                                                                                              \
        TestObject tc;                                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                 \
        const int result = QTest::qExec(&tc, argc, argv);                                                          \
        CVscaProject::destroyCurrent();                                                                            \
        return result;                                                                                             \
    }
