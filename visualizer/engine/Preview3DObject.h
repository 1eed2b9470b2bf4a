#pragma once

#include <QList>
#include <QString>
#include <QVector3D>

#include <memory>

namespace Preview3D {

class CEngineObject;

// A node of the preview's small scene: the fixture root (kind 2), its
// joints (kind 3: axis 1 pan about Y, 2 tilt about X, 3 about Z) and its
// model parts (kind 1, with a model file). It owns its engine object; the
// preview owns the objects, so children are not deleted with their parent.
class CVscaObject
{
public:
    enum Kind { Plain = 0, Part = 1, Fixture = 2, Joint = 3 };

    CVscaObject(int kind, const QString &name, const QString &modelPath = QString());
    virtual ~CVscaObject();
    CVscaObject(const CVscaObject &) = delete;
    CVscaObject &operator=(const CVscaObject &) = delete;

    // Nothing for the current parent or the object itself; otherwise leaves
    // the old parent (its first occurrence there) and joins the new one.
    void setParent(CVscaObject *newParent);
    CVscaObject *parent() const { return parentObject; }
    const QList<CVscaObject *> &children() const { return childList; }
    // Selects the object and, unless thisOnly, its children first.
    virtual void setSelected(bool on, bool thisOnly = false);
    bool isSelected() const { return selected; }

    // The engine object's world extent; (0, 0, 0) without one.
    QVector3D size() const;
    // Scales the object so that its local box (with children) spans the
    // wanted size; an axis of zero extent keeps its scale.
    void setSize(const QVector3D &wanted);
    void setEngineObject(CEngineObject *object);
    CEngineObject *engineObject() const { return engine.get(); }

    int kind;
    QString name;
    QString modelPath;
    int axis = 2;
    QVector3D position;
    QVector3D rotation;
    QVector3D scale = QVector3D(1.0f, 1.0f, 1.0f);

private:
    QList<CVscaObject *> childList;
    CVscaObject *parentObject = nullptr;
    std::unique_ptr<CEngineObject> engine;
    bool selected = false;
};

} // namespace Preview3D
