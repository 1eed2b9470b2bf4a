/*
 * Lets the user compose one DALI command in m_command, a working copy that the widgets only
 * mirror. setCommand() loads the copy, each slot writes one choice into it and calls refresh(),
 * and refresh() sets the widgets from it with their signals blocked. accept() holds the dialog
 * open while a fixed number is outside the command's range, and editedCommand() gathers the final
 * state for the caller. Gears, groups and variables are remembered by uuid, not by pointer.
 */
#include "QDialogDaliSettings.h"

#include "AddVariableCommand.h"
#include "CDaliFixture.h"
#include "CDaliGroup.h"
#include "CSAVariable.h"
#include "CTrovaPro2Project.h"
#include "DaliEditorSupport.h"
#include "QDialogGetText.h"
#include "QKvlComboBox.h"
#include "QKvlFieldNote.h"
#include "QKvlUuidManager.h"
#include "QTimerLocker.h"
#include "QtKvlGearwick.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"
#include "StyleLookup.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QStyleOption>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The bus list shows 1 to 20, while a target stores the list index 0 to 19.
constexpr int kDaliSettingsBusCount = 20;

// The "New variable..." item by default: the variable's name, then one undo
// step that adds it to the stand-alone variables.
CSAVariable *daliSettingsMakeVariable(QWidget *parent)
{
    QString name = QtKvlWord::tr(QStringLiteral("New variable"));
    // The suggested name carries no spaces: "New variable" is offered as "New_variable".
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    // exec() runs its own event loop, in which the parent can be destroyed and take the dialog
    // along. The QPointer then turns null, and the name counts as empty.
    QPointer<QDialogGetText> dialog =
        new QDialogGetText(parent, QtKvlWord::tr(QStringLiteral("Name")) + QLatin1Char(':'), name);
    dialog->setTitle(QtKvlWord::tr(QStringLiteral("New variable")));
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // simplified() trims the ends and folds inner blanks, so a name made of blanks alone is
    // treated like a cancel.
    const QString typed = dialog ? dialog->text().simplified() : QString();
    if (dialog)
        dialog->deleteLater();
    if (!accepted || typed.isEmpty() || !QtKvlStandAloneManager::instance())
        return nullptr;
    auto *variable = new CSAVariable(typed, CSAVariable::Expression);
    auto *command = new AddVariableCommand(variable, -1);
    DaliEditorSupport::pushRefreshingEditors(command, true, false);
    // A variable the push did not add is not handed out, and the dialog then keeps its former
    // choice.
    return command->isAdded() ? variable : nullptr;
}

} // namespace

