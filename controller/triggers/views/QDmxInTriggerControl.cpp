/*
 * Edits a CSADmxInTrigger whose address and universe are each either a fixed number or a variable.
 * refresh shows m_value in the editors, with the connections cut meanwhile; the slots go the other
 * way, write one editor's state into m_value and emit valueChanged. The slots do not refresh the
 * editors themselves, so a changed kind shows its matching editor only at the next setValue or
 * refresh. Choosing the last row of a variable box creates a new variable through the undo stack.
 */
#include "QDmxInTriggerControl.h"

#include "AddVariableCommand.h"
#include "CSAVariable.h"
#include "KvlUndoStack.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QKvlStyle.h"
#include "TriggerViewStyle.h"
#include "QtKvlStandAloneManager.h"
#include "TriggerViewServices.h"

#include <QGridLayout>
#include <QLabel>

namespace
{
// A DMX universe has 512 channels, counted from 1 here.
constexpr int MaxAddress = 512;
constexpr int MaxUniverse = 100;
} // namespace

QDmxInTriggerControl::QDmxInTriggerControl(QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(triggerviewstyle::scaled(5));
    grid->setHorizontalSpacing(triggerviewstyle::scaled(15));

    auto *addrLabel = new QLabel(tr("Address"), this);
    addrLabel->setAlignment(Qt::AlignCenter);
    auto *universeLabel = new QLabel(tr("Universe"), this);
    universeLabel->setAlignment(Qt::AlignCenter);
    m_addrKind = new QKvlComboBox(this);
    m_universeKind = new QKvlComboBox(this);
    // The order matters: row 0 is a number and row 1 a variable, which refresh and the type slots
    // rely on.
    for (QKvlComboBox *box : {m_addrKind, m_universeKind}) {
        box->addItem(tr("Value"));
        box->addItem(tr("Variable"));
    }
    m_addrVariable = new QKvlComboBox(this);
    m_universeVariable = new QKvlComboBox(this);
    m_addrValue = new QKvlIntEdit(this);
    m_addrValue->setRange(1, MaxAddress);
    m_universeValue = new QKvlIntEdit(this);
    m_universeValue->setRange(1, MaxUniverse);

    grid->addWidget(addrLabel, 0, 0);
    grid->addWidget(m_addrKind, 1, 0);
    // The variable box and the number field share one grid cell; refresh shows one and hides the
    // other.
    grid->addWidget(m_addrVariable, 2, 0);
    grid->addWidget(m_addrValue, 2, 0);
    grid->addWidget(universeLabel, 0, 1);
    grid->addWidget(m_universeKind, 1, 1);
    grid->addWidget(m_universeVariable, 2, 1);
    grid->addWidget(m_universeValue, 2, 1);
    refresh();
}

// Does not emit valueChanged, since refresh works with the editors disconnected.
void QDmxInTriggerControl::setValue(const CSADmxInTrigger &value)
{
    m_value = value;
    refresh();
}

void QDmxInTriggerControl::connectEditors()
{
    using Combo = void (QComboBox::*)(int);
    const Combo changed = &QComboBox::currentIndexChanged;
    // The connections are collected so that disconnectEditors can cut exactly these; anything else
    // connected to the editors keeps working.
    m_connections << connect(m_addrKind, changed, this, &QDmxInTriggerControl::onAddrTypeChanged)
                  << connect(m_universeKind, changed, this, &QDmxInTriggerControl::onUniverseTypeChanged)
                  << connect(m_addrVariable, changed, this, &QDmxInTriggerControl::onAddrVariableChanged)
                  << connect(m_universeVariable, changed, this, &QDmxInTriggerControl::onUniverseVariableChanged)
                  << connect(m_addrValue, &QLineEdit::editingFinished, this,
                             &QDmxInTriggerControl::onAddrValueChanged)
                  << connect(m_universeValue, &QLineEdit::editingFinished, this,
                             &QDmxInTriggerControl::onUniverseValueChanged);
    // A drag or a wheel step changes the number without finishing an edit.
    m_connections << connect(m_addrValue, &QKvlIntEdit::valueChanged, this, [this] {
        // While the user types, the number waits for editingFinished. Otherwise typing 512 would
        // store 5 and 51 on the way and emit valueChanged for each.
        if (!m_addrValue->isTyping())
            onAddrValueChanged();
    }) << connect(m_universeValue, &QKvlIntEdit::valueChanged, this, [this] {
        if (!m_universeValue->isTyping())
            onUniverseValueChanged();
    });
}

void QDmxInTriggerControl::disconnectEditors()
{
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    // Emptied because every refresh adds a full new set.
    m_connections.clear();
}

// Row i is the manager's variable i, and the row after the last variable creates a new one;
// chooseVariable depends on this layout.
void QDmxInTriggerControl::fillVariables(QKvlComboBox *box, const QString &uuid)
{
    box->clear();
    int selected = -1;
    if (QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance()) {
        for (int i = 0; i < manager->variableCount(); ++i) {
            CSAVariable *variable = manager->variableAt(i);
            // A null entry still gets an empty row, otherwise all later rows would point to the
            // wrong variable.
            box->addItem(variable ? variable->name() : QString());
            if (variable && !uuid.isEmpty() && variable->getUuid() == uuid)
                selected = i;
        }
    }
    box->addItem(tr("New variable") + QStringLiteral("..."));
    // A variable that no longer exists shows as none.
    box->setCurrentIndex(selected);
}

