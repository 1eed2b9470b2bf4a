/*
 * Lets the user edit a device's rules on working copies, kept in a map from rule to values, while
 * the rules themselves stay as they are. The list shows the rules derived from scenes first and
 * the device's own after them; the last selected one goes to the panel together with its copy.
 * What the panel changes comes back through triggerEdited into the map, and the list is then
 * redrawn from it. Rules added here belong to the dialog and are freed on cancel or destruction.
 * Copying to another device stands apart: it pushes an undo command while the dialog is open.
 */
#include "QtKvlTSATriggerEditingDialog.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSADeviceUniverse.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "EditConfigUniverseCommand.h"
#include "EditTSATriggersCommand.h"
#include "KvlUndoStack.h"
#include "QBorderlessMessageBox.h"
#include "QDialogComboBox.h"
#include "QDialogGetText.h"
#include "QDialogMessage.h"
#include "QGlobalIni.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QKvlStyle.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlTSATriggerListTable.h"
#include "QtKvlTSATriggerProperties.h"
#include "QtKvlVariableListDialog.h"
#include "QtKvlWord.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOption>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {

int dialogScaled(float value)
{
    return int(QKvlStyle::scaledValue(value));
}

QString dialogText(const QString &text, int variant = -1)
{
    return QtKvlWord::tr(text, 0, variant);
}

QIcon dialogGlyphIcon(int glyph)
{
    // Without a style instance the icon is empty and the tool bar entry shows just its words.
    return QKvlStyle::instance() ? QKvlStyle::instance()->icon(glyph, false) : QIcon();
}

// Offered event kinds in the order of the combo, with the test that offers
// them (0 always, 1 audio beat, 2 buttons, 3 variables).
struct OfferedEvent
{
    // Stored as the item data of the combo and handed to setType when a rule is added.
    int kind;
    // Index into the tests array of fillEventCombo; a new test number needs an entry there as
    // well.
    int test;
};
// A kind without an entry here cannot be added from the combo. Example: {12, 1} offers kind 12 on
// devices with an audio beat input.
const OfferedEvent kOfferedEvents[] = {{0, 0},  {23, 0}, {3, 0},  {4, 0},  {5, 0},  {6, 0},  {7, 0},
                                       {8, 0},  {9, 0},  {11, 0}, {12, 1}, {13, 2}, {14, 2}, {15, 2},
                                       {17, 3}, {18, 0}, {19, 0}, {20, 0}, {22, 3}};

// Fills an element of a rule from the values of a working copy.
CSATriggerCondition *conditionFrom(const sTriggerConditionData &data, CSATrigger *rule)
{
    // Nothing here keeps the new condition; copyTrigger adds it to the rule straight away.
    auto *condition = new CSATriggerCondition(data.type);
    condition->setTrigger(rule);
    condition->setData(data);
    return condition;
}

CSATriggerAction *actionFrom(const sTriggerActionData &data, CSATrigger *rule)
{
    auto *action = new CSATriggerAction(data.type);
    action->setTrigger(rule);
    action->setData(data);
    return action;
}

} // namespace

QtKvlTSATriggerEditingDialog::Host &QtKvlTSATriggerEditingDialog::host()
{
    // One host for all dialogs, created on first use; connectRuleViews takes the views to refresh
    // from it.
    static Host h;
    return h;
}

QString QtKvlTSATriggerEditingDialog::manualUrlKey()
{
    return QStringLiteral("links/triggerManual");
}

QString QtKvlTSATriggerEditingDialog::defaultManualUrl()
{
    return QStringLiteral("https://docs.tarvenholt.example/manuals/TCA_Manual.pdf");
}

