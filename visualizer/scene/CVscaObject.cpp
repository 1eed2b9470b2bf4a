/*
 * Keeps the visualizer's scene tree and loads and saves it as nested XML elements. Loading runs
 * from readXml through readAttributes to readChildren, which creates a child by its element name
 * and lets it read itself, so the recursion follows the nesting of the document. Saving walks the
 * tree through the virtual writeXml. Changes of parent, selection and visibility are announced to
 * the observers, while the readers attach children silently. A table shared by all objects maps
 * identity numbers to living objects; the constructors add entries and the destructor removes
 * them.
 */
#include "CVscaObject.h"

#include "CEngineObject.h"
#include "CVscaDocumentLimits.h"
#include "CVscaFixture.h"
#include "CVscaObject3D.h"
#include "INodeObserver.h"
#include "IVscaHost.h"

#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace {
const QString VSCAOBJ_NAME = QStringLiteral("NAME");
const QString VSCAOBJ_TYPE = QStringLiteral("TYPE");
const QString VSCAOBJ_SELECTABLE = QStringLiteral("SELECTABLE");
const QString VSCAOBJ_VISIBLE = QStringLiteral("VISIBLE");
const QString VSCAOBJ_LOCK = QStringLiteral("LOCK");
const QString VSCAOBJ_DRAWTEXTURE = QStringLiteral("DRAWTEXTURE");
const QString VSCAOBJ_POSITION = QStringLiteral("POSITION");
const QString VSCAOBJ_ROTATION = QStringLiteral("ROTATION");
const QString VSCAOBJ_ROTATIONOFFSET = QStringLiteral("ROTATIONOFFSET");
const QString VSCAOBJ_SCALE = QStringLiteral("SCALE");

float vscaObjectPart(const QStringList &parts, int i)
{
    if (i >= parts.size())
        return 0.0f;
    return float(CVscaDocumentLimits::number(parts.at(i), -CVscaDocumentLimits::maxCoordinate,
                                             CVscaDocumentLimits::maxCoordinate, 0.0));
}

QString vscaObjectFlag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

QString formatVector3D(const QVector3D &v)
{
    // Six significant digits round what is saved: 1234.5678 is written as 1234.57, and very large
    // values take the exponent form.
    return QStringLiteral("%1,%2,%3")
        .arg(double(v.x()), 0, 'g', 6)
        .arg(double(v.y()), 0, 'g', 6)
        .arg(double(v.z()), 0, 'g', 6);
}

QVector3D parseVector3D(const QString &text)
{
    // A short list is filled up with zeros and extra parts are ignored: "4,5" becomes (4, 5, 0).
    const QStringList parts = text.split(QLatin1Char(','));
    return QVector3D(vscaObjectPart(parts, 0), vscaObjectPart(parts, 1), vscaObjectPart(parts, 2));
}

QVector2D parseVector2D(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    return QVector2D(vscaObjectPart(parts, 0), vscaObjectPart(parts, 1));
}

void skipVscaElement(QXmlStreamReader &reader)
{
    // Skipping from any other token would consume the rest of the enclosing element, so nothing
    // happens unless the reader stands on a start element.
    if (reader.isStartElement())
        reader.skipCurrentElement();
}

namespace {
// Living objects by their identity (GUI thread only).
QHash<quint64, CVscaObject *> &vscaObjectIdentities()
{
    static QHash<quint64, CVscaObject *> identities;
    return identities;
}
quint64 vscaObjectLastIdentity = 0;
} // namespace

CVscaObject::CVscaObject()
{
    registerIdentity();
}

void CVscaObject::registerIdentity()
{
    // Counts up before use, so the first object gets 1 and 0 stays free to mean no object, as
    // objectById expects.
    identity = ++vscaObjectLastIdentity;
    vscaObjectIdentities().insert(identity, this);
}

CVscaObject *CVscaObject::objectById(quint64 id)
{
    return id ? vscaObjectIdentities().value(id, nullptr) : nullptr;
}

