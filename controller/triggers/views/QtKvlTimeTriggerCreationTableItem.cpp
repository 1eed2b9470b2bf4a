/*
 * Shows one time trigger as text with a delete and an edit button, and stores edits as pending
 * text instead of writing them to the trigger. setTrigger() takes the starting text from the
 * trigger, onEditButtonClicked() replaces it after a confirmed dialog, and refresh() describes
 * whatever text is pending. The owner of the line reads pendingText() to carry out the change, and
 * listens to deleteButtonClicked() to remove the line.
 */
#include "QtKvlTimeTriggerCreationTableItem.h"

#include "CSATimeTriggerText.h"
#include "CTimeTrigger.h"
#include "QClearableButton.h"
#include "QImageButton.h"
#include "QKvlStyle.h"
#include "QtKvlTimeTriggerDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

namespace
{
// The conversion to int drops the fraction, so a scaled value of 16.5 becomes 16 pixels.
int itemScaled(float value)
{
    return int(QKvlStyle::scaledValue(value));
}
} // namespace

QtKvlTimeTriggerCreationTableItem::QtKvlTimeTriggerCreationTableItem(CTimeTrigger *trigger, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QtKvlTimeTriggerCreationTableItem"));
    setMouseTracking(true);
    setMinimumWidth(itemScaled(280));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(itemScaled(5), itemScaled(5), itemScaled(5), itemScaled(5));
    header->setSpacing(itemScaled(5));
    auto *title = new QLabel(tr("Time trigger"), this);
    title->setContentsMargins(itemScaled(2), 0, 0, 0);
    header->addWidget(title, 2);
    header->addStretch();
    m_delete = new QImageButton(88, 88, this);
    m_delete->setFixedSize(itemScaled(20), itemScaled(20));
    m_delete->setIconSize(QSize(itemScaled(12), itemScaled(12)));
    m_delete->setCheckable(false);
    m_delete->setToolTip(tr("Delete"));
    header->addWidget(m_delete);
    layout->addLayout(header);

    auto *body = new QWidget(this);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(itemScaled(22), 0, 0, itemScaled(5));
    auto *content = new QWidget(body);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(itemScaled(5));
    m_main = new QLabel(content);
    m_sub = new QLabel(content);
    m_edit = new QClearableButton(content);
    m_edit->setObjectName(QStringLiteral("QClickableLabel"));
    m_edit->setFixedHeight(itemScaled(15));
    m_edit->setTexts(tr("Edit time trigger"), tr("Edit time trigger"));
    contentLayout->addWidget(m_main);
    contentLayout->addWidget(m_sub);
    contentLayout->addWidget(m_edit);
    bodyLayout->addWidget(content);
    layout->addWidget(body);

    connect(m_delete, &QPushButton::clicked, this, &QtKvlTimeTriggerCreationTableItem::onDeleteButtonClicked);
    connect(m_edit, &QClearableButton::clicked, this, &QtKvlTimeTriggerCreationTableItem::onEditButtonClicked);
    // Comes last because it ends in refresh(), which uses the labels and the edit button.
    setTrigger(trigger);
}

void QtKvlTimeTriggerCreationTableItem::setTrigger(CTimeTrigger *trigger)
{
    m_trigger = trigger;
    // Overwrites any edit still pending; a null trigger leaves an empty text.
    m_pendingText = trigger ? trigger->toString() : QString();
    refresh();
}

void QtKvlTimeTriggerCreationTableItem::refresh()
{
    if (m_trigger) {
        m_edit->setFilled(false);
        // A temporary trigger is built from the pending text, so the labels show an unsaved edit
        // while m_trigger keeps its old settings. With a null trigger the labels are left as they
        // were.
        const CTimeTrigger shown(m_pendingText);
        QString main, sub;
        CSATimeTriggerText::describe(shown, main, sub);
        // An empty text hides its label, so that it takes up no room in the layout.
        m_main->setVisible(!main.isEmpty());
        m_sub->setVisible(!sub.isEmpty());
        m_main->setText(main);
        m_sub->setText(sub);
    }
    update();
}

void QtKvlTimeTriggerCreationTableItem::onDeleteButtonClicked()
{
    // Only announces the wish: neither the line nor the trigger is deleted here.
    emit deleteButtonClicked(m_trigger);
}

void QtKvlTimeTriggerCreationTableItem::onEditButtonClicked()
{
    // The button stays silent while the nested event loop of exec() runs, so it cannot start a
    // second edit.
    const bool blocked = m_edit->blockSignals(true);
    auto *dialog = new QtKvlTimeTriggerDialog(nullptr, this);
    dialog->setMonthOptionsVisible(false);
    dialog->setAllDayOptionVisible(true);
    // The dialog works on a local copy made from the pending text, so a second edit continues from
    // the first and Cancel leaves both the text and m_trigger as they were.
    CTimeTrigger edited;
    edited.fromString(m_pendingText);
    dialog->setTrigger(&edited);
    dialog->setUndoEnabled(false);
    dialog->setModal(true);
    dialog->show();
    if (dialog->exec() != 0) {
        dialog->trigger().applyTo(edited);
        m_pendingText = edited.toString();
    }
    // The dialog is deleted later than this function returns, so it must let go of the local
    // trigger before that goes out of scope.
    dialog->setTrigger(nullptr);
    dialog->deleteLater();
    m_edit->blockSignals(blocked);
    // Runs after Cancel as well, which also resets the edit button's filled state.
    refresh();
}

void QtKvlTimeTriggerCreationTableItem::paintEvent(QPaintEvent *)
{
    // A plain QWidget subclass has to draw PE_Widget itself for a style sheet background or border
    // to appear.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void QtKvlTimeTriggerCreationTableItem::resizeEvent(QResizeEvent *event)
{
    update();
    QWidget::resizeEvent(event);
}
