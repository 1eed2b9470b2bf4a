#pragma once

#include "QKvlColor.h"

#include <QList>
#include <QWidget>

class QWidgetColorSlider;
class QWidgetRGBColorSlider;

// One slider per emitter that a colour mode offers, top to bottom:
// mode 0: RGB, White, Warm white, Cold white, Amber, UV, Alpha;
// modes 1 and 3: RGB, Alpha; mode 2: RGB only.
// "Alpha" edits the colour's intensity (alpha) component in every mode.
class QWidgetControlColorSliders : public QWidget
{
    Q_OBJECT

public:
    QWidgetControlColorSliders(QWidget *parent, int mode);
    ~QWidgetControlColorSliders() override;

    int mode() const { return m_mode; }
    // Built from the sliders whose enable box is on.
    QKvlColor color() const;
    // Display maximum (100 or 255) and percent display.
    void setRange(int maximum, bool percent);

    QWidgetRGBColorSlider *rgbSlider() const { return m_rgb; }
    // The single sliders in display order and the component each edits.
    int sliderCount() const { return m_sliders.size(); }
    QWidgetColorSlider *slider(int index) const { return m_sliders.value(index); }
    int sliderComponent(int index) const { return m_components.value(index, -1); }
    // The single slider editing a component, or null.
    QWidgetColorSlider *sliderForComponent(int component) const;

public slots:
    void setColor(QKvlColor color);

signals:
    void colorChanged();
    void colorChanged(QKvlColor color);

private:
    void addSlider(const QString &name, const QColor &display, int component, bool separator);
    void addSeparator();

    int m_mode;
    QWidgetRGBColorSlider *m_rgb = nullptr;
    QList<QWidgetColorSlider *> m_sliders;
    QList<int> m_components;
};
