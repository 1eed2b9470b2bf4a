#pragma once

#include "QDialogBorderless.h"

class CSAControllerDevice;
class CSAVariable;
class QAction;
class QActionGroup;
class QHBoxLayout;
class QImageButton;
class QKvlComboBox;
class QKvlVariableTableView;
class QToolBar;
class QVBoxLayout;
class QWidget;
class QtKvlVariableEditingDialog;

// The list of the project's stand-alone variables with add (of the chosen
// source), duplicate, edit and delete. Every change is an undo command;
// the dialog refreshes its table when one runs. device: the controller
// whose rules are asked before a variable they use is deleted (may be
// null).
class QtKvlVariableListDialog : public QDialogBorderless
{
    Q_OBJECT

public:
    QtKvlVariableListDialog(QWidget *parent, CSAControllerDevice *device);

    QKvlVariableTableView *table() const { return m_table; }
    QKvlComboBox *sourceChooser() const { return m_sourceChooser; }
    QImageButton *addButton() const { return m_addButton; }
    QToolBar *toolBar() const { return m_toolBar; }
    QActionGroup *actionGroup() const { return m_actionGroup; }

    // The question asked before variables used by rules are deleted:
    // names of the first rules found and the count of the others; empty
    // when no rule of the device uses them.
    QString removalQuestion(const QList<CSAVariable *> &variables) const;

signals:
    // An editing dialog is about to run modally (tests and tours).
    void editingDialogOpened(QtKvlVariableEditingDialog *dialog);

public slots:
    void onAddVariableClicked();
    void onToolbarTriggered(QAction *pAction);
    void OnUpdateView();
    void accept() override;
    void reject() override;

private:
    QList<CSAVariable *> selectedVariables() const;
    // Connects the command to this dialog and the main window's properties.
    void push(class QKvlUndoCommand *command);

    QVBoxLayout *m_content;
    QWidget *m_toolRow;
    QHBoxLayout *m_toolRowLayout;
    QImageButton *m_addButton;
    QKvlComboBox *m_sourceChooser;
    QKvlVariableTableView *m_table;
    QToolBar *m_toolBar;
    QActionGroup *m_actionGroup;
    CSAControllerDevice *m_device;
};
