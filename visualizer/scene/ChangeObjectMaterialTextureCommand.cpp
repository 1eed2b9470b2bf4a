/*
 * Puts an image or video file, with its offset and scale, on one material slot of a set of 3D
 * objects, or takes the texture away when the file name is empty. The constructor records the slot
 * of each collected object, and undo writes that record back through the same helper redo uses.
 * That helper also ends a running video when the file changes, so a material does not go on
 * playing its former file.
 */
#include "ChangeObjectMaterialTextureCommand.h"

#include "CEngine.h"
#include "CVideoSource.h"
#include "INodeObserver.h"
#include "VscaMaterialSlots.h"

#include <QCoreApplication>

ChangeObjectMaterialTextureCommand::ChangeObjectMaterialTextureCommand(const QList<CVscaObject *> &objects,
                                                                       const QString &textureFile,
                                                                       const QPointF &newOffset,
                                                                       const QPointF &newScale, int index,
                                                                       QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , file(textureFile)
    , offset(newOffset)
    , scale(newScale)
    , slot(index)
{
    setText(QCoreApplication::translate("ChangeObjectMaterialTextureCommand", "Object texture changed"));
    for (CVscaObject *o : objects)
        vscaCollect3DObjects(o, objectIds);
    // An empty slot still gets an entry, with present false, so that oldTextures and objectIds
    // share their indexes.
    for (quint64 id : objectIds) {
        SOldTexture old;
        if (SMaterial *m = vscaMaterialAt(vscaLiving3DObject(id), slot)) {
            old.present = true;
            old.file = m->textureFile;
            old.offset = QPointF(double(m->textureOffsetU), double(m->textureOffsetV));
            old.scale = QPointF(double(m->textureScaleU), double(m->textureScaleV));
        }
        oldTextures.append(old);
    }
}

ChangeObjectMaterialTextureCommand::~ChangeObjectMaterialTextureCommand() = default;

bool ChangeObjectMaterialTextureCommand::isVideoFile(const QString &name)
{
    // Only the ending of the name counts, not the file's content: "Clip.MOV" becomes "clip.mov"
    // and is a video, "clip.mov.png" is not.
    const QString lower = name.toLower();
    return lower.endsWith(QLatin1String(".mov")) || lower.endsWith(QLatin1String(".avi"))
           || lower.endsWith(QLatin1String(".mp4"));
}

namespace {
// The video playing the material's previous file stops; the renderer starts
// one for a new video file at its first draw.
void materialDropVideo(SMaterial *m)
{
    if (m->video) {
        // deleteLater leaves the destruction to the event loop, so the video object may still
        // finish events under way. The pointer is cleared at once because the material must not
        // reach the object after that.
        m->video->deleteLater();
        m->video = nullptr;
    }
}

void materialTextureSet(SMaterial *m, const QString &file, const QPointF &offset, const QPointF &scale)
{
    // The comparison must come before textureFile is overwritten. With the same file, only offset
    // and scale change and the video plays on.
    if (file != m->textureFile)
        materialDropVideo(m);
    m->textureFile = file;
    m->textureOffsetU = float(offset.x());
    m->textureOffsetV = float(offset.y());
    m->textureScaleU = float(scale.x());
    m->textureScaleV = float(scale.y());
}
} // namespace

void ChangeObjectMaterialTextureCommand::redo()
{
    // The image is requested once, before the loop makes materials refer to it. Video files are
    // left out, as they are not loaded as still textures.
    if (!file.isEmpty() && !isVideoFile(file))
        CEngine::instance()->preloadTexture(file);
    for (quint64 id : objectIds) {
        CVscaObject3D *o = vscaLiving3DObject(id);
        if (!o)
            continue;
        if (file.isEmpty()) {
            if (SMaterial *m = vscaMaterialAt(o, slot)) {
                // The video goes first, while m is certain to exist; the slot may be emptied
                // below. Offset and scale are left as they are, and a material with a colour of
                // its own stays.
                materialDropVideo(m);
                m->textureFile.clear();
                if (m->color == vscaDefaultMaterialColor())
                    vscaEmptySlot(o, slot);
            }
        } else if (SMaterial *m = vscaMaterialMadeAt(o, slot)) {
            materialTextureSet(m, file, offset, scale);
        }
        INodeObserver::notifyAll(o, INodeObserver::VisualAspectChanged);
    }
    QKvlUndoCommand::redo();
}

void ChangeObjectMaterialTextureCommand::undo()
{
    for (int i = 0; i < objectIds.size(); ++i) {
        CVscaObject3D *o = vscaLiving3DObject(objectIds.at(i));
        if (!o)
            continue;
        const SOldTexture &old = oldTextures.at(i);
        // Redo may have made a material in a slot that was empty, or emptied one that was filled,
        // so undo either empties the slot or makes a material again when needed.
        if (!old.present)
            vscaEmptySlot(o, slot);
        else if (SMaterial *m = vscaMaterialMadeAt(o, slot))
            materialTextureSet(m, old.file, old.offset, old.scale);
        INodeObserver::notifyAll(o, INodeObserver::VisualAspectChanged);
    }
    QKvlUndoCommand::undo();
}
