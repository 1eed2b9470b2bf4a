/*
 * Lays out the fixed controls of a row once, then makes and drops the editors of its value area on
 * request. A subclass constructor calls connectButtons, which in turn calls its connectSignals;
 * for a new element kind the row runs clearValueWidgets and then one or more addValueWidget calls.
 * The editor members are null while their kind is not shown, so code that uses them has to test
 * them or the kind first. The variable and zone combos keep their entries in the order of the
 * manager's or device's list, because an index is turned straight back into an object.
 */
#include "QtKvlTSATriggerPropertiesElement.h"

#include "AddVariableCommand.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATrigger.h"
#include "CSATriggerLimits.h"
#include "CSAVariable.h"
#include "ISATriggerPanel.h"
#include "KvlUndoStack.h"
#include "QButtonColor.h"
#include "QClearableButton.h"
#include "QColorSlider.h"
#include "QDmxInTriggerControl.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QKvlStyle.h"
#include "QKvlTextEditor.h"
#include "QPortTriggerGrid.h"
#include "QTSAModeButton.h"
#include "QtKvlIPControl.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlVariableEditingDialog.h"
#include "QtKvlWord.h"
#include "TriggerViewServices.h"
#include "TriggerEditorSupport.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

using TriggerEditor::scaled;
using TriggerEditor::word;

namespace {



// Glyphs of the style's icon set.
constexpr int PlusGlyph = 6;
constexpr int MinusGlyph = 7;
constexpr int LockGlyph = 65;
constexpr int UnlockGlyph = 39;
constexpr int WandGlyph = 97;

// A 27-byte remote message, shown as the text editor's example.
const char *const SamplePacket = "4B 56 4C 01 00 1B 02 00 01 00 00 00 64 00 00 00 00 00 00 00 00 00 00 00 00 0D 0A";

// Takes the pointer by reference so that the member is null at once, while the widget itself lives
// on until the event loop deletes it. Hiding it matters for the same reason: out of the layout but
// still a child of the row, it would otherwise stay on screen until then.
template <typename T> void dropLater(QLayout *layout, T *&widget)
{
    if (!widget)
        return;
    if (layout)
        layout->removeWidget(widget);
    widget->hide();
    widget->deleteLater();
    widget = nullptr;
}

} // namespace

