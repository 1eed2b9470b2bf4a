#pragma once

#include "IProjectObserver.h"

#include <QWidget>

class QSlider;

// Three sliders for the scene's ambient light (0 to 0.8), the beams'
// strength and the fog density (0 to 1), written straight into the render
// engine's targets; reloaded from the engine when a project becomes current.
class CLightBeamsEditor : public QWidget, public IProjectObserver
{
    Q_OBJECT

public:
    explicit CLightBeamsEditor(QWidget *parent = nullptr);
    ~CLightBeamsEditor() override;

    void onProjectEvent(CVscaProject *project, int event) override;

    QSlider *ambientSlider() const { return m_ambient; }
    QSlider *beamsSlider() const { return m_beams; }
    QSlider *fogSlider() const { return m_fog; }

private slots:
    void onAmbientIntensityChanged(double value);
    void onBeamsIntensityChanged(double value);
    void onBeamsRangeChanged(double value);

private:
    void loadFromEngine();

    QSlider *m_ambient = nullptr;
    QSlider *m_beams = nullptr;
    QSlider *m_fog = nullptr;
};
