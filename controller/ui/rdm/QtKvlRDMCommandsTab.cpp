#include "QtKvlRDMCommandsTab.h"

#include "QKvlComboBox.h"

#include <QLabel>
#include <QVBoxLayout>

QtKvlRDMCommandsTab::QtKvlRDMCommandsTab(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    commandClass = new QKvlComboBox(this);
    command = new QKvlComboBox(this);
    response = new QLabel(this);
    layout->addWidget(commandClass);
    layout->addWidget(command);
    layout->addWidget(response, 1);
}

void QtKvlRDMCommandsTab::refresh()
{
    response->clear();
}