QDialogDaliSettings::QDialogDaliSettings(QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok)
    , m_variableMaker(daliSettingsMakeVariable)
{
    setTitle(QtKvlWord::tr(QStringLiteral("DALI command")));
    setClosable(false);
    setContentsMargins(0, 0, 0, 0);

    auto *content = new QWidget(this);
    // addRow() appends to content->layout(), so this layout must exist before the first row is
    // added. The order in which rows are added is their order on screen.
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Puts two or three editors side by side with equal shares of one row; a null entry is left
    // out. The editors can then be hidden one by one without hiding the row.
    auto pair = [content](QWidget *first, QWidget *second, QWidget *third) {
        auto *holder = new QWidget(content);
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(StyleLookup::scaled(10));
        row->addWidget(first, 1);
        if (second)
            row->addWidget(second, 1);
        if (third)
            row->addWidget(third, 1);
        for (QWidget *w : {first, second, third}) {
            if (w)
                w->setParent(holder);
        }
        return holder;
    };
    m_target = new QKvlComboBox(content);
    m_bus = new QKvlComboBox(content);
    StyleLookup::useStyledDelegate(m_target);
    StyleLookup::useStyledDelegate(m_bus);
    m_targetRow = addRow(content, QtKvlWord::tr(QStringLiteral("Target")), pair(m_target, m_bus, nullptr));
    m_deviceType = new QKvlComboBox(content);
    StyleLookup::useStyledDelegate(m_deviceType);
    m_deviceTypeRow = addRow(content, QtKvlWord::tr(QStringLiteral("Device Type")), m_deviceType);
    m_commandCombo = new QKvlComboBox(content);
    StyleLookup::useStyledDelegate(m_commandCombo);
    m_commandRow = addRow(content, QtKvlWord::tr(QStringLiteral("Command Type")), m_commandCombo);
    m_valueType = new QComboBox(content);
    m_number = new QLineEdit(content);
    m_variable = new QComboBox(content);
    StyleLookup::useStyledDelegate(m_valueType);
    StyleLookup::useStyledDelegate(m_variable);
    // The number field and the variable list share this row, and refresh() shows one of them
    // according to the value type.
    m_valueRow = addRow(content, QtKvlWord::tr(QStringLiteral("Value")), pair(m_valueType, m_number, m_variable));
    // Under the value field: the label column's width and spacing in front.
    auto *noteRow = new QWidget(content);
    auto *noteLayout = new QHBoxLayout(noteRow);
    // The left margin of 128 is the sum of addRow()'s margin 8, label width 110 and spacing 10. A
    // change to one of those needs the same change here, or the note no longer lines up with the
    // field.
    noteLayout->setContentsMargins(StyleLookup::scaled(8 + 110 + 10), 0, StyleLookup::scaled(8), StyleLookup::scaled(2));
    m_valueNote = new QKvlFieldNote(noteRow);
    noteLayout->addWidget(m_valueNote, 1);
    layout->addWidget(noteRow);
    m_description = new QTextEdit(content);
    m_description->setReadOnly(true);
    m_description->setFixedHeight(StyleLookup::scaled(100));
    m_description->setStyleSheet(QStringLiteral("border: none;"));
    layout->addWidget(m_description);
    setContentWidget(content);

    // Filling and the first refresh come before the connections: the first item added to an empty
    // combo box changes its current index, which would otherwise run the slots on a half-built
    // dialog.
    fillLists();
    refresh();
    connect(m_target, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QDialogDaliSettings::onTargetIndexChanged);
    connect(m_bus, qOverload<int>(&QComboBox::currentIndexChanged), this, &QDialogDaliSettings::onBusIndexChanged);
    connect(m_commandCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QDialogDaliSettings::onCommandIndexChanged);
    connect(m_deviceType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QDialogDaliSettings::onDTIndexChanged);
    connect(m_valueType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QDialogDaliSettings::onValueTypeIndexChanged);
    connect(m_variable, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QDialogDaliSettings::onVariableIndexChanged);
    // A typed number is the working value at once, so that choosing the
    // command, the device type or the value kind afterwards keeps it.
    connect(m_number, &QLineEdit::textEdited, this, [this](const QString &text) {
        // textEdited fires for typing only, not for setText(), so refresh() does not come back
        // here. The field is not rewritten either: after "12a" it still shows that text while the
        // value is 0, until another choice refreshes it.
        bool ok = false;
        const int number = text.trimmed().toInt(&ok);
        m_command.value = ok ? number : 0;
        m_valueNote->clearNote();
    });
}

void QDialogDaliSettings::accept()
{
    QtKvlGearwick *manager = daliCommandManager();
    int lowest = 0;
    int highest = 0;
    const QVariant id = m_commandCombo->currentData();
    const QString text = m_number->text().trimmed();
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    // Digits too many for any integer are still a number, and too large.
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    // toLongLong() fails both on overflow and on text. "99999999999999999999" leaves ok false but
    // matches the pattern, so it is refused as out of range; "abc" matches neither and passes. No
    // check takes place for a variable, without a chosen command, or when valueRange() returns
    // false.
    const bool isNumber = ok || digits.match(text).hasMatch();
    // A field that holds no number stands for 0, which every command takes.
    if (m_editCommand && m_command.valueType == 0 && isNumber && manager && id.isValid()
        && manager->valueRange(id.toInt(), lowest, highest) && (!ok || number < lowest || number > highest)) {
        m_valueNote->tell(QStringLiteral("%1 %2 %3 %4 %5.")
                              .arg(m_commandCombo->currentText(), QtKvlWord::tr(QStringLiteral("takes a value from")))
                              .arg(lowest)
                              .arg(QtKvlWord::tr(QStringLiteral("to")))
                              .arg(highest));
        // Returning without the base class accept() keeps the dialog open, with the number
        // selected so that typing replaces it.
        m_number->setFocus();
        m_number->selectAll();
        return;
    }
    m_valueNote->clearNote();
    QDialogBorderless::accept();
}

