/*
 * Turns the user's choices in a table of variables into undo commands. A table row is used as an
 * index into the stand-alone manager, which gives the variable to act on. Add and edit first run
 * the editing dialog and push a command only once it is accepted; duplicate and delete push one
 * command per variable inside a macro. Commands go through push and are given this dialog, whose
 * OnUpdateView refills the table.
 */
#include "QtKvlVariableListDialog.h"

#include "AddVariableCommand.h"
#include "CSAControllerDevice.h"
#include "CSATrigger.h"
#include "CSAVariable.h"
#include "EditVariableCommand.h"
#include "KvlUndoStack.h"
#include "QBorderlessMessageBox.h"
#include "QImageButton.h"
#include "QKvlApplication.h"
#include "QKvlComboBox.h"
#include "QKvlStyle.h"
#include "QKvlVariableTableView.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlVariableEditingDialog.h"
#include "QtKvlWord.h"
#include "RemoveVariableCommand.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

int listScaled(float value)
{
    // The cast drops the fraction: a scaled size of 23.75 becomes 23 pixels.
    return int(QKvlStyle::scaledValue(value));
}

QString lw(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text));
}

QIcon styleIcon(int glyph)
{
    // Without a style instance the icon is empty, and the action is still usable through its text.
    return QKvlStyle::instance() ? QKvlStyle::instance()->icon(glyph, false) : QIcon();
}

// The main window's properties view, refreshed by every variable command.
QObject *propertiesView()
{
    QWidget *window = QKvlApplication::mainWindow();
    // Found by object name, so the name here must match the one set on the view. Null when there
    // is no main window or no such child; push then leaves out the connection.
    return window ? window->findChild<QObject *>(QStringLiteral("PropertiesView")) : nullptr;
}

} // namespace

QtKvlVariableListDialog::QtKvlVariableListDialog(QWidget *parent, CSAControllerDevice *device)
    : QDialogBorderless(parent, QDialogButtonBox::Ok, QDialogButtonBox::Ok)
    , m_device(device)
{
    setClosable(false);
    setObjectName(QStringLiteral("QFeatureWidget"));
    setTitle(lw("Variables"));

    m_content = new QVBoxLayout;
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(0);

    m_toolRow = new QWidget(this);
    m_toolRow->setObjectName(QStringLiteral("StandardToolBar"));
    m_toolRowLayout = new QHBoxLayout(m_toolRow);
    m_toolRowLayout->setContentsMargins(listScaled(5), listScaled(4), listScaled(5), listScaled(4));
    m_toolRowLayout->setSpacing(listScaled(5));
    m_sourceChooser = new QKvlComboBox(m_toolRow);
    m_sourceChooser->setFixedSize(listScaled(190), listScaled(23));
    // Each entry carries its index as data. onAddVariableClicked reads that number back as the
    // type of the new variable and takes the entry's text as its first name.
    for (int i = 0; i < 10; ++i)
        m_sourceChooser->addItem(QtKvlStandAloneManager::variableSourceName(i), i);
    m_addButton = new QImageButton(2, m_toolRow);
    m_addButton->setObjectName(QStringLiteral("AddVariable"));
    m_addButton->setFixedSize(listScaled(16), listScaled(16));
    m_addButton->setIconSize(QSize(listScaled(16), listScaled(16)));
    m_addButton->setToolTip(lw("Add"));
    m_toolRowLayout->addWidget(m_sourceChooser);
    m_toolRowLayout->addWidget(m_addButton);
    m_toolRowLayout->addStretch();
    m_content->addWidget(m_toolRow);

    m_table = new QKvlVariableTableView(this);
    m_content->addWidget(m_table, 1);

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("DockToolBar"));
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(listScaled(8), 0, listScaled(8), 0);
    bottomLayout->addStretch();
    m_toolBar = new QToolBar(bottom);
    m_toolBar->setIconSize(QSize(listScaled(12), listScaled(12)));
    // Each action shows its name beside its icon, so that none is a bare
    // glyph the user has to guess.
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_actionGroup = new QActionGroup(this);
    m_actionGroup->setExclusive(false);
    // The order matters: onToolbarTriggered recognises an action by its position in the group, so
    // a new or moved entry needs the same change there. The number is the glyph given to
    // styleIcon.
    const QList<QPair<const char *, int>> actions{{"Duplicate", 38}, {"Edit", 52}, {"Delete", 88}};
    for (const auto &a : actions) {
        QAction *action = m_toolBar->addAction(styleIcon(a.second), lw(a.first));
        m_actionGroup->addAction(action);
    }
    bottomLayout->addWidget(m_toolBar);
    m_content->addWidget(bottom);

    setContentLayout(m_content);
    setFixedSize(listScaled(600), listScaled(400));

    connect(m_addButton, &QAbstractButton::clicked, this, &QtKvlVariableListDialog::onAddVariableClicked);
    connect(m_actionGroup, &QActionGroup::triggered, this, &QtKvlVariableListDialog::onToolbarTriggered);
    m_table->refresh(m_device);
}

void QtKvlVariableListDialog::push(QKvlUndoCommand *command)
{
    // Connected before the command is pushed, so that an update raised during the push already
    // reaches the view.
    if (QObject *view = propertiesView())
        connectUpdateView(command, view);
    pushUndoCommand(command);
}