CVscaObject::CVscaObject(const CVscaObject &other)
    : type(other.type)
    , drawTexture(other.drawTexture)
    , selectable(other.selectable)
    , visible(other.visible)
    , locked(other.locked)
    , name(other.name)
    , rotationOffset(other.rotationOffset)
    , position(other.position)
    , rotation(other.rotation)
    , scale(clampScale(other.scale))
{
    // The copy needs a number of its own: with the source's number it would replace the source in
    // the table, and destroying either one would remove the entry.
    registerIdentity();
    // The orientation is not among the copied members; it is derived again from the rotation.
    updateTransform();
}

CVscaObject::~CVscaObject()
{
    vscaObjectIdentities().remove(identity);
    // Detaching or deleting a child ends in its setParent(nullptr), which takes it out of
    // children, so the loop has to run over a copy.
    const QList<CVscaObject *> copy = children;
    for (CVscaObject *child : copy) {
        // Lights belong to their fixture's beam list: they are only detached.
        if (type == Group || child->type == Light)
            child->setParent(nullptr);
        else
            delete child;
    }
    if (parent)
        setParent(nullptr);
    delete engineObject;
    engineObject = nullptr;
}

QQuaternion CVscaObject::orientationFromEuler(const QVector3D &r)
{
    auto axisTurn = [](const QVector3D &axis, float degrees) {
        // A quaternion holds half the turn: 90 degrees about Y gives h = 45 degrees and the
        // quaternion (0.7071, 0, 0.7071, 0).
        const float h = float(double(degrees) * 0.5 * M_PI / 180.0);
        return QQuaternion(std::cos(h), axis * std::sin(h));
    };
    // The rightmost factor acts first, so X is applied before Y and Y before Z. Swapping factors
    // would change the pose of any object turned about more than one axis.
    return axisTurn(QVector3D(0, 0, 1), r.z()) * axisTurn(QVector3D(0, 1, 0), r.y())
           * axisTurn(QVector3D(1, 0, 0), r.x());
}

QVector3D CVscaObject::clampScale(const QVector3D &v)
{
    return QVector3D(qMax(v.x(), 0.1f), qMax(v.y(), 0.1f), qMax(v.z(), 0.1f));
}

void CVscaObject::updateTransform()
{
    orientation = orientationFromEuler(rotation);
}

void CVscaObject::setScale(const QVector3D &value)
{
    scale = clampScale(value);
}

void CVscaObject::setSelected(bool on, bool thisOnly)
{
    // Children are visited even when this object already has the wanted state, since theirs may
    // differ. An object sends its notification only when its own state really changes.
    if (!thisOnly) {
        for (CVscaObject *child : children)
            child->setSelected(on, false);
    }
    const bool changed = selected != on;
    selected = on;
    if (changed)
        INodeObserver::notifyAll(this, INodeObserver::SelectionChanged);
}

void CVscaObject::setVisible(bool on)
{
    if (visible == on)
        return;
    visible = on;
    INodeObserver::notifyAll(this, INodeObserver::VisualAspectChanged);
}

bool CVscaObject::isVisibleWithParents() const
{
    for (const CVscaObject *o = this; o; o = o->parent) {
        if (!o->visible)
            return false;
    }
    return true;
}

void CVscaObject::setParent(CVscaObject *newParent)
{
    if (newParent == parent || newParent == this)
        return;
    // Sent while the old parent link still stands, so observers can follow it. An object that had
    // no parent sends it too.
    INodeObserver::notifyAll(this, INodeObserver::Deleted);
    if (parent) {
        CVscaObject *old = parent;
        old->children.removeOne(this);
        parent = nullptr;
        INodeObserver::notifyAll(old, INodeObserver::ChildrenChanged);
    }
    parent = newParent;
    if (!newParent)
        return;
    // At this moment the parent is set but its children list does not hold the object yet;
    // observers that need the list must wait for ChildrenChanged.
    INodeObserver::notifyAll(this, INodeObserver::Created);
    newParent->children.append(this);
    INodeObserver::notifyAll(newParent, INodeObserver::ChildrenChanged);
}

void CVscaObject::sortChildren(bool (*less)(const CVscaObject *, const CVscaObject *))
{
    if (!less)
        return;
    // Only a strictly smaller object moves forward, so ties keep their order: keys 2a, 1, 2b
    // become 1, 2a, 2b.
    for (int i = 1; i < children.size(); ++i) {
        CVscaObject *moving = children.at(i);
        int j = i;
        while (j > 0 && less(moving, children.at(j - 1))) {
            children[j] = children.at(j - 1);
            --j;
        }
        children[j] = moving;
    }
}

