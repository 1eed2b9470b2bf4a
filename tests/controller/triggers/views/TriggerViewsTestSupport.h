/*
 * Builds a self-contained show, controller configuration and calendar for a trigger view test, and
 * reads the drawn calendar back by sampling pixels. Creating a Fixture resets the undo stack, the
 * current show and the shared table behind triggerViewServices(), then installs callbacks that
 * read the Fixture's own fields. Tests usually add an area, a controller, a page and a rule in
 * that order, since the later steps take objects made by the earlier ones. A rule's dates go into
 * the firing table, and the services answer from that table instead of working the calendar out
 * from the rule's modes.
 */
#pragma once

// Shared set-up of the trigger view tests: a stand-alone manager with one
// configuration of controllers whose pages hold scenes of the show's areas,
// calendar rules that fire on chosen dates, and the view services answered
// from those dates.

#include "CArea.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CScene.h"
#include "CShowArchi.h"
#include "CTimeTrigger.h"
#include "ISAProjectScenes.h"
#include "KvlUndoStack.h"
#include "QCalendarGrid.h"
#include "QtKvlStandAloneManager.h"
#include "TriggerViewServices.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QUndoStack>
#include <QSet>

#include <memory>
#include <vector>

namespace triggerviewstest {

// The centre of day cell k of the calendar grid, in widget coordinates.
inline QPoint calendarCellPoint(const QCalendarGrid &grid, int k)
{
    // Columns are a seventh of the width, and rows a sixth of the height left below the title and
    // weekday rows. At a width of 420, cell 17 is column 3 of row 2, so x is 3.5 * 60 = 210.
    const double cw = grid.width() / 7.0;
    const double rh = (grid.height() - grid.weekdayRowHeight() - grid.titleHeight()) / 6.0;
    return QPoint(int((k % 7 + 0.5) * cw), int(grid.titleHeight() + grid.weekdayRowHeight() + (k / 7 + 0.5) * rh));
}

// The colour under the marker of cell k in the rendered widget, and the
// cell's own fill on the marker's height at the cell's left edge.
inline QColor calendarMarkerColor(QCalendarGrid &grid, int k, bool cellFill = false)
{
    const QImage image = grid.grab().toImage();
    const double cw = grid.width() / 7.0;
    const double rh = (grid.height() - grid.weekdayRowHeight() - grid.titleHeight()) / 6.0;
    // The grabbed image is in device pixels while the cell geometry is in widget units. At a ratio
    // of 2, the point (30, 100) has to be read at (60, 200).
    const qreal ratio = image.devicePixelRatio();
    const QPointF p((k % 7) * cw + (cellFill ? 2.0 : cw / 2),
                    grid.titleHeight() + grid.weekdayRowHeight() + (k / 7) * rh + 0.75 * rh);
    return image.pixelColor(QPoint(int(p.x() * ratio), int(p.y() * ratio)));
}

// The dates whose cells carry a marker, in cell order.
inline QList<QDate> calendarMarkedDates(QCalendarGrid &grid)
{
    QList<QDate> marked;
    for (int k = 0; k < 42; ++k) {
        // A marker is recognised only by differing from its own cell's fill, so the selected day,
        // which has another fill, needs no special case.
        if (calendarMarkerColor(grid, k) != calendarMarkerColor(grid, k, true))
            marked << grid.cellDate(k);
    }
    return marked;
}

// Answers scene look-ups from memory. It owns the scenes, while zones only points at areas; a
// scene without an entry there has no area.
class ShowScenes : public ISAProjectScenes
{
public:
    CScene *loadScene(const QString &uuid) const override
    {
        for (const auto &s : scenes) {
            if (s->getUuid() == uuid)
                return s.get();
        }
        return nullptr;
    }
    CArea *zoneOfScene(const CScene *scene) const override { return zones.value(scene, nullptr); }
    int kindOfScene(const CScene *) const override { return 0; }

    std::vector<std::unique_ptr<CScene>> scenes;
    QHash<const CScene *, CArea *> zones;
};

// The service callbacks capture this, so a Fixture must stay where it was built. Only one may live
// at a time, because set-up and teardown both replace the shared services.
struct Fixture
{
    QtKvlStandAloneManager manager;
    ShowScenes scenes;
    CShowArchi *show = nullptr;
    CSAConfig *config = nullptr;
    QList<CArea *> areas;
    // The dates on which each rule fires.
    QHash<const CSATrigger *, QSet<QDate>> firing;
    // The callbacks read this and the other fields when they are called, so a test may change them
    // after construction.
    QTime sunrise = QTime(6, 30);
    QTime sunset = QTime(20, 15);
    CSAControllerDevice *current = nullptr;
    QHash<const CSADevice *, int> blockReasons;

