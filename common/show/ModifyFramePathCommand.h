#pragma once

#include <QPainterPath>

#include "C2DFrameItemSettings.h"
#include "QKvlUndoCommand.h"

class C2DFrameItem;

// Replaces a frame's outline and settings. The settings go through
// C2DFrameItem::setSettings, so a changed media path is registered with the
// project resources like any other path change.
class ModifyFramePathCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    ModifyFramePathCommand(C2DFrameItem *frame, const QPainterPath &oldOutline,
                           const C2DFrameItemSettings &oldSettings, const QPainterPath &newOutline,
                           const C2DFrameItemSettings &newSettings, QUndoCommand *parent = nullptr,
                           QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    C2DFrameItem *m_frame;
    QPainterPath m_oldOutline;
    C2DFrameItemSettings m_oldSettings;
    QPainterPath m_newOutline;
    C2DFrameItemSettings m_newSettings;
};