QDialogDaliSettings::~QDialogDaliSettings() = default;

QWidget *QDialogDaliSettings::addRow(QWidget *content, const QString &label, QWidget *editor)
{
    auto *row = new QWidget(content);
    row->setObjectName(QStringLiteral("StandardSettingItem_Big"));
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(StyleLookup::scaled(8), StyleLookup::scaled(1),
                               StyleLookup::scaled(8), StyleLookup::scaled(1));
    layout->setSpacing(StyleLookup::scaled(10));
    auto *text = new QLabel(label, row);
    text->setFixedWidth(StyleLookup::scaled(110));
    layout->addWidget(text);
    // The row takes over the editor as its child, so hiding the returned row hides label and
    // editor together.
    editor->setParent(row);
    layout->addWidget(editor, 1);
    content->layout()->addWidget(row);
    return row;
}

void QDialogDaliSettings::fillLists()
{
    // The item data is the device type number, but refresh() picks the entry by position, so the
    // order 0, 6, 8 must match the indexes used there.
    m_deviceType->addItem(QStringLiteral("DT0"), 0);
    m_deviceType->addItem(QStringLiteral("DT6"), 6);
    m_deviceType->addItem(QStringLiteral("DT8"), 8);
    // Broadcast must stay at index 0: onTargetIndexChanged() and refresh() recognise it by that
    // position, as it has no item data.
    m_target->addItem(QtKvlWord::tr(QStringLiteral("Broadcast")));
    {
        QTimerLocker lock(QStringLiteral("QDialogDaliSettings::fillLists"));
        // The list is read once, when the dialog is built, whereas refresh() reads the variables
        // anew. Each item carries a uuid, from which onTargetIndexChanged() looks the object up
        // again.
        if (auto *project = dynamic_cast<CTrovaPro2Project *>(CShow::currentShow())) {
            for (CDaliFixture *gear : project->getDaliFixtures())
                m_target->addItem(QStringLiteral("%1: %2").arg(QtKvlWord::tr(QStringLiteral("Gear")),
                                                               gear->buildDisplayName()),
                                  gear->getUuid());
            for (CDaliGroup *group : project->getDaliGroups())
                m_target->addItem(QStringLiteral("%1: %2").arg(QtKvlWord::tr(QStringLiteral("Group")),
                                                               group->getName()),
                                  group->getUuid());
        }
    }
    for (int bus = 1; bus <= kDaliSettingsBusCount; ++bus)
        m_bus->addItem(QStringLiteral("Bus %1").arg(bus));
    m_valueType->addItem(QtKvlWord::tr(QStringLiteral("Static")), 0);
    m_valueType->addItem(QtKvlWord::tr(QStringLiteral("Variable")), 1);
}

sDaliTarget &QDialogDaliSettings::firstTarget()
{
    // The dialog edits the first target only; further ones stay in the list as they came. The
    // reference is valid until the list changes.
    if (m_command.targets.isEmpty())
        m_command.targets.append(sDaliTarget());
    return m_command.targets.first();
}

void QDialogDaliSettings::setCommand(const sDaliCommand *entry, bool editTarget, bool editCommand)
{
    m_editTarget = editTarget;
    m_editCommand = editCommand;
    m_given = entry;
    // A null entry leaves the working copy as it is, which on a fresh dialog means the defaults of
    // sDaliCommand.
    if (entry) {
        QTimerLocker lock(QStringLiteral("QDialogDaliSettings::setCommand"));
        m_command.id = entry->id;
        m_command.value = entry->value;
        m_command.targets = entry->targets;
        m_command.deviceType = entry->deviceType;
        m_command.valueType = entry->valueType;
        m_command.variable = entry->variable;
    }
    // refresh() hides the bus list when there is no target at all, so an empty list gets a default
    // one.
    if (m_command.targets.isEmpty())
        m_command.targets.append(sDaliTarget());
    refresh();
}

