#pragma once

#include "Frlk_DaliGroup.h"
#include "GW_DaliGroupGearListModel.h"
#include "GW_DaliTarget.h"

#include <QSharedPointer>

#include <memory>

// One DALI group (0-15) of a bus.
class GW_DaliGroup : public GW_DaliTarget
{
    Q_OBJECT
    Q_PROPERTY(int groupAddress READ getGroupAddress NOTIFY gearsCountChanged)
    Q_PROPERTY(int gearsCount READ getGearsCount NOTIFY gearsCountChanged)
    Q_PROPERTY(GW_DaliGroupGearListModel *gearsInGroupListModel READ gearsInGroupListModel CONSTANT)

public:
    static QSharedPointer<GW_DaliGroup> create(GW_ApplicationManager *manager,
                                               const std::shared_ptr<Frlk_DaliGroup> &group,
                                               const QWeakPointer<GW_DaliUniverse> &universe);

    explicit GW_DaliGroup(GW_ApplicationManager *manager);
    ~GW_DaliGroup() override;

    TargetType targetType() const override { return TT_Group; }
    QString getDefaultName() const override;
    bool supportColourControl() const override;
    bool isColorTypeSupported(DaliColor::DaliColorModes aMode) const override;
    int getNumberOfPrimaries() const override;
    int getNumberOfRgbwafChannels() const override;

    // Attaches the library's group (again for the same object: the rows
    // are read anew) and emits groupChanged.
    void setFrlkGroup(const std::shared_ptr<Frlk_DaliGroup> &group, const QWeakPointer<GW_DaliUniverse> &universe);
    void clearFrlkGroup();
    std::shared_ptr<Frlk_DaliGroup> getFrlkGroup() const { return m_group; }
    int getGroupAddress() const;
    Q_INVOKABLE quint8 getGearsCount() const;
    Q_INVOKABLE bool containGear(quint8 shortAddress) const;
    // One membership written on the calling thread; false when refused or
    // when no library group is attached.
    Q_INVOKABLE bool sendAddGear(int shortAddress);
    Q_INVOKABLE bool sendRemoveGear(int shortAddress);
    GW_DaliGroupGearListModel *gearsInGroupListModel() { return &m_gearList; }
    // Membership and availability of every address from the library's
    // cache (no bus traffic).
    void refreshGearItems();
    // Bus jobs holding the group: write the pending memberships, empty the
    // group, re-read it. Each reads the rows back on this thread.
    Q_INVOKABLE void updateGearsFromUi();
    Q_INVOKABLE void resetGroup();
    Q_INVOKABLE void refreshGroupInfos();

signals:
    void groupChanged();
    void gearsCountChanged();

private:
    void refreshGearItemsLater(bool changed, const QString &busGoneText);

    GW_DaliGroupGearListModel m_gearList;
    std::shared_ptr<Frlk_DaliGroup> m_group;
};
