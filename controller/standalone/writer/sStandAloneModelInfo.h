#pragma once

#include <QList>
#include <QStringList>
#include <QVector>

// What one stand-alone device type can do, as the stand-alone manager keeps
// it in its model table (indexed by device type id). The hardware side
// fills it from its own capability table; new devices take their defaults
// from it and the device views ask the manager's tests about it.
struct sStandAloneModelInfo
{
    // 0-6, as deviceFamilyOfType.
    int family = 0;
    // 0 USB, 1 IP.
    QList<int> connectionKinds;
    // Network nodes the model can lead: Art-Net and sACN sub-universes.
    int artNetSubUniverses = 0;
    int sacnSubUniverses = 0;

    // Ports of a new device by kind: DMX, Art-Net, sACN, relay, DALI, LED
    // pixel (the device's stored per-kind counts use the same order).
    int dmxUniverses = 0;
    int artNetUniverses = 0;
    int sacnUniverses = 0;
    int relayPorts = 0;
    int daliBuses = 0;
    int ledPixelOutputs = 0;

    // 0 stops looped scenes at their end, 2 runs the rules on the device.
    int engineKind = 0;
    int zoneLimit = 0;
    int pageCount = 1;
    // Pages named by letters (A, B, ... A2) instead of "Zone n".
    bool letterPages = false;
    int sceneSlots = 0;
    int sceneLimit = -1;
    // Input ports.
    int portCount = 0;

    bool scenePriority = false;
    bool rgbwMode = false;
    bool variables = false;
    bool inputPorts = false;
    bool clock = false;
    bool largeMemory = false;
    bool cloud = false;
    bool audioBeat = false;
    bool showMemory = false;
    bool rdm = false;
    // 0 last played scene, 1 blackout.
    QVector<bool> startSceneModes;
    // 0 cannot synchronise scenes, 3 broadcast synchronisation.
    QVector<bool> syncFlags = QVector<bool>(6, false);
    QStringList buttonLabels;
    int maxRemoteExtraColors = 0;
    // The zone merge types the model offers, in the device panel's order
    // (0 zone order, 1 latest takes priority, 2 highest level).
    QList<int> zoneMergeTypes = {1};
};
