#pragma once

#include <QColor>

class CSAConfigScene;
class CSAControllerDevice;

// The UDP remote command being composed: which controller receives it, the
// scene entry it names, the command code and its value or colour.
struct sUDPRemoteCommand
{
    const CSAControllerDevice *device = nullptr;
    const CSAConfigScene *entry = nullptr;
    int command = 1;
    // Rows of HTML instead of one plain line.
    bool html = false;
    // Fraction 0..1 of the command's maximum value.
    float value = -1.0f;
    // 1-based extra colour number; a reset leaves it as it is.
    int extraColor = 1;
    QColor color;

    // Every field back to its start value but the extra colour.
    void reset()
    {
        device = nullptr;
        entry = nullptr;
        command = 1;
        html = false;
        value = -1.0f;
        color = QColor();
    }
};
