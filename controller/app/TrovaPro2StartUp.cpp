#include "TrovaPro2StartUp.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QSettings>
#include <QThread>
#include <QTimer>

#include "CBlockRackKinds.h"
#include "CMediaEffect.h"
#include "QGlobalIni.h"
#include "QKvlStyle.h"
#include "QMainWindowBorderless.h"
#include "QTrovaPro2MainWindow.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"
#include "QtKvlCore.h"
#include "QtKvlWord.h"
#include "TrovaPro2.h"
#include "TrovaPro2FXLBuilder.h"
#include "TrovaPro2KvlCoreBuilder.h"

#include <atomic>
#include <memory>

namespace {
std::atomic<bool> g_trovaStartUpQuitRequested{false};
std::function<void()> g_trovaStartUpDisplayLost;
QtMessageHandler g_trovaStartUpPreviousHandler = nullptr;
std::atomic<bool> g_trovaStartUpDisplayLostSeen{false};

void trovaStartUpMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_trovaStartUpPreviousHandler)
        g_trovaStartUpPreviousHandler(type, context, message);
    else
        qt_message_output(type, context, message);
    if (type != QtWarningMsg || !TrovaPro2StartUp::isDisplayLostMessage(message))
        return;
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    if (g_trovaStartUpDisplayLostSeen.exchange(true) || !g_trovaStartUpDisplayLost)
        return;
    const std::function<void()> handler = g_trovaStartUpDisplayLost;
    handler();
}

QString trovaStartUpTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}
} // namespace

void TrovaPro2StartUp::requestQuit()
{
    g_trovaStartUpQuitRequested.store(true);
    QCoreApplication::quit();
}

bool TrovaPro2StartUp::quitRequested()
{
    return g_trovaStartUpQuitRequested.load();
}

int TrovaPro2StartUp::exec()
{
    if (quitRequested())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    return QCoreApplication::exec();
}

TrovaPro2StartUp::InterfaceSettings TrovaPro2StartUp::readInterfaceSettings(const QSettings &settings)
{
    InterfaceSettings result;
    bool ok = false;
    const float ratio = settings.value(QStringLiteral("ratio")).toFloat(&ok);
    // A damaged or hand-edited value would size the window and its fonts
    // beyond any screen: outside what an interface scale can be, the
    // default holds.
    if (ok && qIsFinite(ratio) && ratio >= MinRatio && ratio <= MaxRatio)
        result.ratio = ratio;
    const int language = settings.value(QStringLiteral("language")).toInt(&ok);
    if (ok)
        result.language = language;
    return result;
}

QString TrovaPro2StartUp::repairGlobalSettings()
{
    const QGlobalIni::Repair repair = QGlobalIni::repairFile();
    const auto tr = [](const char *text) { return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false); };
    const QString file = QDir::toNativeSeparators(QGlobalIni::filePath());
    if (!repair.linkTarget.isEmpty()) {
        const QString target = QDir::toNativeSeparators(repair.linkTarget);
        if (repair.linkAside.isEmpty())
            return tr("The settings file \"%1\" is a link to \"%2\", which does not exist, and the link could not "
                      "be moved aside: settings changed now may be written there.")
                .arg(file, target);
        return tr("The settings file \"%1\" was a link to \"%2\", which does not exist: the link is kept as \"%3\" "
                  "and the settings are kept in \"%1\" itself.")
            .arg(file, target, QDir::toNativeSeparators(repair.linkAside));
    }
    if (!repair.damaged)
        return QString();
    const QString copy = QDir::toNativeSeparators(repair.copyPath);
    // What was left out, by name, so that a setting lost (an address cut
    // short, say) can be set again.
    QString named;
    if (repair.cutOff)
        named += QStringLiteral(" ") + tr("The file ends inside its last line, which is left out.");
    if (!repair.droppedSettings.isEmpty())
        named += QStringLiteral(" ") + tr("Left out: %1.").arg(repair.droppedSettings.join(QStringLiteral(", ")));
    if (repair.copyPath.isEmpty())
        return tr("The settings file \"%1\" could not be read whole (%2 damaged line(s)) and could not be kept "
                  "aside: it is left as it is, and settings after the damaged place may be missing.")
                   .arg(file)
                   .arg(repair.droppedLines)
            + named;
    if (!repair.rewritten)
        return tr("The settings file \"%1\" could not be read whole (%2 damaged line(s)); the file as it was is kept "
                  "as \"%3\", but it could not be rewritten: settings after the damaged place may be missing.")
                   .arg(file)
                   .arg(repair.droppedLines)
                   .arg(copy)
            + named;
    return tr("The settings file \"%1\" could not be read whole: %2 damaged line(s) were left out and every other "
              "setting is used. The file as it was is kept as \"%3\".")
               .arg(file)
               .arg(repair.droppedLines)
               .arg(copy)
        + named;
}

void TrovaPro2StartUp::setApplicationIdentity(const QIcon &icon)
{
    const QString name = QStringLiteral("TrovaPro 2");
    QGuiApplication::setApplicationDisplayName(name);
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(name);
    QApplication::setWindowIcon(icon);
}

