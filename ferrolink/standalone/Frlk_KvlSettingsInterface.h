#pragma once

#include "Frlk_Interface.h"
#include "Frlk_InterfaceOf.h"
#include "Frlk_NamedVariant.h"
#include "Frlk_Types.h"

#include <memory>
#include <string>
#include <vector>

class Frlk_StandAloneBackend;

// The device's own settings (interface 15), by item ("Keypad Mode"...).
// Values set are kept by the device until storeSettings makes them last.
class Frlk_KvlSettingsInterface : public Frlk_Interface
{
public:
    static constexpr int InterfaceType = Frlk_IT_KvlSettings;

    // One setting of the device; it lives as long as the interface.
    class Item
    {
    public:
        Item(Frlk_KvlSettingsInterface *owner, const std::string &name) : m_owner(owner), m_name(name) {}
        const std::string &getName() const { return m_name; }
        Frlk_Variant getValue() const;
        std::vector<Frlk_NamedVariant> getAllowedValues() const;
        // With check, a value outside the allowed ones is refused (3).
        bool setValue(const Frlk_Variant &value, bool check);

    private:
        Frlk_KvlSettingsInterface *m_owner;
        std::string m_name;
    };

    Frlk_KvlSettingsInterface(Frlk_Device *device, const std::shared_ptr<Frlk_StandAloneBackend> &backend);
    ~Frlk_KvlSettingsInterface() override;

    std::vector<std::string> getItemNames() const;
    // Null when the device has no such item.
    Item *getItem(const std::string &name);
    std::vector<Frlk_NamedVariant> getAllowedValues(const std::string &name) const;
    bool setValue(const std::string &name, const Frlk_Variant &value, bool check);
    // The flag asks the device to confirm (kept for callers).
    bool storeSettings(bool confirm);

private:
    std::shared_ptr<Frlk_StandAloneBackend> m_backend;
    std::vector<std::unique_ptr<Item>> m_items;
};

template <>
struct Frlk_InterfaceOf<Frlk_IT_KvlSettings>
{
    using type = Frlk_KvlSettingsInterface;
};
