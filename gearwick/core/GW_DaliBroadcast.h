#pragma once

#include "Frlk_DaliBroadcast.h"
#include "GW_DaliTarget.h"

#include <QSharedPointer>

#include <memory>

// The broadcast address of one bus.
class GW_DaliBroadcast : public GW_DaliTarget
{
    Q_OBJECT

public:
    static QSharedPointer<GW_DaliBroadcast> create(GW_ApplicationManager *manager,
                                                   const std::shared_ptr<Frlk_DaliBroadcast> &broadcast,
                                                   const QWeakPointer<GW_DaliUniverse> &universe);

    explicit GW_DaliBroadcast(GW_ApplicationManager *manager);

    TargetType targetType() const override { return TT_Broadcast; }
    QString getDefaultName() const override { return QStringLiteral("Broadcast"); }
    bool supportColourControl() const override;
    bool isColorTypeSupported(DaliColor::DaliColorModes aMode) const override;
    int getNumberOfPrimaries() const override;
    int getNumberOfRgbwafChannels() const override;

    void setFrlkBroadcast(const std::shared_ptr<Frlk_DaliBroadcast> &broadcast,
                          const QWeakPointer<GW_DaliUniverse> &universe);
    std::shared_ptr<Frlk_DaliBroadcast> getFrlkBroadcast() const { return m_broadcast; }

private:
    std::shared_ptr<Frlk_DaliBroadcast> m_broadcast;
};