void CVscaObject::appendChildSilently(CVscaObject *child)
{
    if (!child || child == this)
        return;
    // The link is overwritten without leaving an earlier parent's list, so the child must not have
    // a parent yet; use setParent to move an attached object.
    child->parent = this;
    children.append(child);
}

bool CVscaObject::isDescendantOf(const CVscaObject *object) const
{
    if (!object)
        return false;
    for (const CVscaObject *p = parent; p; p = p->parent) {
        if (p == object)
            return true;
    }
    return false;
}

bool CVscaObject::hasSelectedDescendant() const
{
    for (const CVscaObject *child : children) {
        if (child->selected || child->hasSelectedDescendant())
            return true;
    }
    return false;
}

QVector3D CVscaObject::size() const
{
    if (!engineObject)
        return QVector3D();
    const CBoundingBox box = engineObject->boundingBox(true, type == Group);
    return box.halfExtents * 2.0f * scale;
}

void CVscaObject::setSize(const QVector3D &wanted)
{
    if (type == Group || !engineObject)
        return;
    const QVector3D extent = engineObject->boundingBox(true, false).halfExtents * 2.0f;
    float result[3];
    for (int i = 0; i < 3; ++i) {
        // The scale is the wanted size over the unscaled extent: 5 over an extent of 2 gives 2.5.
        // One wanted or actual component of 0, as in a flat model, abandons the whole change and
        // avoids a division by zero. The clamp limits shrinking: 0.5 over an extent of 10 gives
        // 0.05, which becomes 0.1, so the size ends at 1.
        if (wanted[i] > 0.0f && extent[i] > 0.0f)
            result[i] = wanted[i] / extent[i];
        else
            return;
    }
    scale = clampScale(QVector3D(result[0], result[1], result[2]));
}

void CVscaObject::setEngineObject(CEngineObject *object)
{
    if (object == engineObject)
        return;
    CEngineObject *previous = engineObject;
    // The new object is in place before the old one is destroyed, and the early return above keeps
    // the installed object from being deleted when it is set again.
    engineObject = object;
    delete previous;
}

void CVscaObject::writeAttributes(QXmlStreamWriter &w) const
{
    w.writeAttribute(VSCAOBJ_NAME, name);
    // On loading, elementFitsKind compares this number with the element's name, so type must match
    // the element that the class writes.
    w.writeAttribute(VSCAOBJ_TYPE, QString::number(type));
    w.writeAttribute(VSCAOBJ_SELECTABLE, vscaObjectFlag(selectable));
    w.writeAttribute(VSCAOBJ_VISIBLE, vscaObjectFlag(visible));
    w.writeAttribute(VSCAOBJ_LOCK, vscaObjectFlag(locked));
    w.writeAttribute(VSCAOBJ_DRAWTEXTURE, vscaObjectFlag(drawTexture));
    w.writeAttribute(VSCAOBJ_POSITION, formatVector3D(position));
    w.writeAttribute(VSCAOBJ_ROTATION, formatVector3D(rotation));
    w.writeAttribute(VSCAOBJ_ROTATIONOFFSET, formatVector3D(rotationOffset));
    w.writeAttribute(VSCAOBJ_SCALE, formatVector3D(scale));
}

void CVscaObject::readAttributes(QXmlStreamReader &r, int version)
{
    const QXmlStreamAttributes a = r.attributes();
    name = a.value(VSCAOBJ_NAME).toString();
    selectable = a.value(VSCAOBJ_SELECTABLE).toInt() != 0;
    visible = a.value(VSCAOBJ_VISIBLE).toInt() != 0;
    locked = a.value(VSCAOBJ_LOCK).toInt() != 0;
    // An absent DRAWTEXTURE counts as on, while the three flags above read as off when absent.
    drawTexture = a.hasAttribute(VSCAOBJ_DRAWTEXTURE) ? a.value(VSCAOBJ_DRAWTEXTURE).toInt() != 0 : true;
    // A group from a document below version 3 keeps the transform it already has. The test relies
    // on type, so a derived class must have set its kind before this runs.
    if (version >= 3 || type != Group) {
        rotation = parseVector3D(a.value(VSCAOBJ_ROTATION).toString());
        updateTransform();
        position = parseVector3D(a.value(VSCAOBJ_POSITION).toString());
        rotationOffset = parseVector3D(a.value(VSCAOBJ_ROTATIONOFFSET).toString());
        scale = clampScale(parseVector3D(a.value(VSCAOBJ_SCALE).toString()));
    }
}

