#pragma once

#include "CDaliGroupAddr.h"
#include "QKvlUuidManager.h"

#include <QList>
#include <QString>

class CDaliFixture;

// A named DALI group: a group address on a bus and its member gears (not
// owned).
class CDaliGroup : public QKvlUuidManager
{
public:
    explicit CDaliGroup(const QString &name = QString());
    ~CDaliGroup() override;

    const QString &getName() const { return name; }
    void setName(const QString &value) { name = value; }
    const CDaliGroupAddr &getAddress() const { return address; }
    void setAddress(const CDaliGroupAddr &value) { address = value; }
    const QList<CDaliFixture *> &getMembers() const { return members; }
    void addMember(CDaliFixture *fixture);
    void removeMember(CDaliFixture *fixture) { members.removeAll(fixture); }

private:
    QString name;
    CDaliGroupAddr address;
    QList<CDaliFixture *> members;
};
