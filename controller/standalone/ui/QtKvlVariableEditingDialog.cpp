/*
 * Wraps the variable editor in OK and Cancel: setVariable loads the editor, and accept writes its
 * edits to the variable only after both of the editor's checks pass.
 */
#include "QtKvlVariableEditingDialog.h"

#include "QtKvlVariableWidget.h"
#include "QtKvlWord.h"

#include <QVBoxLayout>

QtKvlVariableEditingDialog::QtKvlVariableEditingDialog(QWidget *parent, CSAControllerDevice *device)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok)
    , m_device(device)
{
    setClosable(false);
    setObjectName(QStringLiteral("QFeatureWidget"));
    setTitle(QtKvlWord::tr(QStringLiteral("Variables")));
    m_layout = new QVBoxLayout;
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_editor = new QtKvlVariableWidget(this, device);
    m_layout->addWidget(m_editor);
    setContentLayout(m_layout);
}

void QtKvlVariableEditingDialog::setVariable(CSAVariable *variable)
{
    m_variable = variable;
    m_editor->setVariable(variable);
}

void QtKvlVariableEditingDialog::accept()
{
    // Both checks report in the same label of the editor. A refused name skips the input check, so
    // one reason shows at a time.
    if (!m_editor->confirmName() || !m_editor->confirmInput())
        return;
    m_editor->apply();
    QDialogBorderless::accept();
}

void QtKvlVariableEditingDialog::reject()
{
    QDialogBorderless::reject();
}