QtKvlTSATriggerEditingDialog::QtKvlTSATriggerEditingDialog(CSAControllerDevice *device, QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);
    setObjectName(QStringLiteral("QFeatureWidget"));

    auto *main = new QVBoxLayout;
    main->setSpacing(0);
    main->setContentsMargins(0, 0, 0, 0);

    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("StandardToolBar"));
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(dialogScaled(5), dialogScaled(4), dialogScaled(5), dialogScaled(4));
    topLayout->setSpacing(dialogScaled(5));
    m_eventCombo = new QKvlComboBox(top);
    m_eventCombo->setFixedSize(dialogScaled(190), dialogScaled(23));
    m_addButton = new QImageButton(2, top);
    m_addButton->setFixedSize(dialogScaled(16), dialogScaled(16));
    m_addButton->setIconSize(QSize(dialogScaled(16), dialogScaled(16)));
    m_addButton->setCheckable(false);
    m_addButton->setToolTip(dialogText(QStringLiteral("Add")));
    m_manualButton = new QPushButton(dialogText(QStringLiteral("TCA Manual")), top);
    m_manualButton->setObjectName(QStringLiteral("StandardButton"));
    m_manualButton->setToolTip(dialogText(QStringLiteral("TCA Manual")));
    m_manualButton->setCheckable(false);
    m_variablesButton = new QPushButton(dialogText(QStringLiteral("Variables")), top);
    m_variablesButton->setObjectName(QStringLiteral("StandardButton"));
    m_variablesButton->setToolTip(dialogText(QStringLiteral("Variables")));
    m_variablesButton->setCheckable(false);
    topLayout->addWidget(m_eventCombo);
    topLayout->addWidget(m_addButton);
    topLayout->addStretch();
    topLayout->addWidget(m_manualButton);
    topLayout->addWidget(m_variablesButton);
    main->addWidget(top);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    auto *left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    m_table = new QtKvlTSATriggerListTable(this);
    m_table->setMinimumWidth(dialogScaled(200));
    left->addWidget(m_table);
    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("DockToolBar"));
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(dialogScaled(8), 0, dialogScaled(8), 0);
    bottomLayout->setSpacing(0);
    bottomLayout->addStretch();
    m_toolBar = new QToolBar(bottom);
    m_toolBar->setIconSize(QSize(dialogScaled(12), dialogScaled(12)));
    // The style's icon set lacks some of these pictures: the words go with them.
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_actionGroup = new QActionGroup(this);
    // The entries are separate commands, not a choice of one among them.
    m_actionGroup->setExclusive(false);
    // The order is part of the behaviour: onToolbarTriggered tells the entries apart by their
    // position, 0 to 3.
    const struct
    {
        QString text;
        int glyph;
    } actions[] = {{dialogText(QStringLiteral("Duplicate")), 49},
                   {dialogText(QStringLiteral("Copy to")) + QStringLiteral("..."), 38},
                   {dialogText(QStringLiteral("Rename")), 85},
                   {dialogText(QStringLiteral("Delete")), 88}};
    for (const auto &a : actions) {
        QAction *action = m_actionGroup->addAction(dialogGlyphIcon(a.glyph), a.text);
        action->setToolTip(a.text);
        m_toolBar->addAction(action);
    }
    bottomLayout->addWidget(m_toolBar);
    left->addWidget(bottom);
    body->addLayout(left, 1);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("VLine"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedWidth(int(2 * qApp->devicePixelRatio()));
    body->addWidget(line);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("QtKvlTSATriggerScrollArea"));
    m_scroll->setWidgetResizable(true);
    // A bar that is there at all times keeps the panel's width from jumping when rows come or go.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setMinimumWidth(dialogScaled(590));
    m_properties = new QtKvlTSATriggerProperties(this);
    m_scroll->setWidget(m_properties);
    body->addWidget(m_scroll, 2);
    main->addLayout(body);
    setContentLayout(main);
    setTitle(dialogText(QStringLiteral("Advanced trigger")) + QStringLiteral(" / TCA"));

    fillEventCombo();
    connect(m_addButton, &QAbstractButton::clicked, this, &QtKvlTSATriggerEditingDialog::onAddButtonClicked);
    connect(m_variablesButton, &QAbstractButton::clicked, this,
            &QtKvlTSATriggerEditingDialog::onVariablesButtonClicked);
    connect(m_manualButton, &QAbstractButton::clicked, this,
            &QtKvlTSATriggerEditingDialog::onTCAManualButtonClicked);
    connect(m_table, qOverload<>(&QtKvlTSATriggerListTable::selectionChanged), this,
            &QtKvlTSATriggerEditingDialog::onSelectionChanged);
    connect(m_table, &QtKvlTSATriggerListTable::itemsMoved, this, &QtKvlTSATriggerEditingDialog::onItemsMoved);
    connect(m_table, &QtKvlTSATriggerListTable::activeButtonClicked, this,
            &QtKvlTSATriggerEditingDialog::onActiveButtonClicked);
    connect(m_table, &QtKvlTSATriggerListTable::duplicateSelectedTrigger, this,
            &QtKvlTSATriggerEditingDialog::onDuplicateSelectedTrigger);
    connect(m_table, &QtKvlTSATriggerListTable::renameSelectedTrigger, this,
            &QtKvlTSATriggerEditingDialog::onRenameSelectedTrigger);
    connect(m_table, &QtKvlTSATriggerListTable::deleteSelectedTrigger, this,
            &QtKvlTSATriggerEditingDialog::onDeleteSelectedTrigger);
    connect(m_properties, &QtKvlTSATriggerProperties::triggerEdited, this,
            &QtKvlTSATriggerEditingDialog::onTriggerEdited);
    connect(m_actionGroup, &QActionGroup::triggered, this, &QtKvlTSATriggerEditingDialog::onToolbarTriggered);
    // Comes after the widgets are built, because it fills the combo, the table and the panel.
    setDevice(device);

    setResizable(true);
    setMinimumSize(dialogScaled(800), dialogScaled(500));
    // Opened wider than the least, so that the rule list's tool bar shows
    // all its entries.
    resize(dialogScaled(1000), dialogScaled(620));
}

