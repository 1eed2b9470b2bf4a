#pragma once

#include <QColor>
#include <QString>

class CVideoSource;

// The material of a 3D object or of a part of a loaded model.
struct SMaterial
{
    SMaterial() = default;
    // Copies everything but the video source (a copy starts without one,
    // an assigned material keeps its own).
    SMaterial(const SMaterial &other);
    SMaterial &operator=(const SMaterial &other);
    // The video source is deleted later (it may still be delivering).
    ~SMaterial();

    QString name = QStringLiteral("User");
    QColor color = QColor(Qt::gray);
    // Emissive, specular and transparency values, 0 to 255.
    float emissive = 0.0f;
    float specular = 0.0f;
    float transparency = 0.0f;
    QString textureFile;
    float textureOffsetU = 0.0f;
    float textureOffsetV = 0.0f;
    float textureScaleU = 1.0f;
    float textureScaleV = 1.0f;
    // Plays the texture file when it is a video (owned); see videoTexture.
    CVideoSource *video = nullptr;
};
