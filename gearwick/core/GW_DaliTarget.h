#pragma once

#include "DaliColor.h"
#include "DaliColorCapabilities.h"
#include "Frlk_DaliTarget.h"
#include "GW_DaliSequenceListModel.h"
#include "GW_DaliUniverse.h"

#include <QEnableSharedFromThis>
#include <functional>
#include <memory>
#include <mutex>

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QSortFilterProxyModel>
#include <QVariantList>
#include <QString>
#include <QWeakPointer>

class GW_ApplicationManager;

// A target of DALI commands on one bus: a gear, a group or the broadcast
// address. It keeps only a weak reference to its bus.
class GW_DaliTarget : public QObject, public QEnableSharedFromThis<GW_DaliTarget>
{
    Q_OBJECT
    Q_PROPERTY(TargetType targetType READ targetType CONSTANT)
    Q_PROPERTY(QString name READ getName WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(GW_DaliUniverse *parentUniverse READ parentUniverse NOTIFY parentUniverseChanged)
    Q_PROPERTY(const GW_DaliCommandsListModelTargetProxyModel *daliCommandsForTarget READ getDaliCommandsForTargetConst
                   CONSTANT)
    Q_PROPERTY(const GW_DaliSequenceListModel *sequenceListModel READ getSequenceListModelConst CONSTANT)
    Q_PROPERTY(bool colourControlSupported READ supportColourControl NOTIFY targetChanged)
    Q_PROPERTY(const DaliColorCapabilities *daliColorCapabilities READ getDaliColorCapabilities CONSTANT)

public:
    enum TargetType { TT_Invalid = 0, TT_Gear = 1, TT_Group = 2, TT_Broadcast = 3 };
    Q_ENUM(TargetType)

    // The command catalogue as one kind of target offers it: a gear every
    // control-gear command (the DT6 and DT8 ones when it has that device
    // type), a group or the broadcast address only commands without an
    // answer or with a yes/no answer that may collide.
    class GW_DaliCommandsListModelTargetProxyModel : public QSortFilterProxyModel
    {
    public:
        GW_DaliCommandsListModelTargetProxyModel(QAbstractItemModel *source, int targetType,
                                                 const QVariantList &deviceTypes);
        ~GW_DaliCommandsListModelTargetProxyModel() override;
        void setTargetFilter(int targetType, const QVariantList &deviceTypes);

    protected:
        bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

    private:
        int m_targetType;
        QVariantList m_deviceTypes;
    };

    GW_DaliTarget(GW_ApplicationManager *manager, QObject *parent = nullptr);
    ~GW_DaliTarget() override;

    virtual TargetType targetType() const { return TT_Invalid; }
    Q_INVOKABLE virtual QString getDefaultName() const = 0;
    // Colour answers of the kind of target (device type 8 commands).
    Q_INVOKABLE virtual bool supportColourControl() const = 0;
    Q_INVOKABLE virtual bool isColorTypeSupported(DaliColor::DaliColorModes aMode) const = 0;
    Q_INVOKABLE virtual int getNumberOfPrimaries() const = 0;
    Q_INVOKABLE virtual int getNumberOfRgbwafChannels() const = 0;
    // Writes the colour capabilities from the answers above.
    virtual void updateColorCapabilities();
    Q_INVOKABLE const DaliColorCapabilities *getDaliColorCapabilities() const { return &m_colorCapabilities; }
    Q_INVOKABLE GW_DaliUniverse *getParentUniverseRaw() const { return parentUniverse(); }

    // Live commands: each queues one job on the bus's worker thread and
    // returns at once; a failure ends as a console line.
    Q_INVOKABLE void sendOff();
    Q_INVOKABLE void sendRecallMaxLevel();
    Q_INVOKABLE void sendRecallMinLevel();
    Q_INVOKABLE void sendDapc(int aDapc);
    Q_INVOKABLE void sendStepUp();
    Q_INVOKABLE void sendStepDown();
    Q_INVOKABLE void sendOnAndStepUp();
    Q_INVOKABLE void sendStepDownAndOff();
    Q_INVOKABLE void sendUp();
    Q_INVOKABLE void sendDown();
    Q_INVOKABLE void sendContinuousUp();
    Q_INVOKABLE void sendContinuousDown();
    Q_INVOKABLE void sendGoToScene(int aSceneIndex);
    Q_INVOKABLE void sendGoToLastActiveLevel();
    Q_INVOKABLE void sendEnableDapcSequence();
    Q_INVOKABLE void sendTcColorStepCooler();
    Q_INVOKABLE void sendTcColorStepWarmer();
    Q_INVOKABLE void sendXyColorXStepDown();
    Q_INVOKABLE void sendXyColorXStepUp();
    Q_INVOKABLE void sendXyColorYStepDown();
    Q_INVOKABLE void sendXyColorYStepUp();
    // The colour as temporary colour, then ACTIVATE; the job works on a
    // copy of the colour taken now.
    Q_INVOKABLE void playColorChange(const DaliColor *aDaliColor, bool aPlayInstant = false);
    // Plays the pending values of the named preset; the job works on a
    // copy of them taken now.
    Q_INVOKABLE void playPresetUi(const QString &aPresetName);
    // Sends the enabled rows of the sequence as they are now.
    Q_INVOKABLE void sendSequence();

    GW_DaliSequenceListModel *getSequenceListModel() { return &m_sequence; }
    const GW_DaliSequenceListModel *getSequenceListModelConst() const { return &m_sequence; }

    // Sends the colour as the target's temporary colour, on the calling
    // thread (a bus thread).
    bool sendTemporaryColor(const DaliColor *color);

    void logFailureLine(const QString &text) const { logFailure(text); }
    void logProgressLine(const QString &text) const { logProgress(text); }

    // The library target the commands go to (any thread).
    std::shared_ptr<Frlk_DaliTarget> getFrlkTarget() const;

    // The name and the bus are read by the console lines of jobs on the bus
    // thread while the GUI thread may change them: both go through the lock.
    QString getName() const;
    void setName(const QString &name);

    // Deleter of the targets' shared pointers: later from the event loop
    // (a target may go while it emits), at once when the application is
    // closing and no event loop will run again.
    static void deleteTarget(GW_DaliTarget *target);

    QSharedPointer<GW_DaliUniverse> getParentUniverse() const;
    GW_DaliUniverse *parentUniverse() const;

    GW_DaliCommandsListModelTargetProxyModel *getDaliCommandsForTarget() { return &m_commandsProxy; }
    const GW_DaliCommandsListModelTargetProxyModel *getDaliCommandsForTarget() const { return &m_commandsProxy; }
    const GW_DaliCommandsListModelTargetProxyModel *getDaliCommandsForTargetConst() const { return &m_commandsProxy; }

signals:
    void nameChanged();
    void parentUniverseChanged();
    void targetChanged();

protected:
    // Attaches the library object and the bus (a repeat re-emits).
    void setFrlkTarget(const std::shared_ptr<Frlk_DaliTarget> &target, const QWeakPointer<GW_DaliUniverse> &universe);
    void clearFrlkTarget();
    void resetNameAndColorCapabilities();
    // Queues a job on the bus's worker thread. The job holds a strong
    // reference to this target; nothing runs when the bus is gone or the
    // target is not held by a shared pointer.
    void queueJob(std::function<bool(GW_DaliTarget &)> job);
    void logFailure(const QString &text) const;
    void logProgress(const QString &text) const;
    // The body of the colour-change job, on the bus thread.
    bool playColorChangeNow(const DaliColor *color, bool instant);

    void setParentUniverse(const QWeakPointer<GW_DaliUniverse> &universe);
    void resetName() { setName(getDefaultName()); }

    // Tells when the application went first (this object may still get
    // a result from the event loop then).
    QPointer<GW_ApplicationManager> m_manager;

private:
    void queueCommand(bool (Frlk_DaliTarget::*send)(), const QString &failure, int colourMode = -1);

    GW_DaliCommandsListModelTargetProxyModel m_commandsProxy;
    GW_DaliSequenceListModel m_sequence;
    DaliColorCapabilities m_colorCapabilities;
    // Guards the library target, the name and the bus, which jobs read on
    // the bus thread.
    mutable std::mutex m_frlkMutex;
    std::shared_ptr<Frlk_DaliTarget> m_frlkTarget;
    QString m_name;
    QWeakPointer<GW_DaliUniverse> m_universe;
};
