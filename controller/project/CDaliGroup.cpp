/*
 * Maintains a group's ordered member list, without null or duplicate entries.
 */
#include "CDaliGroup.h"

CDaliGroup::CDaliGroup(const QString &groupName)
    : name(groupName)
{
}

CDaliGroup::~CDaliGroup() = default;

void CDaliGroup::addFixture(CDaliFixture *fixture, int index)
{
    if (!fixture || members.contains(fixture))
        return;
    // An index equal to the size is valid and also appends.
    if (index < 0 || index > members.size())
        members.append(fixture);
    else
        members.insert(index, fixture);
}
