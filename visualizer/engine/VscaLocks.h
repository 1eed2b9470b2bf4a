#pragma once

// The two process-wide counting locks of the visualizer (GUI thread only).
// While the render lock is held the engine draws no new frame, the
// application tick stands still and the 3D view ignores the mouse; while the
// DMX-update lock is held incoming DMX frames are not applied. They are plain
// counters, not mutexes: a long operation that lets the event loop run (a
// project load, a patch import) tells the handlers that run meanwhile to
// stand back. Take them through CUpdateLocker so that every path releases.
void lockDmxUpdate();
void unlockDmxUpdate();
bool isDmxUpdateUnlocked();
void lockRender();
void unlockRender();
bool isRenderUnlocked();