    Fixture()
    {
        clearUndoStack();
        CShow::destroyCurrent();
        show = new CShowArchi;
        manager.clearConfigurations();
        manager.clearVariables();
        config = manager.newConfig(QStringLiteral("Main"), -1);
        config->setManager(&scenes);
        manager.setCurrentConfig(config);
        TriggerViewServices &s = triggerViewServices();
        // Starting from an empty table drops whatever an earlier test installed, including
        // callbacks that are not set again below.
        s = TriggerViewServices();
        s.triggersOfDeviceOnDate = [this](const CSAControllerDevice *device, const QDate &date) {
            return rulesOf(device, date);
        };
        s.triggersOnCurrentConfigDate = [this](const QDate &date) {
            QList<CSATrigger *> all;
            if (!manager.currentConfig())
                return all;
            QList<CSAControllerDevice *> devices;
            manager.controllerDevices(devices, manager.currentConfig());
            for (CSAControllerDevice *d : qAsConst(devices))
                all += rulesOf(d, date);
            return all;
        };
        s.timeTriggerFiresOn = [this](const CTimeTrigger *trigger, const QDate &date) {
            // The table is keyed by rule, not by time trigger, so the owner is found by comparing
            // pointers. A trigger that belongs to no registered rule never fires.
            for (auto it = firing.cbegin(); it != firing.cend(); ++it) {
                if (it.key()->event() && it.key()->event()->timeTrigger() == trigger)
                    return it.value().contains(date);
            }
            return false;
        };
        s.sunriseTime = [this](const QDate &) { return sunrise; };
        s.sunsetTime = [this](const QDate &) { return sunset; };
        s.currentController = [this] { return current; };
        s.synchroBlockReason = [this](const CSADevice *device) { return blockReasons.value(device, 0); };
    }
    ~Fixture()
    {
        // Runs before the members are destroyed: the callbacks that hold this are dropped, and the
        // configurations are cleared while the scenes they were given as manager still exist.
        clearUndoStack();
        triggerViewServices() = TriggerViewServices();
        manager.clearConfigurations();
        CShow::destroyCurrent();
    }

    QList<CSATrigger *> rulesOf(const CSAControllerDevice *device, const QDate &date) const
    {
        // Keeps the device's own rule order. A rule missing from the table yields an empty date
        // set and is left out. The device must not be null.
        QList<CSATrigger *> result;
        for (int i = 0; i < device->triggerCount(false); ++i) {
            CSATrigger *rule = device->triggerAt(i);
            if (firing.value(rule).contains(date))
                result.append(rule);
        }
        return result;
    }

    CArea *addArea(const QString &name, const QColor &color = QColor(Qt::cyan))
    {
        auto *area = new CArea(show, name, color);
        show->addArea(area);
        areas.append(area);
        return area;
    }
    CSAControllerDevice *addController(const QString &name, int type)
    {
        auto *c = new CSAControllerDevice(nullptr, name, QString());
        c->setDeviceType(type);
        manager.insertDeviceIntoConfig(config, c, -1);
        return c;
    }
    // A page of the controller whose entries play new scenes of the area.
    CSADevicePage *addPage(CSAControllerDevice *device, CArea *area, int entries, const QString &name = QString())
    {
        // The area may be null: the scenes are then named "Free 1", "Free 2" and so on, and have
        // no area. With an area called Hall they are "Hall 1", "Hall 2".
        auto *page = new CSADevicePage(nullptr, name.isEmpty() ? QStringLiteral("Page") : name, 64);
        manager.insertPageIntoDevice(device, page, -1);
        for (int i = 0; i < entries; ++i) {
            auto scene = std::make_unique<CScene>();
            scene->setName(QStringLiteral("%1 %2").arg(area ? area->getName() : QStringLiteral("Free")).arg(i + 1));
            scenes.zones.insert(scene.get(), area);
            manager.addSceneToPage(new CSAConfigScene(scene.get()), page, -1);
            // Has to come last, since the moved-from pointer is null and scene.get() is used
            // above. The scene itself stays at the same address, so the pointers already handed
            // out remain valid.
            scenes.scenes.push_back(std::move(scene));
        }
        return page;
    }
    // A calendar rule of the device with one action per type given (scene
    // actions on the page's first entry), at the time of day given.
    CSATrigger *addRule(CSAControllerDevice *device, const QString &name, const QList<int> &actionTypes,
                        CSADevicePage *page, const QTime &time, const QList<QDate> &dates, int timeMode = 2)
    {
        auto *rule = new CSATrigger(name, 0);
        // The event becomes a Time event before its time trigger is fetched, which the next lines
        // use without a null check.
        rule->event()->setType(CSATriggerCondition::Time);
        CTimeTrigger *t = rule->event()->timeTrigger();
        t->setModes(timeMode, CTimeTrigger::DateEveryDay);
        t->setTime(time.hour(), time.minute());
        for (int type : actionTypes) {
            auto *action = new CSATriggerAction(type);
            action->setZone(page);
            // With no page, or a page without entries, the action is still added but gets no
            // scene.
            if (page && page->sceneCount() > 0)
                action->setScene(page->sceneAt(0));
            rule->addAction(action, -1);
        }
        device->insertTrigger(rule, -1);
        // This entry alone decides when the rule fires in the tests; the every-day mode set above
        // has no say in the services' answers. Repeated dates collapse in the set.
        firing.insert(rule, QSet<QDate>(dates.cbegin(), dates.cend()));
        return rule;
    }
};

} // namespace triggerviewstest
