/*
 * Gives each RDM test a whole bench in one object and takes it down again. A test describes its
 * profiles and responders; addEntry fills two tables that the loopback server reads when a request
 * comes in, startCloud fetches the list from it, and plug configures the simulated interface and
 * enumerates it. Entries have to be added before startCloud, which loads the list once. The
 * application object plays the user: it answers questions from a flag and keeps questions and
 * messages as "title: text" for the test to compare.
 */
#pragma once

// Set-ups of the RDM window tests: the program's style, a project, the
// hardware output on a simulated interface whose first port carries RDM
// responders, the RDM manager, and a cloud profile library served from
// loopback with profiles made here.

#include "../../output/OutputTestSupport.h"
#include "../../../ferrolink/FrlkRdmTestSupport.h"
#include "../../services/LoopbackHttpServer.h"
#include "../patch/PatchTestSupport.h"

#include "CFXLMode.h"
#include "QtCloudHelper.h"
#include "QtKvlRDMManager.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace RdmTest {

// Answers questions as told and records them and every message.
class RdmApp : public QKvlApplication
{
public:
    RdmApp(int &argc, char **argv) : QKvlApplication(argc, argv) {}
    // No box opens, so the code that asks goes on at once; a modal box would hold up the test.
    bool askYesNo(QWidget *, const QString &title, const QString &text) override
    {
        questions << title + QStringLiteral(": ") + text;
        return answer;
    }
    void showInformation(QWidget *, const QString &title, const QString &text) override
    {
        messages << title + QStringLiteral(": ") + text;
    }
    void showInformation(const QString &title, const QString &text) override { showInformation(nullptr, title, text); }
    // The cast is unchecked: it holds because RDM_TEST_MAIN makes an RdmApp as the program's one
    // application object.
    static RdmApp *get() { return static_cast<RdmApp *>(QKvlApplication::instance()); }

    QStringList questions;
    QStringList messages;
    bool answer = true;
};

// A host that can add controllers to its configuration, each with two
// DMX ports carrying show universes 1 and 2.
class RdmHost : public outputtest::TestHost
{
public:
    // The two unnamed numbers are ignored. The new device ends up in `devices`, where a test can
    // look at it, and `added` counts the calls.
    OutputConfigDevice *addControllerDevice(int deviceType, int, int,
                                            const OutputConfigDevice::Settings &settings) override
    {
        auto *d = new OutputConfigDevice(deviceType);
        d->applySettings(settings);
        d->addUniverse(outputtest::port(OutputConfigPort::DmxPort, 0, 0));
        d->addUniverse(outputtest::port(OutputConfigPort::DmxPort, 1, 1));
        devices << d;
        ++added;
        return d;
    }
    int added = 0;
};

class TestCloud : public QtCloudHelper
{
public:
    // The folder is set on construction, so the list and the profiles go to the rig's own
    // directory from the start.
    explicit TestCloud(const QString &folder) : QtCloudHelper(false) { setLibraryFolder(folder); }
};

