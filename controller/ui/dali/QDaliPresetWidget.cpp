/*
 * Builds the rows of a preset form and carries values between its controls and the action's
 * parameter vector. A derived constructor adds its own rows first and calls finishRows() last,
 * because that appends the command list row, the convert row and the closing stretch. To store a
 * change, a handler copies the vector through startEdit(), alters the copy and gives it to
 * pushParams(), which pushes a command only if something differs. The way back is
 * updateControls(), which fills the controls with their signals blocked so that showing a value is
 * not taken for an edit.
 */
#include "QDaliPresetWidget.h"

#include "CDaliAction.h"
#include "DaliEditorSupport.h"
#include "EditDaliPresetCommand.h"
#include "QClearableButton.h"
#include "QTimerLocker.h"
#include "QtKvlGearwick.h"
#include "QtKvlWord.h"
#include "StyleLookup.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>

QDaliPresetWidget::QDaliPresetWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *content = new QWidget(this);
    m_content = new QVBoxLayout(content);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(0);
    outer->addWidget(content, 1);
}

QDaliPresetWidget::~QDaliPresetWidget() = default;

// Until this has run m_commandsRow is null, and showCommandList() and hideCommandList() then do
// nothing.
void QDaliPresetWidget::finishRows()
{
    m_commandsFrame = new QWidget(this);
    m_commandsFrame->setObjectName(QStringLiteral("DALICommandListFrame"));
    auto *frameLayout = new QHBoxLayout(m_commandsFrame);
    const int one = StyleLookup::scaled(1);
    frameLayout->setContentsMargins(one, one, one, one);
    m_commandsFrame->setMinimumHeight(StyleLookup::scaled(120));
    m_commandsRow = addSettingRow(QtKvlWord::tr(QStringLiteral("Commands")), m_commandsFrame);
    m_commandsRow->hide();
    m_convertButton = new QClearableButton(this);
    m_convertButton->setTexts(QString(), QtKvlWord::tr(QStringLiteral("Make commands block")));
    m_convertButton->setFilled(false);
    m_convertButton->setObjectName(QStringLiteral("QClickableLabel"));
    m_convertButton->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_convertRow = addSettingRow(QtKvlWord::tr(QStringLiteral("Convert")), m_convertButton, true);
    connect(m_convertButton, &QClearableButton::clicked, this, &QDaliPresetWidget::onConvertClicked);
    m_content->addStretch(1);
}

// Returns the whole row, not the editor, so that a form can hide the label and the control
// together. With trailingStretch the editor keeps its own width at the left; otherwise it fills
// the row.
QWidget *QDaliPresetWidget::addSettingRow(const QString &label, QWidget *editor, bool trailingStretch)
{
    auto *row = new QWidget(m_content->parentWidget());
    row->setObjectName(QStringLiteral("StandardSettingItem_Big"));
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(row);
    const int eight = StyleLookup::scaled(8);
    layout->setContentsMargins(eight, eight, eight, eight);
    layout->setSpacing(0);
    auto *text = new QLabel(label, row);
    text->setContentsMargins(0, 0, 0, 0);
    text->setFixedWidth(StyleLookup::scaled(95));
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(text);
    // The row becomes the editor's parent, so the editor is hidden and deleted with it, whatever
    // parent it was created with.
    editor->setParent(row);
    layout->addWidget(editor, trailingStretch ? 0 : 1);
    if (trailingStretch)
        layout->addStretch(1);
    // A QStyledItemDelegate lets the item rules of a style sheet apply to the entries of the popup
    // list.
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->setItemDelegate(new QStyledItemDelegate(combo));
    m_content->addWidget(row);
    return row;
}

QWidget *QDaliPresetWidget::holder(QHBoxLayout **layout, int spacing)
{
    auto *widget = new QWidget(this);
    auto *row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(StyleLookup::scaled(float(spacing)));
    *layout = row;
    return widget;
}

void QDaliPresetWidget::updateControls()
{
}

// The form only borrows the action and does not delete it. The derived forms' updateControls()
// return early on null, so after clearing the action the controls keep what they last showed.
void QDaliPresetWidget::setDaliAction(CDaliAction *action)
{
    m_action = action;
    updateControls();
}