sDaliCommand &QDialogDaliSettings::editedCommand(sDaliCommand &entry)
{
    if (m_editTarget) {
        // The bus is stored first because the slot called below ends in refresh(), which sets the
        // bus list from the target. Read afterwards, the user's choice would be lost.
        firstTarget().bus = qMax(0, m_bus->currentIndex());
        const int index = m_target->currentIndex();
        {
            QSignalBlocker blocker(m_target);
            // If the user never touched the target list, its slot never ran and the target may not
            // match the entry shown. Running it by hand settles kind and uuid.
            onTargetIndexChanged(index);
        }
        // A target of kind 0 names no gear, group or broadcast, so it does not keep a bus number
        // either.
        if (firstTarget().kind == 0)
            firstTarget().bus = 0;
    }
    const QVariant id = m_commandCombo->currentData();
    if (id.isValid())
        m_command.id = id.toInt();
    bool ok = false;
    const int number = m_number->text().trimmed().toInt(&ok);
    m_command.value = ok ? number : 0;
    const QVariant deviceType = m_deviceType->currentData();
    if (deviceType.isValid())
        m_command.deviceType = deviceType.toInt();
    // The caller's entry is pure output: all its former content is replaced by the working copy.
    entry = m_command;
    return entry;
}

void QDialogDaliSettings::refresh()
{
    QtKvlStandAloneManager *variables = QtKvlStandAloneManager::instance();
    {
        // Without the blockers, filling these widgets would call the slots, which call refresh()
        // again.
        const QSignalBlocker b1(m_valueType);
        const QSignalBlocker b2(m_number);
        const QSignalBlocker b3(m_variable);
        if (m_command.valueType == 1) {
            m_valueType->setCurrentIndex(1);
            m_number->hide();
            m_variable->show();
            m_variable->clear();
            // Stays -1 if the chosen variable no longer exists, and the list then shows no choice.
            int current = -1;
            {
                QTimerLocker lock(QStringLiteral("QDialogDaliSettings::refresh"));
                const int count = variables ? variables->variableCount() : 0;
                for (int i = 0; i < count; ++i) {
                    CSAVariable *variable = variables->variableAt(i);
                    m_variable->addItem(variable->name());
                    if (variable->getUuid() == m_command.variable)
                        current = i;
                }
            }
            // This item follows the variables, so its index equals their count: with three
            // variables it is 3. onVariableIndexChanged() relies on that position.
            if (m_variableMaker)
                m_variable->addItem(QtKvlWord::tr(QStringLiteral("New variable")) + QStringLiteral("..."));
            // Needed even for -1, because adding the first item to the cleared list has already
            // made it current.
            m_variable->setCurrentIndex(current);
        } else {
            m_valueType->setCurrentIndex(0);
            m_number->show();
            m_number->setText(QString::number(m_command.value));
            m_variable->hide();
        }
    }
    m_targetRow->setVisible(m_editTarget);
    // value(0) yields a default target for an empty list, without adding one as firstTarget()
    // would.
    const sDaliTarget target = m_command.targets.value(0);
    // A bus is chosen only for a broadcast or a target not settled yet; for a gear or a group the
    // list is hidden.
    m_bus->setVisible(!m_command.targets.isEmpty() && (target.kind == 4 || target.kind == 0));
    if (m_editTarget) {
        const QSignalBlocker blocker(m_target);
        if (target.kind == 1) {
            // findData() gives -1 for a gear that is not in the list, which leaves the target list
            // without a choice.
            m_target->setCurrentIndex(m_target->findData(target.fixture));
        } else if (target.kind == 2) {
            m_target->setCurrentIndex(m_target->findData(target.group));
        } else {
            m_target->setCurrentIndex(0);
            const QSignalBlocker busBlocker(m_bus);
            // A bus beyond the list is shown as the nearest entry: 25 is held to index 19, "Bus
            // 20". The stored value is not changed here.
            m_bus->setCurrentIndex(qBound(0, target.bus, kDaliSettingsBusCount - 1));
        }
    }
    // The cast gives the braces one common type, QWidget pointer, which the loop needs.
    for (QWidget *row : {m_deviceTypeRow, m_commandRow, static_cast<QWidget *>(m_description), m_valueRow})
        row->setVisible(m_editCommand);
    if (!m_editCommand)
        return;
    QtKvlGearwick *manager = daliCommandManager();
    {
        const QSignalBlocker blocker(m_commandCombo);
        // The names depend on the device type, so the list is built again on each refresh.
        m_commandCombo->clear();
        const int count = manager ? manager->commandCount() : 0;
        for (int id = 0; id < count; ++id) {
            // Ids that are not offered leave gaps, so index and id can differ: with 0 and 2
            // offered but not 1, id 2 sits at index 1. The id is therefore kept as item data.
            if (manager->isCommandOffered(id))
                m_commandCombo->addItem(manager->commandName(id, m_command.deviceType), id);
        }
        const int current = m_commandCombo->findData(m_command.id);
        if (current >= 0)
            m_commandCombo->setCurrentIndex(current);
    }
    {
        const QSignalBlocker blocker(m_deviceType);
        // Positions follow fillLists(): 6 is index 1 and 8 is index 2, and other types are shown
        // as DT0.
        m_deviceType->setCurrentIndex(m_command.deviceType == 6 ? 1 : m_command.deviceType == 8 ? 2 : 0);
    }
    QString text;
    if (manager && m_commandCombo->currentIndex() >= 0)
        text = manager->commandDescription(m_commandCombo->currentData().toInt(), m_command.deviceType);
    // HTML folds line breaks into blanks, so they are turned into tags to keep the description's
    // lines.
    text.replace(QLatin1Char('\n'), QStringLiteral("<br />"));
    if (!text.isEmpty())
        text = QStringLiteral("<b>%1</b>:<br />%2").arg(QtKvlWord::tr(QStringLiteral("Description")), text);
    m_description->setHtml(text);
}

