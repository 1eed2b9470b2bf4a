#pragma once

#include "QDialogBorderless.h"

class CSAControllerDevice;
class CSAVariable;
class QVBoxLayout;
class QtKvlVariableWidget;

// The borderless dialog around the variable editor. OK writes the edits to
// the variable, unless its name is already another variable's: then the
// dialog says so and stays open.
class QtKvlVariableEditingDialog : public QDialogBorderless
{
    Q_OBJECT

public:
    QtKvlVariableEditingDialog(QWidget *parent, CSAControllerDevice *device);

    void setVariable(CSAVariable *variable);
    QtKvlVariableWidget *editor() const { return m_editor; }

public slots:
    void accept() override;
    void reject() override;

private:
    QVBoxLayout *m_layout;
    QtKvlVariableWidget *m_editor;
    CSAControllerDevice *m_device;
    CSAVariable *m_variable = nullptr;
};