QtKvlTSATriggerEditingDialog::~QtKvlTSATriggerEditingDialog()
{
    // The panel's rows point at the elements; they go first.
    m_properties->setTrigger(nullptr);
    // New rules go first, since this also takes them out of the working list and the map; the loop
    // below then meets just the rules the device keeps.
    freeNewTriggers();
    // Frees the extra elements of the copies, not the rules, which belong to the device.
    for (CSATrigger *rule : qAsConst(m_working))
        freeWorkingCopy(rule);
    for (CSATrigger *rule : qAsConst(m_derived))
        freeWorkingCopy(rule);
    // The derived rules were made for this dialog, so they are deleted whole, after their copies
    // have been compared with them.
    qDeleteAll(m_derived);
}

int QtKvlTSATriggerEditingDialog::open(CSAControllerDevice *device, QWidget *parent)
{
    if (!device)
        return QDialog::Rejected;
    auto *dialog = new QtKvlTSATriggerEditingDialog(device, parent);
    const int result = dialog->exec();
    // Deletion waits for the event loop, so events still pending for the dialog find it alive.
    dialog->deleteLater();
    return result;
}

QList<QAction *> QtKvlTSATriggerEditingDialog::toolBarActions() const
{
    return m_actionGroup->actions();
}

// Deletes the elements that exist in the copy alone; those the rule also holds stay with the rule.
// If the rule has actions A and B and the copy A and C, C is deleted. The rule is asked for its
// elements, so it must still be alive: call this before deleting it. A rule without a copy is left
// alone.
void QtKvlTSATriggerEditingDialog::freeWorkingCopy(CSATrigger *rule)
{
    auto it = m_copies.find(rule);
    if (it == m_copies.end())
        return;
    for (CSATriggerAction *action : qAsConst(it->actions)) {
        if (!rule || rule->indexOfAction(action) < 0)
            delete action;
    }
    for (CSATriggerCondition *condition : qAsConst(it->conditions)) {
        if (!rule || rule->indexOfCondition(condition) < 0)
            delete condition;
    }
    m_copies.erase(it);
}