void QDmxInTriggerControl::showNumber(QKvlIntEdit *edit, int number, int maximum, bool &clamped)
{
    clamped = number < 1 || number > maximum;
    // A stored 600 with a maximum of 512 is shown as 512, with the true number in the tool tip;
    // m_value is not changed here. In-range numbers clear the tool tip and the property again.
    edit->setValue(qBound(1, number, maximum));
    edit->setProperty("outOfRange", clamped);
    edit->setToolTip(clamped ? tr("The stored number %1 lies outside 1 to %2").arg(number).arg(maximum) : QString());
}

void QDmxInTriggerControl::refresh()
{
    // Has to come first: a kind box that still shows "Variable" would, on being set to "Value",
    // run onAddrTypeChanged and replace a stored address of 20 with 1.
    disconnectEditors();
    // Any type other than 0 counts as a variable.
    m_addrKind->setCurrentIndex(m_value.addressType() != 0 ? 1 : 0);
    if (m_value.addressType() != 0) {
        m_addrVariable->show();
        m_addrValue->hide();
        fillVariables(m_addrVariable, m_value.addressVariableUuid());
        m_addrClamped = false;
    } else {
        m_addrVariable->hide();
        m_addrValue->show();
        showNumber(m_addrValue, m_value.address(), MaxAddress, m_addrClamped);
    }
    m_universeKind->setCurrentIndex(m_value.universeType() != 0 ? 1 : 0);
    if (m_value.universeType() != 0) {
        m_universeVariable->show();
        m_universeValue->hide();
        fillVariables(m_universeVariable, m_value.universeVariableUuid());
        m_universeClamped = false;
    } else {
        m_universeVariable->hide();
        m_universeValue->show();
        showNumber(m_universeValue, m_value.universe(), MaxUniverse, m_universeClamped);
    }
    // The constructor's call of refresh makes the first connections here too.
    connectEditors();
}

void QDmxInTriggerControl::onAddrTypeChanged(int index)
{
    // A change of kind drops what was stored: a variable starts as none, a number at 1.
    if (index != 0)
        m_value.setAddressVariable(nullptr);
    else
        m_value.setAddress(1);
    emit valueChanged();
}

void QDmxInTriggerControl::onUniverseTypeChanged(int index)
{
    if (index != 0)
        m_value.setUniverseVariable(nullptr);
    else
        m_value.setUniverse(1);
    emit valueChanged();
}

void QDmxInTriggerControl::onAddrValueChanged()
{
    // Runs at the end of typing and also for each drag or wheel step.
    m_value.setAddress(m_addrValue->value());
    emit valueChanged();
}

void QDmxInTriggerControl::onUniverseValueChanged()
{
    m_value.setUniverse(m_universeValue->value());
    emit valueChanged();
}

// True means that the choice is to be stored, where a null variable stands for none, as for index
// -1. False means that the user gave up creating one, and variable is left as it was.
bool QDmxInTriggerControl::chooseVariable(int index, CSAVariable *&variable)
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    const int count = manager ? manager->variableCount() : 0;
    // Also true for -1 without a manager, when count is 0. An index equal to count is the row for
    // a new variable.
    if (index < count) {
        variable = (index >= 0 && manager) ? manager->variableAt(index) : nullptr;
        return true;
    }
    // The translated text with underscores for spaces, in English "New_variable".
    auto *created = new CSAVariable(tr("New variable").replace(QLatin1Char(' '), QLatin1Char('_')), 0);
    const TriggerViewServices &services = triggerViewServices();
    const bool accepted = services.editNewVariable(this, created);
    if (!accepted) {
        // No command has the variable yet, so it must be deleted here. Once the command holds it,
        // this method no longer does so.
        delete created;
        return false;
    }
    QObject *view = services.propertiesView();
    // The view is connected before the push, so it is already listening when the command goes onto
    // the undo stack.
    auto *command = new AddVariableCommand(created, -1, nullptr, nullptr);
    if (view)
        connectUpdateView(command, view);
    pushUndoCommand(command);
    variable = created;
    return true;
}

void QDmxInTriggerControl::onAddrVariableChanged(int index)
{
    CSAVariable *variable = nullptr;
    if (chooseVariable(index, variable))
        m_value.setAddressVariable(variable);
    // Emitted after a cancelled creation too, with m_value unchanged: the box still stands on the
    // "New variable..." row, and a refresh returns it to the stored variable.
    emit valueChanged();
}

void QDmxInTriggerControl::onUniverseVariableChanged(int index)
{
    CSAVariable *variable = nullptr;
    // As for the address, a row whose variable is null stores none.
    if (chooseVariable(index, variable))
        m_value.setUniverseVariable(variable);
    emit valueChanged();
}
