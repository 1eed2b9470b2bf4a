#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <atomic>

class CDaliAction;
class CDaliThread;
class Frlk_DaliAction;
class Frlk_DaliCommand;
class Frlk_DaliInterface;
class IDaliRack;
class QMutex;
struct sDaliCommand;
struct sDaliTarget;

// What the last discovery of a DALI bus found: one text per short address
// (0-63) and per group (0-15), empty where nothing answered.
struct sDaliBusInfo
{
    explicit sDaliBusInfo(int busIndex = -1);

    // The zero-based bus, as the callers give it.
    int bus;
    QStringList gears;
    QStringList groups;
};

// One library action waiting in the send queue: the interface that sends
// it, the action (owned by the queue until it is sent) and the log lines of
// its commands, which reach the DALI log once the action went out.
struct sDaliQueuedAction
{
    Frlk_DaliInterface *dali = nullptr;
    Frlk_DaliAction *action = nullptr;
    QStringList log;
};

// The controller's DALI control manager, one per process (daliCommandManager):
// - the command catalogue texts (names, descriptions, target, command and
//   command-list texts) over the library's static command tables;
// - building library actions from DALI racks (the engine tick, live) and
//   for the stand-alone show writer (variables by name);
// - the send queue and its sender thread CDaliThread, which sends one
//   queued action every 40 ms, oldest first, and deletes it;
// - the results of the last discovery of each bus, the DALI fade-time table
//   and the DALI log (the last 50 lines of commands sent).
//
// Threads: the engine tick builds and enqueues under QTimerLocker and never
// waits for a bus; the sender thread owns the queue. The queue, the bus
// records, the log and the built lists are guarded by mutex() (the sender
// thread's), which is never held while sending. The catalogue reads no
// state.
class QtKvlGearwick : public QObject
{
public:
    explicit QtKvlGearwick(QObject *parent = nullptr);
    ~QtKvlGearwick() override;

    // --- command catalogue ---------------------------------------------
    static constexpr int CommandCount = 296;
    int commandCount() const { return CommandCount; }
    // A query (the library's answer type is not 0).
    bool hasAnswer(int id) const;
    // The commands a DALI action may hold: no answer, library command type
    // 1 to 5, frame format 2, ids 0-28, 156-186, 189, 202, 203, 292, 293.
    bool isCommandOffered(int id) const;
    // The values the bus can carry for the command (a level or data byte
    // 0-255, two data bytes 0-65535); false for a command that sends no
    // value of its own.
    bool valueRange(int id, int &lowest, int &highest) const;
    QString commandName(int id, int deviceType) const;
    QString commandDescription(int id, int deviceType) const;
    // "Lamp (1:5)", "Hall (1:1)" (the address's own text: bus from 1,
    // address from 0), "BROADCAST BUS(1)".
    QString targetText(const sDaliTarget &target) const;
    // The target's text, then unless targetOnly " - ", the command's name
    // and "(value)" (or "(variable)").
    QString commandText(const sDaliCommand *command, const sDaliTarget &target, bool targetOnly) const;
    // The same for the command's own target at the index (negative: 0);
    // empty when the index is outside its list.
    QString commandTextForTarget(const sDaliCommand *command, int targetIndex, bool targetOnly) const;
    // "DAPC(200), ACTIVATE (5)"; "-" for an empty list.
    QString commandsSummary(const QList<sDaliCommand *> &commands) const;

    // --- building (under the caller's QTimerLocker) --------------------
    // A new library action with one command per sendable command of the
    // rack's action, to the target, on that universe of the interface (the
    // target's bus when negative). Never null; kept in the built list until
    // releaseBuilt().
    Frlk_DaliAction *buildAction(const IDaliRack *rack, const sDaliTarget &target, bool live, int universeIndex);
    // The same over an action that belongs to no rack (stand-alone rules).
    Frlk_DaliAction *buildPresetAction(const CDaliAction *action, const sDaliTarget &target, int universeIndex);
    // Null when the command cannot be sent to that target (no gear or
    // group, not patched).
    Frlk_DaliCommand *buildCommand(const sDaliCommand *command, const sDaliTarget &target, bool live);
    // Forgets the built actions (deleting them with deleteActions: nobody
    // took them) and deletes the built commands.
    void releaseBuilt(bool deleteActions);
    int builtActionCount() const;

    // --- send queue -----------------------------------------------------
    // Appends in order; the queue takes the actions. Entries without an
    // interface, or whose action has no command, are deleted, not queued.
    // Past BacklogWarning queued actions a warning is written once (until
    // the queue is short again), with how far sending is behind: for each
    // the pause and its frames (two for a command sent twice) at the recent
    // sends' time a frame (the line's own before the first send). Never
    // waits for the sender or a bus.
    void enqueue(const QList<sDaliQueuedAction> &entries);
    // Drops every queued action, deleting it (whatever the flag: nobody
    // else holds a queued action).
    void clearQueue(bool deleteActions);
    // Drops (and deletes) the queued actions of an interface whose device
    // closes; waits while the sender is sending on it.
    void purgeInterface(Frlk_DaliInterface *dali);
    int queuedCount() const;
    // Until nothing is queued or being sent; false on timeout.
    bool waitIdle(int timeoutMs) const;
    // Actions the sender handed to an interface (sent or failed).
    quint64 sentCount() const;
    // Queued actions past which the queue warns (a second of pauses alone).
    static constexpr int BacklogWarning = 25;

    // --- DALI log -------------------------------------------------------
    // One numbered line per command of the action, as the frames go out
    // (with the ENABLE DEVICE TYPE the library adds before a device-type
    // command that lacks its own), for the target at the
    // index (negative: the first) of its rack's targets; nothing for an
    // action without rack or a rack without targets. With pending the
    // lines go there (to travel with the queued action) instead of into
    // the log.
    void logCommands(const CDaliAction *action, int targetIndex, QStringList *pending = nullptr);
    // A copy of the log, oldest first.
    QStringList logLines() const;
    static constexpr int MaxLogLines = 50;

    // --- fade times -----------------------------------------------------
    int fadeTimeCount() const { return FadeTimeCount; }
    // Milliseconds of a DALI fade-time code 0-15 (0 outside).
    int fadeTimeMs(int code) const;
    static constexpr int FadeTimeCount = 16;

    // --- discovered buses -----------------------------------------------
    // A copy of the bus's record; an empty one is added when there is none.
    sDaliBusInfo busInfo(int bus);
    void setBusInfo(const sDaliBusInfo &info);
    void removeBusInfo(int bus);

    QMutex &mutex() const;

private:
    friend class CDaliThread;
    Frlk_DaliAction *buildFrom(const CDaliAction *action, const sDaliTarget &target, bool live, int universeIndex);
    // Under mutex(): the sender appends what it sent or failed to send.
    void appendLogLocked(const QStringList &lines);

    QList<sDaliBusInfo> m_buses;
    CDaliThread *m_thread = nullptr;
    QList<Frlk_DaliAction *> m_builtActions;
    QList<Frlk_DaliCommand *> m_builtCommands;
    QStringList m_log;
    std::atomic<bool> m_backlogWarned{false};
};

// The process-wide manager; null before it is made and after it is gone.
QtKvlGearwick *daliCommandManager();
