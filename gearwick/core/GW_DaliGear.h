#pragma once

#include "Frlk_DaliFixture.h"
#include "GW_DaliTarget.h"
#include "GW_DaliGearGroupListModel.h"
#include "GW_DaliGearScenesListModel.h"
#include "GW_FadesModel.h"
#include "GW_GearLevelsModel.h"

#include <QSharedPointer>
#include <QVariantList>

#include <memory>
#include <mutex>

// One control gear of a bus, at the short address its library fixture has.
class GW_DaliGear : public GW_DaliTarget
{
    Q_OBJECT
    Q_PROPERTY(int shortAddress READ getShortAddress NOTIFY gearChanged)
    Q_PROPERTY(QVariantList deviceTypesList READ deviceTypesList NOTIFY gearChanged)
    Q_PROPERTY(QString deviceTypeString READ deviceTypeString NOTIFY gearChanged)
    Q_PROPERTY(int daliVersionRaw READ daliVersionRaw NOTIFY gearChanged)
    Q_PROPERTY(int daliVersionMajor READ daliVersionMajor NOTIFY gearChanged)
    Q_PROPERTY(int daliVersionMinor READ daliVersionMinor NOTIFY gearChanged)
    Q_PROPERTY(int randomAddress READ randomAddress NOTIFY gearChanged)
    Q_PROPERTY(GW_GearLevelsModel *levelsModel READ levelsModel CONSTANT)
    Q_PROPERTY(GW_FadesModel *fadesModel READ fadesModel CONSTANT)
    Q_PROPERTY(GW_DaliGearScenesListModel *scenesModel READ scenesModel CONSTANT)
    Q_PROPERTY(GW_DaliGearGroupListModel *groupListModel READ groupListModel CONSTANT)
    Q_PROPERTY(int operatingMode READ operatingMode NOTIFY operatingModeChanged)
    Q_PROPERTY(DimmingCurve dimmingCurve READ dimmingCurve NOTIFY dimmingCurveChanged)

public:
    enum DimmingCurve { DC_Logarithmic = 0, DC_Linear = 1 };
    Q_ENUM(DimmingCurve)

    static QSharedPointer<GW_DaliGear> create(GW_ApplicationManager *manager,
                                              const std::shared_ptr<Frlk_DaliFixture> &fixture,
                                              const QWeakPointer<GW_DaliUniverse> &universe);

    explicit GW_DaliGear(GW_ApplicationManager *manager);
    ~GW_DaliGear() override;

    TargetType targetType() const override { return TT_Gear; }
    QString getDefaultName() const override;
    bool supportColourControl() const override;
    bool isColorTypeSupported(DaliColor::DaliColorModes aMode) const override;
    int getNumberOfPrimaries() const override;
    int getNumberOfRgbwafChannels() const override;

    // Attaches the library's gear; the object already attached changes
    // nothing.
    void setFixture(const std::shared_ptr<Frlk_DaliFixture> &fixture, const QWeakPointer<GW_DaliUniverse> &universe);
    // Lets go of the library's gear and of the base target's.
    void clearFixture();
    // A copy of the shared pointer; callable from any thread.
    std::shared_ptr<Frlk_DaliFixture> getFixture() const;
    int getShortAddress() const;
    bool isFixtureInGroup(int group) const;
    QVariantList deviceTypesList() const;
    QString deviceTypeString() const;
    int daliVersionRaw() const;
    int daliVersionMajor() const;
    int daliVersionMinor() const;
    int randomAddress() const;

    GW_GearLevelsModel *levelsModel() { return &m_levelsModel; }
    GW_FadesModel *fadesModel() { return &m_fadesModel; }
    GW_DaliGearScenesListModel *scenesModel() { return &m_scenesModel; }
    GW_DaliGearGroupListModel *groupListModel() { return &m_groupListModel; }

    // Memberships and scenes from the library's cache, then gearChanged.
    void refreshFromFixture();
    void refreshGroups();
    // Bus jobs: re-read the gear, take it out of every group, write the
    // pending memberships. Each reads the result back on this thread; a
    // gear without its library object logs the job's failure.
    Q_INVOKABLE void refreshGearInfos();
    Q_INVOKABLE void resetGroups();
    Q_INVOKABLE void sendGroups();
    // Bus jobs changing the gear's address, operating mode and dimming
    // curve, each logging its steps. An address another gear holds is
    // swapped: that gear moves through a free address to this one's old.
    Q_INVOKABLE void sendOperatingMode(int aMode);
    Q_INVOKABLE void resetOperatingMode();
    Q_INVOKABLE void sendShortAddress(int aAddress);
    Q_INVOKABLE void resetShortAddress();
    Q_INVOKABLE void changeDimmingCurve(DimmingCurve aDimmingCurve);
    Q_INVOKABLE void resetDimmingCurve();
    Q_INVOKABLE QString dimmingCurveName(DimmingCurve aDimmingCurve) const;

    int operatingMode() const;
    DimmingCurve dimmingCurve() const;
    void logErrorLine(const QString &text, Frlk_ErrorCode code) const;
    // A configuration job on the bus thread; it holds this gear.
    void queueGearJob(std::function<bool(GW_DaliGear &)> job);

signals:
    void gearChanged();
    void shortAddressChanged();
    void operatingModeChanged();
    void dimmingCurveChanged();

private:
    // The colour-type-features byte of a colour gear, -1 for any other.
    int colourTypeFeatures() const;

    mutable std::mutex m_fixtureMutex;
    std::shared_ptr<Frlk_DaliFixture> m_fixture;
    void queueOperatingMode(int mode, bool reset);
    // The swap of this gear with the one at aAddress, on the bus thread.
    bool swapShortAddress(const Frlk_DaliUniverse &bus, const std::shared_ptr<Frlk_DaliFixture> &fixture,
                          const std::shared_ptr<Frlk_DaliFixture> &other, int aAddress, const QString &oldName) const;
    void queueDimmingCurve(int curve, bool reset);
    // Emits the signal on the gear's own thread.
    void emitLater(void (GW_DaliGear::*signal)());
    void pOnShortAddressChanged();
    // Runs on the gear's thread once the current job is over.
    void refreshGroupsLater(bool groupsChanged);

    GW_DaliGearGroupListModel m_groupListModel;
    GW_FadesModel m_fadesModel;
    GW_GearLevelsModel m_levelsModel{this};
    GW_DaliGearScenesListModel m_scenesModel;
};
