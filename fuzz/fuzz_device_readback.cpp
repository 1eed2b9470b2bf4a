// A project read back from a stand-alone controller: whatever the device
// holds as its stored project ("Show1/show.arc2") is read through its file
// manager as the show writer reads it, bounded and unscrambled, checked
// whole as the window checks it, and opened as a project. Any input must
// read without fault; a project that opens must write, read again and write
// the same bytes.
//
// Input: the file's bytes as the device holds them (scrambled).

#include "FuzzShowSupport.h"

#include "ARACrypt.h"
#include "CArea.h"
#include "CShowArchi.h"
#include "Ferrolink.h"
#include "FrlkSim.h"
#include "QKvlXmlDocument.h"
#include "QtKvlStandAloneShowWriter.h"
#include "SimStandAlone.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdlib>
#include <memory>

namespace {

struct ReadbackDevice
{
    std::shared_ptr<ferrolink::sim::SimDevice> sim;
    Frlk_Device *device = nullptr;
};

// A simulated controller, plugged and opened once.
ReadbackDevice &readbackDevice()
{
    static ReadbackDevice held;
    return held;
}

bool readbackOpen()
{
    Frlk_Ferrolink &lib = Frlk_Ferrolink::instance();
    lib.setBusTypeEnabled(Frlk_BT_Artnet, false);
    lib.setBusTypeEnabled(Frlk_BT_Sacn, false);
    ReadbackDevice &held = readbackDevice();
    held.sim = ferrolink::sim::plug(ferrolink::sim::SimStandAlone::controllerConfig(33, 24, 4242));
    held.device = held.sim ? lib.getDeviceByPathUid(held.sim->pathUid()) : nullptr;
    return held.device && held.device->open();
}

QByteArray readbackWrite(CShowArchi &show)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    return show.saveProject(writer) && !writer.hasError() ? bytes : QByteArray();
}

bool readbackRead(CShowArchi &show, const QByteArray &bytes)
{
    QXmlStreamReader reader;
    QKvlXmlDocument::open(reader, bytes);
    return show.loadProject(reader);
}

QByteArray readbackScrambled(QByteArray project)
{
    ARACrypt crypt;
    crypt.transformBytes(QString::fromLatin1(ARACrypt::MainKey), project);
    return project;
}

QList<QByteArray> readbackSeeds()
{
    std::unique_ptr<CFXLFixture> profile(trovafuzz::fuzzProfile(QStringLiteral("Maker/Par.fxl2"), 2));
    QByteArray project;
    {
        CShowArchi show;
        trovafuzz::fuzzPatched(show, profile.get(), 1, 1, 1);
        trovafuzz::fuzzPatched(show, profile.get(), 20, 2, 2);
        show.addArea(new CArea(&show, QStringLiteral("Stage")));
        project = readbackWrite(show);
    }
    CShow::destroyCurrent();
    return {readbackScrambled(project), readbackScrambled(project.left(project.size() / 2))};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    trovafuzz::initialiseShow(argc, argv);
    if (trovafuzz::seedFolder())
        trovafuzz::writeSeedsAndExit("device_readback", trovafuzz::seedsOf(readbackSeeds()));
    if (!readbackOpen())
        std::abort(); // no device to read back from
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1024 * 1024)
        return trovafuzz::PassedOver;
    ReadbackDevice &held = readbackDevice();
    held.sim->standAlone()->writeFile("Show1/show.arc2", std::vector<uint8_t>(data, data + size));
    static QtKvlStandAloneShowWriter *writer = new QtKvlStandAloneShowWriter;
    QByteArray project;
    if (writer->readProjectFile(held.device, project) != QtKvlStandAloneShowWriter::ProjectRead
        || !CShowArchi::isCompleteProject(project))
        return 0;
    QByteArray first;
    {
        CShowArchi show;
        if (readbackRead(show, project))
            first = readbackWrite(show);
    }
    CShow::destroyCurrent();
    if (first.isEmpty())
        return 0;
    QByteArray second;
    {
        CShowArchi again;
        if (!readbackRead(again, first))
            std::abort(); // what the program wrote does not read again
        second = readbackWrite(again);
    }
    CShow::destroyCurrent();
    if (second != first)
        std::abort(); // what the program wrote does not read back the same
    return 0;
}
