#pragma once

#include "Frlk_TsaParameterSet.h"

#include <cstdint>

class Frlk_TsaConditionAction;
class Frlk_TsaScene;
class Frlk_TsaZone;

// Base of the actions of a stand-alone show (Frlk_TsaAction..., and the DALI
// action Frlk_DaliAction). An action belongs to the condition-action it was
// added to. Its type number is its class's Type; the capabilities list the
// types a model supports.
class Frlk_TsaAction : public Frlk_TsaParameterSet
{
public:
    // Types of the Frlk_TsaAction... classes run from 1 to TypeCount; the
    // DALI action has DaliActionType.
    static constexpr int TypeCount = 36;
    static constexpr int DaliActionType = 37;

    Frlk_TsaAction(const Frlk_TsaAction &) = default;
    Frlk_TsaAction &operator=(const Frlk_TsaAction &) = default;
    ~Frlk_TsaAction() override;

    int getType() const { return m_type; }
    Frlk_TsaConditionAction *getOwner() const { return m_owner; }

    // 0-255; the device runs higher priorities first. Unset: 100.
    void setPriority(uint8_t priority) { setInt("priority", priority); }
    uint8_t getPriority() const { return uint8_t(getInt("priority", 100)); }
    // The zone, the scene, or the index of the scene (a number or variable)
    // the action works on, for the actions that take one.
    void setZone(Frlk_TsaZone *zone) { setZoneParameter("zone", zone); }
    void setScene(Frlk_TsaScene *scene) { setSceneParameter("scene", scene); }
    void setSceneIndex(const Frlk_TsaVariable &index) { setVariableParameter("sceneIndex", index); }
    Frlk_TsaZone *getZone() const { return getZoneParameter("zone"); }
    Frlk_TsaScene *getScene() const { return getSceneParameter("scene"); }

    // A new action of that type, or null for an unknown type.
    static Frlk_TsaAction *create(int type, Frlk_TsaConditionAction *owner);
    // The class name without its prefix; empty for an unknown type.
    static const char *typeName(int type);

protected:
    Frlk_TsaAction(int type, Frlk_TsaConditionAction *owner) : m_type(type), m_owner(owner) {}

private:
    int m_type;
    Frlk_TsaConditionAction *m_owner;
};
