#pragma once

#include <QList>

class CScene;

// An ordered list of scenes, as shows and areas keep them. The list does
// not own the scenes.
class CScenes
{
public:
    CScenes() = default;
    virtual ~CScenes();

    void append(CScene *scene);
    // A position outside 0 ... count appends.
    void insert(int position, CScene *scene);
    // Null when the position is negative or not below the count.
    CScene *at(int position) const;
    int count() const { return scenes.count(); }
    bool isEmpty() const { return scenes.isEmpty(); }
    int indexOf(CScene *scene) const { return scenes.indexOf(scene); }
    bool contains(CScene *scene) const { return scenes.contains(scene); }
    // Removes the first occurrence; nothing when absent.
    void remove(CScene *scene);
    // Out of range: nothing.
    void removeAt(int position);
    void clear() { scenes.clear(); }
    const QList<CScene *> &list() const { return scenes; }

private:
    QList<CScene *> scenes;
};
