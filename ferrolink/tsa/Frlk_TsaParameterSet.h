#pragma once

#include "Frlk_ByteArray.h"
#include "Frlk_SaDay.h"
#include "Frlk_SaHour.h"
#include "Frlk_TsaVariable.h"
#include "Frlk_WString.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Frlk_TsaScene;
class Frlk_TsaZone;

// The named parameters of a condition or an action of a stand-alone show,
// as the setters of its class stored them. The show format writes and reads
// them by name, so a class needs no code of its own to be saved.
class Frlk_TsaParameterSet
{
public:
    struct Value
    {
        enum Kind { Int, Text, Variable, Bytes, Scene, Zone, IntList, Hour, Day };
        Kind kind = Int;
        int64_t number = 0;
        Frlk_WString text;
        Frlk_TsaVariable variable;
        Frlk_ByteArray bytes;
        Frlk_TsaScene *scene = nullptr;
        Frlk_TsaZone *zone = nullptr;
        std::vector<int64_t> list;
        Frlk_SaHour hour;
        Frlk_SaDay day;
    };

    virtual ~Frlk_TsaParameterSet();

    const std::map<std::string, Value> &getParameters() const { return m_values; }
    bool hasParameter(const std::string &name) const { return m_values.count(name) != 0; }
    int64_t getInt(const std::string &name, int64_t otherwise = 0) const;
    Frlk_WString getText(const std::string &name) const;
    Frlk_TsaVariable getVariable(const std::string &name) const;
    Frlk_TsaScene *getSceneParameter(const std::string &name) const;
    Frlk_TsaZone *getZoneParameter(const std::string &name) const;
    std::vector<int64_t> getIntList(const std::string &name) const;

    // Used by the setters and by the show reader.
    void setParameter(const std::string &name, const Value &value) { m_values[name] = value; }
    void removeParameter(const std::string &name) { m_values.erase(name); }
    void setInt(const std::string &name, int64_t number);
    void setText(const std::string &name, const Frlk_WString &text);
    void setVariableParameter(const std::string &name, const Frlk_TsaVariable &variable);
    void setBytes(const std::string &name, const Frlk_ByteArray &bytes);
    void setSceneParameter(const std::string &name, Frlk_TsaScene *scene);
    void setZoneParameter(const std::string &name, Frlk_TsaZone *zone);
    void appendToList(const std::string &name, int64_t number);
    void setHour(const std::string &name, const Frlk_SaHour &hour);
    void setDay(const std::string &name, const Frlk_SaDay &day);

private:
    std::map<std::string, Value> m_values;
};
