#pragma once

#include <QList>
#include <QStringList>
#include <QVector>

// What one stand-alone device type can do, as the stand-alone manager uses it
// when it creates and writes devices. Filled by the hardware output manager
// from the library's data sheet of the model, or from a connected device.
struct CDeviceTypeCapabilities
{
    int familyKind = 0;
    // 0 USB, 1 network.
    QList<int> addressingKinds;
    quint16 dmxUniverseCount = 0;
    quint16 sacnUniverseCount = 0;
    quint16 artNetUniverseCount = 0;
    qint32 universeCapacity = 0;
    quint16 inputUniverseCount = 0;
    quint16 relayCount = 0;
    quint16 controllerCount = 0;
    quint16 remoteCount = 0;
    qint32 modelDataMode = 0;
    QVector<bool> patchKinds = QVector<bool>(4, false);
    QVector<bool> options = QVector<bool>(6, false);
    bool extendedPages = false;
    bool ownUniverses = false;
    bool ownScenes = false;
    bool hasLocalControls = false;
    QStringList buttonNames;
    quint16 ledPixelUniverseCount = 0;
    quint16 ledPixelOutputCount = 0;
    quint16 zoneLimit = 0;
    quint16 timeTriggerLimit = 0;
};
