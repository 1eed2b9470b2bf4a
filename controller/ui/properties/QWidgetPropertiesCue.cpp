/*
 * Edits the name, colour and time of one timeline cue through undo commands. A slot checks that
 * the cue still exists, compares the new value with the stored one and hands all three values to
 * push, which makes a single command; updateProperties then writes the stored values back into the
 * editors. That refresh runs with the editors disconnected, so that it does not start another
 * edit. A null m_name means that the constructor refused the cue and built no rows.
 */
#include "QWidgetPropertiesCue.h"

#include "CTimeLineCue.h"
#include "EditCueCommand.h"
#include "KvlUndoStack.h"
#include "PropertiesShowLookup.h"
#include "QButtonColor.h"
#include "QKvlStyle.h"
#include "QKvlTimeEdit.h"
#include "QTrovaPro2MainWindow.h"
#include "QWidgetPropertiesView.h"
#include "QtKvlWord.h"

#include <QDebug>
#include <QLineEdit>
#include <QSignalBlocker>

QWidgetPropertiesCue::QWidgetPropertiesCue(CTimeLineCue *cue, QWidgetPropertiesView *dock)
    : QWidgetProperties(dock)
    , m_dock(dock)
    , m_cue(cue)
{
    // A refused cue leaves the panel without editors, which the guards on m_name in the methods
    // below rely on.
    if (!cue || !PropertiesShowLookup::containsCue(cue)) {
        qDebug() << "QWidgetPropertiesScene initialized with NULL scene !";
        m_cue = nullptr;
        return;
    }
    m_name = new QLineEdit(cue->getName(), this);
    addItem(QtKvlWord::tr(QStringLiteral("Name")), m_name);
    m_color = new QButtonColor(this);
    const int side = int(QKvlStyle::scaledValue(16));
    m_color->setFixedSize(side, side);
    m_color->setObjectName(QStringLiteral("PaintColorButton"));
    m_color->setPickerMode(true, false);
    addItem(QtKvlWord::tr(QStringLiteral("Color")), m_color);
    m_time = new QKvlTimeEdit(this);
    m_time->setHoursVisible(true);
    m_time->setTime(cue->getTime().toQTime());
    addItem(QtKvlWord::tr(QStringLiteral("Time")), m_time);
    connectEditors();
    updateProperties();
}

void QWidgetPropertiesCue::connectEditors()
{
    if (!m_name)
        return;
    connect(m_color, qOverload<QKvlColor>(&QButtonColor::colorChanged), this,
            &QWidgetPropertiesCue::onPickerColorChanged);
    connect(m_name, &QLineEdit::editingFinished, this, &QWidgetPropertiesCue::onNameEdited);
    connect(m_time, &QKvlTimeEdit::userTimeChanged, this, &QWidgetPropertiesCue::onStartTimeEdited);
}

void QWidgetPropertiesCue::disconnectEditors()
{
    if (!m_name)
        return;
    disconnect(m_color, qOverload<QKvlColor>(&QButtonColor::colorChanged), this,
               &QWidgetPropertiesCue::onPickerColorChanged);
    disconnect(m_name, &QLineEdit::editingFinished, this, &QWidgetPropertiesCue::onNameEdited);
    disconnect(m_time, &QKvlTimeEdit::userTimeChanged, this, &QWidgetPropertiesCue::onStartTimeEdited);
}

bool QWidgetPropertiesCue::checkCue()
{
    // The cue left its scene (an undo, a deleted scene): the panel empties.
    // The show's scenes are searched: a cue's owner is not always set.
    if (m_cue && !PropertiesShowLookup::containsCue(m_cue))
        m_cue = nullptr;
    return m_cue != nullptr;
}

void QWidgetPropertiesCue::updateProperties()
{
    if (!m_name || !checkCue())
        return;
    // The editors are filled between the disconnect and the connect, which also keeps
    // connectEditors from linking a slot twice.
    disconnectEditors();
    m_name->setText(m_cue->getName());
    m_color->setColor(QKvlColor(m_cue->getColor()), true);
    m_time->setTime(m_cue->getTime().toQTime());
    connectEditors();
}

// Callers pass the cue's stored values for what they do not change, as the command carries all
// three. The cue must have passed checkCue, since it is used here without a test.
void QWidgetPropertiesCue::push(const QString &name, const KVLTime &time, const QColor &color)
{
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    auto *command = new EditCueCommand(m_cue, name, time, color, nullptr, window ? window->timeLineWidget() : nullptr);
    connectUpdateView(command, m_dock);
    pushUndoCommand(command);
}

void QWidgetPropertiesCue::onNameEdited()
{
    if (!checkCue())
        return;
    // Taking the focus away below can make the line edit emit editingFinished again; the blocker
    // keeps that from re-entering this slot.
    QSignalBlocker blocker(m_name);
    const QString name = simplifiedName(m_name->text());
    // An empty name is refused, and updateProperties then puts the old one back.
    if (!name.isEmpty() && name != m_cue->getName())
        push(name, m_cue->getTime(), m_cue->getColor());
    if (m_name->hasFocus())
        m_name->clearFocus();
    updateProperties();
}

void QWidgetPropertiesCue::onPickerColorChanged(QKvlColor color)
{
    if (!checkCue())
        return;
    if (color.isValid() && color.toQColor() != m_cue->getColor())
        push(m_cue->getName(), m_cue->getTime(), color.toQColor());
    // The name field is not blocked here, so losing the focus can emit editingFinished and run
    // onNameEdited.
    if (m_name->hasFocus())
        m_name->clearFocus();
    updateProperties();
}

void QWidgetPropertiesCue::onStartTimeEdited(QTime time)
{
    if (!checkCue())
        return;
    QSignalBlocker blocker(m_time);
    const KVLTime start(time);
    // Times are compared in ticks, so an edit that lands on the same tick makes no undo step.
    if (start.isValid() && start.toTicks() != m_cue->getTime().toTicks())
        push(m_cue->getName(), start, m_cue->getColor());
    if (m_time->hasFocus())
        m_time->clearFocus();
    updateProperties();
}
