#pragma once

#include <QList>
#include <QSet>

class CFixture;

// The list of fixtures a show's patch is made of. The list does not delete
// its fixtures; the show does.
class CFixtures
{
public:
    CFixtures();
    virtual ~CFixtures();

    virtual void append(CFixture *fixture);
    virtual void insert(int position, CFixture *fixture);
    // Null outside the list.
    virtual CFixture *at(int position) const;

    int count() const { return list.size(); }
    bool isEmpty() const { return list.isEmpty(); }
    bool contains(CFixture *fixture) const { return list.contains(fixture); }
    int indexOf(CFixture *fixture) const { return list.indexOf(fixture); }
    // Removes the first occurrence; nothing when absent.
    void remove(CFixture *fixture);
    // Removes every fixture of the set in one pass over the list, keeping
    // the others' order; the fixtures it held of them.
    QSet<CFixture *> removeAll(const QSet<CFixture *> &doomed);
    void clear() { list.clear(); }

    QList<CFixture *> &toList() { return list; }
    const QList<CFixture *> &toList() const { return list; }
    QList<CFixture *>::const_iterator begin() const { return list.constBegin(); }
    QList<CFixture *>::const_iterator end() const { return list.constEnd(); }

private:
    QList<CFixture *> list;
};
