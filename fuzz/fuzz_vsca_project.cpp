// Visualizer projects (".vsca2" documents) as the program reads them into a
// fresh current project, then written again.

#include "FuzzVscaSupport.h"

#include "CVscaObject3D.h"
#include "CVscaProjectDocument.h"

namespace {

// Collects up to three seeds: a project as constructed, the same project after createNew(), and a
// small hand-written document that nests a 3D part, a motor and a fixture with a beam inside one
// object.
QList<QByteArray> projectSeeds()
{
    QList<QByteArray> seeds;
    auto *project = new CVscaProject();
    CVscaProject::setCurrent(project);
    QByteArray bytes;
    // A write that fails only leaves its seed out; the hand-written one is added in either case.
    if (CVscaProjectDocument::write(project, bytes, QStringLiteral("2.0.1")))
        seeds << bytes;
    project->createNew();
    // The list already holds its own reference to the first document, so clearing the buffer
    // leaves that seed intact.
    bytes.clear();
    if (CVscaProjectDocument::write(project, bytes, QStringLiteral("2.0.1")))
        seeds << bytes;
    // CAMERAROT carries two numbers where CAMERAPOS carries three.
    seeds << QByteArray("<VSCA2FILE VERSION=\"3\"><CONFIGURATION AMBIENT=\"0.5\" BEAMS=\"0.2\" FOG=\"0.1\" QUALITY=\"8\" "
                        "SCENESIZEX=\"10\" SCENESIZEY=\"20\" SCENESIZEZ=\"30\" CAMERAPOS=\"1,2,3\" CAMERAROT=\"4,5\"/>"
                        "<FIXTURES/><OBJECTS><OBJECT NAME=\"g\" TYPE=\"0\"><OBJECT3D NAME=\"m\" TYPE=\"1\" "
                        "FILE3D=\":/library/plane.dae\" COLOR=\"255\"/><MOTOR NAME=\"pan\" TYPE=\"3\" AXIS=\"1\"/>"
                        "<FIXTURE NAME=\"f\" TYPE=\"2\" FXLNAME=\"Spots/Wash.fxl2\" FXLMODE=\"0\" ADDRESS=\"1\" "
                        "UNIVERS=\"1\"><BEAMS><BEAM INDEX=\"0\" X=\"1\" Y=\"2\"/></BEAMS></FIXTURE></OBJECT>"
                        "</OBJECTS></VSCA2FILE>");
    // The project was made current above and is given up here, after its last use. The seeds are
    // plain bytes and outlive it.
    CVscaProject::destroyCurrent();
    return seeds;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    trovafuzz::initialiseVisualizer(argc, argv);
    if (trovafuzz::seedFolder())
        trovafuzz::writeSeedsAndExit("vsca_project", trovafuzz::seedsOf(projectSeeds()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return trovafuzz::readProjectOnce(data, size, QStringLiteral("vsca2"));
}