// The bytes of a profile file with `modes` modes of `channels` dimmer
// channels each, as the library writes it.
inline QByteArray profileFile(const QString &folder, const QString &name, int modes, int channels)
{
    std::unique_ptr<CFXLFixture> p(ShowTest::dimmerProfile(name, channels));
    // Starts at 1 because the profile comes with its first mode: with modes = 5 this adds the four
    // modes with index 1 to 4.
    for (int m = 1; m < modes; ++m) {
        CFXLMode *mode = QtFXL::builder()->createMode();
        mode->index = qint8(m);
        for (int c = 0; c < channels; ++c)
            mode->appendChannel(ShowTest::channel(7, {ShowTest::preset(4, 0, 255, true)}));
        mode->setFixture(p.get());
        p->modes.append(mode);
    }
    const QString path = folder + QLatin1Char('/') + name;
    if (!p->saveFile(path))
        return QByteArray();
    // The file stays in the folder, so a test can also use it by its path. An empty array means
    // that saving or reading failed.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Everything an RDM test stands on.
struct Rig
{
    // Declared first and so destroyed last: the directory outlives the members that keep files in
    // it.
    QTemporaryDir dir;
    RdmHost *host = new RdmHost;
    outputtest::TestFrame *frame = new outputtest::TestFrame;
    // Not deleted through this pointer: deleteInstance() in the destructor ends it.
    HardwareOutputManager *output = nullptr;
    QtKvlRDMManager *rdm = nullptr;
    PatchTest::Rig project;
    frlktest::RdmBench bench;
    LoopbackHttpServer server;
    std::unique_ptr<TestCloud> cloud;
    // Cloud entries (uid, name, brand) and the profile file of each uid.
    QList<QStringList> entries;
    QHash<QString, QByteArray> files;

    Rig()
    {
        output = outputtest::freshManager(dir, host, frame);
        rdm = new QtKvlRDMManager;
        // Captures `this` and reads `entries` and `files` at each request, so what is added later
        // is served too.
        server.handler = [this](const HttpRequest &r) {
            if (r.isCertifiedList()) {
                QJsonArray list;
                for (const QStringList &e : entries)
                    list.append(QJsonObject{{"uid", e.at(0)}, {"name", e.at(1)}, {"brand", e.at(2)},
                                            {"category", "Test"}, {"isValid", true}});
                return HttpResponse{200, QJsonDocument(QJsonObject{{"data", list}}).toJson(), false};
            }
            // A file is found by its uid being part of the path, so no uid may contain another:
            // "uid-wash" would also match a request for "uid-wash5".
            if (r.isFile())
                for (auto it = files.cbegin(); it != files.cend(); ++it)
                    if (r.rawPath.contains(it.key().toLatin1()))
                        return HttpResponse{200, it.value(), false};
            return HttpResponse{404, QByteArray(), false};
        };
    }
    // The order matters: the RDM manager and the cloud go first, then the output manager, and the
    // host and frame last, since freshManager was given pointers to them.
    ~Rig()
    {
        delete rdm;
        cloud.reset();
        HardwareOutputManager::deleteInstance();
        ferrolink::sim::unplugAll();
        delete host;
        delete frame;
    }

    // The cloud library with the entries, its list loaded.
    bool startCloud()
    {
        if (!server.start())
            return false;
        cloud.reset(new TestCloud(dir.path() + QStringLiteral("/library/")));
        QtCloudServiceSettings s;
        s.baseUrl = server.baseUrl();
        // The probe goes to the same loopback server, so the test needs no network.
        s.probeHost = QStringLiteral("127.0.0.1");
        s.probePort = server.port();
        s.requestTimeoutMs = 3000;
        cloud->setServiceSettings(s);
        // The spy has to listen before the update starts, or an early signal would be missed.
        QSignalSpy done(cloud.get(), &QtCloudHelper::updateFinished);
        cloud->updateList(0, false);
        // Waits longer than the request timeout of 3000 ms, so that a request timing out can still
        // report its failure.
        return done.wait(5000) && done.at(0).at(0).toBool();
    }
    void addEntry(const QString &uid, const QString &name, const QString &brand, int modes = 1, int channels = 8)
    {
        entries << QStringList{uid, name, brand};
        files.insert(uid, profileFile(dir.path(), uid + QStringLiteral(".fxl2"), modes, channels));
    }

    // The interface (serial 870) configured as a controller whose two DMX
    // ports carry show universes firstTarget + 1 and 2; its first port has the
    // responders.
    OutputConfigDevice *plug(const std::vector<ferrolink::sim::SimRdmResponderConfig> &responders,
                             int firstTarget = 0)
    {
        if (!bench.plug({responders}))
            return nullptr;
        OutputConfigDevice *c = host->addController(QStringLiteral("870"));
        c->addUniverse(outputtest::port(OutputConfigPort::DmxPort, 0, firstTarget));
        // Stays on universe 2 whatever firstTarget is: with firstTarget = 2 the ports carry
        // universes 3 and 2.
        c->addUniverse(outputtest::port(OutputConfigPort::DmxPort, 1, 1));
        if (!frlktest::enumerate())
            return nullptr;
        // The test itself tells the manager that the enumeration is over; the controller is in the
        // configuration by then.
        output->onEndEnumeration();
        return c;
    }
};

inline ferrolink::sim::SimRdmResponderConfig responder(uint32_t id, const std::string &label, uint16_t address,
                                                       const std::string &maker = "Acme",
                                                       const std::string &model = "Spot", int personalities = 1)
{
    ferrolink::sim::SimRdmResponderConfig r = frlktest::rdmResponder(id, label, address);
    r.manufacturerLabel = maker;
    r.modelDescription = model;
    r.personalities.clear();
    // Each personality has 8 channels, the default of addEntry too, so a responder and a profile
    // made with defaults agree.
    for (int i = 0; i < personalities; ++i)
        r.personalities.push_back({8, "Mode " + std::to_string(i + 1)});
    return r;
}

} // namespace RdmTest

// Used in place of QTEST_MAIN, which would make a plain application object without the recorded
// questions and messages.
#define RDM_TEST_MAIN(TestObject)                                                                                  \
    int main(int argc, char *argv[])                                                                               \
    {                                                                                                              \
        RdmTest::RdmApp app(argc, argv);                                                                           \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                   \
        TestObject tc;                                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                                      \
    }
