/*
 * Keeps a working copy of one variable's name, expression and switches, and writes it back on
 * apply. setVariable fills the copy; the edit slots change it, run the checks where needed and end
 * in refresh, which shows the members in the widgets. For a DMX input the two number fields
 * produce the expression instead of the keyboard. confirmName and confirmInput are the last gate
 * and belong before apply, which does not check the name itself.
 */
#include "QtKvlVariableWidget.h"

#include "CSAControllerDevice.h"
#include "CSAModelLimits.h"
#include "CSAVariable.h"
#include "Frlk_TsaCapabilities.h"
#include "QImageButton.h"
#include "QKvlStyle.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlStandAloneShowWriter.h"
#include "QtKvlVariableManager.h"
#include "QtKvlWord.h"
#include "sExpressionToken.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

namespace {

int editorScaled(float value)
{
    return int(QKvlStyle::scaledValue(value));
}

QString tw(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text));
}

QFrame *horizontalLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("HLine"));
    line->setFrameShape(QFrame::HLine);
    return line;
}

// The line edit keeps its cursor where the user had it.
void showText(QLineEdit *field, const QString &text, bool valid, const QString &tooltip)
{
    // Setting the text moves the cursor to the end, so an equal text is left alone and a changed
    // one gets its cursor back, limited to the new length. Typing a space in the middle of a name
    // makes "a b" into "a_b", and the cursor stays at 2.
    if (field->text() != text) {
        const int cursor = field->cursorPosition();
        field->setText(text);
        field->setCursorPosition(std::min(cursor, int(text.size())));
    }
    field->setStyleSheet(valid ? QStringLiteral("QLineEdit {color: green;}") : QStringLiteral("QLineEdit {color: red;}"));
    field->setToolTip(tooltip);
}

} // namespace

const QtKvlVariableManager &QtKvlVariableWidget::tokenCatalogue()
{
    static QtKvlVariableManager catalogue;
    // The catalogue is shared by all editors. While it is empty each call tries to load it again,
    // so one failed load is not final. Being static, it outlives the widgets, which keep pointers
    // to its tokens.
    if (catalogue.expressionTokenCount() == 0)
        catalogue.loadExpressionTokens();
    return catalogue;
}

