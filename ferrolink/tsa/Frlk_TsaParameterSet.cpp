/*
 * Keeps named values in one map, each tagged with the kind that says which of its fields counts.
 * Setters replace the whole entry, so a name holds one kind at a time and nothing of an earlier
 * value remains. The typed getters check the tag as well as the name and fall back to a default
 * when either does not match.
 */
#include "Frlk_TsaParameterSet.h"

// Scene and zone pointers are not deleted here; the set only refers to them.
Frlk_TsaParameterSet::~Frlk_TsaParameterSet() = default;

// A name stored with another kind also gives the fallback, so hasParameter() can be true while
// this returns otherwise.
int64_t Frlk_TsaParameterSet::getInt(const std::string &name, int64_t otherwise) const
{
    auto it = m_values.find(name);
    return it != m_values.end() && it->second.kind == Value::Int ? it->second.number : otherwise;
}

Frlk_WString Frlk_TsaParameterSet::getText(const std::string &name) const
{
    auto it = m_values.find(name);
    return it != m_values.end() && it->second.kind == Value::Text ? it->second.text : Frlk_WString();
}

Frlk_TsaVariable Frlk_TsaParameterSet::getVariable(const std::string &name) const
{
    auto it = m_values.find(name);
    return it != m_values.end() && it->second.kind == Value::Variable ? it->second.variable : Frlk_TsaVariable();
}

Frlk_TsaScene *Frlk_TsaParameterSet::getSceneParameter(const std::string &name) const
{
    auto it = m_values.find(name);
    return it != m_values.end() && it->second.kind == Value::Scene ? it->second.scene : nullptr;
}

Frlk_TsaZone *Frlk_TsaParameterSet::getZoneParameter(const std::string &name) const
{
    auto it = m_values.find(name);
    return it != m_values.end() && it->second.kind == Value::Zone ? it->second.zone : nullptr;
}

std::vector<int64_t> Frlk_TsaParameterSet::getIntList(const std::string &name) const
{
    auto it = m_values.find(name);
    return it != m_values.end() && it->second.kind == Value::IntList ? it->second.list : std::vector<int64_t>();
}

void Frlk_TsaParameterSet::setInt(const std::string &name, int64_t number)
{
    // A new Value already has kind Int, so only the number needs setting.
    Value v;
    v.number = number;
    m_values[name] = v;
}

void Frlk_TsaParameterSet::setText(const std::string &name, const Frlk_WString &text)
{
    Value v;
    v.kind = Value::Text;
    v.text = text;
    m_values[name] = v;
}

void Frlk_TsaParameterSet::setVariableParameter(const std::string &name, const Frlk_TsaVariable &variable)
{
    Value v;
    v.kind = Value::Variable;
    v.variable = variable;
    m_values[name] = v;
}

void Frlk_TsaParameterSet::setBytes(const std::string &name, const Frlk_ByteArray &bytes)
{
    Value v;
    v.kind = Value::Bytes;
    v.bytes = bytes;
    m_values[name] = v;
}

void Frlk_TsaParameterSet::setSceneParameter(const std::string &name, Frlk_TsaScene *scene)
{
    Value v;
    v.kind = Value::Scene;
    v.scene = scene;
    m_values[name] = v;
}

void Frlk_TsaParameterSet::setZoneParameter(const std::string &name, Frlk_TsaZone *zone)
{
    Value v;
    v.kind = Value::Zone;
    v.zone = zone;
    m_values[name] = v;
}

void Frlk_TsaParameterSet::appendToList(const std::string &name, int64_t number)
{
    // The lookup creates a missing entry, which starts as Int and is therefore turned into an
    // empty list below. Appending 3 and then 5 to a new name gives {3, 5}; appending to a name
    // that held a text discards the text.
    Value &v = m_values[name];
    if (v.kind != Value::IntList) {
        v = Value();
        v.kind = Value::IntList;
    }
    v.list.push_back(number);
}

void Frlk_TsaParameterSet::setHour(const std::string &name, const Frlk_SaHour &hour)
{
    Value v;
    v.kind = Value::Hour;
    v.hour = hour;
    m_values[name] = v;
}

void Frlk_TsaParameterSet::setDay(const std::string &name, const Frlk_SaDay &day)
{
    Value v;
    v.kind = Value::Day;
    v.day = day;
    m_values[name] = v;
}
