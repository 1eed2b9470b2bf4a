#pragma once

#include "CDaliAction.h"

// Base of the preset action kinds (on, off, start scene, dimmer, colour,
// fade, start-up configuration): a fixed number of integer parameters,
// from which the kind's exact DALI command list is made. Every change of
// the parameters throws the old commands away and makes new ones, each
// with a copy of the rack's targets; the fade kind alone keeps its two
// commands and only rewrites the fade value of the first.
//
// Command ids are those of the library's standard table (1 DAPC, 2 OFF,
// 7 RECALL MAX LEVEL, 13-28 GO TO SCENE, 38 SET POWER ON LEVEL, 39 SET FADE
// TIME, 189/202/203 DTR0/DTR1/DTR2, 201 ENABLE DEVICE TYPE); the colour
// commands (156, 157, 158, 163, 167, 168) carry device type 8.
class CDaliActionPreset : public CDaliAction
{
public:
    // Colour types of the two colour kinds.
    enum ColourType { ColourRgb = 0, ColourWaf = 1, ColourRgbwaf = 2, ColourXy = 3, ColourTemperature = 4 };

    CDaliActionPreset(IDaliRack *rack, int paramCount);
    CDaliActionPreset(const CDaliAction &source, IDaliRack *rack);
    ~CDaliActionPreset() override;

    void refresh() override;
    void buildCommands() override;
    void rackTargetsChanged() override;
    // The colour part of the colour kinds for that colour type (nothing for
    // other kinds or an unknown type).
    virtual void generateCommands(int colourType);

protected:
    // Each kind's constructor calls one of these once its type is known:
    // a new action makes its commands, a copy takes the source's
    // parameters (the fade kind makes its two commands first).
    void start();
    void startCopy(const CDaliAction &source);

private:
    qint32 param(int index) const { return m_params.value(index, 0); }
    void append(int id, int value, int deviceType = 0);
    void appendFadePrefix();
    void appendColourDtr(int dtrId, int index, int offset, int maxValue);
};