void QtKvlTSATriggerEditingDialog::freeNewTriggers()
{
    // The member list is emptied before anything is deleted, so a second call, as from the
    // destructor after a cancel, finds nothing left to free.
    const QList<CSATrigger *> rules = m_new;
    m_new.clear();
    for (CSATrigger *rule : rules) {
        m_working.removeAll(rule);
        freeWorkingCopy(rule);
        delete rule;
    }
}

void QtKvlTSATriggerEditingDialog::setDevice(CSAControllerDevice *device)
{
    // The derived rules of the device shown before are freed while the old lists still name them.
    for (CSATrigger *rule : qAsConst(m_derived))
        freeWorkingCopy(rule);
    qDeleteAll(m_derived);
    m_derived.clear();
    m_device = device;
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    // Without a manager or a device there are no derived rules and the list starts with the
    // device's own.
    if (manager && device)
        m_derived = manager->deviceSceneTriggers(device, false);
    m_working.clear();
    // The device is tested in the loop condition, so null leaves the working list empty.
    for (int i = 0; device && i < device->triggerCount(false); ++i)
        m_working.append(device->triggerAt(i));
    // From here on edits go to these copies; the rule pointer serves as the key.
    for (CSATrigger *rule : qAsConst(m_working))
        m_copies.insert(rule, CSATriggerData::fromTrigger(rule));
    for (CSATrigger *rule : qAsConst(m_derived))
        m_copies.insert(rule, CSATriggerData::fromTrigger(rule));
    // The offered kinds depend on the device, so the combo is filled again for it.
    fillEventCombo();
    refreshView();
}

void QtKvlTSATriggerEditingDialog::fillEventCombo()
{
    m_eventCombo->clear();
    const QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    // Index 0 is true for any device. Without a manager or device the other three are false, and
    // the combo keeps the kinds of test 0.
    const bool tests[] = {true, manager && m_device && manager->hasAudioBeatInput(m_device),
                          manager && m_device && manager->hasButtons(m_device),
                          manager && m_device && manager->supportsVariables(m_device)};
    for (const OfferedEvent &offered : kOfferedEvents) {
        if (tests[offered.test])
            m_eventCombo->addItem(CSATriggerCondition::kindText(offered.kind), offered.kind);
    }
    m_eventCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_eventCombo->adjustSize();
}

QList<CSATrigger *> QtKvlTSATriggerEditingDialog::selectedTriggers() const
{
    return m_table->selectedTriggers();
}

// With several rules selected, this is the one the panel shows and edits.
CSATrigger *QtKvlTSATriggerEditingDialog::lastSelectedTrigger() const
{
    const QList<CSATrigger *> &selected = m_table->selectedTriggers();
    return selected.isEmpty() ? nullptr : selected.last();
}

