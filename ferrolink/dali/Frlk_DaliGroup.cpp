#include "Frlk_DaliGroup.h"

#include "Frlk_DaliFixture.h"
#include "Frlk_DaliUniverse.h"

#include <string>
#include <vector>

Frlk_DaliGroup::Frlk_DaliGroup(const std::weak_ptr<Frlk_DaliUniverse> &universe, uint8_t group)
    : Frlk_DaliTarget(universe), m_group(group)
{
}

Frlk_DaliGroup::~Frlk_DaliGroup() = default;

Frlk_DaliDestination Frlk_DaliGroup::getDestination() const
{
    return Frlk_DaliDestination(Frlk_DaliDestination::Group, m_group);
}

bool Frlk_DaliGroup::refreshInformations()
{
    std::shared_ptr<Frlk_DaliUniverse> u = getParentUniverse();
    if (!u) {
        FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceDisconnected, "The DALI bus is no longer available");
        return false;
    }
    return u->runOnBus([&](Frlk_DaliUniverse::Transaction &t) {
        bool ok = true;
        for (int a = 0; a < 64; ++a) {
            std::shared_ptr<Frlk_DaliFixture> f = u->getFixture(a);
            if (!f)
                continue;
            uint8_t bits = 0;
            if (!t.queryValue(uint8_t(a << 1 | 1), m_group < 8 ? 0xC0 : 0xC1, bits)) {
                ok = false;
                if (t.isLost())
                    return false;
                continue;
            }
            const int bit = m_group % 8;
            const bool in = (bits >> bit) & 1;
            f->updateCache([&](Frlk_DaliFixture::Cache &c) {
                if (in)
                    c.groups = uint16_t(c.groups | (1u << m_group));
                else
                    c.groups = uint16_t(c.groups & ~(1u << m_group));
            });
        }
        return ok;
    });
}

uint8_t Frlk_DaliGroup::getGearCount() const
{
    std::shared_ptr<Frlk_DaliUniverse> u = getParentUniverse();
    if (!u)
        return 0;
    uint8_t n = 0;
    for (int a = 0; a < 64; ++a) {
        std::shared_ptr<Frlk_DaliFixture> f = u->getFixture(a);
        if (f && f->isFixtureInGroup(m_group))
            ++n;
    }
    return n;
}

bool Frlk_DaliGroup::addGear(int shortAddress)
{
    std::shared_ptr<Frlk_DaliUniverse> u = getParentUniverse();
    std::shared_ptr<Frlk_DaliFixture> f = u ? u->getFixture(shortAddress) : nullptr;
    if (!f) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "No DALI gear at short address " + std::to_string(shortAddress));
        return false;
    }
    return f->addToGroup(m_group);
}

bool Frlk_DaliGroup::removeGear(int shortAddress)
{
    std::shared_ptr<Frlk_DaliUniverse> u = getParentUniverse();
    std::shared_ptr<Frlk_DaliFixture> f = u ? u->getFixture(shortAddress) : nullptr;
    if (!f) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "No DALI gear at short address " + std::to_string(shortAddress));
        return false;
    }
    return f->removeFromGroup(m_group);
}

bool Frlk_DaliGroup::containsGear(int shortAddress) const
{
    std::shared_ptr<Frlk_DaliUniverse> u = getParentUniverse();
    std::shared_ptr<Frlk_DaliFixture> f = u ? u->getFixture(shortAddress) : nullptr;
    return f && f->isFixtureInGroup(m_group);
}
