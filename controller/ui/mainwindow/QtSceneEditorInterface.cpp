/*
 * Gives the abstract editor interface its one compiled body, the virtual destructor.
 */
#include "QtSceneEditorInterface.h"

QtSceneEditorInterface::~QtSceneEditorInterface() = default;
