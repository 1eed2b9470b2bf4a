#pragma once

#include "QDaliPresetWidget.h"

#include "QKvlColor.h"

class QButtonColor;
class QChromaticDiagram;
class QKvlComboBox;
class QKvlIntEdit;

// The colour rows that the colour action's form and the start-up
// configuration's form share: the colour type, the colour button (RGB,
// WAF, RGBWAF), the x and y edits (XY) and the temperature edit. The
// start-up configuration keeps every entry one index lower than the colour
// action (the offset), and has no temperature unit.
class QDaliPresetColourForm : public QDaliPresetWidget
{
    Q_OBJECT
public:
    QKvlComboBox *typeCombo() const { return m_type; }
    QButtonColor *colorButton() const { return m_color; }
    QKvlIntEdit *xEdit() const { return m_x; }
    QKvlIntEdit *yEdit() const { return m_y; }
    QKvlIntEdit *temperatureEdit() const { return m_temperature; }
    QWidget *colorRow() const { return m_colorRow; }
    QWidget *xRow() const { return m_xRow; }
    QWidget *yRow() const { return m_yRow; }
    QWidget *temperatureRow() const { return m_temperatureRow; }
    QChromaticDiagram *diagram() const { return m_diagram; }
    QWidget *diagramRow() const { return m_diagramRow; }

public slots:
    void onColorTypeIndexChanged(int index);
    void onColorChanged(QKvlColor color);
    void onXValueChanged(int value);
    void onYValueChanged(int value);
    // The diagram's point, x and y together, as one step.
    void onDiagramPositionChanged(QPointF position);
    void onDiagramPositionChanging(QPointF position, uchar change);

protected:
    // offset: 0 for the colour action, -1 for the start-up configuration.
    QDaliPresetColourForm(QWidget *parent, int offset);
    // The type, colour, x, y rows, then the temperature row holding the
    // given widget (the edit, with the unit combo before it when given).
    void buildColourRows(QWidget *unit);
    // Shows the rows of the type and fills them from the parameters.
    void updateColourRows(const QVector<qint32> &params, bool shown);
    int at(int index) const { return index + m_offset; }
    bool startColourEdit(QVector<qint32> &params) const;
    // The temperature shown for the stored value.
    virtual int shownTemperature(const QVector<qint32> &params) const = 0;

    int m_offset;
    QKvlComboBox *m_type = nullptr;
    QButtonColor *m_color = nullptr;
    QKvlIntEdit *m_x = nullptr;
    QKvlIntEdit *m_y = nullptr;
    QKvlIntEdit *m_temperature = nullptr;
    QWidget *m_typeRow = nullptr;
    QWidget *m_colorRow = nullptr;
    QWidget *m_xRow = nullptr;
    QWidget *m_yRow = nullptr;
    QWidget *m_temperatureRow = nullptr;
    QChromaticDiagram *m_diagram = nullptr;
    QWidget *m_diagramRow = nullptr;
};
