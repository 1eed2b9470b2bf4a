#pragma once

#include "CControlMessage.h"

class QAction;
class QActionGroup;
class QObject;
class QProgressDialog;

// Base of an object that can learn a command of an outside control source.
// It builds the six menu actions for learning and clearing a keyboard, MIDI
// or remote-app command and runs the learning mode: a waiting dialog is shown
// and the control messages of the application are routed to the owner until
// the owner ends the run with stopLearning().
//
// The owner is the QObject that derives from this class; it must offer the
// slots OnMessageReceived(CControlMessage) and OnCancelLearningMessage().
// All items share one waiting dialog.
class QRemoteItem
{
public:
    enum ActionIndex {
        LearnKeyboardAction = 0,
        ClearKeyboardAction = 1,
        LearnMidiAction = 2,
        ClearMidiAction = 3,
        LearnRemoteAction = 4,
        ClearRemoteAction = 5,
        ActionCount = 6
    };

    explicit QRemoteItem(QObject *owner);
    QRemoteItem(const QRemoteItem &) = delete;
    QRemoteItem &operator=(const QRemoteItem &) = delete;
    // Deletes the shared waiting dialog; the next run creates a new one.
    virtual ~QRemoteItem();

    // Routes the application's control messages to the owner and shows the
    // waiting dialog.
    void startLearning();
    // Routes the messages to the owner without dialog and without learning.
    void listen();
    void stopLearning();
    void stopListening();

    bool isLearning() const { return m_learning; }
    QActionGroup *actionGroup() const { return m_actionGroup; }
    QAction *action(ActionIndex index) const;
    QObject *owner() const { return m_owner; }

    // The object whose signal remoteMsgReceived(CControlMessage) delivers
    // the incoming commands; the application object unless one is set.
    static void setMessageSource(QObject *source);
    static QObject *messageSource();
    static bool isAnyLearning();
    static QProgressDialog *waitingDialog();

protected:
    // What the owner does with a learned command, and how it forgets the
    // command of one kind (CControlMessage::Kind).
    virtual void setLearnedMessage(const CControlMessage &message) = 0;
    virtual void clearLearnedMessage(int kind) = 0;

private:
    void connectSource();
    void disconnectSource();

    bool m_learning;
    QActionGroup *m_actionGroup;
    QObject *m_owner;
};