// Redraws the rows from the working copies. With reselect the selection is set again afterwards;
// without it the caller has to select, as onItemsMoved and onDeleteSelectedTrigger do.
void QtKvlTSATriggerEditingDialog::refreshTable(bool reselect)
{
    const bool blocked = m_table->blockSignals(true);
    // Selecting rows below must not reach onSelectionChanged, which would call this method again.
    if (reselect)
        disconnect(m_table, qOverload<>(&QtKvlTSATriggerListTable::selectionChanged), this,
                   &QtKvlTSATriggerEditingDialog::onSelectionChanged);
    QList<CSATrigger *> selection = m_table->selectedTriggers();
    if (!m_device) {
        m_table->clearTriggerRows();
        selection.clear();
    } else {
        // Derived rules come first, so the row of a working rule is its index plus the number of
        // derived ones. onItemsMoved counts on this.
        const QList<CSATrigger *> shown = m_derived + m_working;
        // Runs backwards because removing an entry shifts those after it.
        for (int i = selection.size() - 1; i >= 0; --i) {
            if (!shown.contains(selection.at(i)))
                selection.removeAt(i);
        }
        // As long as there are rules, one is selected, so the panel has something to show.
        if (selection.isEmpty() && !shown.isEmpty())
            selection.append(shown.first());
        // Surplus rows go from the end; the remaining ones are overwritten in place, whichever
        // rule they showed before.
        for (int row = m_table->model()->rowCount() - 1; row >= shown.size(); --row)
            m_table->removeTriggerRow(row);
        for (int j = 0; j < shown.size(); ++j) {
            CSATrigger *rule = shown.at(j);
            auto it = m_copies.constFind(rule);
            if (it != m_copies.constEnd()) {
                // State 2 marks a derived rule, 1 an active and 0 an inactive one; the row of a
                // rule without a copy gets -1.
                const int state = m_derived.contains(rule) ? 2 : (it->data.active ? 1 : 0);
                m_table->setTriggerRow(j, rule, it->data.name, state,
                                       CSATriggerCondition::iconCategory(it->eventData.type));
            } else {
                m_table->setTriggerRow(j, rule, QString(), -1, -1);
            }
        }
    }
    if (reselect) {
        for (CSATrigger *rule : qAsConst(selection))
            m_table->selectTrigger(rule);
        connect(m_table, qOverload<>(&QtKvlTSATriggerListTable::selectionChanged), this,
                &QtKvlTSATriggerEditingDialog::onSelectionChanged);
    }
    // Puts back the earlier blocking state rather than false, so a caller that had blocked the
    // signals keeps them blocked.
    m_table->blockSignals(blocked);
}

void QtKvlTSATriggerEditingDialog::updateProperties()
{
    CSATrigger *rule = lastSelectedTrigger();
    auto it = m_copies.constFind(rule);
    // The panel gets the working values, not those stored in the rule, so edits made before
    // switching rules show up again. With no rule selected it is emptied.
    if (rule && it != m_copies.constEnd())
        m_properties->setTriggerData(rule, *it);
    else
        m_properties->setTrigger(rule);
    m_properties->update();
}

void QtKvlTSATriggerEditingDialog::refreshView()
{
    refreshTable(true);
    updateProperties();
}

void QtKvlTSATriggerEditingDialog::reselect(const QList<CSATrigger *> &rules)
{
    // An empty selection reaching onSelectionChanged would make refreshTable select the first
    // rule, so the slot is unhooked while clearing. It is hooked up again exactly once; a second
    // connection would run it twice per change.
    disconnect(m_table, qOverload<>(&QtKvlTSATriggerListTable::selectionChanged), this,
               &QtKvlTSATriggerEditingDialog::onSelectionChanged);
    m_table->clearSelectedTriggers(true);
    connect(m_table, qOverload<>(&QtKvlTSATriggerListTable::selectionChanged), this,
            &QtKvlTSATriggerEditingDialog::onSelectionChanged);
    for (CSATrigger *rule : rules)
        m_table->selectTrigger(rule);
}

void QtKvlTSATriggerEditingDialog::OnUpdateView()
{
    m_properties->updateView();
    m_table->viewport()->update();
}

void QtKvlTSATriggerEditingDialog::onTriggerEdited()
{
    CSATrigger *rule = lastSelectedTrigger();
    if (!rule)
        return;
    // Name, active flag and fold state are kept from the map, because renaming and the active
    // button change them there and not in the panel. Taking them from the panel could bring back
    // an old name.
    const sTriggerData kept = m_copies.value(rule).data;
    CSATriggerData copy = m_properties->triggerData();
    copy.data = kept;
    m_copies.insert(rule, copy);
    refreshTable(true);
}

