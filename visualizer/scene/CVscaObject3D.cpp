/*
 * Stores a model node with its material list and handles copying, saving and loading it. Slot 0 of
 * the list is reserved from construction on for the object's own material and may be null;
 * setModel adds the loaded model's materials behind it. Saving writes only the own material, as
 * attributes of OBJECT3D, with COLOR marking that there is one. Loading takes these attributes
 * first and leaves the flags, transform and children to the base class.
 */
#include "CVscaObject3D.h"

#include "CDirectoryPath.h"
#include "CEngineObject3D.h"
#include "CMeshAssimpModel.h"
#include "CVscaDocumentLimits.h"
#include "SMaterial.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

CVscaObject3D::CVscaObject3D()
{
    type = Object3D;
    materials.append(QSharedPointer<SMaterial>());
}

CVscaObject3D::CVscaObject3D(const QString &objectName, const QString &file)
    : CVscaObject3D()
{
    name = objectName;
    modelFile = file;
}

CVscaObject3D::CVscaObject3D(const CVscaObject3D &other)
    : CVscaObject()
    , modelFile(other.modelFile)
    , culling(other.culling)
{
    type = Object3D;
    // Materials are cloned, the model's included, so editing the copy does not change the source.
    // Null entries stay null, which keeps the indexes the same.
    for (const QSharedPointer<SMaterial> &m : other.materials)
        materials.append(m ? QSharedPointer<SMaterial>(new SMaterial(*m)) : QSharedPointer<SMaterial>());
    if (materials.isEmpty())
        materials.append(QSharedPointer<SMaterial>());
    name = other.name;
    selectable = other.selectable;
    visible = other.visible;
    locked = other.locked;
    position = other.position;
    scale = clampScale(other.scale);
    rotation = other.rotation;
    updateTransform();
}

CVscaObject3D::~CVscaObject3D() = default;

void CVscaObject3D::setOwnMaterial(SMaterial *material)
{
    if (materials.isEmpty())
        materials.append(QSharedPointer<SMaterial>());
    // The shared pointer takes ownership and the previous material is released, so the argument
    // must come from new and not belong to another shared pointer already.
    materials[0] = QSharedPointer<SMaterial>(material);
}

void CVscaObject3D::setModel(CMeshAssimpModel *model)
{
    // Without a CEngineObject3D installed the cast gives null, and only the material list below is
    // extended.
    if (auto *e = dynamic_cast<CEngineObject3D *>(engineObject))
        e->setMesh(model);
    if (model) {
        // These entries are shared with the model rather than cloned, so a change to one is seen
        // by every holder of the pointer.
        for (const QSharedPointer<SMaterial> &m : model->materials())
            materials.append(m);
    }
}

void CVscaObject3D::writeXml(QXmlStreamWriter &w)
{
    w.writeStartElement(QStringLiteral("OBJECT3D"));
    writeAttributes(w);
    w.writeAttribute(QStringLiteral("CULLING"), QString::number(culling));
    const QString library = CDirectoryPath::applicationDirectory().path() + QStringLiteral("Library");
    // Cuts the application's library folder out of the path, so the document does not depend on
    // where the program is installed. This edits the member itself: after a save the object holds
    // the shortened path too.
    if (!CDirectoryPath::applicationDirectory().isEmpty())
        modelFile.remove(library, Qt::CaseSensitive);
    w.writeAttribute(QStringLiteral("FILE3D"), modelFile);
    if (const SMaterial *m = ownMaterial()) {
        // The colour is stored as one unsigned decimal number of the form AARRGGBB: opaque red,
        // ffff0000, is written as 4294901760.
        w.writeAttribute(QStringLiteral("COLOR"), QString::number(m->color.rgba()));
        w.writeAttribute(QStringLiteral("TRANSPARENCY"), QString::number(double(m->transparency), 'g', 6));
        w.writeAttribute(QStringLiteral("EMISSIVE"), QString::number(double(m->emissive), 'g', 6));
        w.writeAttribute(QStringLiteral("SPECULAR"), QString::number(double(m->specular), 'g', 6));
        w.writeAttribute(QStringLiteral("TEXTUREFILE"), m->textureFile);
        w.writeAttribute(QStringLiteral("TEXTURESCALE"), QStringLiteral("%1,%2")
                                                             .arg(double(m->textureScaleU), 0, 'g', 6)
                                                             .arg(double(m->textureScaleV), 0, 'g', 6));
        // Written only when set: older files have none and read as (0, 0).
        if (m->textureOffsetU != 0.0f || m->textureOffsetV != 0.0f)
            w.writeAttribute(QStringLiteral("TEXTUREOFFSET"), QStringLiteral("%1,%2")
                                                                  .arg(double(m->textureOffsetU), 0, 'g', 6)
                                                                  .arg(double(m->textureOffsetV), 0, 'g', 6));
    }
    for (CVscaObject *child : children)
        child->writeXml(w);
    w.writeEndElement();
}

void CVscaObject3D::readXml(QXmlStreamReader &r, int version)
{
    const QXmlStreamAttributes a = r.attributes();
    culling = a.value(QStringLiteral("CULLING")).toInt();
    modelFile = a.value(QStringLiteral("FILE3D")).toString();
    // Without COLOR no material is created and slot 0 stays as it is, even if other material
    // attributes are present.
    if (a.hasAttribute(QStringLiteral("COLOR"))) {
        auto *m = new SMaterial();
        // Needs toUInt, since an opaque colour such as 4294901760 does not fit a signed int. Alpha
        // is then forced to 255, because see-through is held separately in transparency.
        m->color = QColor::fromRgb(QRgb(a.value(QStringLiteral("COLOR")).toUInt()));
        m->color.setAlpha(255);
        // Written as numbers with a fraction (0 to 255): read as such.
        auto value = [&a](const char *name) {
            return float(CVscaDocumentLimits::number(a.value(QLatin1String(name)).toString(), 0.0, 255.0, 0.0));
        };
        m->transparency = value("TRANSPARENCY");
        m->emissive = value("EMISSIVE");
        m->specular = value("SPECULAR");
        m->textureFile = a.value(QStringLiteral("TEXTUREFILE")).toString();
        const QVector2D s = parseVector2D(a.value(QStringLiteral("TEXTURESCALE")).toString());
        m->textureScaleU = s.x();
        m->textureScaleV = s.y();
        // Absent from older files; bounded to what the mapping dialog offers.
        const QStringList offset = a.value(QStringLiteral("TEXTUREOFFSET")).toString().split(QLatin1Char(','));
        // A missing part reads as 0, so "5" gives the offset (5, 0).
        auto offsetPart = [&offset](int i) {
            return i < offset.size() ? float(CVscaDocumentLimits::number(offset.at(i), -100.0, 100.0, 0.0)) : 0.0f;
        };
        m->textureOffsetU = offsetPart(0);
        m->textureOffsetV = offsetPart(1);
        setOwnMaterial(m);
    }
    // Must follow the attribute reading above: it moves the reader through the children to the end
    // element, where the start element's attributes are no longer available.
    CVscaObject::readXml(r, version);
    type = Object3D;
}
