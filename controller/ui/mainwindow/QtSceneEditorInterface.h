#pragma once

class CScene;

// What the main window asks of each of its scene editors (timeline editor,
// DALI editor, fader view): the scene shown, showing another, starting or
// stopping it, and refreshing.
class QtSceneEditorInterface
{
public:
    virtual ~QtSceneEditorInterface();

    // The scene the editor shows, or null.
    virtual CScene *scene() const = 0;
    virtual void setScene(CScene *scene) = 0;
    virtual void setPlayingState(bool playing, bool fromStart) = 0;
    virtual void refresh(bool flag) = 0;
};