// The row counts table rows as they stood before the move, derived ones included. Example: two
// derived rules, then A B C D, and A dropped at row 5. The position is 5 - 2 = 3, less 1 because A
// itself stood before it, so 2; the result is B C A D.
void QtKvlTSATriggerEditingDialog::onItemsMoved(QList<CSATrigger *> rules, int row)
{
    // Derived rules keep their place at the top and are dropped from the move, as are rules that
    // are not in the working list.
    for (int i = rules.size() - 1; i >= 0; --i) {
        if (m_derived.contains(rules.at(i)) || !m_working.contains(rules.at(i)))
            rules.removeAt(i);
    }
    if (rules.isEmpty())
        return;
    int position = row - m_derived.size();
    int before = 0;
    for (CSATrigger *rule : qAsConst(rules)) {
        const int at = m_working.indexOf(rule);
        if (at >= 0 && at < position)
            ++before;
    }
    position -= before;
    for (CSATrigger *rule : qAsConst(rules))
        m_working.removeAll(rule);
    // A drop among the derived rows gives a negative position, which becomes 0, the first place
    // after them.
    position = qBound(0, position, m_working.size());
    // Adding k keeps the moved rules in the order they were handed over.
    for (int k = 0; k < rules.size(); ++k)
        m_working.insert(position + k, rules.at(k));
    refreshTable(false);
    reselect(rules);
    CSATrigger *last = rules.last();
    m_properties->setTriggerData(last, m_copies.value(last));
}

void QtKvlTSATriggerEditingDialog::onActiveButtonClicked(CSATrigger *rule)
{
    auto it = m_copies.find(rule);
    if (!rule || it == m_copies.end())
        return;
    // Changes the working copy; the rule itself keeps its flag.
    it->data.active = !it->data.active;
    refreshView();
}

// Takes over a rule made in this dialog. The entry in the list of new rules is what gets it
// deleted on cancel. The row is added at the end, where refreshTable will place the rule too, and
// has to be there for the reselect that follows; its name and icon are filled in by the next
// refresh.
void QtKvlTSATriggerEditingDialog::appendNewTrigger(CSATrigger *rule)
{
    m_table->setTriggerRow(m_table->model()->rowCount(), rule, QString(), -1, -1);
    m_new.append(rule);
    m_working.append(rule);
    m_copies.insert(rule, CSATriggerData::fromTrigger(rule));
}

void QtKvlTSATriggerEditingDialog::onAddButtonClicked()
{
    if (!m_device || m_eventCombo->currentIndex() < 0)
        return;
    // The kind is read from the item data, since the index shifts when the device lacks some of
    // the kinds.
    const int kind = m_eventCombo->currentData().toInt();
    auto *rule = new CSATrigger(CSATriggerCondition::kindText(kind), int(CSATrigger::User));
    rule->setDevice(m_device);
    rule->event()->setTrigger(rule);
    rule->event()->setType(kind);
    appendNewTrigger(rule);
    reselect({rule});
    m_properties->setTriggerData(rule, m_copies.value(rule));
}

// Builds a new rule from the working values, so edits not yet stored are copied along. The caller
// owns the result and has to register or delete it.
CSATrigger *QtKvlTSATriggerEditingDialog::copyTrigger(CSATrigger *rule)
{
    CSATriggerData source = m_copies.value(rule, CSATriggerData::fromTrigger(rule));
    source.data.name += QStringLiteral(" (%1)").arg(dialogText(QStringLiteral("Copy"), 1));
    // The copy is a user rule even when the source is derived from a scene, which makes it one
    // that can be moved and deleted.
    auto *copy = new CSATrigger(source.data.name, int(CSATrigger::User));
    // The copy resolves its zones and scenes through the source's device.
    copy->setDevice(rule->device() ? rule->device() : m_device);
    copy->event()->setData(source.eventData);
    copy->event()->setTrigger(copy);
    for (const sTriggerConditionData &data : qAsConst(source.conditionData))
        copy->addCondition(conditionFrom(data, copy), -1);
    for (const sTriggerActionData &data : qAsConst(source.actionData))
        copy->addAction(actionFrom(data, copy), -1);
    copy->setData(source.data);
    return copy;
}

void QtKvlTSATriggerEditingDialog::onDuplicateSelectedTrigger()
{
    if (!m_device)
        return;
    QList<CSATrigger *> copies;
    // Derived rules are duplicated as well; their copies join the working rules at the end of the
    // list.
    for (CSATrigger *rule : selectedTriggers()) {
        CSATrigger *copy = copyTrigger(rule);
        copy->setDevice(m_device);
        appendNewTrigger(copy);
        copies.append(copy);
    }
    // Of several copies the first is selected, so the panel opens on it.
    if (!copies.isEmpty())
        reselect({copies.first()});
}

