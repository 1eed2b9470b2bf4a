/*
 * Turns a project into an XML document and back, in memory first and then to or from a file.
 * loadFile reads the bytes and passes them to read, which picks the reader by file suffix; for the
 * current format it calls loadContent, which walks the elements in document order and hands
 * objects and profiles to the project. saveFile goes the other way through write and saveContent.
 * The project's loading flag is set while a document is read, and its filePath changes only with
 * the outcome of a load or save. Pending events are processed during both directions, so callers
 * must expect other code to run meanwhile.
 */
#include "CVscaProjectDocument.h"

#include "CEngineSettings.h"
#include "CFXLFixture.h"
#include "CUpdateLocker.h"
#include "CVscaDocumentLimits.h"
#include "CVscaFixture.h"
#include "CVscaMotor.h"
#include "CVscaObject3D.h"
#include "CVscaProject.h"
#include "IVscaHost.h"
#include "QKvlXmlDocument.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {
QString documentTr(const char *text)
{
    return QCoreApplication::translate("CVscaProject", text);
}

QString documentNumber(float v)
{
    // Six significant digits, with a dot whatever the locale: 0.1f is stored as 0.1 rather than
    // 0.100000001, and 1234.5678 as 1234.57.
    return QString::number(double(v), 'g', 6);
}

// Shows the busy indicator (which blocks user input) for a scope.
class DocumentBusy
{
public:
    explicit DocumentBusy(const QString &text)
    {
        if (IVscaHost *host = IVscaHost::instance())
            host->beginBusy(text);
    }
    // Runs on every return path of the scope, so a failed load or save cannot leave the indicator
    // up. Without a host both ends do nothing.
    ~DocumentBusy()
    {
        if (IVscaHost *host = IVscaHost::instance())
            host->endBusy();
    }
};
} // namespace

namespace {
// What the reader's error tells the user (a refusal before reading names
// its own line).
QString documentMessage(const QXmlStreamReader &reader)
{
    if (QKvlXmlDocument::isRefused(reader))
        return documentTr("The project document cannot be read: %1").arg(reader.errorString());
    return documentTr("The project document is damaged or incomplete (line %1): %2")
        .arg(reader.lineNumber())
        .arg(reader.errorString());
}
} // namespace

bool CVscaProjectDocument::read(CVscaProject *project, const QByteArray &bytes, const QString &suffix, QString *error)
{
    DocumentBusy busy(documentTr("Loading project ..."));
    // Must be set before the first event processing: a tick that arrives during the load then
    // finds the project loading and skips its DMX step over half-read objects.
    project->loading = true;
    vscaProcessEvents();
    // The counter is shared by the whole read, so it starts afresh for each document; objects of
    // an earlier load would otherwise use up the limit.
    CVscaDocumentLimits::reset();
    QXmlStreamReader reader;
    QKvlXmlDocument::open(reader, bytes);
    bool result = false;
    QString message;
    if (suffix == QLatin1String("vsca2")) {
        if (reader.readNextStartElement()) {
            // A missing or non-numeric VERSION gives 0, which is passed on to the objects'
            // readXml.
            const int version = reader.attributes().value(QStringLiteral("VERSION")).toInt();
            result = loadContent(project, reader, version);
        }
        // A reader error outranks the result: content that seemed to load is still a failure when
        // the XML breaks off. Only without a reader error does the general message apply.
        if (reader.hasError()) {
            result = false;
            message = documentMessage(reader);
        } else if (!result) {
            message = documentTr("The file holds no project document.");
        }
    } else if (suffix == QLatin1String("vscas")) {
        if (reader.readNextStartElement() && reader.name() == QLatin1String("SHWFILE"))
            result = project->importOldProject(reader);
        if (reader.hasError()) {
            result = false;
            message = documentMessage(reader);
        } else if (!result) {
            message = documentTr("The file holds no project document.");
        }
    } else {
        message = documentTr("Projects of this kind cannot be read.");
    }
    project->loading = false;
    project->rebuildEngineLists();
    CVscaProject::current()->matricesDirty = true;
    if (!result) {
        // Nothing may later be saved over the file as if it had been read.
        project->filePath.clear();
        dispatchLog(3, 0, message);
        if (error)
            *error = message;
    }
    return result;
}