void QDialogDaliSettings::onTargetIndexChanged(int index)
{
    sDaliTarget &target = firstTarget();
    // Kind 4 is a broadcast, 1 a gear and 2 a group. Each branch clears the uuids that do not
    // belong to its kind, so a target never names both a gear and a group. The bus is left as it
    // was.
    if (index == 0) {
        target.kind = 4;
        target.fixture.clear();
        target.group.clear();
    } else {
        QKvlUuidManager *object = QKvlUuidManager::findObject(m_target->itemData(index).toString());
        if (auto *gear = dynamic_cast<CDaliFixture *>(object)) {
            target.kind = 1;
            target.setFixture(gear);
            target.group.clear();
        } else if (auto *group = dynamic_cast<CDaliGroup *>(object)) {
            target.kind = 2;
            target.setGroup(group);
            target.fixture.clear();
        } else {
            // The uuid leads to neither a gear nor a group, for instance because the object is
            // gone, so the whole target goes back to its defaults, bus included.
            target = sDaliTarget();
        }
    }
    refresh();
}

void QDialogDaliSettings::onBusIndexChanged(int index)
{
    firstTarget().bus = index;
    refresh();
}

void QDialogDaliSettings::onCommandIndexChanged(int index)
{
    m_command.id = m_commandCombo->itemData(index).toInt();
    // The note quotes the range of the command chosen before, so it no longer applies.
    m_valueNote->clearNote();
    refresh();
}

void QDialogDaliSettings::onDTIndexChanged(int index)
{
    m_command.deviceType = m_deviceType->itemData(index).toInt();
    // Command names and the description both depend on the device type and must be read again.
    refresh();
}

void QDialogDaliSettings::onValueTypeIndexChanged(int index)
{
    // Only the kind changes; number and variable both stay in m_command, so switching to Variable
    // and back brings the old number up again.
    m_command.valueType = m_valueType->itemData(index).toInt();
    m_valueNote->clearNote();
    refresh();
}

void QDialogDaliSettings::onVariableIndexChanged(int index)
{
    {
        const QSignalBlocker blocker(m_variable);
        QtKvlStandAloneManager *variables = QtKvlStandAloneManager::instance();
        int count = 0;
        {
            QTimerLocker lock(QStringLiteral("QDialogDaliSettings::onVariableIndexChanged"));
            count = variables ? variables->variableCount() : 0;
            // With three variables, 0 to 2 choose one, 3 is "New variable..." and falls through to
            // the maker, and -1 clears the choice.
            if (index < count)
                m_command.variable = index >= 0 ? variables->variableAt(index)->getUuid() : QString();
        }
        // The maker runs after the lock is released, since by default it opens a modal dialog that
        // waits for the user. If it returns null, the former uuid stays.
        if (index >= count && m_variableMaker) {
            if (CSAVariable *made = m_variableMaker(this))
                m_command.variable = made->getUuid();
        }
    }
    // Also moves the list off "New variable...", either to the variable just made or back to the
    // former one.
    refresh();
}

void QDialogDaliSettings::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QDialogBorderless::paintEvent(event);
}
