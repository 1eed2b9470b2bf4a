#pragma once

// Shared set-ups of the routing view and LED-pixel editor tests: a project
// (the current show) with DMX universes, DALI and LED-pixel buses and relay
// fixtures; a stand-alone manager whose current configuration holds the
// devices a test adds; the LED-pixel profile manager; the program's style.

#include "../patch/PatchTestSupport.h"

#include "CLedPixelProfileManager.h"
#include "CRelayFixture.h"
#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSADeviceUniverse.h"
#include "CSASubDevice.h"
#include "KvlUndoStack.h"
#include "QtKvlStandAloneManager.h"
#include "QTimerLocker.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QUndoStack>
#include <QXmlStreamWriter>
#include <QtTest>

#include <memory>

namespace outputtest {

// With OUTPUT_SCREENSHOT=<folder> the widget is saved there.
inline void shot(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("OUTPUT_SCREENSHOT");
    if (folder.isEmpty() || !widget)
        return;
    QDir().mkpath(folder);
    QApplication::processEvents();
    widget->grab().save(QDir(folder).filePath(name));
}

// The texts and data of a combo box, "text=data" each.
inline QStringList comboEntries(const QComboBox *combo)
{
    QStringList entries;
    for (int i = 0; combo && i < combo->count(); ++i)
        entries << combo->itemText(i) + QLatin1Char('=') + combo->itemData(i).toString();
    return entries;
}

// Chooses the list entry with the mouse: opens the list and clicks the row.
// A list that has just opened ignores a release for a moment, so the click
// is repeated until the list takes it.
inline void chooseWithMouse(QComboBox *combo, int entry)
{
    QElapsedTimer clock;
    clock.start();
    while (combo->currentIndex() != entry && clock.elapsed() < 5000) {
        QAbstractItemView *popup = combo->view();
        if (!popup->isVisible()) {
            QTest::mouseClick(combo, Qt::LeftButton);
        } else {
            const QModelIndex index = popup->model()->index(entry, 0);
            popup->scrollTo(index);
            const QPoint at = popup->visualRect(index).center();
            QTest::mouseMove(popup->viewport(), at);
            QTest::mouseClick(popup->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        }
        QTest::qWait(20);
    }
    QCOMPARE(combo->currentIndex(), entry);
}

struct Rig
{
    PatchTest::Rig patch;
    std::unique_ptr<QtKvlStandAloneManager> ownManager;
    QtKvlStandAloneManager *manager = nullptr;
    std::unique_ptr<CLedPixelProfileManager> profiles;
    CSAConfig *config = nullptr;

    Rig(int universes = 3, int daliBuses = 2, int ledBuses = 2)
    {
        PatchTest::installProgramStyle();
        clearUndoStack();
        manager = QtKvlStandAloneManager::instance();
        if (!manager) {
            ownManager.reset(new QtKvlStandAloneManager);
            manager = ownManager.get();
        }
        if (!CLedPixelProfileManager::instance())
            profiles.reset(new CLedPixelProfileManager);
        CLedPixelProfileManager::instance()->clearAssignments();
        manager->clearConfigurations();
        config = manager->newConfig(QStringLiteral("Main"), -1);
        manager->setCurrentConfig(config);
        QVector<sStandAloneModelInfo> table(27);
        table[4].artNetSubUniverses = 8;
        table[4].sacnSubUniverses = 8;
        manager->setModelTable(table);
        patch.project->setNumberOfUniverses(universes);
        patch.project->setDaliBusCount(daliBuses);
        patch.project->setLedPixelBusCount(ledBuses);
    }
    ~Rig()
    {
        clearUndoStack();
        manager->clearConfigurations();
        if (CLedPixelProfileManager::instance())
            CLedPixelProfileManager::instance()->clearAssignments();
    }

    // A controller of the type whose own universes are of these kinds
    // (index = position among the same kind, target = that index).
    CSAControllerDevice *controller(int type, const QList<int> &kinds)
    {
        auto *c = new CSAControllerDevice(nullptr, QStringLiteral("Ctrl%1").arg(type), QString());
        c->setDeviceType(type);
        QHash<int, int> next;
        for (int kind : kinds) {
            const int index = next.value(kind);
            next[kind] = index + 1;
            c->insertUniverse(new CSADeviceUniverse(index, 1, kind, index), -1);
        }
        manager->insertDeviceIntoConfig(config, c, -1);
        return c;
    }

    // A network node of the model (21 Art-Net, 22 sACN) led by the
    // controller, with count universes of its kind at the address.
    CSASubDevice *node(CSAControllerDevice *leader, int type, int count, const QString &address)
    {
        auto *sub = new CSASubDevice(leader, QStringLiteral("Node%1").arg(type), QString());
        sub->setDeviceType(type);
        sub->setAddress(address);
        const int kind = type == 22 ? CSADeviceUniverse::Sacn : CSADeviceUniverse::ArtNet;
        for (int i = 0; i < count; ++i) {
            auto *u = new CSADeviceUniverse(i, 1, kind, i);
            u->setAddress(address);
            sub->insertUniverse(u, -1);
        }
        leader->addFollower(sub, -1);
        return sub;
    }

    CFixture *relay(const QString &name)
    {
        CFXLFixture *profile = patch.profile(1);
        profile->fixtureType = CRelayFixture::RelayProfileType;
        CFixture *fixture = PatchTest::builder()->createFixture(profile, 0);
        fixture->setName(name);
        const CDmxAddr at{quint16(1 + patch.project->getNumberOfFixtures()), quint8(1)};
        fixture->setAddress(&at);
        patch.project->AddFixture(fixture);
        return fixture;
    }

    // The configuration as the project file holds it.
    QByteArray configBytes() const
    {
        QByteArray bytes;
        QXmlStreamWriter writer(&bytes);
        QTimerLocker lock(QStringLiteral("output test"));
        config->save(writer);
        return bytes;
    }
};

} // namespace outputtest
