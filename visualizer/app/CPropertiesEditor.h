#pragma once

#include "INodeObserver.h"
#include "IProjectObserver.h"
#include "ITranslatable.h"

#include <QList>
#include <QTimer>
#include <QWidget>

class CFloatSpinBox;
class CTextBox;
class CVscaObject;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
struct SObjectTransform;

// The panel of the "Properties" dock: name, position, rotation, scale and
// size, the visible / selectable / locked / draw-texture flags and, for 3D
// objects, the colour and texture of a material slot, for the selected
// objects. With several objects it shows the first one's values and marks
// with a star the fields whose values differ; a stepped or dragged value then
// adds the step to each object's own value. The panel never changes an
// object itself: every edit is an undo command, and the panel reloads from
// the node events the commands raise. A run of steps or drags on one box is
// one undo step. Positions are shown in the unit system of the settings
// (centimetres, or feet when imperial). GUI thread only.
class CPropertiesEditor : public QWidget, public ITranslatable, public INodeObserver, public IProjectObserver
{
    Q_OBJECT

public:
    explicit CPropertiesEditor(QWidget *parent = nullptr);
    ~CPropertiesEditor() override;

    QSize minimumSizeHint() const override;
    void retranslate() override;
    void onNodeEvent(CVscaObject *node, int event) override;
    void onProjectEvent(CVscaProject *project, int event) override;

    // Reloads every field from the selection.
    void refresh();

    // Display units per stored centimetre of position: 1, or 1/30.48 when
    // the settings' unit system is imperial.
    static double positionFactor();

    const QList<CVscaObject *> &selection() const { return m_selection; }
    CTextBox *nameBox() const { return m_name; }
    QPushButton *nameReset() const { return m_nameReset; }
    // Row 0 position, 1 rotation, 2 scale, 3 size; axis 0 to 2.
    CFloatSpinBox *valueBox(int row, int axis) const { return m_boxes[row][axis]; }
    QPushButton *resetButton(int row) const { return m_resets[row]; }
    QPushButton *rotate45Button(int axis) const { return m_rotate45[axis]; }
    QLabel *rowLabel(int row) const { return m_rowLabels[row]; }
    QCheckBox *visibleCheck() const { return m_visible; }
    QCheckBox *selectableCheck() const { return m_selectable; }
    QCheckBox *lockedCheck() const { return m_locked; }
    QCheckBox *textureCheck() const { return m_drawTexture; }
    QComboBox *materialList() const { return m_materials; }
    CTextBox *textureBox() const { return m_texture; }
    QPushButton *textureSetButton() const { return m_textureSet; }
    QPushButton *textureDeleteButton() const { return m_textureDelete; }
    QPushButton *textureMappingButton() const { return m_textureMapping; }
    QPushButton *colorButton() const { return m_color; }
    QPushButton *colorReset() const { return m_colorReset; }

public slots:
    void onEndChangeValue();
    void onChangeCoords(bool clicked);
    void onPropertiesColor();
    void onPropertiesColorReset();
    void onPropertiesNameChanged(const QString &name);
    void onPropertiesNameReset();
    void onPropertiesPositionReset();
    void onPropertiesPositionXChanged(float value, bool difference);
    void onPropertiesPositionYChanged(float value, bool difference);
    void onPropertiesPositionZChanged(float value, bool difference);
    void onPropertiesRotateX45();
    void onPropertiesRotateY45();
    void onPropertiesRotateZ45();
    void onPropertiesRotationLink();
    void onPropertiesRotationReset();
    void onPropertiesRotationXChanged(float value, bool difference);
    void onPropertiesRotationYChanged(float value, bool difference);
    void onPropertiesRotationZChanged(float value, bool difference);
    void onPropertiesScaleReset();
    void onPropertiesScaleXChanged(float value, bool difference);
    void onPropertiesScaleYChanged(float value, bool difference);
    void onPropertiesScaleZChanged(float value, bool difference);
    void onPropertiesSizeReset();
    void onPropertiesSizeXChanged(float value, bool difference);
    void onPropertiesSizeYChanged(float value, bool difference);
    void onPropertiesSizeZChanged(float value, bool difference);
    void onPropertiesChangedFinal();
    void onPropertiesTextureReset();
    void onPropertiesTextureSet();
    void onAdvancedClicked();
    void onCheckSelectable(int state);
    void onCheckVisible(int state);
    void onCheckLocked(int state);
    void onCheckDrawTexture(int state);
    void onIndexMaterialChanged(int index);

private:
    enum TransformPart { PositionPart, RotationPart, ScalePart, SizePart };

    void buildWidgets();
    void connectWidgets();
    void applyUnits();
    // One transform command over the selection, the given part of each
    // object's transform replaced by edit (object, its transform).
    template <typename Edit> void pushTransform(const char *text, bool restartTimer, Edit edit);
    void changeAxis(TransformPart part, int axis, float value, bool difference);
    void rotateBy45(int axis);
    // The material slot the list's current entry stands for (0 for "All").
    int currentSlot() const;
    void loadVector(int row, QVector3D (*read)(const CVscaObject *), double factor, bool keepFocused);
    void loadEmpty();
    void selectObject(CVscaObject *object);
    int unselectObject(CVscaObject *object);
    // Drops the entries of objects that are gone; true when none is left.
    bool selectionEmpty();

    QList<CVscaObject *> m_selection;
    QList<quint64> m_selectionIds;
    int m_updating = 0;
    QTimer m_endOfChange;

    QLabel *m_nameLabel = nullptr;
    CTextBox *m_name = nullptr;
    QPushButton *m_nameReset = nullptr;
    QLabel *m_rowLabels[4] = {};
    CFloatSpinBox *m_boxes[4][3] = {};
    QPushButton *m_resets[4] = {};
    QPushButton *m_rotate45[3] = {};
    QPushButton *m_pivot = nullptr;
    QCheckBox *m_visible = nullptr;
    QCheckBox *m_selectable = nullptr;
    QCheckBox *m_locked = nullptr;
    QCheckBox *m_drawTexture = nullptr;
    QLabel *m_materialLabel = nullptr;
    QComboBox *m_materials = nullptr;
    QLabel *m_textureLabel = nullptr;
    CTextBox *m_texture = nullptr;
    QPushButton *m_textureSet = nullptr;
    QPushButton *m_textureDelete = nullptr;
    QPushButton *m_textureMapping = nullptr;
    QLabel *m_colorLabel = nullptr;
    QPushButton *m_color = nullptr;
    QPushButton *m_colorReset = nullptr;
    bool m_metricShown = true;
};