QMainWindowBorderless *TrovaPro2StartUp::createFrame(QWidget *mainWindow, const QKvlStyle &style)
{
    const QString title = QCoreApplication::applicationName();
    auto *frame = new QMainWindowBorderless(title, int(style.scaled(30.0f)));
    frame->setWindowTitle(title);
    frame->setMainWidget(mainWindow);
    frame->setGeometry(100, 100, 1024, 768);
    frame->setMinimumSize(int(style.scaled(900.0f)), int(style.scaled(700.0f)));
    frame->setAppIconVisible(false);
    return frame;
}

void TrovaPro2StartUp::showFrame(QMainWindowBorderless *frame)
{
    // Shown first and maximised then, it would be mapped at its restored
    // size and grown by the window manager a moment later.
    frame->showMaximized();
}

QUrl TrovaPro2StartUp::quickStartGuideUrl(const QSettings &settings)
{
    const QUrl configured(settings.value(QLatin1String(kQuickStartUrlKey)).toString(), QUrl::StrictMode);
    if (configured.isValid() && !configured.isRelative())
        return configured;
    return QUrl(QString::fromLatin1(kQuickStartDefaultUrl));
}

bool TrovaPro2StartUp::quickStartQuestionSuppressed()
{
    const QByteArray flag = qgetenv(kQuickStartSwitch);
    if (!flag.isEmpty() && flag != "0")
        return true;
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

bool TrovaPro2StartUp::askQuickStartOnFirstRun(QSettings &settings, QTrovaPro2MainWindow *window)
{
    const QString key = QLatin1String(kQuickStartKey);
    if (!window || !settings.value(key, true).toBool())
        return false;
    // Written before asking: a run that ends under the question does not ask
    // again.
    settings.setValue(key, false);
    settings.sync();
    const QString text = trovaStartUpTr("It appears to be the first time you run Trova Pro 2 on this computer")
                         + QStringLiteral(".\n")
                         + trovaStartUpTr("Would you like to open our Quick Start Guide") + QStringLiteral("?");
    if (window->question(QStringLiteral("Quick Start Guide"), text) == 0)
        QDesktopServices::openUrl(quickStartGuideUrl(settings));
    return true;
}

void TrovaPro2StartUp::setDisplayLostHandler(std::function<void()> handler)
{
    g_trovaStartUpDisplayLost = std::move(handler);
    static bool installed = false;
    if (!installed) {
        installed = true;
        g_trovaStartUpPreviousHandler = qInstallMessageHandler(&trovaStartUpMessages);
    }
}

bool TrovaPro2StartUp::isDisplayLostMessage(const QString &message)
{
    // "The X11 connection broke (error 1). Did the X11 server die?" and
    // "The Wayland connection broke. Did the Wayland compositor die?"
    return message.startsWith(QLatin1String("The X11 connection broke"))
           || message.startsWith(QLatin1String("The Wayland connection broke"));
}

namespace {
// The rest of afterMessageBoxes, once no told message waits to be shown.
void trovaStartUpAfterShownBoxes(QObject *context, std::function<void()> then)
{
    QMessageBox *shown = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && box->isVisible()) {
            shown = box;
            break;
        }
    }
    if (!shown) {
        then();
        return;
    }
    // When this box goes (closed, or deleted on close), the others are
    // looked at again.
    auto done = std::make_shared<bool>(false);
    const auto next = [context, then, done] {
        if (*done)
            return;
        *done = true;
        QTimer::singleShot(0, context, [context, then] { TrovaPro2StartUp::afterMessageBoxes(context, then); });
    };
    QObject::connect(shown, &QDialog::finished, context, next);
    QObject::connect(shown, &QObject::destroyed, context, next);
}
} // namespace

void TrovaPro2StartUp::afterMessageBoxes(QObject *context, std::function<void()> then)
{
    // What start-up told before the window showed (a damaged settings file)
    // shows over it once it does: those boxes come first too.
    TrovaPro2::whenToldMessagesShown(context, [context, then] { trovaStartUpAfterShownBoxes(context, then); });
}

void TrovaPro2StartUp::installModel()
{
    QtFXL::instance()->setBuilder(new TrovaPro2FXLBuilder);
    QtKvlCore::instance()->setBuilder(new TrovaPro2KvlCoreBuilder);
    QtKvlCore::instance()->connectSignals();
    // Every block rack kind must be known before a project is read.
    CBlockRackKinds::registerAll();
    // Media effects report the files they cannot use; the message is shown
    // on the GUI thread, whichever thread computes the effect.
    CMediaEffect::setMessageHandler([](const QString &text) {
        QMetaObject::invokeMethod(
            qApp,
            [text] {
                QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok);
                box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
                box.exec();
            },
            Qt::QueuedConnection);
    });
    // The plain profile builder takes over; the first one stays alive, as the
    // library does not hand back a replaced builder.
    QtFXL::instance()->setBuilder(new QtFXLBuilder);
}
