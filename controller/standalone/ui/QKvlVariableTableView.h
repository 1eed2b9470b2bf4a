#pragma once

#include <QIcon>
#include <QTableView>

class CSAControllerDevice;
class QKvlVariableModel;

// The table of the project's stand-alone variables: one row per variable,
// whole-row single selection, no editing; a label stands in the empty
// header of the name column.
class QKvlVariableTableView : public QTableView
{
    Q_OBJECT

public:
    explicit QKvlVariableTableView(QWidget *parent = nullptr);

    // Rebuilds the rows from the manager's variables, keeping the selected
    // row; device is the context the table is shown for (may be null).
    void refresh(CSAControllerDevice *device);
    CSAControllerDevice *device() const { return m_device; }
    QKvlVariableModel *variableModel() const { return m_model; }

signals:
    void selectionChanged();

private slots:
    void onSelectionChanged();

private:
    QKvlVariableModel *m_model = nullptr;
    CSAControllerDevice *m_device = nullptr;
    int m_flagColumnWidth;
    QIcon m_tableIcon;
};
