#pragma once

#include <QList>
#include <QString>
#include <QVector3D>

class CVscaObject;
class CVscaObject3D;
class CVscaProject;
class QXmlStreamAttributes;
class QXmlStreamReader;

// Imports a project of the visualizer's previous generation (".vscas" and
// ".vscasd", root "SHWFILE") into a fresh project: the stage and its six
// room surfaces, layers, 3D objects with their material colour, and patched
// fixtures. The reader stands after the root element.
class CVscaOldProjectImport
{
public:
    explicit CVscaOldProjectImport(CVscaProject *project);

    // True when the end of the document or a reader error is reached.
    bool run(QXmlStreamReader &reader);

    // The older format's model and texture paths in the current form.
    static QString modelPath(const QString &stored);
    static QString texturePath(const QString &stored);
    // Windows colour order (red in the lowest byte), alpha 255.
    static QColor colourOf(const QString &text);

private:
    void readStage(const QXmlStreamAttributes &a);
    void readLayer(const QXmlStreamAttributes &a);
    void readObject(const QXmlStreamAttributes &a);
    void readMaterial(QXmlStreamReader &reader);
    void readFixtures(QXmlStreamReader &reader);
    void readFixture(const QXmlStreamAttributes &a, const QString &profileFile);
    // Puts an object under the layer of that number, taking its flags; a
    // number naming no layer read so far leaves the object at the root.
    void placeInLayer(CVscaObject *object, int layer);
    // Counts one more object against the document's bound.
    bool countObject(QXmlStreamReader &reader);

    CVscaProject *project;
    QList<CVscaObject *> layers;
    CVscaObject3D *current = nullptr;
};