// Places three blocks side by side: the kind choices (stretch 2), the value area (stretch 1) and
// the button box of fixed width. No pure virtual method is called here, since the subclass part
// does not exist yet while this constructor runs; the subclass constructor has to finish the
// set-up with connectButtons.
QtKvlTSATriggerPropertiesElement::QtKvlTSATriggerPropertiesElement(QWidget *panel)
    : QWidget(panel)
    , m_panel(panel)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(scaled(5), scaled(5), scaled(5), scaled(5));
    m_layout->setSpacing(scaled(10));

    auto *left = new QHBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(scaled(5));
    left->setAlignment(Qt::AlignLeft);

    m_modeButton = new QTSAModeButton(this);
    left->addWidget(m_modeButton, 0, Qt::AlignTop);

    m_greatCombo = new QKvlComboBox(this);
    m_greatCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    left->addWidget(m_greatCombo, 0, Qt::AlignTop);

    m_middleColumn = new QVBoxLayout;
    m_middleColumn->setSpacing(scaled(5));
    m_subCombo = new QKvlComboBox(this);
    m_subCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_middleColumn->addWidget(m_subCombo);

    m_priorityBox = new QWidget(this);
    auto *priorityLayout = new QHBoxLayout(m_priorityBox);
    priorityLayout->setContentsMargins(0, 0, 0, 0);
    priorityLayout->addWidget(new QLabel(word("Priority"), m_priorityBox));
    m_lockButton = new QImageButton(UnlockGlyph, LockGlyph, m_priorityBox);
    m_lockButton->setCheckable(true);
    // Checked means locked, so a new row starts with its priority controls locked until the user
    // clicks the button.
    m_lockButton->setChecked(true);
    m_lockButton->setToolTip(word("Warning").toUpper() + QStringLiteral(": ") + word("This is a critical property")
                             + QStringLiteral(". ") + word("Be sure to understand how it works before using it")
                             + QStringLiteral("."));
    priorityLayout->addWidget(m_lockButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_priorityCombo = new QKvlComboBox(m_priorityBox);
    // The item positions are relied on elsewhere: the action row maps positions 0, 1 and 2 to the
    // priorities 1, 100 and 200, and position 3 to a custom value. Reordering the items here would
    // store wrong priorities there.
    m_priorityCombo->addItem(word("Low") + QStringLiteral(" (1)"), 1);
    m_priorityCombo->addItem(word("Medium") + QStringLiteral(" (100)"), 100);
    m_priorityCombo->addItem(word("High") + QStringLiteral(" (200)"), 200);
    m_priorityCombo->addItem(word("Custom"), 0);
    priorityLayout->addWidget(m_priorityCombo);
    m_priorityEdit = new QKvlIntEdit(m_priorityBox);
    // The upper bound is the largest value that fits the uint8_t in which the action row stores
    // the priority.
    m_priorityEdit->setRange(1, 255);
    m_priorityEdit->installEventFilter(this);
    priorityLayout->addWidget(m_priorityEdit);
    m_priorityBox->hide();
    m_middleColumn->addWidget(m_priorityBox);
    m_middleColumn->addStretch();
    left->addLayout(m_middleColumn);

    m_wizardButton = new QImageButton(WandGlyph, this);
    m_wizardButton->setFixedSize(scaled(20), scaled(20));
    m_wizardButton->setIconSize(QSize(scaled(12), scaled(12)));
    m_wizardButton->setToolTip(word("UDP Wizard"));
    m_wizardButton->hide();
    left->addWidget(m_wizardButton, 0, Qt::AlignTop);
    left->addSpacing(scaled(10));
    left->addStretch();
    m_layout->addLayout(left, 2);

    m_valueArea = new QWidget(this);
    m_valueLayout = new QVBoxLayout(m_valueArea);
    m_valueLayout->setContentsMargins(0, 0, 0, 0);
    m_valueLayout->setSpacing(scaled(5));
    m_layout->addWidget(m_valueArea, 1, Qt::AlignTop);
    // Why the value typed was not taken, under the editors (setRefusal).
    m_refusalLabel = new QLabel(m_valueArea);
    m_refusalLabel->setObjectName(QStringLiteral("TriggerRowRefusal"));
    m_refusalLabel->setStyleSheet(QStringLiteral("QLabel {color: red;}"));
    m_refusalLabel->setTextFormat(Qt::PlainText);
    m_refusalLabel->setWordWrap(true);
    m_refusalLabel->hide();
    m_valueLayout->addWidget(m_refusalLabel);

    m_buttonBox = new QWidget(this);
    m_buttonBox->setFixedWidth(scaled(40));
    auto *buttons = new QHBoxLayout(m_buttonBox);
    buttons->setContentsMargins(scaled(5), scaled(5), scaled(5), scaled(5));
    buttons->setSpacing(0);
    m_minusButton = new QImageButton(MinusGlyph, m_buttonBox);
    m_plusButton = new QImageButton(PlusGlyph, m_buttonBox);
    for (QImageButton *b : {m_minusButton, m_plusButton}) {
        b->setFixedSize(scaled(15), scaled(15));
        b->setIconSize(QSize(scaled(12), scaled(12)));
        b->setCheckable(false);
    }
    buttons->addWidget(m_minusButton);
    buttons->addStretch();
    buttons->addWidget(m_plusButton);
    m_layout->addWidget(m_buttonBox, 0, Qt::AlignTop);
}

QtKvlTSATriggerPropertiesElement::~QtKvlTSATriggerPropertiesElement() = default;

// The row's own rule is used only when the panel does not implement ISATriggerPanel. A panel that
// implements it and returns null gives null here, with no fallback.
CSAControllerDevice *QtKvlTSATriggerPropertiesElement::panelDevice() const
{
    if (auto *host = dynamic_cast<ISATriggerPanel *>(m_panel))
        return host->shownDevice();
    return ruleDevice();
}

CSAControllerDevice *QtKvlTSATriggerPropertiesElement::ruleDevice() const
{
    return m_rule ? m_rule->device() : nullptr;
}

