/*
 * One shared settings object, whose ease call takes a tenth off each gap to its target: 1.0, 0.9,
 * 0.81.
 */
#include "CEngineSettings.h"

CEngineSettings &CEngineSettings::instance()
{
    static CEngineSettings settings;
    return settings;
}

CCamera *CEngineSettings::camera()
{
    return installed ? installed : &standIn;
}

void CEngineSettings::ease()
{
    ambient = ambientTarget + (ambient - ambientTarget) * 0.9f;
    beams = beamTarget + (beams - beamTarget) * 0.9f;
    fog = fogTarget + (fog - fogTarget) * 0.9f;
}