bool CVscaProjectDocument::loadContent(CVscaProject *project, QXmlStreamReader &r, int version)
{
    CEngineSettings &settings = CEngineSettings::instance();
    bool haveCamera = false;
    QVector3D cameraPosition;
    QVector2D cameraRotation;
    // Unknown elements are skipped whole, so a document with additional sections still loads. The
    // root's end tag and white space between elements pass through the loop without effect.
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType token = r.readNext();
        vscaProcessEvents();
        if (token == QXmlStreamReader::Invalid)
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        // The name is a view into the reader's data, so it is compared before any branch moves the
        // reader on.
        const QStringRef name = r.name();
        if (name == QLatin1String("CONFIGURATION")) {
            const QXmlStreamAttributes a = r.attributes();
            auto number = [&a](const char *name, double minimum, double maximum, double fallback) {
                return float(CVscaDocumentLimits::number(a.value(QLatin1String(name)).toString(), minimum, maximum,
                                                         fallback));
            };
            const double size = CVscaDocumentLimits::maxCoordinate;
            settings.ambientTarget = number("AMBIENT", 0.0, 1.0, 0.0);
            settings.beamTarget = number("BEAMS", 0.0, 1.0, 0.0);
            settings.fogTarget = number("FOG", 0.0, 1.0, 0.0);
            // A fog level above zero also switches fog on; a level of zero leaves the switch as it
            // was.
            if (settings.fogTarget > 0.0f)
                settings.fogEnabled = true;
            // The beam samples: 4 (half) to 32 (full); none stored keeps them.
            settings.quality = int(number("QUALITY", 4.0, 32.0, double(qBound(4, settings.quality, 32))));
            project->sceneSize = QVector3D(number("SCENESIZEX", 0.0, size, 0.0), number("SCENESIZEY", 0.0, size, 0.0),
                                           number("SCENESIZEZ", 0.0, size, 0.0));
            // Only remembered here and applied after the loop, once the rest of the content has
            // been handled.
            if (a.hasAttribute(QStringLiteral("CAMERAPOS"))) {
                haveCamera = true;
                cameraPosition = parseVector3D(a.value(QStringLiteral("CAMERAPOS")).toString());
                cameraRotation = parseVector2D(a.value(QStringLiteral("CAMERAROT")).toString());
            }
            r.skipCurrentElement();
        } else if (name == QLatin1String("FIXTURES")) {
            while (!r.atEnd()) {
                const QXmlStreamReader::TokenType t = r.readNext();
                // Each child element is consumed up to its own end tag, so an end tag seen here is
                // that of FIXTURES. A branch that left a child half read would end this loop too
                // early.
                if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndElement)
                    break;
                if (t != QXmlStreamReader::StartElement)
                    continue;
                if (r.name() != QLatin1String("FXLLIBRARY")) {
                    r.skipCurrentElement();
                    continue;
                }
                // Profiles and scene objects count towards the same limit. The raised error ends
                // this loop, then the outer one, and makes read report failure.
                if (!CVscaDocumentLimits::countObject()) {
                    r.raiseError(QStringLiteral("The document holds too many profiles."));
                    break;
                }
                CFXLFixture *profile = QtFXL::builder()->createFixture();
                if (profile->readLibrary(r, false) && !r.hasError()) {
                    project->adoptCachedProfile(profile);
                } else {
                    // The project has not taken this profile, so it is deleted here. The skip is
                    // needed only while the reader is still inside the element: from its end tag,
                    // skipping would run on to the end of FIXTURES and lose the profiles after it.
                    delete profile;
                    if (!r.isEndElement() && !r.hasError())
                        r.skipCurrentElement();
                }
            }
        } else if (name == QLatin1String("OBJECTS")) {
            while (!r.atEnd()) {
                const QXmlStreamReader::TokenType t = r.readNext();
                vscaProcessEvents();
                if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndElement)
                    break;
                if (t != QXmlStreamReader::StartElement)
                    continue;
                const QStringRef element = r.name();
                if (element == QLatin1String("OBJECT") || element == QLatin1String("OBJECT3D")
                    || element == QLatin1String("MOTOR") || element == QLatin1String("FIXTURE")) {
                    if (!CVscaDocumentLimits::countObject()) {
                        r.raiseError(QStringLiteral("The document holds too many scene objects."));
                        break;
                    }
                    // An object of another kind than its element is not read.
                    if (!CVscaObject::elementFitsKind(r))
                        continue;
                }
                CVscaObject *object = nullptr;
                if (element == QLatin1String("OBJECT"))
                    object = new CVscaObject();
                else if (element == QLatin1String("OBJECT3D"))
                    object = new CVscaObject3D();
                else if (element == QLatin1String("MOTOR"))
                    object = new CVscaMotor();
                if (object) {
                    object->readXml(r, version);
                    // A damaged document is not made into scene objects.
                    if (r.hasError()) {
                        // The object was never added to the project, so nothing else would free it
                        // and the children already read below it.
                        project->discardTree(object);
                        break;
                    }
                    project->addObject(object);
                } else if (element == QLatin1String("FIXTURE")) {
                    if (CVscaFixture *fixture = CVscaFixture::readFixtureElement(r, version, true)) {
                        // The object is registered with the project first, then entered in the
                        // patch. Profiles from FIXTURES are already in the profile list by then if
                        // that section came earlier.
                        project->addObject(fixture);
                        project->addFixtureToPatch(fixture);
                    }
                } else {
                    r.skipCurrentElement();
                }
                if (r.hasError())
                    break;
            }
        } else {
            r.skipCurrentElement();
        }
        if (r.hasError())
            break;
    }
    // A position of exactly 0,0,0 counts as no stored camera and leaves the view alone. The reset
    // comes first because it would otherwise wipe the values set below.
    if (haveCamera && cameraPosition != QVector3D()) {
        CCamera *camera = settings.camera();
        camera->reset();
        camera->offset = cameraPosition;
        camera->pitch = cameraRotation.x();
        camera->yaw = cameraRotation.y();
    }
    return !r.hasError();
}

