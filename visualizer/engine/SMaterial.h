#pragma once

#include <QColor>
#include <QString>

// The material of a 3D object or of a part of a loaded model.
struct SMaterial
{
    SMaterial() = default;
    SMaterial(const SMaterial &other) = default;
    SMaterial &operator=(const SMaterial &other) = default;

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
};