void QDaliPresetWidget::showCommandList(QWidget *view)
{
    if (!m_commandsRow || !view)
        return;
    // Adding the view to the layout also makes it a child of the frame, taking it away from its
    // former parent.
    m_commandsFrame->layout()->addWidget(view);
    view->show();
    m_commandsRow->show();
}

void QDaliPresetWidget::hideCommandList(QWidget *view)
{
    if (!m_commandsRow || !view)
        return;
    // This only ends the layout's hold on the view. Its parent stays as it is, so a view still
    // inside the frame vanishes with the row until the caller moves it elsewhere.
    m_commandsFrame->layout()->removeWidget(view);
    m_commandsRow->hide();
}

// The position of an entry carries meaning: it is the fade code itself, or the code plus one when
// "Ignored" comes first. The fade handlers depend on this order.
QStringList QDaliPresetWidget::fadeItems(bool withIgnored)
{
    QStringList items;
    if (withIgnored)
        items << QtKvlWord::tr(QStringLiteral("Ignored"));
    QtKvlGearwick *manager = daliCommandManager();
    // Without a manager the list keeps its full length, so indexes still match codes, but each
    // time reads as 0 ms.
    const int count = manager ? manager->fadeTimeCount() : QtKvlGearwick::FadeTimeCount;
    for (int code = 0; code < count; ++code) {
        const int ms = manager ? manager->fadeTimeMs(code) : 0;
        items << QStringLiteral("%1ms (%2s)").arg(ms).arg(QString::number(ms * 0.001, 'g', 6));
    }
    return items;
}

int QDaliPresetWidget::kelvinToMirek(int kelvin)
{
    if (kelvin <= 0)
        return 0;
    // 6500 K gives 153.85, stored as 154, which mirekToKelvin() turns into 6494 K, so a round trip
    // may shift the value a little. The lower bound keeps very high temperatures from rounding to
    // 0, the result kept for non-positive input.
    const int mirek = int(std::floor(1000000.0 / kelvin + 0.5));
    return qBound(1, mirek, 65534);
}

int QDaliPresetWidget::mirekToKelvin(int mirek)
{
    if (mirek <= 0)
        return 0;
    return int(std::floor(1000000.0 / mirek + 0.5));
}

// On false params is left untouched, and the caller must not push it.
bool QDaliPresetWidget::startEdit(QVector<qint32> &params) const
{
    if (!m_action)
        return false;
    QTimerLocker lock(QStringLiteral("QDaliPresetWidget::startEdit"));
    params = m_action->params();
    return true;
}

void QDaliPresetWidget::pushParams(const QVector<qint32> &params)
{
    if (!m_action)
        return;
    {
        // What changes nothing is no edit (a click on the shown entry, a
        // slider let go where it was).
        QTimerLocker lock(QStringLiteral("QDaliPresetWidget::pushParams"));
        // The enclosing block ends the lock before the command is created, so the push and the
        // refreshes it sets off run without it.
        if (m_action->params() == params)
            return;
    }
    auto *command = new EditDaliPresetCommand(m_action, params, nullptr, parentWidget());
    // The panel is the command's view; the scene editor's list follows too.
    DaliEditorSupport::pushRefreshingEditors(command, false, true);
}

int QDaliPresetWidget::fadeIndexFromParams(const QVector<qint32> &params)
{
    // value() yields 0 for a missing entry, so a short vector reads as "Ignored". With 1 and 3
    // stored the result is index 4.
    return params.value(0) != 0 ? params.value(1) + 1 : 0;
}

// The inverse of fadeIndexFromParams(): index 4 stores 1 and 3. Index 0 and a cleared combo (-1)
// both switch the fade off and reset its code to 0.
void QDaliPresetWidget::fadeIndexToParams(int index, QVector<qint32> &params)
{
    if (params.size() < 2)
        params.resize(2);
    if (index > 0) {
        params[0] = 1;
        params[1] = index - 1;
    } else {
        params[0] = 0;
        params[1] = 0;
    }
}

// Blocking the signals keeps a refresh from calling the index handler and pushing an edit. An
// index outside the list clears the selection instead of showing a wrong entry.
void QDaliPresetWidget::setComboIndex(QComboBox *combo, int index)
{
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void QDaliPresetWidget::onConvertClicked()
{
    emit convertToCommands();
}

// A plain QWidget subclass has to draw PE_Widget itself for a style sheet's background and border
// to appear.
void QDaliPresetWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