int CVscaObject::kindOfElement(const QStringRef &element)
{
    if (element == QLatin1String("OBJECT"))
        return Group;
    if (element == QLatin1String("OBJECT3D"))
        return Object3D;
    if (element == QLatin1String("FIXTURE"))
        return Fixture;
    if (element == QLatin1String("MOTOR"))
        return Motor;
    return -1;
}

bool CVscaObject::elementFitsKind(QXmlStreamReader &r)
{
    const QString element = r.name().toString();
    const int kind = kindOfElement(r.name());
    const QXmlStreamAttributes a = r.attributes();
    if (kind >= 0 && !a.hasAttribute(VSCAOBJ_TYPE))
        return true;
    bool number = false;
    const QString typeText = a.value(VSCAOBJ_TYPE).toString();
    const int stored = typeText.toInt(&number);
    // The number check matters because a failed toInt returns 0, which is also Group: without it
    // an OBJECT of type "abc" would be accepted.
    if (kind >= 0 && number && stored == kind)
        return true;
    dispatchLog(2, 0, QStringLiteral("Skipped the scene object \"%1\": a %2 element cannot hold an object of type \"%3\".")
                          .arg(a.value(VSCAOBJ_NAME).toString(), element, typeText));
    // Leaves the reader on the rejected element's end, so the loop in readChildren can go on with
    // the next sibling.
    skipVscaElement(r);
    return false;
}

void CVscaObject::writeXml(QXmlStreamWriter &w)
{
    w.writeStartElement(QStringLiteral("OBJECT"));
    writeAttributes(w);
    for (CVscaObject *child : children) {
        vscaProcessEvents();
        child->writeXml(w);
    }
    w.writeEndElement();
}

void CVscaObject::readXml(QXmlStreamReader &r, int version)
{
    readAttributes(r, version);
    readChildren(r, version);
}

void CVscaObject::readChildren(QXmlStreamReader &r, int version)
{
    if (!CVscaDocumentLimits::enter()) {
        // A refused enter is paired with a leave as well, like the normal exit at the end.
        CVscaDocumentLimits::leave();
        r.raiseError(QStringLiteral("The scene objects are nested too deeply."));
        return;
    }
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType token = r.readNext();
        vscaProcessEvents();
        // Each branch below consumes its child up to that child's end element, so an end element
        // seen here is this object's own.
        if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndElement)
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringRef element = r.name();
        CVscaObject *child = nullptr;
        if (element == QLatin1String("OBJECT") || element == QLatin1String("OBJECT3D")
            || element == QLatin1String("FIXTURE")) {
            if (!CVscaDocumentLimits::countObject()) {
                // The raised error also makes atEnd true for the enclosing readChildren calls, so
                // the whole load stops, not just this level.
                r.raiseError(QStringLiteral("The document holds too many scene objects."));
                break;
            }
            if (!elementFitsKind(r))
                continue;
        }
        if (element == QLatin1String("OBJECT")) {
            child = new CVscaObject();
            child->readXml(r, version);
        } else if (element == QLatin1String("OBJECT3D")) {
            child = new CVscaObject3D();
            child->readXml(r, version);
        } else if (element == QLatin1String("FIXTURE")) {
            // Returns with the element consumed, whether a fixture results or not.
            child = CVscaFixture::readFixtureElement(r, version, false);
        } else {
            // MOTOR, LIGHT and unknown elements: rebuilt or not ours.
            skipVscaElement(r);
        }
        if (child) {
            appendChildSilently(child);
            // Runs after attaching, so the fixture already has its parent when it is added to the
            // patch.
            if (child->type == Fixture)
                CVscaFixture::addReadFixtureToPatch(static_cast<CVscaFixture *>(child));
        }
    }
    CVscaDocumentLimits::leave();
}
