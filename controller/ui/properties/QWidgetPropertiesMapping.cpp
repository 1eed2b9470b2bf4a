/*
 * Shows a mapping's name, position and size, of which only the name can be changed here. A rename
 * goes through onNameEdited into an undoable command, while an edit to any of the four geometry
 * fields goes through restore, which writes the stored values back. Both paths end in
 * updateProperties, which relies on checkMapping to drop a mapping that is no longer in the show.
 */
#include "QWidgetPropertiesMapping.h"

#include "CMappingItem.h"
#include "CShowArchi.h"
#include "EditMappingCommand.h"
#include "KvlUndoStack.h"
#include "PropertiesShowLookup.h"
#include "QTrovaPro2MainWindow.h"
#include "QWidgetPropertiesView.h"
#include "QtKvlWord.h"

#include <QDebug>
#include <QLineEdit>
#include <QSignalBlocker>

QWidgetPropertiesMapping::QWidgetPropertiesMapping(CMappingItem *mapping, QWidgetPropertiesView *dock)
    : QWidgetProperties(dock)
    , m_dock(dock)
    , m_mapping(mapping)
{
    // The five editors are created together or not at all, which is why the other methods test
    // m_name alone to know whether they all exist.
    if (!mapping) {
        qDebug() << "QWidgetPropertiesMapping initialized with NULL Mapping !";
        return;
    }
    QTrovaPro2MainWindow *window = dock ? dock->mainWindow() : nullptr;
    const bool builder = window && window->isPlanBuilderTab();
    m_name = new QLineEdit(this);
    addItem(QtKvlWord::tr(QStringLiteral("Name")), m_name);
    m_x = new QLineEdit(this);
    m_x->setObjectName(QStringLiteral("PositionX"));
    addItem(QtKvlWord::tr(QStringLiteral("Position X")), m_x);
    m_y = new QLineEdit(this);
    addItem(QtKvlWord::tr(QStringLiteral("Position Y")), m_y);
    m_width = new QLineEdit(this);
    addItem(QtKvlWord::tr(QStringLiteral("Width")), m_width);
    m_height = new QLineEdit(this);
    addItem(QtKvlWord::tr(QStringLiteral("Height")), m_height);
    // The geometry fields accept input only on the plan builder tab, and with no dock or window
    // they stay disabled. Even when enabled, what is typed there is put back by restore.
    for (QLineEdit *edit : {m_x, m_y, m_width, m_height})
        edit->setEnabled(builder);
    connectEditors();
    updateProperties();
}

void QWidgetPropertiesMapping::connectEditors()
{
    if (!m_name)
        return;
    connect(m_name, &QLineEdit::editingFinished, this, &QWidgetPropertiesMapping::onNameEdited);
    connect(m_x, &QLineEdit::editingFinished, this, &QWidgetPropertiesMapping::onXPosEdited);
    connect(m_y, &QLineEdit::editingFinished, this, &QWidgetPropertiesMapping::onYPosEdited);
    connect(m_width, &QLineEdit::editingFinished, this, &QWidgetPropertiesMapping::onWidthEdited);
    connect(m_height, &QLineEdit::editingFinished, this, &QWidgetPropertiesMapping::onHeightEdited);
}

void QWidgetPropertiesMapping::disconnectEditors()
{
    if (!m_name)
        return;
    // Null signal and slot act as wildcards, so every connection from these editors to this panel
    // goes, whichever slot it leads to.
    for (QLineEdit *edit : {m_name, m_x, m_y, m_width, m_height})
        disconnect(edit, nullptr, this, nullptr);
}

bool QWidgetPropertiesMapping::checkMapping()
{
    CShowArchi *show = PropertiesShowLookup::show();
    // The list lookup compares pointers only, and getArea() is called after it succeeds, so a
    // mapping that has left the show is not dereferenced.
    if (m_mapping && (!show || !show->getMappingItems().contains(m_mapping) || !m_mapping->getArea()))
        m_mapping = nullptr;
    return m_mapping != nullptr;
}

void QWidgetPropertiesMapping::updateProperties()
{
    if (!m_name || !checkMapping())
        return;
    // The handlers are detached while the fields are filled and attached once afterwards, so
    // repeated refreshes do not stack up connections.
    disconnectEditors();
    m_name->setText(m_mapping->getName());
    m_x->setText(QString::number(m_mapping->getPosition().x()));
    m_y->setText(QString::number(m_mapping->getPosition().y()));
    m_width->setText(QString::number(m_mapping->getSize().width()));
    m_height->setText(QString::number(m_mapping->getSize().height()));
    connectEditors();
}

void QWidgetPropertiesMapping::onNameEdited()
{
    if (!checkMapping())
        return;
    QSignalBlocker blocker(m_name);
    const QString name = simplifiedName(m_name->text());
    // A blank name keeps the old one; the same name makes no step.
    if (!name.isEmpty() && name != m_mapping->getName()) {
        // Starts from the mapping's present properties and changes just the name, so the command
        // carries the same values for everything else.
        CMappingItemProperties params = m_mapping->getProperties();
        params.name = name;
        QTrovaPro2MainWindow *window = m_dock->mainWindow();
        auto *command = new EditMappingCommand({m_mapping}, params, nullptr, window ? window->fixtureView() : nullptr);
        if (window && window->timeLineWidget())
            connectUpdateView(command, window->timeLineWidget());
        connectUpdateView(command, m_dock);
        pushUndoCommand(command);
    }
    updateProperties();
}

void QWidgetPropertiesMapping::restore(QLineEdit *edit)
{
    // Position and size are the plan's to change: the field shows the
    // mapping's value again.
    QSignalBlocker blocker(edit);
    // Rewrites all five fields, not just the edited one: with a stored width of 100, typing 250
    // brings back 100. If the mapping is gone, updateProperties returns early and the text stays
    // as typed.
    updateProperties();
}

void QWidgetPropertiesMapping::onXPosEdited()
{
    restore(m_x);
}

void QWidgetPropertiesMapping::onYPosEdited()
{
    restore(m_y);
}

void QWidgetPropertiesMapping::onWidthEdited()
{
    restore(m_width);
}

void QWidgetPropertiesMapping::onHeightEdited()
{
    restore(m_height);
}
