#pragma once

#include "Frlk_DaliBroadcast.h"
#include "GW_DaliTarget.h"

#include <QSharedPointer>

#include <memory>

// The broadcast address of one bus.
class GW_DaliBroadcast : public GW_DaliTarget
{
    Q_OBJECT
    Q_PROPERTY(int gearsCount READ getGearsCount NOTIFY gearsCountChanged)

public:
    static QSharedPointer<GW_DaliBroadcast> create(GW_ApplicationManager *manager,
                                                   const std::shared_ptr<Frlk_DaliBroadcast> &broadcast,
                                                   const QWeakPointer<GW_DaliUniverse> &universe);

    explicit GW_DaliBroadcast(GW_ApplicationManager *manager);
    ~GW_DaliBroadcast() override;

    TargetType targetType() const override { return TT_Broadcast; }
    QString getDefaultName() const override { return QStringLiteral("Broadcast"); }
    bool supportColourControl() const override;
    bool isColorTypeSupported(DaliColor::DaliColorModes aMode) const override;
    int getNumberOfPrimaries() const override;
    int getNumberOfRgbwafChannels() const override;

    // The gear count of the bus, 0 once the bus is gone.
    int getGearsCount() const;
    // The broadcast page's refresh: the count follows the bus by itself.
    Q_INVOKABLE void refreshBroadcastInfos() {}

    // Attaches the library's broadcast (the object already attached changes
    // nothing); the gear count then follows every rebuild of the bus.
    void setFrlkBroadcast(const std::shared_ptr<Frlk_DaliBroadcast> &broadcast,
                          const QWeakPointer<GW_DaliUniverse> &universe);
    void clearFrlkBroadcast();
    std::shared_ptr<Frlk_DaliBroadcast> getFrlkBroadcast() const { return m_broadcast; }

signals:
    void gearsCountChanged();

private:
    std::shared_ptr<Frlk_DaliBroadcast> m_broadcast;
};
