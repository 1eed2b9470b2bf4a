#pragma once

#include "QDialogBorderless.h"
#include "sDaliCommand.h"

#include <functional>

class QComboBox;
class QKvlComboBox;
class QKvlFieldNote;
class QLabel;
class QLineEdit;
class QTextEdit;
class CSAVariable;

// The modal "DALI command" dialog that creates or edits one command entry of
// a DALI action: its target (gear, group or a whole bus), device type,
// command and value (a fixed number or a stand-alone variable), with the
// chosen command's description underneath. It works on a copy; the caller
// reads the result with editedCommand().
class QDialogDaliSettings : public QDialogBorderless
{
    Q_OBJECT
public:
    explicit QDialogDaliSettings(QWidget *parent = nullptr);
    ~QDialogDaliSettings() override;

    void setCommand(const sDaliCommand *entry, bool editTarget, bool editCommand);
    sDaliCommand &editedCommand(sDaliCommand &entry);
    const sDaliCommand &workingCommand() const { return m_command; }

    QKvlComboBox *targetCombo() const { return m_target; }
    QKvlComboBox *busCombo() const { return m_bus; }
    QKvlComboBox *deviceTypeCombo() const { return m_deviceType; }
    QKvlComboBox *commandCombo() const { return m_commandCombo; }
    QComboBox *valueTypeCombo() const { return m_valueType; }
    QLineEdit *numberEdit() const { return m_number; }
    QComboBox *variableCombo() const { return m_variable; }
    QTextEdit *descriptionBox() const { return m_description; }
    QWidget *targetRow() const { return m_targetRow; }
    QWidget *deviceTypeRow() const { return m_deviceTypeRow; }
    QWidget *commandRow() const { return m_commandRow; }
    QWidget *valueRow() const { return m_valueRow; }
    // Why OK did not take the value, under the value row; hidden otherwise.
    QKvlFieldNote *valueNote() const { return m_valueNote; }

    // Makes the variable of the "New variable..." item: by default asks its
    // name and adds it to the stand-alone variables as one undo step; null
    // when cancelled.
    using VariableMaker = std::function<CSAVariable *(QWidget *parent)>;
    void setVariableMaker(VariableMaker maker) { m_variableMaker = std::move(maker); }

public slots:
    // Refuses a fixed value the command cannot carry on the bus, saying so
    // under the value row.
    void accept() override;
    void onTargetIndexChanged(int index);
    void onBusIndexChanged(int index);
    void onCommandIndexChanged(int index);
    void onDTIndexChanged(int index);
    void onValueTypeIndexChanged(int index);
    void onVariableIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *addRow(QWidget *content, const QString &label, QWidget *editor);
    void fillLists();
    void refresh();
    sDaliTarget &firstTarget();

    sDaliCommand m_command;
    const sDaliCommand *m_given = nullptr;
    bool m_editTarget = false;
    bool m_editCommand = true;
    QKvlComboBox *m_target = nullptr;
    QKvlComboBox *m_bus = nullptr;
    QKvlComboBox *m_deviceType = nullptr;
    QKvlComboBox *m_commandCombo = nullptr;
    QComboBox *m_valueType = nullptr;
    QLineEdit *m_number = nullptr;
    QComboBox *m_variable = nullptr;
    QTextEdit *m_description = nullptr;
    QWidget *m_targetRow = nullptr;
    QWidget *m_deviceTypeRow = nullptr;
    QWidget *m_commandRow = nullptr;
    QWidget *m_valueRow = nullptr;
    QKvlFieldNote *m_valueNote = nullptr;
    VariableMaker m_variableMaker;
};
