#pragma once

#include "CDaliActionPreset.h"
#include "CDaliAction_NoPreset.h"

// The preset action kinds: type code, name and parameter count. Each is
// made new for a rack (its commands made from zero parameters) or as a copy
// of another action (its parameters, commands made again for the rack).
// createDaliAction() picks the kind by type code.

#define DALI_ACTION_PRESET_KIND(Class, Type, Name, Count)                                                           \
    class Class : public CDaliActionPreset                                                                          \
    {                                                                                                               \
    public:                                                                                                         \
        explicit Class(IDaliRack *rack)                                                                             \
            : CDaliActionPreset(rack, Count)                                                                        \
        {                                                                                                           \
            start();                                                                                                \
        }                                                                                                           \
        Class(const CDaliAction &source, IDaliRack *rack)                                                           \
            : CDaliActionPreset(source, rack)                                                                       \
        {                                                                                                           \
            startCopy(source);                                                                                      \
        }                                                                                                           \
        int presetType() const override { return Type; }                                                            \
        QString presetName() const override { return QStringLiteral(Name); }                                        \
    };

DALI_ACTION_PRESET_KIND(CDaliAction_On, 0, "On", 3)
DALI_ACTION_PRESET_KIND(CDaliAction_Off, 1, "Off", 3)
DALI_ACTION_PRESET_KIND(CDaliAction_Scene, 2, "Start scene", 1)
DALI_ACTION_PRESET_KIND(CDaliAction_Dimmer, 3, "Dimmer", 5)
DALI_ACTION_PRESET_KIND(CDaliAction_Color, 4, "Color", 11)
DALI_ACTION_PRESET_KIND(CDaliAction_Fade, 5, "Fade", 2)
DALI_ACTION_PRESET_KIND(CDaliAction_StartupConfig, 6, "Startup Config", 9)

#undef DALI_ACTION_PRESET_KIND

// A new action of the type for the rack (a copy of source when given);
// null for a type outside -1..6.
CDaliAction *createDaliAction(int type, IDaliRack *rack, const CDaliAction *source = nullptr);