QtKvlVariableWidget::QtKvlVariableWidget(QWidget *parent, CSAControllerDevice *device)
    : QWidget(parent)
    , m_device(device)
{
    auto *layout = new QVBoxLayout(this);
    const int gap = editorScaled(10);
    layout->setContentsMargins(gap, gap, gap, gap);
    layout->setSpacing(gap);

    auto *grid = new QGridLayout;
    m_nameField = new QLineEdit(this);
    m_nameField->setObjectName(QStringLiteral("VariableName"));
    m_expressionField = new QLineEdit(this);
    m_expressionField->setObjectName(QStringLiteral("VariableExpression"));
    m_expressionField->setClearButtonEnabled(true);
    grid->addWidget(new QLabel(tw("Name"), this), 0, 0);
    grid->addWidget(m_nameField, 0, 1);
    grid->addWidget(new QLabel(tw("Expression"), this), 1, 0);
    grid->addWidget(m_expressionField, 1, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    // The universe and channel of a DMX input; "-" while not chosen.
    m_inputRow = new QWidget(this);
    auto *inputLayout = new QHBoxLayout(m_inputRow);
    inputLayout->setContentsMargins(0, 0, 0, 0);
    inputLayout->setSpacing(gap);
    const auto inputField = [&](const QString &label, int maximum, const QString &objectName) {
        auto *field = new QSpinBox(m_inputRow);
        field->setObjectName(objectName);
        field->setRange(0, maximum);
        // The special text stands for the minimum, so 0 reads as "-" and means not chosen. Real
        // values start at 1, one above the numbers used in the expression.
        field->setSpecialValueText(QStringLiteral("-"));
        field->setMinimumWidth(editorScaled(70));
        inputLayout->addWidget(new QLabel(label, m_inputRow));
        inputLayout->addWidget(field);
        return field;
    };
    m_universeField = inputField(tw("Universe"), CSAModelLimits::MaxUniverses, QStringLiteral("VariableUniverse"));
    m_channelField = inputField(tw("Channel"), 512, QStringLiteral("VariableChannel"));
    inputLayout->addStretch(1);
    m_inputRow->hide();
    layout->addWidget(m_inputRow);
    m_refusal = new QLabel(this);
    m_refusal->setObjectName(QStringLiteral("VariableRefusal"));
    m_refusal->setStyleSheet(QStringLiteral("QLabel {color: red;}"));
    m_refusal->setTextFormat(Qt::PlainText);
    m_refusal->setWordWrap(true);
    m_refusal->hide();
    layout->addWidget(m_refusal);
    layout->addWidget(horizontalLine(this));

    auto *tokensRow = new QHBoxLayout;
    m_tokenList = new QListWidget(this);
    m_description = new QTextEdit(this);
    m_description->setReadOnly(true);
    tokensRow->addWidget(m_tokenList, 1);
    tokensRow->addWidget(m_description, 1);
    layout->addLayout(tokensRow, 1);
    layout->addWidget(horizontalLine(this));

    const QSize switchSize(editorScaled(12), editorScaled(12));
    // The button is passed by reference because the lambda creates it and stores it in the member
    // named by the caller.
    const auto switchRow = [&](QImageButton *&button, const QString &tooltip, const QString &label) {
        auto *row = new QHBoxLayout;
        button = new QImageButton(33, 34, this);
        button->setCheckable(true);
        button->setIconSize(switchSize);
        button->setFixedSize(switchSize);
        button->setToolTip(tooltip);
        row->addWidget(button);
        row->addWidget(new QLabel(label, this), 1);
        layout->addLayout(row);
    };
    switchRow(m_cacheSwitch, tw("The content of variable will be evaluated only once during each cycle") + QLatin1Char('.'),
              tw("Cached") + QStringLiteral(" (") + tw("evaluated only once per cycle") + QLatin1Char(')'));
    switchRow(m_storageSwitch,
              tw("The content of variable will be evaluated only on TSA engine initialization, so then this variable "
                 "is only a storage area that can be modified by remote or other expression")
                  + QLatin1Char('.'),
              tw("Storage") + QStringLiteral(" (") + tw("evaluated only at startup") + QLatin1Char(')'));

    const QtKvlVariableManager &catalogue = tokenCatalogue();
    // This order of categories is the order of the list. List items and m_tokens must grow
    // together, since onTokenItemClicked uses the list row as the index into m_tokens; sorting or
    // filtering only the list would pick the wrong token.
    for (int category : {0, 1, 2, 6, 3, 4}) {
        for (const sExpressionToken *token : catalogue.tokensOfCategory(category)) {
            auto *item = new QListWidgetItem(token->label + QStringLiteral(" [") + token->name + QLatin1Char(']'));
            // The bare token name, which a double click appends; the visible text also has the
            // label and brackets.
            item->setData(Qt::UserRole, token->name);
            m_tokenList->addItem(item);
            m_tokens << token;
        }
    }

    // textEdited is sent for the user's edits and not for setText, so the text that refresh writes
    // does not come back into these slots.
    connect(m_nameField, &QLineEdit::textEdited, this, &QtKvlVariableWidget::onNameTextChanged);
    connect(m_expressionField, &QLineEdit::textEdited, this, &QtKvlVariableWidget::onExpressionTextChanged);
    connect(m_cacheSwitch, &QAbstractButton::clicked, this, &QtKvlVariableWidget::onCachedCheckBoxClicked);
    connect(m_storageSwitch, &QAbstractButton::clicked, this, &QtKvlVariableWidget::onStorageCheckBoxClicked);
    connect(m_tokenList, &QListWidget::itemClicked, this, &QtKvlVariableWidget::onTokenItemClicked);
    connect(m_tokenList, &QListWidget::itemDoubleClicked, this, &QtKvlVariableWidget::onTokenItemDoubleClicked);
    // valueChanged is also sent when code sets the value, which is why setVariable blocks these
    // fields while it fills them. The slot reads both fields itself, so the new value is not
    // passed on.
    connect(m_universeField, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { onInputChanged(); });
    connect(m_channelField, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { onInputChanged(); });
}

bool QtKvlVariableWidget::isDmxInput() const
{
    // False while no variable is set, so callers need no null check of their own.
    return m_variable && m_variable->type() == CSAVariable::DmxIn;
}

void QtKvlVariableWidget::onInputChanged()
{
    if (!isDmxInput())
        return;
    const int universe = m_universeField->value();
    const int channel = m_channelField->value();
    // The fields count from 1 and the expression from 0: universe 1 and channel 10 give
    // "hard_DmxIn(0, 9)". A value not chosen leaves its place empty, as in "hard_DmxIn(0, )".
    m_expression = QStringLiteral("hard_DmxIn(%1, %2)")
                       .arg(universe > 0 ? QString::number(universe - 1) : QString(),
                            channel > 0 ? QString::number(channel - 1) : QString());
    m_refusal->hide();
    checkExpression();
    refresh();
}

bool QtKvlVariableWidget::confirmInput()
{
    // Success leaves the label as it is; a preceding successful confirmName has already hidden it.
    if (!isDmxInput() || (m_universeField->value() > 0 && m_channelField->value() > 0))
        return true;
    m_refusal->setText(tw("Choose the universe and the channel of the DMX input") + QLatin1Char('.'));
    m_refusal->show();
    return false;
}

void QtKvlVariableWidget::setVariable(CSAVariable *variable)
{
    // Set first, because checkName skips this variable by its pointer and isDmxInput reads its
    // type. With null, the former name, expression and switches stay in the widget, but apply
    // writes nothing.
    m_variable = variable;
    if (variable) {
        m_name = variable->name();
        checkName();
        m_expression = variable->value();
        checkExpression();
        m_cached = variable->isCached();
        m_storage = variable->isStorage();
    }
    // A DMX input shows its universe and channel: from its parameters, or
    // from its stored text (a loaded variable keeps no parameters).
    const bool input = isDmxInput();
    m_inputRow->setVisible(input);
    // The expression of a DMX input is generated by onInputChanged, which would overwrite typed
    // text.
    m_expressionField->setReadOnly(input);
    if (input) {
        int universe = 0;
        int channel = 0;
        const QVector<CSAVariableParameter> &parameters = variable->parameters();
        bool ok0 = false;
        bool ok1 = false;
        // Parameters count from 0, so "0" and "9" show as 1 and 10. Ones that refer to variables
        // have no fixed number to show and leave both flags false.
        if (parameters.size() >= 2 && !parameters.at(0).isVariable && !parameters.at(1).isVariable) {
            universe = parameters.at(0).text.toInt(&ok0) + 1;
            channel = parameters.at(1).text.toInt(&ok1) + 1;
        }
        // One unreadable parameter is enough to take both numbers from the stored text instead.
        // "hard_DmxIn(0, 9)" gives 1 and 10; any other form gives 0 for both, which shows as not
        // chosen. At most three digits are matched, so the conversion cannot overflow.
        if (!ok0 || !ok1) {
            static const QRegularExpression stored(QStringLiteral("^\\s*hard_DmxIn\\(\\s*(\\d{1,3})\\s*,\\s*(\\d{1,3})\\s*\\)\\s*$"));
            const QRegularExpressionMatch match = stored.match(variable->value());
            universe = match.hasMatch() ? match.captured(1).toInt() + 1 : 0;
            channel = match.hasMatch() ? match.captured(2).toInt() + 1 : 0;
        }
        // Unblocked, the first setValue would run onInputChanged while the other field still held
        // its former number, and the loaded expression would be replaced.
        const QSignalBlocker universeBlock(m_universeField);
        const QSignalBlocker channelBlock(m_channelField);
        // A number above the range becomes 0 instead of being clamped by the field: a stored
        // channel 599 counts as 600 here and shows "-", where clamping would show 512 as if it had
        // been chosen.
        m_universeField->setValue(universe <= m_universeField->maximum() ? universe : 0);
        m_channelField->setValue(channel <= m_channelField->maximum() ? channel : 0);
    }
    refresh();
}

void QtKvlVariableWidget::checkName()
{
    m_nameValid = true;
    m_nameError.clear();
    const QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    // The variable being edited is skipped by pointer, so keeping its own name is no conflict. A
    // new variable is not in the manager yet and is compared with all of them. The comparison is
    // exact, including case, and without a manager no name counts as taken.
    for (int i = 0; manager && i < manager->variableCount(); ++i) {
        const CSAVariable *other = manager->variableAt(i);
        if (other == m_variable || !other || other->name() != m_name)
            continue;
        m_nameValid = false;
        // Escaped because a tooltip may be read as rich text, where a name such as "<b>" would
        // vanish. The label in confirmName is plain text and takes the name as it is.
        m_nameError = tw("The variable name \"%1\" is already used").arg(m_name.toHtmlEscaped()) + QLatin1Char('.');
        break;
    }
}

void QtKvlVariableWidget::checkExpression()
{
    // The capabilities are built for this one check and freed on return. The result sets the
    // field's colour and tooltip; confirmName and confirmInput do not look at it.
    const std::unique_ptr<Frlk_TsaCapabilities> capabilities(QtKvlStandAloneShowWriter::nsaCapabilities(m_device));
    m_expressionValid = tokenCatalogue().checkExpression(capabilities.get(), m_expression, m_expressionError);
}

bool QtKvlVariableWidget::confirmName()
{
    // Checked again here because onNameTextChanged leaves the check out when there is no device.
    // The refresh comes before the result is used, so the field's colour agrees with the answer.
    checkName();
    refresh();
    if (m_nameValid) {
        m_refusal->hide();
        return true;
    }
    m_refusal->setText(tw("The variable name \"%1\" is already used").arg(m_name) + QLatin1Char('.'));
    m_refusal->show();
    return false;
}

void QtKvlVariableWidget::onNameTextChanged(const QString &text)
{
    m_name = text;
    // One character replaces one, so the length and the cursor position stay valid: "my var"
    // becomes "my_var". The field itself gets the new text in refresh.
    m_name.replace(QLatin1Char(' '), QLatin1Char('_'));
    m_name.replace(QLatin1Char('\t'), QLatin1Char('_'));
    if (m_device)
        checkName();
    // The message was about the previous name; the next confirmation shows it again if it still
    // applies.
    m_refusal->hide();
    checkExpression();
    refresh();
}

void QtKvlVariableWidget::onExpressionTextChanged(const QString &text)
{
    m_expression = text;
    checkExpression();
    refresh();
}

void QtKvlVariableWidget::onCachedCheckBoxClicked(bool value)
{
    m_cached = value;
    refresh();
}

void QtKvlVariableWidget::onStorageCheckBoxClicked(bool value)
{
    m_storage = value;
    refresh();
}

void QtKvlVariableWidget::onTokenItemClicked(QListWidgetItem *)
{
    // A row outside the list, such as -1 for none, gives null, and refresh then clears the
    // description.
    m_selectedToken = m_tokens.value(m_tokenList->currentRow(), nullptr);
    refresh();
}

void QtKvlVariableWidget::onTokenItemDoubleClicked(QListWidgetItem *item)
{
    if (item)
        m_expression += item->data(Qt::UserRole).toString();
    refresh();
}

void QtKvlVariableWidget::refresh()
{
    // Blocked so that showing the members is not taken for a change by the user. The universe and
    // channel fields are not touched here; setVariable fills them.
    const QSignalBlocker nameBlock(m_nameField);
    const QSignalBlocker expressionBlock(m_expressionField);
    const QSignalBlocker listBlock(m_tokenList);
    const QSignalBlocker cacheBlock(m_cacheSwitch);
    const QSignalBlocker storageBlock(m_storageSwitch);
    const int row = m_tokens.indexOf(m_selectedToken);
    // Row -1 removes the current item when no token is selected.
    m_tokenList->setCurrentRow(m_selectedToken ? row : -1);
    if (m_selectedToken)
        m_description->setMarkdown(m_selectedToken->info);
    else
        m_description->clear();
    showText(m_nameField, m_name, m_nameValid, m_nameError);
    showText(m_expressionField, m_expression, m_expressionValid, m_expressionError);
    m_cacheSwitch->setChecked(m_cached);
    m_storageSwitch->setChecked(m_storage);
}

void QtKvlVariableWidget::apply()
{
    if (!m_variable)
        return;
    m_variable->setName(m_name);
    m_variable->setValue(m_expression);
    m_variable->setCached(m_cached);
    m_variable->setStorage(m_storage);
    // An incomplete input keeps its former parameters.
    if (isDmxInput() && m_universeField->value() > 0 && m_channelField->value() > 0) {
        // The generated text follows the parameters.
        CSAVariableSettings settings;
        // Read after the setters above, so the settings already hold the new name, expression and
        // switches; read earlier, they would bring the old ones back in applySettings.
        m_variable->getSettings(settings);
        // Makes both places exist before they are written and drops further parameters. Universe 1
        // and channel 10 are stored as "0" and "9", marked as plain values and not variables,
        // which is the form setVariable reads back.
        settings.parameters.resize(2);
        settings.parameters[0] = {QString::number(m_universeField->value() - 1), false};
        settings.parameters[1] = {QString::number(m_channelField->value() - 1), false};
        m_variable->applySettings(settings);
    }
}
