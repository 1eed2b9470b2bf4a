#pragma once

#include "GW_DaliUniverse.h"

#include <QObject>
#include <QSharedPointer>
#include <QSortFilterProxyModel>
#include <QVariantList>
#include <QString>
#include <QWeakPointer>

class GW_ApplicationManager;

// A target of DALI commands on one bus: a gear, a group or the broadcast
// address. It keeps only a weak reference to its bus.
class GW_DaliTarget : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TargetType targetType READ targetType CONSTANT)
    Q_PROPERTY(QString name READ getName WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(GW_DaliUniverse *parentUniverse READ parentUniverse NOTIFY parentUniverseChanged)
    Q_PROPERTY(QSortFilterProxyModel *daliCommandsForTarget READ daliCommandsForTargetModel CONSTANT)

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

    QString getName() const { return m_name; }
    void setName(const QString &name);

    // Deleter of the targets' shared pointers: later from the event loop
    // (a target may go while it emits), at once when the application is
    // closing and no event loop will run again.
    static void deleteTarget(GW_DaliTarget *target);

    QSharedPointer<GW_DaliUniverse> getParentUniverse() const { return m_universe.toStrongRef(); }
    GW_DaliUniverse *parentUniverse() const;

    GW_DaliCommandsListModelTargetProxyModel *getDaliCommandsForTarget() { return &m_commandsProxy; }
    const GW_DaliCommandsListModelTargetProxyModel *getDaliCommandsForTarget() const { return &m_commandsProxy; }

signals:
    void nameChanged();
    void parentUniverseChanged();

protected:
    void setParentUniverse(const QWeakPointer<GW_DaliUniverse> &universe);
    void resetName() { setName(getDefaultName()); }

    GW_ApplicationManager *m_manager;

private:
    QSortFilterProxyModel *daliCommandsForTargetModel() { return &m_commandsProxy; }

    GW_DaliCommandsListModelTargetProxyModel m_commandsProxy;
    QString m_name;
    QWeakPointer<GW_DaliUniverse> m_universe;
};