bool CVscaProjectDocument::write(CVscaProject *project, QByteArray &bytes, const QString &version, QString *error)
{
    QXmlStreamWriter w(&bytes);
    w.setAutoFormatting(true);
    w.writeStartElement(QStringLiteral("VSCA2FILE"));
    w.writeAttribute(QStringLiteral("VERSION"), QStringLiteral("3"));
    w.writeAttribute(QStringLiteral("TYPE"), QStringLiteral("VSCA2"));
    w.writeAttribute(QStringLiteral("VERSION_SOFT"), version);
    saveContent(project, w);
    w.writeEndDocument();
    // Without a declaration the automatic formatting still opens with a
    // line break: the document starts with its root's start tag.
    if (bytes.startsWith('\n'))
        bytes.remove(0, 1);
    if (w.hasError()) {
        if (error)
            *error = QKvlXmlDocument::writeError(w);
        return false;
    }
    return true;
}

bool CVscaProjectDocument::saveContent(CVscaProject *project, QXmlStreamWriter &w)
{
    CEngineSettings &settings = CEngineSettings::instance();
    CCamera *camera = settings.camera();
    // The attributes up to the next element belong to this empty element, so nothing else may be
    // written in between.
    w.writeEmptyElement(QStringLiteral("CONFIGURATION"));
    w.writeAttribute(QStringLiteral("AMBIENT"), documentNumber(settings.ambient));
    w.writeAttribute(QStringLiteral("BEAMS"), documentNumber(settings.beams));
    w.writeAttribute(QStringLiteral("FOG"), documentNumber(settings.fog));
    w.writeAttribute(QStringLiteral("QUALITY"), QString::number(settings.quality));
    w.writeAttribute(QStringLiteral("SCENESIZEX"), documentNumber(project->sceneSize.x()));
    w.writeAttribute(QStringLiteral("SCENESIZEY"), documentNumber(project->sceneSize.y()));
    w.writeAttribute(QStringLiteral("SCENESIZEZ"), documentNumber(project->sceneSize.z()));
    w.writeAttribute(QStringLiteral("CAMERAPOS"), formatVector3D(camera->offset));
    w.writeAttribute(QStringLiteral("CAMERAROT"), QStringLiteral("%1,%2")
                                                      .arg(double(camera->pitch), 0, 'g', 6)
                                                      .arg(double(camera->yaw), 0, 'g', 6));
    // Written before OBJECTS because loadContent works in document order and the profiles should
    // be known when the fixtures are read.
    w.writeStartElement(QStringLiteral("FIXTURES"));
    for (CFXLFixture *profile : project->getProfileCache()) {
        bool used = false;
        for (CFixture *f : *project->getFixtures()) {
            // Profiles are compared by isSameProfile, not by address. The search stops at the
            // first match, so a profile shared by ten fixtures is written once, and one that no
            // fixture uses is left out.
            if (f->getFXLFixture() && f->getFXLFixture()->isSameProfile(profile)) {
                used = true;
                break;
            }
        }
        if (used)
            profile->writeLibrary(w, false);
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("OBJECTS"));
    for (CVscaObject *o : project->objects) {
        // The project's list is flat and holds children too. Only top-level objects are written
        // from here; a child is left to its parent's writeXml, or it would be stored twice.
        if (o->getParent())
            continue;
        vscaProcessEvents();
        o->writeXml(w);
    }
    w.writeEndElement();
    return !w.hasError();
}

bool CVscaProjectDocument::saveFile(CVscaProject *project, const QString &path, const QString &version, QString *error)
{
    CUpdateLocker locker;
    DocumentBusy busy(documentTr("Saving project ..."));
    QByteArray bytes;
    QString message;
    if (!write(project, bytes, version)) {
        message = documentTr("The project could not be written.");
    } else {
        QSaveFile file(path);
        // The order matters: commit puts the new file in place and is reached only after a full
        // write. If 4096 of 5000 bytes are written, the test fails and the existing file stays
        // untouched.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            message = documentTr("The project could not be saved to %1: %2").arg(path, file.errorString());
    }
    if (!message.isEmpty()) {
        dispatchLog(3, 0, message);
        if (error)
            *error = message;
        return false;
    }
    // Reached only after the commit, so a failed save keeps both the old path and the
    // unsaved-changes mark.
    project->filePath = path;
    vscaSetModified(false);
    return true;
}

bool CVscaProjectDocument::loadFile(CVscaProject *project, const QString &path, QString *error)
{
    CUpdateLocker locker;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const QString message = documentTr("The project %1 could not be opened: %2").arg(path, file.errorString());
        dispatchLog(3, 0, message);
        if (error)
            *error = message;
        return false;
    }
    const QByteArray bytes = file.readAll();
    // Only the part after the last dot decides the format: "tour.v2.vsca2" is read as "vsca2". On
    // failure read has already logged the message, filled in the error and cleared the path.
    if (!read(project, bytes, QFileInfo(path).suffix(), error))
        return false;
    project->filePath = path;
    return true;
}
