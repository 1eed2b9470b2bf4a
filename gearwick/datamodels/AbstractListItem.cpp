/*
 * Implements what all rows share on top of the virtual data(), setData() and roleNames() of the
 * concrete row. Conversion to and from a map and comparison walk the row's role table, so a new
 * role takes part as soon as roleNames() lists it. Selection is kept apart from the roles and
 * announced by signals.
 */
#include "AbstractListItem.h"

#include <utility>

namespace Vantor {
namespace Datamodels {

AbstractListItem::AbstractListItem(QObject *parent)
    : QObject(parent)
{
    setIsSelected(false);
}

AbstractListItem::~AbstractListItem() = default;

QString AbstractListItem::toString() const
{
    return QString();
}

bool AbstractListItem::isSelected() const
{
    return m_selected;
}

void AbstractListItem::setIsSelected(bool selected)
{
    // Without this test, two objects that set each other's selection from the signal would never
    // come to rest.
    if (selected == m_selected)
        return;
    m_selected = selected;
    emit isSelectedChanged(selected);
    emit dataChanged(0);
}

void AbstractListItem::saved()
{
    m_modified = false;
}

QVariantMap AbstractListItem::toVariantMap() const
{
    QVariantMap map;
    const QHash<int, QByteArray> roles = roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        map.insert(QString::fromUtf8(it.value()), data(it.key()));
    return map;
}

// Works in two passes: keys are first resolved to roles, and an unknown key returns false before
// anything is written. Refused writes do not stop the others, so false can also mean a partly
// applied map. An empty map gives true.
bool AbstractListItem::fromVariantMap(const QVariantMap &map)
{
    const QHash<int, QByteArray> roles = roleNames();
    QList<QPair<int, QVariant>> writes;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QByteArray name = it.key().toUtf8();
        bool known = false;
        // The hash leads from role to name, so finding the role for a name takes a search.
        for (auto role = roles.cbegin(); role != roles.cend(); ++role) {
            if (role.value() == name) {
                writes.append(qMakePair(role.key(), it.value()));
                known = true;
                break;
            }
        }
        if (!known)
            return false;
    }
    bool all = true;
    // setData() stands left of && on purpose: the other way round, the first refusal would skip
    // all later writes.
    for (const auto &write : std::as_const(writes))
        all = setData(write.second, write.first) && all;
    return all;
}

// Equal means the same role table and the same value for each role; the selected and modified
// flags count only if a role exposes them.
bool AbstractListItem::operator==(const AbstractListItem &other) const
{
    const QHash<int, QByteArray> roles = roleNames();
    const QHash<int, QByteArray> otherRoles = other.roleNames();
    if (roles != otherRoles)
        return false;
    for (auto it = otherRoles.cbegin(); it != otherRoles.cend(); ++it) {
        if (other.data(it.key()) != data(it.key()))
            return false;
    }
    return true;
}

} // namespace Datamodels
} // namespace Vantor