// Has to run from the subclass constructor or later, because it calls the virtual connectSignals.
// It should run once per row: a second call would connect the buttons twice and deliver each click
// twice.
void QtKvlTSATriggerPropertiesElement::connectButtons()
{
    connect(m_minusButton, &QAbstractButton::clicked, this, &QtKvlTSATriggerPropertiesElement::onMinusButtonClicked);
    connect(m_plusButton, &QAbstractButton::clicked, this, &QtKvlTSATriggerPropertiesElement::onPlusButtonClicked);
    connectSignals();
}

// Only stores the two flags; updateElement applies them. In the action row updateElement also
// makes the value editors anew from the working copy, so this is more than a change of two
// buttons.
void QtKvlTSATriggerPropertiesElement::setButtonsVisible(bool plus, bool minus)
{
    m_plusVisible = plus;
    m_minusVisible = minus;
    updateElement();
}

void QtKvlTSATriggerPropertiesElement::onMinusButtonClicked()
{
    emit minusButtonClicked();
}

void QtKvlTSATriggerPropertiesElement::onPlusButtonClicked()
{
    emit plusButtonClicked();
}

// Adds editors below those already in the value area and drops nothing, so one row can combine
// several kinds, for example six combos, a slider and a DMX-in control. The count matters for
// ComboWidgets alone. The new editors are neither filled nor connected; the caller does both. A
// kind outside the range, NoValueWidgets included, changes nothing.
void QtKvlTSATriggerPropertiesElement::addValueWidget(int kind, int count)
{
    if (kind < TimeWidget || kind > DmxInWidget)
        return;
    // Holds the kind added last, not the whole set: after combos, slider and DMX-in control it
    // reads DmxInWidget.
    m_valueWidgetKind = kind;
    switch (kind) {
    case TimeWidget: {
        m_timeBox = new QWidget(this);
        auto *layout = new QVBoxLayout(m_timeBox);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(scaled(5));
        m_timeText = new QLabel(QStringLiteral("Text"), m_timeBox);
        m_timeSubtext = new QLabel(QStringLiteral("Subtext"), m_timeBox);
        m_timeButton = new QClearableButton(m_timeBox);
        m_timeButton->setFixedHeight(scaled(15));
        m_timeButton->setObjectName(QStringLiteral("QClickableLabel"));
        m_timeButton->setTexts(word("Edit time trigger"), word("Create time trigger"));
        layout->addWidget(m_timeText);
        layout->addWidget(m_timeSubtext);
        layout->addWidget(m_timeButton);
        m_valueLayout->addWidget(m_timeBox);
        break;
    }
    case ComboWidgets:
        for (int i = 0; i < count; ++i) {
            auto *combo = new QKvlComboBox(this);
            combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            m_valueCombos.append(combo);
            m_valueLayout->addWidget(combo);
        }
        break;
    case ColorButtonWidget:
        m_colorButton = new QButtonColor(this);
        m_colorButton->setFixedSize(scaled(20), scaled(20));
        m_valueLayout->addWidget(m_colorButton);
        break;
    case ColorSliderWidget:
        m_colorSlider = new QColorSlider(Qt::Horizontal, this);
        m_colorSlider->setSuffix(QStringLiteral("%"));
        m_colorSlider->setRange(0, 100);
        m_valueLayout->addWidget(m_colorSlider);
        break;
    case PortGridWidget: {
        m_portGrid = new QPortTriggerGrid(this, true, 2);
        const CSAControllerDevice *device = ruleDevice();
        // Without a rule or device the grid falls back to 8 ports, so that it can still be drawn.
        m_portGrid->setPortCount(device ? device->portCount() : 8);
        m_valueLayout->addWidget(m_portGrid, 1);
        break;
    }
    case RequestWithAddressWidget:
    case RequestWidget: {
        m_requestBox = new QWidget(this);
        auto *grid = new QGridLayout(m_requestBox);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(scaled(5));
        int row = 0;
        // The address line takes grid row 0 and moves the port to row 1. Without it the port is in
        // row 0 and m_requestAddress stays null, which callers test to tell the two forms apart.
        if (kind == RequestWithAddressWidget) {
            m_requestAddressLabel = new QLabel(QStringLiteral("Address"), m_requestBox);
            m_requestAddress = new QtKvlIPControl(m_requestBox);
            grid->addWidget(m_requestAddressLabel, row, 0);
            grid->addWidget(m_requestAddress, row, 1, Qt::AlignRight | Qt::AlignVCenter);
            ++row;
        }
        m_requestPortLabel = new QLabel(QStringLiteral("Port"), m_requestBox);
        m_requestPort = new QKvlIntEdit(m_requestBox);
        m_requestPort->setRange(1, 65535);
        m_requestPort->setFixedWidth(scaled(75));
        grid->addWidget(m_requestPortLabel, row, 0);
        grid->addWidget(m_requestPort, row, 1, Qt::AlignRight | Qt::AlignVCenter);
        ++row;
        m_requestText = new QKvlTextEditor(QString(), m_requestBox);
        m_requestText->setFixedHeight(scaled(75));
        m_requestText->setPlaceholderText(word("Example") + QStringLiteral(": ") + QString::fromLatin1(SamplePacket));
        grid->addWidget(m_requestText, row, 0, 1, 2);
        m_valueLayout->addWidget(m_requestBox);
        break;
    }
    case LineEditWidget:
        m_lineEdit = new QLineEdit(this);
        // The limit is enforced while typing, so a line edit never yields a text that is too long.
        // The multi-line editor above has no such limit, and the action row checks its length when
        // editing ends.
        m_lineEdit->setMaxLength(CSATriggerLimits::MaxTextLength);
        m_valueLayout->addWidget(m_lineEdit);
        break;
    case DaliWidget: {
        m_daliBox = new QWidget(this);
        auto *layout = new QVBoxLayout(m_daliBox);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(scaled(5));
        m_daliButton = new QClearableButton(m_daliBox);
        m_daliButton->setFixedHeight(scaled(15));
        m_daliButton->setObjectName(QStringLiteral("QClickableLabel"));
        m_daliButton->setTexts(word("Edit Dali command"), word("Create Dali command"));
        layout->addWidget(m_daliButton);
        m_valueLayout->addWidget(m_daliBox);
        break;
    }
    case DmxInWidget:
        m_dmxInControl = new QDmxInTriggerControl(this);
        m_valueLayout->addWidget(m_dmxInControl);
        break;
    default:
        break;
    }
}

