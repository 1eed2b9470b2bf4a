// The stand-alone exports: the scene and trigger lists of every controller
// of a configuration and the DMX and DALI patch tables of a project, all
// read from the input (a project document with its patch, zones and a
// configuration element), drawn as the framed text tables the user hands
// on. Any input must draw without fault, and every line of a table must be
// as long as its frame: a cell never breaks or widens a row.

#include "FuzzShowSupport.h"
#include "FuzzStandAloneSupport.h"

#include "CSAControllerDevice.h"
#include "CShowArchi.h"
#include "QKvlXmlDocument.h"
#include "QtKvlStandAloneManager.h"

#include <QBuffer>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdlib>

namespace {

// Tables are separated by blank lines; a table's lines are all as long as
// its first line (the frame).
void exportsCheckTables(const QString &text)
{
    int width = -1;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.isEmpty()) {
            width = -1;
            continue;
        }
        if (width < 0)
            width = line.size();
        else if (line.size() != width)
            std::abort(); // a row is not as wide as its table
    }
}

QtKvlStandAloneManager &exportsManager()
{
    static QtKvlStandAloneManager *manager = new QtKvlStandAloneManager;
    return *manager;
}

QList<QByteArray> exportsSeeds()
{
    std::unique_ptr<CFXLFixture> profile(trovafuzz::fuzzProfile(QStringLiteral("Maker/Par.fxl2"), 2));
    QByteArray project;
    {
        CShowArchi show;
        trovafuzz::fuzzPatched(show, profile.get(), 1, 1, 1)->setName(QStringLiteral("Front left"));
        trovafuzz::fuzzPatched(show, profile.get(), 1, 1, 2)->setName(QStringLiteral("Front right"));
        // A name with a line break once broke its row in two.
        trovafuzz::fuzzPatched(show, profile.get(), 300, 2, 3)->setName(QStringLiteral("Back\nstage"));
        show.addArea(new CArea(&show, QStringLiteral("Stage")));
        QBuffer buffer(&project);
        buffer.open(QIODevice::WriteOnly);
        QXmlStreamWriter writer(&buffer);
        show.saveProject(writer);
    }
    CShow::destroyCurrent();
    // The configuration element goes inside the project element.
    const QByteArray config = trovafuzz::fuzzStandAloneWrite(trovafuzz::fuzzStandAloneSample());
    const int from = config.indexOf("<SHWFILE>") + 9;
    const int to = config.lastIndexOf("</SHWFILE>");
    QByteArray whole = project;
    whole.insert(whole.lastIndexOf("</SHWFILE>"), config.mid(from, to - from));
    return {whole, project};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    trovafuzz::initialiseShow(argc, argv);
    if (trovafuzz::seedFolder())
        trovafuzz::writeSeedsAndExit("standalone_exports", trovafuzz::seedsOf(exportsSeeds()));
    (void)exportsManager();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return trovafuzz::PassedOver;
    const QByteArray bytes = trovafuzz::bytesOf(data, size);
    {
        CShowArchi show;
        QXmlStreamReader reader;
        QKvlXmlDocument::open(reader, bytes);
        show.loadProject(reader);
        for (const bool byAddress : {true, false}) {
            for (const bool byZone : {true, false})
                exportsCheckTables(QtKvlStandAloneExports::patchTableText(&show, byAddress, byZone));
        }
        QList<CFixture *> fixtures;
        for (CFixture *f : *show.getFixtures())
            fixtures << f;
        exportsCheckTables(QtKvlStandAloneExports::patchText(fixtures));

        const trovafuzz::FuzzStandAloneRead read = trovafuzz::fuzzStandAloneRead(bytes);
        QtKvlStandAloneManager &manager = exportsManager();
        for (int i = 0; i < read.config->deviceCount(); ++i) {
            auto *controller = dynamic_cast<CSAControllerDevice *>(read.config->deviceAt(i));
            if (!controller)
                continue;
            exportsCheckTables(manager.sceneListText(controller));
            exportsCheckTables(manager.triggerListText(controller));
        }
    }
    CShow::destroyCurrent();
    return 0;
}
