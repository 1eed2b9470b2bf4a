#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QIcon;
class QKvlStyle;
class QMainWindowBorderless;
class QSettings;
class QTrovaPro2MainWindow;
class QWidget;

// Steps of the controller's start-up that main() runs and the tests check:
// what it reads of the global settings, the application identity, the frame
// around the main window and the first-run question.
class TrovaPro2StartUp
{
public:
    // "ratio" (1.0 when absent, not a number or outside MinRatio..MaxRatio)
    // and "language" (0 when absent or not a number).
    static constexpr float MinRatio = 0.5f;
    static constexpr float MaxRatio = 4.0f;
    struct InterfaceSettings
    {
        float ratio = 1.0f;
        int language = 0;
    };
    static InterfaceSettings readInterfaceSettings(const QSettings &settings);

    // The global settings file checked before anything reads or writes it
    // (QGlobalIni::repairFile): one that could not be read whole is kept
    // aside and keeps what could be read, a link to no file is moved aside.
    // The words for the user then, once, naming what was left out (empty
    // when the file was whole or missing).
    static QString repairGlobalSettings();

    // Display name, application name "TrovaPro 2", no organisation, and the
    // windows' icon. The global settings stay where they are (their path does
    // not follow these names); the per-application data folder does.
    static void setApplicationIdentity(const QIcon &icon);

    // The borderless frame around the main window, not shown yet: titled with
    // the application name, title bar 30 and minimum size 900 x 700 scaled by
    // the style's interface ratio, restored geometry 100, 100, 1024 x 768 (a
    // window is never smaller than its minimum: at ratios where the minimum
    // is larger, the restored size grows to it), application icon hidden.
    // Deleting the frame deletes the main window inside.
    static QMainWindowBorderless *createFrame(QWidget *mainWindow, const QKvlStyle &style);
    // Shows the frame maximised, in one showing: the window manager maps it
    // at its maximised size at once, so that it first shows at the size it
    // keeps (what is placed over it once it shows is placed over that) and
    // its restored geometry stays the one set.
    static void showFrame(QMainWindowBorderless *frame);

    // The model's builders and registrations (profiles, core objects, every
    // block rack kind, the DALI reader, the media effects' messages): what
    // the program sets up before it reads a project.
    static void installModel();

    // First-run question. When "QUICKSTART_FirstAsk" (true when absent) is
    // true, writes false first, then asks the window's Yes/No question and on
    // Yes opens the quick-start guide in the desktop's viewer. Returns true
    // when it asked.
    static bool askQuickStartOnFirstRun(QSettings &settings, QTrovaPro2MainWindow *window);
    // The guide's address: "QUICKSTART_Url", else the maker's documentation
    // server.
    static QUrl quickStartGuideUrl(const QSettings &settings);
    // No one can answer a question: the environment switch
    // TROVAPRO2_NO_QUICKSTART is set (not "0"), or the platform shows no
    // window (offscreen, minimal). The setting is then left as it is.
    static bool quickStartQuestionSuppressed();
    // Runs then() once no message box is shown any more, nor one told before
    // the window showed waits to show over it (at once when none is): what
    // start-up told (a damaged settings file, a project that cannot be read)
    // is read before the first-run question or the device wizard covers it.
    static void afterMessageBoxes(QObject *context, std::function<void()> then);

    // A quit request (signal, window) may come while start-up still runs
    // (the splash lets pending events run), before the event loop exists:
    // QCoreApplication::quit() alone would then be lost. requestQuit() also
    // remembers it, and exec() ends the event loop at once for a request
    // that came before it started.
    static void requestQuit();
    static bool quitRequested();
    static int exec();

    // The display server went away (the X11 or Wayland connection broke).
    // The platform ends the process right after saying so, from inside its
    // event processing, while the engine still ticks; the handler runs
    // first, once, on the GUI thread, to shut down in order (it does not
    // return to the platform). Chains to the message handler installed
    // before; an empty handler uninstalls nothing but stops reacting.
    static void setDisplayLostHandler(std::function<void()> handler);
    // True for the platform's message that the display connection broke.
    static bool isDisplayLostMessage(const QString &message);

    static constexpr const char *kQuickStartKey = "QUICKSTART_FirstAsk";
    static constexpr const char *kQuickStartUrlKey = "QUICKSTART_Url";
    static constexpr const char *kQuickStartDefaultUrl = "https://docs.tarvenholt.com/trovapro2/quick-start-guide.pdf";
    static constexpr const char *kQuickStartSwitch = "TROVAPRO2_NO_QUICKSTART";
};
