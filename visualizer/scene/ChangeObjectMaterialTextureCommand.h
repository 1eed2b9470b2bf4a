#pragma once

#include "QKvlUndoCommand.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QtGlobal>

class CVscaObject;

// Sets the texture (an image or a video file), its offset and scale on one
// material slot of the 3D objects in and below the given objects; an empty
// file (the editor's reset) removes the texture and, when the colour is gray
// too, the material; reset leaves empty slots empty. Undo restores each
// object's slot as it was. An object without a slot of that index, or
// destroyed since, is skipped.
class ChangeObjectMaterialTextureCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    ChangeObjectMaterialTextureCommand(const QList<CVscaObject *> &objects, const QString &textureFile,
                                       const QPointF &offset, const QPointF &scale, int slot,
                                       QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~ChangeObjectMaterialTextureCommand() override;

    void redo() override;
    void undo() override;

    // ".mov", ".avi" or ".mp4", in any case.
    static bool isVideoFile(const QString &file);

private:
    struct SOldTexture
    {
        bool present = false;
        QString file;
        QPointF offset;
        QPointF scale;
    };

    QList<quint64> objectIds;
    QString file;
    QPointF offset;
    QPointF scale;
    int slot;
    QList<SOldTexture> oldTextures;
};