// Empties the value area and brings every editor member back to null, ready for the next
// addValueWidget. Calling it on a row without editors is harmless, since dropLater ignores null
// pointers.
void QtKvlTSATriggerPropertiesElement::clearValueWidgets()
{
    // The editors that held a refused value go: so does its message.
    if (!m_refusal.isEmpty())
        setRefusal(QString());
    m_valueWidgetKind = NoValueWidgets;
    m_priorityBox->hide();
    m_wizardButton->hide();
    // Deferred: the removal often runs inside a signal of that very editor.
    dropLater(m_valueLayout, m_portGrid);
    dropLater(m_valueLayout, m_dmxInControl);
    // dropLater nulls just the local pointer here; it is takeLast that removes the entry from the
    // list and ends the loop.
    while (!m_valueCombos.isEmpty()) {
        QKvlComboBox *combo = m_valueCombos.takeLast();
        dropLater(m_valueLayout, combo);
    }
    dropLater(m_valueLayout, m_timeBox);
    // The labels and buttons are children of their box and are deleted with it, so their pointers
    // are only cleared. The same holds for the Dali and request boxes below.
    m_timeText = nullptr;
    m_timeSubtext = nullptr;
    m_timeButton = nullptr;
    dropLater(m_valueLayout, m_daliBox);
    m_daliButton = nullptr;
    dropLater(m_valueLayout, m_requestBox);
    m_requestText = nullptr;
    m_requestPort = nullptr;
    m_requestAddress = nullptr;
    m_requestAddressLabel = nullptr;
    m_requestPortLabel = nullptr;
    // Hiding a line edit that has the focus makes it lose the focus and emit editingFinished.
    // Unblocked, that would run the handler again in the middle of this removal.
    if (m_lineEdit)
        m_lineEdit->blockSignals(true);
    dropLater(m_valueLayout, m_lineEdit);
    dropLater(m_valueLayout, m_colorButton);
    dropLater(m_valueLayout, m_colorSlider);
}

// Sets a plain flag and does not count calls: the first call with false unblocks the combos,
// however many calls with true came before. Pairs must therefore not be nested.
void QtKvlTSATriggerPropertiesElement::blockValueCombos(bool block)
{
    for (QKvlComboBox *combo : qAsConst(m_valueCombos))
        combo->blockSignals(block);
}

