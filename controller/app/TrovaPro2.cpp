#include "TrovaPro2.h"

#include <QDebug>
#include <QWidget>

#include "CFXLPictureCache.h"
#include "CFixtureBeam.h"
#include "CShow.h"
#include "KvlUndoStack.h"
#include "QDialogDebugInfo.h"
#include "QKvlTimer.h"

#include <atomic>

namespace {
std::atomic<quint64> g_ticks{0};
}

TrovaPro2::TrovaPro2(int &argc, char **argv)
    : QKvlApplication(argc, argv)
{
    setApplicationName(QStringLiteral("TrovaPro2"));
    setOrganizationName(QStringLiteral("Tarvenholt"));
    setApplicationVersion(QStringLiteral(PROJECT_VERSION_TEXT));
}

TrovaPro2::~TrovaPro2() = default;

TrovaPro2 *TrovaPro2::instance()
{
    return static_cast<TrovaPro2 *>(QKvlApplication::instance());
}

void TrovaPro2::processTask()
{
    g_ticks.fetch_add(1, std::memory_order_relaxed);
}

quint64 TrovaPro2::tickCount()
{
    return g_ticks.load(std::memory_order_relaxed);
}

void TrovaPro2::handleArguments(const QStringList &arguments)
{
    // Opening project files arrives with the project model; until then the
    // files given are only reported.
    for (const QString &arg : arguments)
        qInfo("TrovaPro2::handleArguments(): %s", qPrintable(arg));
}

void TrovaPro2::setCoreLimits()
{
    CShow::maxUniverse = kMaxUniverses;
    CFixtureBeam::setImageSize(kBeamPictureSize);
    CFXLPictureCache::setIconSize(kBeamPictureSize);
}

void TrovaPro2::shutDown(QKvlTimer &timer, QWidget *mainWindow)
{
    // No tick runs after this: what the engine holds may go.
    timer.stop();
    if (QDialogDebugInfo *overlay = QDialogDebugInfo::current()) {
        QDialogDebugInfo::setCurrent(nullptr);
        delete overlay;
    }
    delete mainWindow;
    // Without a main window (or should it have kept them), the same order.
    clearUndoStack();
    CShow::destroyCurrent();
}
