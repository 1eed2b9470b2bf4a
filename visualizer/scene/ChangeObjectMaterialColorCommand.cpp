/*
 * Recolours one material slot across a set of 3D objects as an undo step. The constructor flattens
 * the given objects into ids and records for each whether the slot held a material and with what
 * colour. Redo either resets or colours the slot, and undo uses the recorded state to refill or
 * empty it.
 */
#include "ChangeObjectMaterialColorCommand.h"

#include "INodeObserver.h"
#include "VscaMaterialSlots.h"

#include <QCoreApplication>

ChangeObjectMaterialColorCommand::ChangeObjectMaterialColorCommand(const QList<CVscaObject *> &objects, int index,
                                                                   const QColor &newColor, QUndoCommand *parent,
                                                                   QObject *view)
    : QKvlUndoCommand(view, parent)
    , slot(index)
    , color(newColor)
{
    setText(QCoreApplication::translate("ChangeObjectMaterialColorCommand", "Object texture changed"));
    for (CVscaObject *o : objects)
        vscaCollect3DObjects(o, objectIds);
    // One entry is appended per id, even for an empty slot, because undo reads oldColors with the
    // index of objectIds.
    for (quint64 id : objectIds) {
        SOldColor old;
        if (SMaterial *m = vscaMaterialAt(vscaLiving3DObject(id), slot)) {
            old.present = true;
            old.color = m->color;
            old.transparency = m->transparency;
        }
        oldColors.append(old);
    }
}

ChangeObjectMaterialColorCommand::~ChangeObjectMaterialColorCommand() = default;

void ChangeObjectMaterialColorCommand::redo()
{
    // QColor compares alpha as well, so the default colour with another alpha is not a reset and
    // takes the colouring branch.
    const bool reset = color == vscaDefaultMaterialColor();
    for (quint64 id : objectIds) {
        CVscaObject3D *o = vscaLiving3DObject(id);
        if (!o)
            continue;
        if (reset) {
            if (SMaterial *m = vscaMaterialAt(o, slot)) {
                m->color = vscaDefaultMaterialColor();
                m->transparency = 0.0f;
                // At slot 2, or at slot 0 with a texture, the material stays, now gray with
                // transparency 0. The pointer m is not used once the slot is emptied.
                if (slot == 0 && m->textureFile.isEmpty())
                    vscaEmptySlot(o, slot);
            }
        } else if (SMaterial *m = vscaMaterialMadeAt(o, slot)) {
            m->color = color;
            // The alpha is stored as a fraction: 128 of 255 gives about 0.5.
            m->transparency = float(color.alphaF());
        }
        INodeObserver::notifyAll(o, INodeObserver::VisualAspectChanged);
    }
    QKvlUndoCommand::redo();
}

void ChangeObjectMaterialColorCommand::undo()
{
    for (int i = 0; i < objectIds.size(); ++i) {
        CVscaObject3D *o = vscaLiving3DObject(objectIds.at(i));
        if (!o)
            continue;
        const SOldColor &old = oldColors.at(i);
        // The slot was empty before redo, so a material redo made there is taken out. Otherwise
        // the material is fetched or made anew, since a reset may have emptied the slot.
        if (!old.present) {
            vscaEmptySlot(o, slot);
        } else if (SMaterial *m = vscaMaterialMadeAt(o, slot)) {
            m->color = old.color;
            m->transparency = old.transparency;
        }
        INodeObserver::notifyAll(o, INodeObserver::VisualAspectChanged);
    }
    QKvlUndoCommand::undo();
}
