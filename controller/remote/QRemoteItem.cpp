/*
 * Runs the learning mode by connecting a message source to the owner's slots and showing a dialog
 * that all items share. startLearning() and listen() make the connection, stopLearning() and
 * stopListening() undo it. The dialog, the source and the global learning flag are static, while
 * m_learning belongs to the single item. The connections use slot names as text, so a renamed slot
 * shows up only at run time.
 */
#include "QRemoteItem.h"

#include "QtKvlWord.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QPointer>
#include <QProgressDialog>

namespace {

QPointer<QProgressDialog> s_waitingDialog;
QPointer<QObject> s_messageSource;
// Tells a source that was set and has since been destroyed, which leaves s_messageSource null,
// from one that was never set.
bool s_explicitSource = false;
bool s_learning = false;

QString tr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

} // namespace

QRemoteItem::QRemoteItem(QObject *owner)
    : m_learning(false)
    , m_actionGroup(new QActionGroup(owner))
    , m_owner(owner)
{
    // The order must match ActionIndex, because action() uses the index as a position in the
    // group.
    static const char *const texts[ActionCount] = {
        "Learn keyboard command...", "Clear keyboard command...",
        "Learn MIDI command...",     "Clear MIDI command...",
        "Learn Tellaro command...",  "Clear Tellaro command...",
    };
    for (const char *text : texts) {
        QAction *action = new QAction(tr(text), owner);
        m_actionGroup->addAction(action);
    }
}

QRemoteItem::~QRemoteItem()
{
    if (s_waitingDialog)
        delete s_waitingDialog.data();
    s_waitingDialog = nullptr;
}

QAction *QRemoteItem::action(ActionIndex index) const
{
    const QList<QAction *> actions = m_actionGroup->actions();
    if (index < 0 || index >= actions.size())
        return nullptr;
    return actions.at(index);
}

void QRemoteItem::setMessageSource(QObject *source)
{
    s_messageSource = source;
    s_explicitSource = source != nullptr;
}

QObject *QRemoteItem::messageSource()
{
    // Once a set source is gone this gives null, not the application object, and connecting then
    // does nothing. setMessageSource(nullptr) brings the application object back.
    if (s_explicitSource)
        return s_messageSource.data();
    return QCoreApplication::instance();
}

bool QRemoteItem::isAnyLearning()
{
    return s_learning;
}

QProgressDialog *QRemoteItem::waitingDialog()
{
    return s_waitingDialog.data();
}

void QRemoteItem::connectSource()
{
    QObject *source = messageSource();
    if (!source || !m_owner)
        return;
    QObject::connect(source, SIGNAL(remoteMsgReceived(CControlMessage)), m_owner,
                     SLOT(OnMessageReceived(CControlMessage)), Qt::UniqueConnection);
}

void QRemoteItem::disconnectSource()
{
    QObject *source = messageSource();
    if (!source || !m_owner)
        return;
    QObject::disconnect(source, SIGNAL(remoteMsgReceived(CControlMessage)), m_owner,
                        SLOT(OnMessageReceived(CControlMessage)));
}

void QRemoteItem::startLearning()
{
    // Dropping the old connection first means that a run started after listen() still delivers a
    // message once.
    disconnectSource();
    connectSource();

    if (!s_waitingDialog) {
        // Minimum and maximum of 0 make it a busy indicator without an end. It has no parent, so
        // the item's destructor deletes it.
        QProgressDialog *dialog = new QProgressDialog(tr("Waiting command..."), tr("Abort"), 0, 0, nullptr);
        dialog->setWindowTitle(QCoreApplication::applicationName());
        dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint
                               | Qt::CustomizeWindowHint);
        dialog->setWindowModality(Qt::WindowModal);
        s_waitingDialog = dialog;
    }
    if (m_owner) {
        // The dialog may come from another item's run, so this owner has to be connected even when
        // no dialog was created.
        QObject::connect(s_waitingDialog.data(), SIGNAL(canceled()), m_owner, SLOT(OnCancelLearningMessage()),
                         Qt::UniqueConnection);
    }

    s_learning = true;
    s_waitingDialog->show();
    m_learning = true;
}

void QRemoteItem::listen()
{
    connectSource();
}

void QRemoteItem::stopLearning()
{
    s_learning = false;
    m_learning = false;
    if (s_waitingDialog) {
        // Hides the dialog. The null receiver in the next call then drops the canceled()
        // connections of whichever owner made them.
        s_waitingDialog->cancel();
        QObject::disconnect(s_waitingDialog.data(), SIGNAL(canceled()), nullptr, nullptr);
        disconnectSource();
    }
}

void QRemoteItem::stopListening()
{
    disconnectSource();
}
