#include "Frlk_KvlSettingsInterface.h"

#include "Frlk_Object.h"
#include "Frlk_StandAloneBackend.h"

Frlk_KvlSettingsInterface::Frlk_KvlSettingsInterface(Frlk_Device *device,
                                                     const std::shared_ptr<Frlk_StandAloneBackend> &backend)
    : Frlk_Interface(device, InterfaceType), m_backend(backend)
{
    for (const std::string &name : m_backend->settingNames())
        m_items.emplace_back(new Item(this, name));
}

Frlk_KvlSettingsInterface::~Frlk_KvlSettingsInterface() = default;

std::vector<std::string> Frlk_KvlSettingsInterface::getItemNames() const
{
    std::vector<std::string> names;
    for (const auto &i : m_items)
        names.push_back(i->getName());
    return names;
}

Frlk_KvlSettingsInterface::Item *Frlk_KvlSettingsInterface::getItem(const std::string &name)
{
    for (const auto &i : m_items) {
        if (i->getName() == name)
            return i.get();
    }
    return nullptr;
}

std::vector<Frlk_NamedVariant> Frlk_KvlSettingsInterface::getAllowedValues(const std::string &name) const
{
    std::vector<Frlk_NamedVariant> values;
    for (const auto &v : m_backend->settingAllowedValues(name))
        values.emplace_back(Frlk_WString::fromUtf8(v.first), v.second);
    return values;
}

bool Frlk_KvlSettingsInterface::setValue(const std::string &name, const Frlk_Variant &value, bool check)
{
    if (check) {
        const auto allowed = m_backend->settingAllowedValues(name);
        bool found = allowed.empty();
        for (const auto &v : allowed)
            found = found || v.second == value;
        if (!found) {
            FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "Value not allowed for \"" + name + "\"");
            return false;
        }
    }
    const Frlk_ErrorCode code = m_backend->setSetting(name, value);
    if (code != Frlk_Error_NoError) {
        FRLK_SET_ERROR(code, "Setting \"" + name + "\"");
        return false;
    }
    return true;
}

bool Frlk_KvlSettingsInterface::storeSettings(bool confirm)
{
    (void)confirm;
    const Frlk_ErrorCode code = m_backend->storeSettings();
    if (code != Frlk_Error_NoError) {
        FRLK_SET_ERROR(code, "Storing the settings");
        return false;
    }
    return true;
}

Frlk_Variant Frlk_KvlSettingsInterface::Item::getValue() const
{
    return m_owner->m_backend->settingValue(m_name);
}

std::vector<Frlk_NamedVariant> Frlk_KvlSettingsInterface::Item::getAllowedValues() const
{
    return m_owner->getAllowedValues(m_name);
}

bool Frlk_KvlSettingsInterface::Item::setValue(const Frlk_Variant &value, bool check)
{
    return m_owner->setValue(m_name, value, check);
}
