#pragma once

#include "Frlk_DaliDestination.h"
#include "GW_DaliSequenceCommandItem.h"
#include "ListModel.h"

#include <QPointer>

class QAbstractItemModel;
class GW_DaliCommandInfos;

// A target's command sequence, composed on the live page.
class GW_DaliSequenceListModel : public Vantor::Datamodels::ListModel
{
    Q_OBJECT

public:
    explicit GW_DaliSequenceListModel(GW_ApplicationManager *manager);

    Q_INVOKABLE void clear() { ListModel::clear(); }
    Q_INVOKABLE void addCommand(const QString &aCommandName, int aValue = 0);
    Q_INVOKABLE void addCommand(GW_DaliTypesAndConstants::GW_DaliAddressType aAddressType,
                                const QString &aCommandName, int aValue = 0);
    Q_INVOKABLE void addCommand(GW_DaliTypesAndConstants::GW_DaliAddressType aAddressType, int aAddress,
                                const QString &aCommandName, int aValue = 0);
    Q_INVOKABLE void addCommand(GW_DaliSequenceCommandItem *aSource);
    Q_INVOKABLE void removeCommand(int row);

    void setDefaultDestination(const Frlk_DaliDestination &destination, bool readdress);
    Frlk_DaliDestination defaultDestination() const { return m_defaultDestination; }
    GW_DaliSequenceCommandItem *getCommandItem(int row) const;
    // The commands of the owning target, searched before the catalogue when
    // a line picks a command by name (a DT6 and a DT8 command may share one).
    void setTargetCommands(const QAbstractItemModel *commands) { m_targetCommands = commands; }
    // The target's command of that name, or null when the target has none.
    const GW_DaliCommandInfos *findTargetCommand(const QString &name) const;

private:
    void addRow(int addressType, int address, const QString &name, int value);

    // Tells when the application went first (this object may still get
    // a result from the event loop then).
    QPointer<GW_ApplicationManager> m_manager;
    Frlk_DaliDestination m_defaultDestination;
    QPointer<const QAbstractItemModel> m_targetCommands;
};