void QtKvlTSATriggerEditingDialog::onExportSelectedTrigger()
{
    CSAConfig *config = m_device ? m_device->owner() : nullptr;
    if (!config)
        return;
    QList<CSAControllerDevice *> candidates;
    QStringList names;
    for (int i = 0; i < config->deviceCount(); ++i) {
        // Devices of other classes, the one being edited and those without nativeTsa are no
        // targets.
        auto *device = dynamic_cast<CSAControllerDevice *>(config->deviceAt(i));
        if (!device || device == m_device || !device->nativeTsa())
            continue;
        // Both lists grow together, so the index in the combo is also the index of the device.
        candidates.append(device);
        names.append(device->displayName());
    }
    if (candidates.isEmpty())
        return;
    auto *choice = new QDialogComboBox(this, names, dialogText(QStringLiteral("Chose the target device")));
    choice->setTitle(dialogText(QStringLiteral("Trigger")) + QStringLiteral(" - ") + dialogText(QStringLiteral("Copy"), 1));
    if (choice->exec() != QDialog::Accepted) {
        choice->deleteLater();
        return;
    }
    // By position: two devices may carry the same name.
    const int chosen = choice->comboBox()->currentIndex();
    choice->deleteLater();
    // With nothing chosen the index is -1, for which value gives null, and the export ends below.
    CSAControllerDevice *target = candidates.value(chosen, nullptr);
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    if (!target || !manager)
        return;
    QList<CSATrigger *> copies;
    QList<int> positions;
    const int start = target->triggerCount(false);
    for (CSATrigger *rule : selectedTriggers()) {
        // A temporary copy carries the edited values to the manager, which makes the target's rule
        // from it; the temporary one is then deleted, whether or not that worked.
        CSATrigger *copy = copyTrigger(rule);
        copy->setDevice(m_device);
        CSATrigger *moved = manager->copyTriggerForDevice(copy, target);
        delete copy;
        // Positions are counted by the rules that came through, not by the loop. With 4 rules on
        // the target and the second of three failing, the other two go to 4 and 5, without a gap.
        if (!moved)
            continue;
        // One after the other, so that they keep their order.
        positions.append(start + copies.size());
        copies.append(moved);
    }
    if (copies.isEmpty())
        return;
    auto *command = new EditTSATriggersCommand(target);
    command->setAddedTriggers(copies, positions);
    // The views are connected before the push, so that they miss nothing the command reports from
    // then on.
    connectRuleViews(command);
    pushUndoCommand(command);
}

void QtKvlTSATriggerEditingDialog::onRenameSelectedTrigger(CSATrigger *rule, const QString &sName)
{
    for (CSATrigger *selected : selectedTriggers()) {
        // With a rule given, it alone is renamed, and just if it is selected; null, as the tool
        // bar passes it, renames the whole selection.
        if (rule && rule != selected)
            continue;
        auto it = m_copies.find(selected);
        if (it != m_copies.end())
            it->data.name = sName;
    }
    refreshTable(true);
}

void QtKvlTSATriggerEditingDialog::onDeleteSelectedTrigger()
{
    const QList<CSATrigger *> selected = selectedTriggers();
    QList<CSATrigger *> gone;
    for (CSATrigger *rule : selected) {
        // Derived rules cannot be deleted here; in a mixed selection the others still go.
        if (m_derived.contains(rule))
            continue;
        m_working.removeAll(rule);
        gone.append(rule);
    }
    if (gone.isEmpty())
        return;
    // The panel lets go of the rule before its elements go.
    m_properties->setTrigger(nullptr);
    // The table must stop showing the rules before they are freed, so it is refreshed first. With
    // no working rule left, refreshView falls back to a derived one, if there is any.
    if (!m_working.isEmpty()) {
        refreshTable(false);
        reselect({m_working.first()});
    } else {
        refreshView();
    }
    // The copy goes before the rule, because freeWorkingCopy asks the rule for its elements. A
    // rule of the device has merely left the working list; those made in this dialog are deleted.
    for (CSATrigger *rule : qAsConst(gone)) {
        freeWorkingCopy(rule);
        if (m_new.removeAll(rule) > 0)
            delete rule;
    }
}

