/*
 * Keeps null and repeated fixtures out of a group's member list.
 */
#include "CDaliGroup.h"

CDaliGroup::CDaliGroup(const QString &groupName)
    : name(groupName)
{
}

CDaliGroup::~CDaliGroup() = default;

void CDaliGroup::addMember(CDaliFixture *fixture)
{
    if (fixture && !members.contains(fixture))
        members.append(fixture);
}
