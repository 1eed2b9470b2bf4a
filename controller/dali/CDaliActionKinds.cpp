/*
 * Makes a new action for a type code, fresh for the rack or as a copy of a source. The template
 * holds that choice once, so each class named below needs both constructors.
 */
#include "CDaliActionKinds.h"

namespace {

template <typename Kind>
CDaliAction *daliActionKindsMake(IDaliRack *rack, const CDaliAction *source)
{
    return source ? new Kind(*source, rack) : new Kind(rack);
}

} // namespace

// The caller owns the result. The source may be of another kind: presets take over its parameters,
// the plain list its commands.
CDaliAction *createDaliAction(int type, IDaliRack *rack, const CDaliAction *source)
{
    switch (type) {
    case -1:
        return daliActionKindsMake<CDaliAction_NoPreset>(rack, source);
    case 0:
        return daliActionKindsMake<CDaliAction_On>(rack, source);
    case 1:
        return daliActionKindsMake<CDaliAction_Off>(rack, source);
    case 2:
        return daliActionKindsMake<CDaliAction_Scene>(rack, source);
    case 3:
        return daliActionKindsMake<CDaliAction_Dimmer>(rack, source);
    case 4:
        return daliActionKindsMake<CDaliAction_Color>(rack, source);
    case 5:
        return daliActionKindsMake<CDaliAction_Fade>(rack, source);
    case 6:
        return daliActionKindsMake<CDaliAction_StartupConfig>(rack, source);
    default:
        return nullptr;
    }
}
