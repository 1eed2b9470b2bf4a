#pragma once

#include "QDialogBorderless.h"

#include <QList>
#include <QPair>

class CFXLChannel;
class CFXLPreset;
class QDoubleSpinBox;
class QLabel;
class QScrollArea;
class QSliderCustom;
class QtKvlFeatureGrid;
class QtKvlPreset;

// Picks one preset of a profile channel and a value within the preset's
// DMX range, or, without a channel, a dimmer value. The value is a fraction:
// 0..1 across the preset's range, or of the whole dimmer range. A cancelled
// dialog hands back the value -1.
class QDialogControlPresets : public QDialogBorderless
{
    Q_OBJECT

public:
    QDialogControlPresets(CFXLChannel *channel, CFXLPreset *preset, float value, QWidget *parent = nullptr);
    ~QDialogControlPresets() override;

    void selectPreset(CFXLPreset *preset);
    void setValue(float value);
    CFXLPreset *selectedPreset() const { return m_preset; }
    float value() const { return m_value; }
    CFXLChannel *channel() const { return m_channel; }
    bool isPercent() const { return m_percent; }
    // Slider and spin box read fractions (no channel or no preset, or the
    // percent display) rather than the preset's DMX numbers.
    bool usesFraction() const;

    static QPair<CFXLPreset *, float> getPreset(CFXLChannel *channel, CFXLPreset *preset, float value,
                                               QWidget *parent = nullptr);

    QtKvlFeatureGrid *grid() const { return m_grid; }
    QList<QtKvlPreset *> tiles() const { return m_tiles; }
    QWidget *valuePanel() const { return m_valuePanel; }
    QWidget *presetPanel() const { return m_presetPanel; }
    QDoubleSpinBox *spinBox() const { return m_spin; }
    QSliderCustom *slider() const { return m_slider; }

    // ((default - start) x 10000 / (end - start), rounded) / 10000: the
    // preset's default as a fraction of its range; 0 without a range.
    static float defaultFraction(const CFXLPreset *preset);
    // value over the preset's DMX range: start + int((end - start) x value).
    static int dmxOfFraction(const CFXLPreset *preset, float value);
    // The inverse for a DMX number; 0 when the range is empty.
    static float fractionOfDmx(const CFXLPreset *preset, double dmx);

public slots:
    void onContentGridItemClicked(int iIndex);
    void onPresetSelectionChanged(QtKvlPreset *tile, Qt::MouseButton button);
    void onSliderValueChanged(int nValue);
    void onLineEditValueChanged();
    void accept() override;
    void reject() override;

signals:
    void valuesEdited(CFXLPreset *preset, float value);

private:
    void refresh();
    void edited();

    CFXLChannel *m_channel;
    CFXLPreset *m_preset = nullptr;
    float m_value = 0.0f;
    bool m_percent = false;
    // What the opener loaded, handed to followers again on cancel.
    CFXLPreset *m_initialPreset = nullptr;
    float m_initialValue = 0.0f;
    bool m_loaded = false;
    bool m_edited = false;
    QWidget *m_valuePanel = nullptr;
    QDoubleSpinBox *m_spin = nullptr;
    QSliderCustom *m_slider = nullptr;
    QWidget *m_presetPanel = nullptr;
    QtKvlFeatureGrid *m_grid = nullptr;
    QList<QtKvlPreset *> m_tiles;
};
