#pragma once

#include "ITranslatable.h"

#include <QList>
#include <QPair>
#include <QVector>
#include <QWidget>

class CFloatSpinBox;
class CPositionsWizard;
class CVscaObject;
class QCustomComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QVsca2Slider;

// The controls of one layout of the positions wizard: up to three axis rows
// (label, slider, value box), the link button that makes Y follow X, the
// line mode (lengths, spacing, rotating) and the matrix size list. Every
// change is applied to the scene at once through the project's layouts.
class CPositionsWizardControlPanel : public QWidget, public ITranslatable
{
    Q_OBJECT

public:
    CPositionsWizardControlPanel(int kind, CPositionsWizard *wizard, QWidget *parent);
    ~CPositionsWizardControlPanel() override;

    int kind() const { return m_kind; }
    bool isAvailable();
    // Counts (and appends to the list, when given) the objects the layout
    // places: without an object, over the wizard's selection (a single
    // selected object, or any for Import, is looked into).
    int collectFixtures(QList<CVscaObject *> *list, CVscaObject *object, bool descend);
    void updateControls();
    void applyLayout();
    bool setValues(float x, float y, float z);
    bool setLineMode(int mode);
    // Rebuilds the matrix sizes for the objects now selected; the chosen
    // size stays when the count still allows it.
    void refreshSizes();
    void retranslate() override;

    int axisCount() const { return m_axes; }
    QVsca2Slider *slider(int axis) const { return m_sliders[axis]; }
    CFloatSpinBox *valueBox(int axis) const { return m_boxes[axis]; }
    QPushButton *linkButton() const { return m_link; }
    QCustomComboBox *sizeList() const { return m_sizeList; }
    QRadioButton *modeButton(int mode) const { return m_modes[mode]; }
    float value(int axis) const { return m_values[axis]; }
    QPair<float, float> matrixSize() const { return m_matrixSize; }
    int lineMode() const { return m_lineMode; }

public slots:
    void onWidthSliderChanged(int position);
    void onHeightSliderChanged(int position);
    void onDepthSliderChanged(int position);
    void onWidthValueChanged(double value);
    void onHeightValueChanged(double value);
    void onDepthValueChanged(double value);
    void onHeightChecked(int state);
    void onSizeChanged(int index);
    void onSpacingChanged(bool checked);

private:
    void rangeOf(double &minimum, double &maximum) const;
    void sliderMoved(int axis, int position);
    void setAxisShown(int axis, float value);
    void setSuffix(const QString &suffix);
    // Widens the value boxes that are not of a fixed size to their widest
    // text, unit included (never below their usual width).
    void fitBoxWidths();
    void fillSizes(int count);

    int m_kind;
    CPositionsWizard *m_wizard;
    int m_axes = 0;
    bool m_fixedBoxes = false;
    QLabel *m_sizeLabel = nullptr;
    QCustomComboBox *m_sizeList = nullptr;
    QRadioButton *m_modes[3] = {};
    QLabel *m_axisLabels[3] = {};
    QVsca2Slider *m_sliders[3] = {};
    CFloatSpinBox *m_boxes[3] = {};
    QPushButton *m_link = nullptr;
    QVector<QPair<float, float>> m_sizes;
    int m_busy = 0;
    float m_values[3] = {0.0f, 0.0f, 0.0f};
    QPair<float, float> m_matrixSize = {0.0f, 0.0f};
    int m_lineMode = 0;
};
