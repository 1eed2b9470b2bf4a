#pragma once

#include "SharedPtr_ListModel.h"

#include <QObject>
#include <QSharedPointer>
#include <QVariant>

class GW_ApplicationManager;
class GW_DaliUniverse;

// The DALI buses of one interface; its rows keep their buses alive.
class GW_DaliUniverseListModel : public Vantor::Datamodels::SharedPtr_ListModel
{
    Q_OBJECT
    Q_PROPERTY(bool discoveryRunningOnAUniverse READ discoveryRunningOnAUniverse NOTIFY discoveryRunningChange)

public:
    explicit GW_DaliUniverseListModel(GW_ApplicationManager *manager, QObject *parent = nullptr);

    bool discoveryRunningOnAUniverse() const;
    QSharedPointer<GW_DaliUniverse> universeAt(int row) const;
    QSharedPointer<GW_DaliUniverse> findUniverseByRoleValue(int role, const QVariant &value) const;

signals:
    void discoveryRunningChange();

private slots:
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles);

private:
    GW_ApplicationManager *m_manager;
};
