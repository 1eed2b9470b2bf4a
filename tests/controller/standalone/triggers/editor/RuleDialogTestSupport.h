#pragma once

// Shared set-up of the rule editor tests: a stand-alone manager with two
// variables, one configuration of two controllers with native rules (Main
// with pages Stage and Bar, Second with one page) and a controller without;
// the project's scenes; the widget kit's style; an empty undo stack before
// and after. Helpers answer the modal dialogs the editor opens.

#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSADeviceUniverse.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CSAVariable.h"
#include "CTimeTrigger.h"
#include "KitTestSupport.h"
#include "KvlUndoStack.h"
#include "QtKvlStandAloneManager.h"
#include "StandAloneTestSupport.h"
// Its button helper needs the push button complete.
#include <QPushButton>
#include "VariableDialogTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QComboBox>
#include <QLabel>
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <functional>
#include <memory>

namespace ruledialogtest {

inline QString fixedUuid(int n)
{
    return QStringLiteral("5e1c9a70-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

struct RuleFixture
{
    standalonetest::TestProjectScenes scenes;
    QtKvlStandAloneManager manager;
    CArea *stageZone = nullptr;
    CArea *barZone = nullptr;
    CScene *intro = nullptr;
    CScene *warm = nullptr;
    CSAConfig *config = nullptr;
    CSAControllerDevice *device = nullptr;
    CSAControllerDevice *second = nullptr;
    CSAControllerDevice *plain = nullptr;
    CSADevicePage *stage = nullptr;
    CSADevicePage *bar = nullptr;
    CSAConfigScene *introEntry = nullptr;
    CSAConfigScene *warmEntry = nullptr;
    CSAVariable *counter = nullptr;

    RuleFixture()
    {
        kitTestStyle();
        clearUndoStack();
        stageZone = scenes.addZone(QStringLiteral("Stage"));
        barZone = scenes.addZone(QStringLiteral("Bar"));
        intro = scenes.addScene(QStringLiteral("Intro"), stageZone);
        intro->setUuid(fixedUuid(1));
        warm = scenes.addScene(QStringLiteral("Warm"), barZone);
        warm->setUuid(fixedUuid(2));
        counter = new CSAVariable(QStringLiteral("Counter"), CSAVariable::Expression);
        counter->setUuid(fixedUuid(3));
        manager.insertVariable(counter, -1);

        config = new CSAConfig(QStringLiteral("Club"), QColor(Qt::white), fixedUuid(4));
        config->setManager(&scenes);
        manager.insertConfig(config, -1);
        manager.setCurrentConfig(config);
        device = addController(QStringLiteral("Main"), 10, true);
        stage = addPage(device, QStringLiteral("Stage"), 11);
        bar = addPage(device, QStringLiteral("Bar"), 12);
        introEntry = addEntry(stage, intro, 13);
        warmEntry = addEntry(bar, warm, 14);
        second = addController(QStringLiteral("Second"), 20, true);
        addPage(second, QStringLiteral("Only"), 21);
        plain = addController(QStringLiteral("Plain"), 30, false);
    }
    ~RuleFixture() { clearUndoStack(); }

    CSAControllerDevice *addController(const QString &name, int n, bool native)
    {
        auto *d = new CSAControllerDevice(config, name, fixedUuid(n));
        d->setDeviceType(4);
        d->setNativeTsa(native);
        d->setPortCount(4);
        config->insertDevice(d, -1);
        return d;
    }
    CSADevicePage *addPage(CSAControllerDevice *d, const QString &name, int n)
    {
        auto *page = new CSADevicePage(d, name, 8);
        page->setUuid(fixedUuid(n));
        d->insertPage(page, -1);
        return page;
    }
    CSAConfigScene *addEntry(CSADevicePage *page, CScene *scene, int n)
    {
        auto *entry = new CSAConfigScene(scene, 0);
        entry->setUuid(fixedUuid(n));
        page->addScene(entry, -1);
        entry->setPage(page);
        return entry;
    }

    // A valid rule of the device: a time event (or the kind given) and one
    // blackout action.
    CSATrigger *addRule(const QString &name, CSAControllerDevice *on = nullptr, int eventKind = 19)
    {
        CSAControllerDevice *d = on ? on : device;
        auto *rule = new CSATrigger(name, int(CSATrigger::User));
        d->insertTrigger(rule, -1);
        rule->event()->setTrigger(rule);
        rule->event()->setType(eventKind);
        rule->addAction(new CSATriggerAction(CSATriggerAction::BlackoutOn), -1);
        return rule;
    }

    // A time trigger on the entry, from which the manager derives a rule.
    void addTimeTrigger(CSAConfigScene *entry)
    {
        entry->insertTrigger(new CTimeTrigger(QStringLiteral("4,4,720,0,0,0,0,0,0,0")), -1);
    }

    QStringList ruleNames(const CSAControllerDevice *d = nullptr) const
    {
        const CSAControllerDevice *of = d ? d : device;
        QStringList names;
        for (int i = 0; i < of->triggerCount(false); ++i)
            names << of->triggerAt(i)->name();
        return names;
    }

    // What the project file holds of the configuration.
    QByteArray bytes() const { return standalonetest::configBytes(*config); }
};

// The standard button of the modal dialog (or of the given one) clicked.
using variabledialogtest::clickButton;
inline bool clickStandardButton(QWidget *dialog, QDialogButtonBox::StandardButton which)
{
    return clickButton(dialog, which);
}

// All label texts of a dialog, joined by line breaks.
inline QString dialogText(QWidget *dialog)
{
    QStringList texts;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        texts << label->text();
    return texts.join(QLatin1Char('\n'));
}

} // namespace ruledialogtest
