#pragma once

#include "CCamera.h"

#include <QColor>

// The light settings of the render engine that a project document carries
// (ambient light, beam intensity, fog density: targets the sliders set and
// the eased values on screen; rendering quality), and the camera of the main
// view. One process-wide object; the main view installs its camera, a
// camera of this object stands in until then.
class CEngineSettings
{
public:
    static CEngineSettings &instance();

    // The main view's camera, or the stand-in.
    CCamera *camera();
    void setCamera(CCamera *viewCamera) { installed = viewCamera; }
    // Eases the current values towards their targets (one engine tick).
    void ease();

    float ambientTarget = 0.2f;
    float ambient = 0.2f;
    float beamTarget = 0.1f;
    float beams = 0.1f;
    float fogTarget = 0.0f;
    float fog = 0.0f;
    bool fogEnabled = false;
    int quality = 32;
    // The style's selection colour, which selected objects are drawn towards.
    QRgb selectionColor = qRgb(255, 160, 0);
    // The colour of the line box around the selection.
    QRgb selectionBoxColor = qRgb(255, 160, 0);

private:
    CEngineSettings() = default;
    CCamera standIn;
    CCamera *installed = nullptr;
};