QList<CSAVariable *> QtKvlVariableListDialog::selectedVariables() const
{
    QList<CSAVariable *> variables;
    const QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    if (!manager || !m_table->selectionModel())
        return variables;
    // The selection holds one index per cell, so a row selected across three columns yields its
    // variable three times; the contains test keeps one. The row number goes straight to the
    // manager, so the table must list the variables in the manager's order.
    for (const QModelIndex &index : m_table->selectionModel()->selectedIndexes()) {
        CSAVariable *variable = manager->variableAt(index.row());
        if (variable && !variables.contains(variable))
            variables << variable;
    }
    return variables;
}

void QtKvlVariableListDialog::onAddVariableClicked()
{
    const int type = m_sourceChooser->currentData().toInt();
    QString name = m_sourceChooser->currentText();
    // Spaces become underscores, as in the editor's name field: "DMX In" gives "DMX_In".
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    auto *variable = new CSAVariable(name, type);
    // The dialog is a child of this one and exec runs its own event loop, in which it may be
    // destroyed. The guarded pointer is then null, and deleteLater is not called on it.
    QPointer<QtKvlVariableEditingDialog> dialog = new QtKvlVariableEditingDialog(this, m_device);
    dialog->setVariable(variable);
    emit editingDialogOpened(dialog);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (dialog)
        dialog->deleteLater();
    // On cancel no command has received the new variable, so it is deleted here.
    if (!accepted) {
        delete variable;
        return;
    }
    push(new AddVariableCommand(variable, -1, nullptr, this));
}

QString QtKvlVariableListDialog::removalQuestion(const QList<CSAVariable *> &variables) const
{
    // Without a device there are no rules to ask, so the question is empty and the deletion goes
    // ahead unasked.
    if (!m_device)
        return QString();
    QString names;
    int count = 0;
    for (const CSAVariable *variable : variables) {
        for (int i = 0; i < m_device->triggerCount(false); ++i) {
            const CSATrigger *rule = m_device->triggerAt(i);
            if (!rule || !rule->usesVariable(variable))
                continue;
            // The first three names are joined with commas and later ones are only counted. With
            // five matches the text ends in "and 2 more"; with exactly three it has no such
            // ending.
            if (count == 0)
                names = rule->name();
            else if (count < 3)
                names += QStringLiteral(", %1").arg(rule->name());
            ++count;
            break;
        }
    }
    if (count == 0)
        return QString();
    if (count > 3)
        names += QStringLiteral(", ") + lw("and %1 more").arg(count - 3);
    return lw("You are about to delete variables used in trigger(s)") + QStringLiteral(":\n") + names
           + QStringLiteral("\n\n") + lw("Do you wish to continue") + QLatin1Char('?');
}

void QtKvlVariableListDialog::onToolbarTriggered(QAction *pAction)
{
    // Taken before the branches clear the selection or change the table. The commands then work on
    // these pointers and no longer need row numbers.
    const QList<CSAVariable *> selected = selectedVariables();
    if (selected.isEmpty())
        return;
    const int place = m_actionGroup->actions().indexOf(pAction);
    if (place == 0) {
        m_table->clearSelection();
        // The macro joins the copies into one undo step, however many variables were selected.
        beginUndoMacro(lw("Duplicate Device"));
        for (const CSAVariable *variable : selected)
            push(new AddVariableCommand(new CSAVariable(*variable), -1, nullptr, this));
        endUndoMacro();
        m_table->selectRow(m_table->model()->rowCount() - 1);
    } else if (place == 1) {
        // Only the first selected variable is edited. Its settings are saved beforehand because
        // the dialog writes straight into the variable when accepted.
        CSAVariable *variable = selected.first();
        CSAVariableSettings old;
        variable->getSettings(old);
        QtKvlVariableEditingDialog *dialog = new QtKvlVariableEditingDialog(this, m_device);
        dialog->setVariable(variable);
        emit editingDialogOpened(dialog);
        if (dialog->exec() == QDialog::Accepted) {
            CSAVariableSettings changed;
            variable->getSettings(changed);
            // Puts the old state back, so that the command itself makes the change. If "A" was
            // renamed to "B", the variable now holds "B"; it returns to "A" and the command gets
            // the settings with "B". A cancelled dialog has written nothing, so that case needs no
            // restoring.
            variable->applySettings(old);
            push(new EditVariableCommand(variable, changed, nullptr, this));
        }
    } else if (place == 2) {
        m_table->clearSelection();
        const QString question = removalQuestion(selected);
        // An empty question means no rule uses the variables, and no message box appears.
        // Otherwise one answer covers the whole selection, and a refusal leaves before the macro
        // is opened.
        if (!question.isEmpty()
            && !QBorderlessMessageBox::question(this, lw("Remove Variable"), question, QDialogButtonBox::Yes))
            return;
        beginUndoMacro(lw("Remove Variable"));
        for (CSAVariable *variable : selected)
            push(new RemoveVariableCommand(variable, nullptr, this));
        endUndoMacro();
    }
}

void QtKvlVariableListDialog::OnUpdateView()
{
    // Rows may have moved or gone after a command; refilling brings them back in step with the
    // indexes that selectedVariables uses.
    m_table->refresh(m_device);
}

void QtKvlVariableListDialog::accept()
{
    QDialogBorderless::accept();
}

void QtKvlVariableListDialog::reject()
{
    QDialogBorderless::reject();
}
