#pragma once

#include "CSADeviceUniverse.h"
#include "ISATriggerPanel.h"
#include "KvlUndoStack.h"
#include "QtKvlStandAloneManager.h"
#include "TriggerTestSupport.h"
#include "sStandAloneModelInfo.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QVector>
#include <QWidget>


namespace triggerrowtest {

// Device type ids of the model table: a full controller and a plain one
// (no ports, variables, buttons, audio beat or DALI).
constexpr int FullType = 4;
constexpr int PlainType = 5;

// A panel the rows sit in, answering the device whose rule it shows.
class TestPanel : public QWidget, public ISATriggerPanel
{
public:
    CSAControllerDevice *device = nullptr;
    CSAControllerDevice *shownDevice() const override { return device; }
};

// The rule fixture's project with a stand-alone manager that knows both
// models and holds the variables Counter and level; a DALI port on the
// device; an empty undo stack before and after.
struct RowFixture
{
    QtKvlStandAloneManager manager;
    triggertest::TriggerFixture f;
    TestPanel panel;
    CSATrigger *rule = nullptr;
    CSAVariable *counter = nullptr;
    CSAVariable *level = nullptr;

    explicit RowFixture(int deviceType = FullType)
    {
        clearUndoStack();
        QVector<sStandAloneModelInfo> table(8);
        sStandAloneModelInfo &full = table[FullType];
        full.variables = true;
        full.inputPorts = true;
        full.audioBeat = true;
        full.buttonLabels = QStringList{QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Enter")};
        table[PlainType].portCount = 0;
        manager.setModelTable(table);
        counter = addVariable(QStringLiteral("Counter"), 10);
        level = addVariable(QStringLiteral("level"), 11);
        f.device->setDeviceType(deviceType);
        if (deviceType == FullType)
            f.device->insertUniverse(new CSADeviceUniverse(0, 1, CSADeviceUniverse::Dali, 1), -1);
        rule = f.addRule(QStringLiteral("Rule"));
        panel.device = f.device;
        panel.resize(900, 200);
    }
    ~RowFixture() { clearUndoStack(); }

    CSAVariable *addVariable(const QString &name, int n)
    {
        auto *v = new CSAVariable(name, CSAVariable::Expression);
        v->setUuid(triggertest::fixedUuid(100 + n));
        manager.insertVariable(v, -1);
        return v;
    }
};

// Lets deferred deletions of removed editors run.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Picks the item with the text as a user does: a click opens the list, a
// click on the item chooses it. False when the list did not open or has no
// such item.
inline bool chooseByMouse(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    if (index < 0 || !combo->isVisible())
        return false;
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView *view = combo->view();
    if (!view->isVisible())
        return false;
    const QRect rect = view->visualRect(view->model()->index(index, combo->modelColumn()));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    // The list ignores a release right after it opened (the opening click's
    // own release); the clicked item is current then and Return takes it.
    if (view->isVisible() && view->currentIndex().row() == index)
        QTest::keyClick(view, Qt::Key_Return);
    return combo->currentIndex() == index && !view->isVisible();
}

// The texts of a combo's items, in order.
template <typename Combo> QStringList itemTexts(const Combo *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace triggerrowtest
