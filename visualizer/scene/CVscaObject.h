#pragma once

#include <QList>
#include <QtGlobal>
#include <QQuaternion>
#include <QString>
#include <QVector2D>
#include <QVector3D>

class CEngineObject;
class CVscaFixture;
class QXmlStreamReader;
class QXmlStreamWriter;

// A node of the visualizer's scene tree. Type codes: 0 group, 1 3D model
// (CVscaObject3D), 2 fixture (CVscaFixture), 3 motorised axis (CVscaMotor),
// 4 light beam (CVscaLight). A group does not own its children (deleting it
// detaches them); any other object deletes its children, except lights,
// which their fixture owns and which are only detached. Every object owns its
// engine object. Changes are announced to the node observers.
class CVscaObject
{
public:
    enum Type { Group = 0, Object3D = 1, Fixture = 2, Motor = 3, Light = 4 };

    CVscaObject();
    // Copy for paste and duplicate: type, name, flags and transform; no
    // owner fixture, children, parent or engine object; not selected.
    CVscaObject(const CVscaObject &other);
    virtual ~CVscaObject();
    CVscaObject &operator=(const CVscaObject &) = delete;

    // Reads the object's element, the reader standing on its start element,
    // up to and including its end element.
    virtual void readXml(QXmlStreamReader &reader, int version);
    virtual void writeXml(QXmlStreamWriter &writer);
    // Selects the object, and unless thisOnly its whole subtree.
    virtual void setSelected(bool on, bool thisOnly = false);

    // The object's identity under the name the view controller's commands
    // use (see objectId).
    quint64 serial() const { return identity; }
    static CVscaObject *bySerial(quint64 serial) { return objectById(serial); }
    int getType() const { return type; }
    bool isSelected() const { return selected; }
    void setVisible(bool on);
    // The object and every parent above it are visible.
    bool isVisibleWithParents() const;

    // Moves the object under another parent (null detaches it): observers
    // see "Deleted", then "ChildrenChanged" of the old parent, "Created" and
    // "ChildrenChanged" of the new one.
    void setParent(CVscaObject *newParent);
    CVscaObject *getParent() const { return parent; }
    const QList<CVscaObject *> &getChildren() const { return children; }
    bool hasChildren() const { return !children.isEmpty(); }
    bool hasChild(const CVscaObject *object) const { return children.contains(const_cast<CVscaObject *>(object)); }
    bool isDescendantOf(const CVscaObject *object) const;
    bool hasSelectedDescendant() const;
    // Orders the children by a less-than rule (a stable insertion sort, so
    // a rule that leaves some objects unordered keeps their order). No
    // notification: the caller shows the new order.
    void sortChildren(bool (*less)(const CVscaObject *, const CVscaObject *));
    // Attaches a child without notification (readers).
    void appendChildSilently(CVscaObject *child);

    // Recomputes the orientation from the Euler rotation (X, then Y, then Z).
    void updateTransform();
    // The object's extent: its engine object's box times its scale.
    QVector3D size() const;
    // Scales the object to that extent (objects other than groups with an
    // engine object); a wanted component of 0 changes nothing.
    void setSize(const QVector3D &wanted);
    // Installs a new engine object and deletes the previous one.
    void setEngineObject(CEngineObject *object);
    CEngineObject *getEngineObject() const { return engineObject; }
    // Every component at least 0.1.
    void setScale(const QVector3D &value);

    // A number that no other object of this run ever gets: undo commands and
    // the clipboard keep it and find the object again while it lives.
    quint64 objectId() const { return identity; }
    // The living object of that number, or null once it was destroyed.
    static CVscaObject *objectById(quint64 id);

    static QQuaternion orientationFromEuler(const QVector3D &degrees);
    static QVector3D clampScale(const QVector3D &value);

    // The kind the element of that name holds in the project document
    // (OBJECT a group, OBJECT3D a 3D model, FIXTURE a fixture, MOTOR a
    // motor), -1 for any other element.
    static int kindOfElement(const QStringRef &element);
    // True when the element the reader stands on may become an object of
    // its kind: its "TYPE" is absent or names that kind. Otherwise logs a
    // warning naming the object, consumes the element and returns false.
    static bool elementFitsKind(QXmlStreamReader &reader);

    // The attribute steps every element of the family shares; the kind
    // stays the one of the class.
    void readAttributes(QXmlStreamReader &reader, int version);
    void writeAttributes(QXmlStreamWriter &writer) const;

    int type = Group;
    bool drawTexture = true;
    bool selectable = true;
    bool visible = true;
    bool locked = false;
    QString name;
    CVscaFixture *ownerFixture = nullptr;
    QVector3D rotationOffset;
    QVector3D position;
    QVector3D rotation;
    QQuaternion orientation;
    QVector3D scale = QVector3D(1.0f, 1.0f, 1.0f);

protected:
    // Reads the children up to the end element of the object.
    void readChildren(QXmlStreamReader &reader, int version);

    QList<CVscaObject *> children;
    CEngineObject *engineObject = nullptr;
    CVscaObject *parent = nullptr;
    bool selected = false;

private:
    void registerIdentity();

    quint64 identity = 0;
};

// "%1,%2,%3" with six significant digits.
QString formatVector3D(const QVector3D &v);
// Parts missing or not numbers read as 0.
QVector3D parseVector3D(const QString &text);
QVector2D parseVector2D(const QString &text);
// Consumes the element the reader stands on, up to its own end element.
void skipVscaElement(QXmlStreamReader &reader);
