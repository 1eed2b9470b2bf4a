#pragma once

#include <QByteArray>
#include <QString>

class CVscaProject;
class QXmlStreamReader;
class QXmlStreamWriter;

// The visualizer project document ("VSCA2FILE", version 3): the engine's
// light settings, scene size and camera, the profiles the patch uses and the
// tree of scene objects. Reading is bounded (nesting depth, objects); a
// document that is not well-formed or is cut short fails with a message, and
// what was read of it is not a project the user can save over the file.
class CVscaProjectDocument
{
public:
    static bool read(CVscaProject *project, const QByteArray &bytes, const QString &suffix, QString *error);
    // False with the writer's reason in error when the document could not be written.
    static bool write(CVscaProject *project, QByteArray &bytes, const QString &version, QString *error = nullptr);
    static bool loadContent(CVscaProject *project, QXmlStreamReader &reader, int version);
    static bool saveContent(CVscaProject *project, QXmlStreamWriter &writer);

    // Writes the document to a file through a save file: an existing file is
    // replaced only by a complete document. False with a message otherwise.
    static bool saveFile(CVscaProject *project, const QString &path, const QString &version, QString *error);
    // Reads a document file into the project; false with a message.
    static bool loadFile(CVscaProject *project, const QString &path, QString *error);
};
