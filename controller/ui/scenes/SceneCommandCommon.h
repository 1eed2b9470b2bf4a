#pragma once

// What the scene list commands do when scenes leave the show: the copied
// scenes are forgotten (Paste never copies a scene that left) and the
// properties dock lets go of a scene, timeline or block it shows.
namespace SceneCommandCommon {

void forgetCopiedScenes();
void releaseProperties();

} // namespace SceneCommandCommon