void QtKvlTSATriggerPropertiesElement::setRefusal(const QString &message)
{
    m_refusal = message;
    setProperty("refused", !message.isEmpty());
    setToolTip(message);
    // Below the editors added since the row was made.
    m_valueLayout->removeWidget(m_refusalLabel);
    m_valueLayout->addWidget(m_refusalLabel);
    m_refusalLabel->setText(message);
    m_refusalLabel->setVisible(!message.isEmpty());
    // A style sheet rule that tests the "refused" property is not evaluated again when the
    // property changes; unpolish and polish force that.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

// Clearing and selecting emit currentIndexChanged, so the caller has to block the combo first, as
// updateValues of the action row does with blockValueCombos.
void QtKvlTSATriggerPropertiesElement::fillVariableCombo(QKvlComboBox *combo, const QString &uuid)
{
    combo->clear();
    int selected = -1;
    if (QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance()) {
        for (int i = 0; i < manager->variableCount(); ++i) {
            const CSAVariable *variable = manager->variableAt(i);
            // A null variable still gets an empty entry, which keeps the combo index equal to the
            // manager index. With three variables, 0 to 2 are variables and 3 is the new-variable
            // entry.
            combo->addItem(variable ? variable->name() : QString());
            if (variable && !uuid.isEmpty() && variable->getUuid() == uuid)
                selected = i;
        }
    }
    combo->addItem(word("New variable") + QStringLiteral("..."));
    combo->setCurrentIndex(selected);
}

// Compares the index with the current variable count, so it has to be called before the list
// changes after the combo was filled. An index of -1, meaning no selection, clears the UUID and
// returns true. Without a manager the count is 0 and index 0 returns false, although the combo
// shows the new-variable entry there.
bool QtKvlTSATriggerPropertiesElement::chooseVariable(int index, QString &uuid)
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    const int count = manager ? manager->variableCount() : 0;
    if (index < count) {
        const CSAVariable *variable = (index >= 0 && manager) ? manager->variableAt(index) : nullptr;
        uuid = variable ? variable->getUuid() : QString();
        return true;
    }
    if (index != count || !manager)
        return false;
    auto *created = new CSAVariable(word("New variable").replace(QLatin1Char(' '), QLatin1Char('_')), 0);
    bool accepted = false;
    {
        // The inner block destroys the dialog, which was given the new variable, before that
        // variable can be deleted below.
        QtKvlVariableEditingDialog dialog(this, ruleDevice());
        dialog.setVariable(created);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted) {
        // Nothing else has taken over the variable at this point, so the row deletes it. Once the
        // command is pushed, the row must not.
        delete created;
        return false;
    }
    auto *command = new AddVariableCommand(created, -1, nullptr, nullptr);
    const TriggerViewServices &services = triggerViewServices();
    // Connected before the push, so that whatever the command announces while it is being pushed
    // already reaches the properties view.
    if (QObject *view = services.propertiesView())
        connectUpdateView(command, view);
    pushUndoCommand(command);
    uuid = created->getUuid();
    return true;
}

// Appends without clearing, so a caller can put an "All" entry first; zone indexes are then
// shifted by one. A null page gets an empty name to keep the positions in step with pageAt.
void QtKvlTSATriggerPropertiesElement::fillZones(QKvlComboBox *combo, const CSAControllerDevice *device)
{
    if (!device)
        return;
    for (int i = 0; i < device->pageCount(); ++i) {
        const CSADevicePage *page = device->pageAt(i);
        combo->addItem(page ? page->name() : QString());
    }
}

// Acts only on objects on which the filter was installed; the constructor does so for the priority
// field. There it stops the wheel from changing a value by accident while the user scrolls over
// the row.
bool QtKvlTSATriggerPropertiesElement::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel
        && (qobject_cast<QComboBox *>(watched) || qobject_cast<QKvlIntEdit *>(watched)))
        return true;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease
        || event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Accepting the ShortcutOverride keeps Qt from firing a matching shortcut, and the key
        // press that follows is swallowed as well. Undo and redo keys therefore do nothing while
        // such a field has the focus, not even its own text undo.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            key->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A direct QWidget subclass does not draw a style sheet's background or border by itself. Drawing
// PE_Widget does it, and with it the look chosen for a refused row.
void QtKvlTSATriggerPropertiesElement::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
