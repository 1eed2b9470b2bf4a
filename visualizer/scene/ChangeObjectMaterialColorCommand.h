#pragma once

#include "QKvlUndoCommand.h"

#include <QColor>
#include <QList>
#include <QtGlobal>

class CVscaObject;

// Sets the colour of one material slot of the 3D objects in and below the
// given objects. Gray (the editor's reset) sets gray and no transparency and,
// at slot 0 without a texture, removes the object's own material; reset
// leaves empty slots empty. Undo restores each object's slot as it was. An
// object without a slot of that index, or destroyed since, is skipped.
class ChangeObjectMaterialColorCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    ChangeObjectMaterialColorCommand(const QList<CVscaObject *> &objects, int slot, const QColor &color,
                                     QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~ChangeObjectMaterialColorCommand() override;

    void redo() override;
    void undo() override;

private:
    struct SOldColor
    {
        bool present = false;
        QColor color;
        float transparency = 0.0f;
    };

    QList<quint64> objectIds;
    int slot;
    QColor color;
    QList<SOldColor> oldColors;
};