void QtKvlTSATriggerEditingDialog::onToolbarTriggered(QAction *pAction)
{
    if (!lastSelectedTrigger())
        return;
    switch (m_actionGroup->actions().indexOf(pAction)) {
    case 0:
        onDuplicateSelectedTrigger();
        break;
    case 1:
        onExportSelectedTrigger();
        break;
    case 2: {
        // The field starts with the name of the last selected rule, but the new name goes to all
        // selected ones.
        auto *dialog = new QDialogGetText(this, dialogText(QStringLiteral("Name")) + QStringLiteral(":"),
                                          m_copies.value(lastSelectedTrigger()).data.name);
        dialog->setTitle(dialogText(QStringLiteral("Trigger")));
        if (dialog->exec() == QDialog::Accepted) {
            // Blanks at the ends go and inner runs shrink to one: "  My   rule " becomes "My
            // rule". If nothing remains, the names stay as they were.
            const QString name = dialog->text().simplified();
            if (!name.isEmpty())
                onRenameSelectedTrigger(nullptr, name);
        }
        dialog->deleteLater();
        break;
    }
    case 3:
        onDeleteSelectedTrigger();
        break;
    default:
        break;
    }
}

void QtKvlTSATriggerEditingDialog::onVariablesButtonClicked()
{
    auto *dialog = new QtKvlVariableListDialog(this, m_device);
    dialog->exec();
    dialog->deleteLater();
    // The variables may have changed in that dialog, so the panel and the list are brought up to
    // date.
    OnUpdateView();
}

void QtKvlTSATriggerEditingDialog::onSelectionChanged()
{
    // The view's refresh hands the last selected rule and its working copy
    // to the panel.
    refreshView();
}

void QtKvlTSATriggerEditingDialog::onTCAManualButtonClicked()
{
    QGlobalIni settings;
    // A stored setting takes the place of the default address; if it is not https, the button does
    // nothing.
    const QUrl url(settings.value(manualUrlKey(), defaultManualUrl()).toString());
    // Only a web address is opened, never a local file or program.
    if (url.isValid() && url.scheme() == QLatin1String("https"))
        QDesktopServices::openUrl(url);
}

void QtKvlTSATriggerEditingDialog::keyPressEvent(QKeyEvent *event)
{
    // Accepting the keys stops them here, so that undo steps do not change the device's rules
    // while the dialog holds pointers to them.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        event->accept();
        return;
    }
    QDialogBorderless::keyPressEvent(event);
}

void QtKvlTSATriggerEditingDialog::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    // A plain widget subclass has to draw this primitive itself for a style sheet's background and
    // border to appear.
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void QtKvlTSATriggerEditingDialog::reject()
{
    // The panel's rows point at elements of the new rules, so it lets go before these are freed.
    m_properties->setTrigger(nullptr);
    freeNewTriggers();
    QDialogBorderless::reject();
}

void QtKvlTSATriggerEditingDialog::connectHostView(QKvlUndoCommand *command, const KvlHook<QObject *()> &view)
{
    // The slot is looked up by its text at run time, so a view that is null or lacks OnUpdateView
    // is passed over. Renaming the slot in a view would silently end its updates.
    QObject *receiver = view();
    if (receiver && receiver->metaObject()->indexOfSlot("OnUpdateView()") >= 0)
        connectUpdateView(command, receiver);
}

void QtKvlTSATriggerEditingDialog::connectRuleViews(QKvlUndoCommand *command) const
{
    connectHostView(command, host().propertiesView);
    connectHostView(command, host().triggerTabView);
    connectHostView(command, host().pageView);
}
