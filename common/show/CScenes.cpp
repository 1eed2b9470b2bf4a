/*
 * Keeps scene pointers in order and checks positions before they reach the QList, so that a bad
 * one gives null, an append or no change, depending on the call.
 */
#include "CScenes.h"

CScenes::~CScenes() = default;

void CScenes::append(CScene *scene)
{
    scenes.append(scene);
}

void CScenes::insert(int position, CScene *scene)
{
    // A position the list cannot take appends rather than corrupting it.
    if (position < 0 || position > scenes.count())
        scenes.append(scene);
    else
        scenes.insert(position, scene);
}

CScene *CScenes::at(int position) const
{
    if (position < 0 || position >= scenes.count())
        return nullptr;
    return scenes.at(position);
}

void CScenes::remove(CScene *scene)
{
    scenes.removeOne(scene);
}

void CScenes::removeAt(int position)
{
    if (position >= 0 && position < scenes.count())
        scenes.removeAt(position);
}
