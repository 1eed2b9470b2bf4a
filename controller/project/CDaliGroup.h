#pragma once

#include "CDaliGroupAddr.h"
#include "IDaliGroup.h"
#include "QKvlUuidManager.h"

#include <QList>
#include <QString>

class CDaliFixture;

// A named DALI group: a group address on a bus and its member gears (not
// owned). DALI targets name it by UUID and read it as an IDaliGroup.
class CDaliGroup : public QKvlUuidManager, public IDaliGroup
{
public:
    explicit CDaliGroup(const QString &name = QString());
    ~CDaliGroup() override;

    const QString &getName() const { return name; }
    void setName(const QString &value) { name = value; }
    const CDaliGroupAddr &getAddress() const { return address; }
    void setAddress(const CDaliGroupAddr &value) { address = value; }
    // IDaliGroup
    QString daliGroupName() const override { return name; }
    const CDaliGroupAddr &daliGroupAddress() const override { return address; }
    const QList<CDaliFixture *> &getMembers() const { return members; }
    // Nothing when the gear is a member already; a negative index appends.
    void addMember(CDaliFixture *fixture, int index = -1) { addFixture(fixture, index); }
    CDaliFixture *memberAt(int index) const { return members.value(index, nullptr); }
    int memberCount() const { return members.size(); }
    void clearMembers() { members.clear(); }
    // Its group address is not 0.
    bool isPatched() const { return address.getAddress() != 0; }
    // Inserts the gear at the index (negative or past the end: appends);
    // nothing when it is already a member.
    void addFixture(CDaliFixture *fixture, int index);
    void removeMember(CDaliFixture *fixture) { members.removeAll(fixture); }
    // Empties the member list (the gears stay in the patch).
    void clear() { members.clear(); }

private:
    QString name;
    CDaliGroupAddr address;
    QList<CDaliFixture *> members;
};
