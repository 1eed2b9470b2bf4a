#pragma once

#include <QWidget>

class QKvlComboBox;
class QLabel;

// A tab of raw RDM commands, built with empty selectors; the panel keeps it
// hidden.
class QtKvlRDMCommandsTab : public QWidget
{
public:
    explicit QtKvlRDMCommandsTab(QWidget *parent = nullptr);

    void refresh();

private:
    QKvlComboBox *commandClass;
    QKvlComboBox *command;
    QLabel *response;
};
