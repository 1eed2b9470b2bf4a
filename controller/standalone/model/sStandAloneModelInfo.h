#pragma once

#include <QList>
#include <QStringList>
#include <QVector>

// What one stand-alone device type can do, as the stand-alone manager keeps
// it in its model table (indexed by device type id). The hardware side
// fills it from its own capability table; new devices take their defaults
// from it and the device views ask the manager's tests about it.
//
// The device type ids the program itself treats apart are named below, with
// what sets them apart; those tests hold whether or not a table is installed.
struct sStandAloneModelInfo
{
    // The device type ids (docs/standalone-models.md).
    enum eModelType {
        StagePad = 0,
        StagePadPlus = 1,
        WallKeys = 2,
        WallKeys8 = 3,
        ShowBox = 4,
        ShowBoxMini = 5,
        ShowBoxRack = 6,
        PocketDmx = 7,
        PocketDmx2 = 8,
        PocketRelay = 9,
        WallPanel = 10,
        UnknownModel = 11,
        TouchCore = 12,
        TouchCore4 = 13,
        TouchCore8 = 14,
        TouchCoreRack = 15,
        PixelBox = 16,
        NodeDuo = 17,
        NodeDuo4 = 18,
        PixelBox8 = 19,
        NodeQuad = 20,
        ArtNetNode = 21,
        SacnNode = 22,
        DaliBox = 23,
        DaliBox4 = 24,
        TouchCoreMini = 25,
        NetworkNode = 26
    };

    // Every page that holds scenes is a zone of its own, several pages may
    // show the scenes of one area, and a page can be locked to its zone.
    static bool hasZonePerPage(int type) { return type == ShowBox; }
    // A scene entry may carry a picture.
    static bool hasScenePictures(int type) { return type == ShowBox; }
    // A touch button can also put the device on standby.
    static bool hasStandbyButton(int type) { return type == ShowBox; }
    // A device of the model can follow a leader, whose pages its show plays.
    static bool followsLeader(int type) { return type == PocketDmx; }
    // The scene list export numbers the scenes from 1 rather than 0.
    static bool listsScenesFromOne(int type) { return type == PocketDmx; }
    // The scene numbers on the device start at 1.
    static bool numbersScenesFromOne(int type)
    {
        return type == StagePad || type == StagePadPlus || type == ShowBox || type == ShowBoxRack
               || type == WallPanel;
    }
    // Eight scene slots per page, numbered page after page.
    static bool hasEightScenesPerPage(int type) { return type == StagePad || type == StagePadPlus; }
    // A network node that is a sub-device of a controller: Art-Net and sACN
    // nodes are found on the network, the network node by its serial.
    static bool isNetworkNode(int type) { return isIpNode(type) || type == NetworkNode; }
    static bool isIpNode(int type) { return type == ArtNetNode || type == SacnNode; }
    // The library device types (hardware type ids, not the ids above) whose
    // shows take their scenes at the scene index's positions.
    static bool insertsScenesAtIndex(int libraryTypeId) { return libraryTypeId == 31 || libraryTypeId == 33; }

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
