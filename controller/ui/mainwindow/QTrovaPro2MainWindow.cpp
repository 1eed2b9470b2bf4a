#include "QTrovaPro2MainWindow.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenuBar>
#include <QUndoStack>

#include "CShow.h"
#include "KvlUndoStack.h"
#include "QBorderlessMessageBox.h"
#include "QTimerLocker.h"
#include "QTrovaPro2SplashScreen.h"
#include "QtKvlWord.h"

namespace {
QString tr2(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}
} // namespace

QTrovaPro2MainWindow::QTrovaPro2MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("QTrovaPro2MainWindow"));
    setWindowTitle(QStringLiteral("TrovaPro2[*]"));

    QUndoStack *stack = undoStack();
    stack->setUndoLimit(kUndoLimit);
    m_undoAction = stack->createUndoAction(this, QStringLiteral("&") + tr2("Undo"));
    m_undoAction->setShortcuts(QKeySequence::Undo);
    m_redoAction = stack->createRedoAction(this, QStringLiteral("&") + tr2("Redo"));
    m_redoAction->setShortcuts(QKeySequence::Redo);

    QMenu *edit = menuBar()->addMenu(tr2("Edit"));
    edit->addAction(m_undoAction);
    edit->addAction(m_redoAction);

    installEventFilter(this);
}

QTrovaPro2MainWindow::~QTrovaPro2MainWindow()
{
    // Undo commands keep pointers into the show and own what they took out of
    // it (a deleted scene, say): they go first, while the show and the
    // registry of model objects still exist, then the show itself.
    undoStack()->clear();
    CShow::destroyCurrent();
}

bool QTrovaPro2MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            if (event->type() == QEvent::KeyPress) {
                if (key->matches(QKeySequence::Undo))
                    undoStack()->undo();
                else
                    undoStack()->redo();
            }
            event->accept();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void QTrovaPro2MainWindow::setViewMode(int mode)
{
    if (mode < EditorMode || mode > SimulatorMode)
        return;
    m_viewMode.store(mode, std::memory_order_relaxed);
}

void QTrovaPro2MainWindow::setEditedScene(CScene *scene)
{
    QTimerLocker lock(QStringLiteral("QTrovaPro2MainWindow::setEditedScene"));
    m_editedScene = scene;
}

void QTrovaPro2MainWindow::timerUpdate()
{
    if (m_updatePending.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_updatePending.store(false);
            m_periodicUpdates.fetch_add(1);
            emit periodicUpdate();
        },
        Qt::QueuedConnection);
}

void QTrovaPro2MainWindow::showSplash(const QPixmap &picture)
{
    closeSplashScreen();
    m_splash = new QTrovaPro2SplashScreen(this);
    if (!picture.isNull())
        m_splash->setPixmap(picture);
    m_splash->show();
    m_splash->setMessage(tr2("Starting") + QStringLiteral("..."));
}

void QTrovaPro2MainWindow::setSplashMessage(const QString &text)
{
    if (m_splash)
        m_splash->setMessage(text);
}

void QTrovaPro2MainWindow::closeSplashScreen()
{
    if (!m_splash)
        return;
    m_splash->accept();
    m_splash->deleteLater();
    m_splash = nullptr;
}

bool QTrovaPro2MainWindow::isSplashScreenVisible() const
{
    return m_splash && m_splash->isVisible();
}

int QTrovaPro2MainWindow::question(const QString &title, const QString &text)
{
    if (m_questionHandler)
        return m_questionHandler(title, text) == 0 ? 0 : 1;
    return QBorderlessMessageBox::question(this, title, text) ? 0 : 1;
}
