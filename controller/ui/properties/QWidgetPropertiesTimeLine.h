#pragma once

#include "QWidgetProperties.h"

class CTimeLineArchi;
class QInputsList;
class QKvlComboBox;
class QLabel;
class QLineEdit;
class QWidgetPropertiesListItem;
class QWidgetPropertiesView;

// The timeline panel: name, I/O mode, recording device and blending type
// of one timeline of a scene; an input timeline also shows its inputs list
// and, under it, what a recording would take if it started now (the ports
// set to Input and their universes, or why there is nothing to record).
// Switching to input may clear the timeline's blocks and append an output
// timeline, all one undo step.
class QWidgetPropertiesTimeLine : public QWidgetProperties
{
    Q_OBJECT
public:
    QWidgetPropertiesTimeLine(CTimeLineArchi *timeLine, QWidgetPropertiesView *dock);

    CTimeLineArchi *shownObject() const { return m_timeLine; }
    QLineEdit *nameEdit() const { return m_name; }
    QKvlComboBox *modeCombo() const { return m_mode; }
    QKvlComboBox *deviceCombo() const { return m_device; }
    QKvlComboBox *blendingCombo() const { return m_blending; }
    QWidgetPropertiesListItem *deviceRow() const { return m_deviceRow; }
    QWidgetPropertiesListItem *blendingRow() const { return m_blendingRow; }
    QInputsList *inputsList() const { return m_inputs; }
    QWidgetPropertiesListItem *inputsRow() const { return m_inputsRow; }
    QLabel *recordingPlan() const { return m_plan; }

    // The blending types' texts, in code order.
    static QStringList blendingNames();

    QString title() const override { return QStringLiteral("Timeline"); }
    void disconnectEditors() override;
    void updateProperties() override;
    bool isEmpty() const override { return !m_timeLine; }

public slots:
    void onNameEdited();
    void onBlendingEdited(int index);
    void onIOModeChanged(int index);
    void onDeviceIndexChanged(int index);

private:
    void connectEditors();
    bool checkTimeLine();

    QWidgetPropertiesView *m_dock;
    CTimeLineArchi *m_timeLine;
    QLineEdit *m_name = nullptr;
    QKvlComboBox *m_mode = nullptr;
    QKvlComboBox *m_device = nullptr;
    QKvlComboBox *m_blending = nullptr;
    QWidgetPropertiesListItem *m_modeRow = nullptr;
    QWidgetPropertiesListItem *m_deviceRow = nullptr;
    QWidgetPropertiesListItem *m_blendingRow = nullptr;
    QInputsList *m_inputs = nullptr;
    QWidgetPropertiesListItem *m_inputsRow = nullptr;
    QLabel *m_plan = nullptr;
    QWidgetPropertiesListItem *m_planRow = nullptr;
};
