/*
 * Renames one beam selection through an undoable command. Leaving the name field runs
 * onNameEdited, which checks that the selection still exists, pushes a command holding a renamed
 * copy, then calls updateProperties to show the stored name. checkGroup must run before m_group is
 * used, as it nulls a pointer the show has dropped.
 */
#include "QWidgetPropertiesGroup.h"

#include "CFixtureBeamSelectionsShowArchi.h"
#include "CShowArchi.h"
#include "EditTLBeamGroupCommand.h"
#include "KvlUndoStack.h"
#include "PropertiesShowLookup.h"
#include "QTrovaPro2MainWindow.h"
#include "QWidgetPropertiesView.h"
#include "QtKvlWord.h"

#include <QDebug>
#include <QLineEdit>
#include <QSignalBlocker>

QWidgetPropertiesGroup::QWidgetPropertiesGroup(CFixtureBeamSelectionsShowArchi *group, QWidgetPropertiesView *dock)
    : QWidgetProperties(dock)
    , m_dock(dock)
    , m_group(group)
{
    // Without a group the editor is never created, so m_name stays null and the other methods test
    // it or the group before going on.
    if (!group) {
        qDebug() << "QWidgetPropertiesGroup initialized with NULL group !";
        return;
    }
    m_name = new QLineEdit(this);
    addItem(QtKvlWord::tr(QStringLiteral("Name")), m_name);
    connectEditors();
    updateProperties();
}

void QWidgetPropertiesGroup::connectEditors()
{
    if (m_name)
        connect(m_name, &QLineEdit::editingFinished, this, &QWidgetPropertiesGroup::onNameEdited);
}

void QWidgetPropertiesGroup::disconnectEditors()
{
    if (m_name)
        disconnect(m_name, &QLineEdit::editingFinished, this, &QWidgetPropertiesGroup::onNameEdited);
}

bool QWidgetPropertiesGroup::checkGroup()
{
    // Searched by pointer: a selection an undo took out is never read.
    CShowArchi *show = PropertiesShowLookup::show();
    // The order matters: getArea() is reached only once the show is known to hold the pointer.
    // After clearing, isEmpty() reports true.
    if (m_group && (!show || !show->containsBeamSelection(m_group) || !m_group->getArea()))
        m_group = nullptr;
    return m_group != nullptr;
}

void QWidgetPropertiesGroup::updateProperties()
{
    if (!m_name || !checkGroup())
        return;
    // Disconnecting before reconnecting leaves exactly one connection however often this runs; a
    // second one would call onNameEdited twice per edit.
    disconnectEditors();
    m_name->setText(m_group->getName());
    connectEditors();
}

void QWidgetPropertiesGroup::onNameEdited()
{
    if (!checkGroup())
        return;
    QSignalBlocker blocker(m_name);
    const QString name = simplifiedName(m_name->text());
    // A blank name keeps the old one; the same name makes no step.
    if (!name.isEmpty() && name != m_group->getName()) {
        CFixtureBeamSelectionsShowArchi renamed(*m_group);
        renamed.setName(name);
        QTrovaPro2MainWindow *window = m_dock->mainWindow();
        auto *command = new EditTLBeamGroupCommand(m_group, renamed, nullptr, window ? window->fixtureView() : nullptr);
        connectUpdateView(command, m_dock);
        pushUndoCommand(command);
    }
    // Runs even when no step was made, so a rejected blank entry is replaced by the name still
    // stored.
    updateProperties();
}
