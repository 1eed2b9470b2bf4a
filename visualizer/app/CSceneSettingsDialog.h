#pragma once

#include "ITranslatable.h"
#include "QDialogBorderless.h"

#include <QVector3D>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Settings...": stage size, units, grid, snapping, the patch import
// switches, rendering quality, shadow and antialiasing. Every control applies
// at once; OK keeps the values, Cancel (or closing) puts back everything the
// dialog found when it opened, the stored rendering quality included.
// Lengths show in centimetres, or in feet (" ft") with imperial units.
class CSceneSettingsDialog : public QDialogBorderless, public ITranslatable
{
    Q_OBJECT

public:
    explicit CSceneSettingsDialog(QWidget *parent = nullptr);
    ~CSceneSettingsDialog() override;

    void retranslate() override;
    // Refreshes every control but the one given.
    void updateControls(QWidget *except = nullptr);
    void reject() override;

    QDoubleSpinBox *stageControl(int axis) const { return m_stage[axis]; }
    QDoubleSpinBox *gridWidthControl() const { return m_gridWidth; }
    QAbstractButton *qualityButton(int quality) const;
    QPushButton *resetButton() const { return m_reset; }
    QCheckBox *shadowBox() const { return m_shadow; }
    QCheckBox *antiAliasingBox() const { return m_antiAliasing; }
    // The stored length of a shown value and back (1 metric, 30.48 imperial).
    static double unitFactor();

public slots:
    void onSceneSizeXChanged(double value);
    void onSceneSizeYChanged(double value);
    void onSceneSizeZChanged(double value);
    void onSceneSizeReset(bool clicked);
    void onGridWidthChanged(double value);
    void onGridHeightChanged(double value);
    void onSnappingMeshsChanged(double value);
    void onSnappingGridChanged(double value);
    void onMetricPressed();
    void onImperialPressed();
    void onAutoImportPositionsChecked(int state);
    void onAutoSelectImportedFixturesChecked(int state);
    void onChangeRenderingQuality(QAbstractButton *button);
    void onShadowChecked(int state);
    void onAntiAliasingChecked(int state);

private:
    void setStageAxis(int axis, double value);
    QDoubleSpinBox *makeLength(QWidget *parent);

    QDoubleSpinBox *m_stage[3] = {nullptr, nullptr, nullptr};
    QDoubleSpinBox *m_gridWidth = nullptr;
    QDoubleSpinBox *m_gridHeight = nullptr;
    QDoubleSpinBox *m_meshSnap = nullptr;
    QDoubleSpinBox *m_gridSnap = nullptr;
    QPushButton *m_reset = nullptr;
    QRadioButton *m_metric = nullptr;
    QRadioButton *m_imperial = nullptr;
    QRadioButton *m_low = nullptr;
    QRadioButton *m_medium = nullptr;
    QRadioButton *m_best = nullptr;
    QButtonGroup *m_units = nullptr;
    QButtonGroup *m_quality = nullptr;
    QCheckBox *m_importPositions = nullptr;
    QCheckBox *m_selectImported = nullptr;
    QCheckBox *m_shadow = nullptr;
    QCheckBox *m_antiAliasing = nullptr;
    QList<QLabel *> m_labels;
    int m_refreshing = 0;
    // The stage size took a typed value: the room is drawn at it and the
    // scene, which saves it, is modified.
    void stageChanged();

    // What the dialog found.
    bool m_oldImportPositions = false;
    bool m_oldSelectImported = true;
    QVector3D m_oldStage;
    // Whether the scene was modified before the dialog changed its stage.
    bool m_oldModified = false;
    bool m_stageEdited = false;
    bool m_oldMetric = true;
    float m_oldGridWidth = 100.0f;
    float m_oldGridHeight = 100.0f;
    float m_oldGridSnap = 25.0f;
    float m_oldMeshSnap = 25.0f;
    bool m_oldAntiAliasing = false;
    bool m_oldShadow = false;
    int m_oldQuality = 32;
    unsigned m_oldStoredQuality = 8;
    bool m_qualityStored = false;
};
