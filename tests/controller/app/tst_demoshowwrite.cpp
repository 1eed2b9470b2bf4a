// The demo's stand-alone show written as the write command writes it, to a
// simulated stand-alone controller, a folder and an XSA file (the questions
// answered by timers), then the stored project read back from the
// controller's memory into a fresh project: the same pages and scenes. The
// show carries the scenes' channels, their patch table, the automatic
// dimming rules of a held port and the touch panel.

#include "../standalone/writer/ShowBuilderTestSupport.h"
#include "TestScreenshots.h"
#include "../standalone/writer/ShowWriterTestSupport.h"

#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATouchDevice.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CTrovaPro2DmxFixture.h"
#include "CTrovaPro2Project.h"
#include "QDialogMessage.h"
#include "QTrovaPro2RemoteManager.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlVariableManager.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"

#include "FrlkSim.h"
#include "NextModal.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QUdpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The pages of the current configuration's first controller: "page: scene, scene".
QStringList demoPages()
{
    QStringList pages;
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    CSAConfig *config = manager ? manager->currentConfig() : nullptr;
    for (int d = 0; config && d < config->deviceCount(); ++d) {
        auto *controller = dynamic_cast<CSAControllerDevice *>(config->deviceAt(d));
        for (int p = 0; controller && p < controller->pageCount(); ++p) {
            CSADevicePage *page = controller->pageAt(p);
            QStringList scenes;
            for (int e = 0; e < page->sceneCount(); ++e)
                scenes << (page->sceneAt(e)->scene() ? page->sceneAt(e)->scene()->getName() : QString("-"));
            pages << page->name() + ": " + scenes.join(", ");
        }
    }
    return pages;
}

CSAControllerDevice *demoController()
{
    CSAConfig *config = QtKvlStandAloneManager::instance()->currentConfig();
    return config ? dynamic_cast<CSAControllerDevice *>(config->deviceAt(0)) : nullptr;
}

// Clicks Yes on the next question, noting its text.
void answerYes(QStringList *texts)
{
    testsupport::NextModal::answer([texts](QDialog *dialog) {
        QStringList labels;
        for (QLabel *label : dialog->findChildren<QLabel *>())
            labels << label->text();
        texts->append(labels.join('|'));
        auto *box = dialog->findChild<QDialogButtonBox *>();
        if (QPushButton *yes = box ? box->button(QDialogButtonBox::Yes) : nullptr)
            QTest::mouseClick(yes, Qt::LeftButton);
        else
            dialog->reject();
    });
}

// The bytes of a file the simulated controller keeps.
QByteArray simFile(const std::shared_ptr<ferrolink::sim::SimDevice> &sim, const std::string &name)
{
    const auto files = sim->standAlone()->files();
    const auto it = files.find(name);
    return it == files.end() ? QByteArray()
                             : QByteArray(reinterpret_cast<const char *>(it->second.data()), int(it->second.size()));
}

// The canonical dump of a show without the checksum of its touch panel file.
QJsonObject withoutPanelStamp(const Frlk_TsaShow &show)
{
    QJsonObject dump = buildertest::dumpOf(show);
    QJsonArray files = dump.value("customFiles").toArray();
    for (int i = 0; i < files.size(); ++i) {
        QJsonObject file = files.at(i).toObject();
        if (file.value("name").toString() == QLatin1String(QtKvlStandAloneShowWriter::RemotePanelFileName)) {
            file.remove("checksum");
            files.replace(i, file);
        }
    }
    dump.insert("customFiles", files);
    return dump;
}

// Local ports nobody listens on, for the remote-app link of the test.
RemoteProtocolSettings freeRemoteSettings()
{
    RemoteProtocolSettings settings = QTrovaPro2RemoteManager::defaultSettings();
    QTcpServer tcp;
    tcp.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    QUdpSocket udp;
    udp.bind(QHostAddress(QHostAddress::AnyIPv4), quint16(0));
    settings.tcpPort = tcp.serverPort();
    settings.udpPort = udp.localPort();
    return settings;
}

} // namespace

class TestDemoShowWrite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QTrovaPro2RemoteManager::createInstance(freeRemoteSettings());
        QVERIFY(QTrovaPro2RemoteManager::instance());
    }
    void cleanupTestCase() { QTrovaPro2RemoteManager::destroyInstance(); }

    void writesAndReadsBack()
    {
        QTemporaryDir dir;
        QtKvlStandAloneManager manager;
        CTrovaPro2Project *project = TrovaPro2DemoProject::create();
        QVERIFY(project);
        QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(project, "70000"));
        CSAControllerDevice *controller = demoController();
        QVERIFY(controller);
        // A controller model that keeps the project in its memory.
        controller->setDeviceType(4);
        const QStringList written = demoPages();
        QCOMPARE(written.size(), 2);
        // A touch panel for the remote panel file, and a held port that dims.
        controller->addFollower(new CSATouchDevice(CSATouchDevice::SmallPanel, QStringLiteral("Panel")), -1);
        controller->setNativeTsa(true);
        auto *dimming = new CSATrigger(QStringLiteral("Dim up"), CSATrigger::User);
        controller->insertTrigger(dimming, -1);
        dimming->event()->setType(CSATriggerCondition::PortHeld);
        dimming->event()->port().setValueAndMask(0x1, 0x1);
        dimming->addAction(new CSATriggerAction(CSATriggerAction::DmxDimmerVariations));

        ferrolink::sim::unplugAll();
        Frlk_Ferrolink::destroyInstance();
        auto sim = ferrolink::sim::plug(ferrolink::sim::SimStandAlone::controllerConfig(41, 25, 70000));
        QVERIFY(libFrw().enumerateAssyncStart(1, false, false) && libFrw().enumerateAssyncWaitFor());
        QVERIFY(sim && sim->libraryDevice());
        const QString uid = QString::fromStdString(sim->libraryDevice()->getPathUid());

        QtKvlVariableManager tokens;
        tokens.loadExpressionTokens();
        QtKvlStandAloneShowWriter writer(&tokens);
        writer.setRelayTest([](const CFixture *fixture) {
            const auto *dmx = dynamic_cast<const CTrovaPro2DmxFixture *>(fixture);
            return dmx && dmx->isRelay();
        });
        QSignalSpy finished(&writer, &QtKvlStandAloneShowWriter::readWriteFinished);
        QStringList questions;
        answerYes(&questions);
        QVERIFY(writer.writeShow({{controller, uid}}, ToDeviceMemory, QString()));
        QCOMPARE(questions.size(), 1);
        QVERIFY(questions.first().contains("Store file in device's memory"));
        QCOMPARE(finished.count(), 1);
        const QString text = finished.at(0).at(0).toString();
        QVERIFY2(text.startsWith("Memory written successfully."), qPrintable(text));
        // The touch panel went into the show: no file is named as left out.
        QVERIFY2(!text.contains("rctpanel.zip"), qPrintable(text));
        const QByteArray panel = simFile(sim, "Show1/rctpanel.zip");
        QVERIFY(panel.startsWith("PK"));

        // The result as the user sees it.
        auto *message = new QDialogMessage(QStringLiteral("Write memory"), text, QDialogButtonBox::Ok);
        message->show();
        QVERIFY(QTest::qWaitForWindowExposed(message));
        testsupport::TestScreenshots::keep(message->grab(), "demo-show-write-result.png");
        delete message;

        // Folder and XSA of the same show.
        answerYes(&questions);
        QVERIFY(writer.writeShow({{controller, QString()}}, ToComputerFolder, dir.path()));
        answerYes(&questions);
        QVERIFY(writer.writeShow({{controller, QString()}}, ToXsaFile, dir.filePath("demo.xsa")));
        Frlk_TsaShowReader reader;
        auto fromDevice = QtKvlStandAloneShowWriter::nsaInterface(sim->libraryDevice())->readShow(Frlk_WString(L"Show1"));
        auto fromFolder = reader.readFolder(Frlk_WString(dir.filePath("Show_Demo_controller_70000/Show1").toStdWString()));
        auto fromXsa = reader.readXsa(Frlk_WString(dir.filePath("demo.xsa").toStdWString()));
        QVERIFY(fromDevice && fromFolder && fromXsa);
        // The panel archive stamps its entries with the time it was packed:
        // the three writes agree on everything else, its size included.
        QCOMPARE(withoutPanelStamp(*fromFolder), withoutPanelStamp(*fromDevice));
        QCOMPARE(withoutPanelStamp(*fromXsa), withoutPanelStamp(*fromDevice));
        QCOMPARE(int(fromDevice->getZones().size()), 2);
        QCOMPARE(int(fromDevice->getScenes().size()), 2);
        QVERIFY(fromDevice->getScenes().front()->getStepsCount() > 0);
        // The demo's patched fixtures: show channels, their patch runs and
        // values in the steps; the held port's generated dimming rules.
        const QJsonObject dump = buildertest::dumpOf(*fromDevice);
        const int channels = dump.value("channels").toInt();
        QVERIFY(channels > 0);
        QCOMPARE(writer.showChannelCount(), channels);
        int patched = 0;
        for (const QJsonValue &entry : dump.value("patch").toArray()) {
            if (entry.toObject().value("mode").toInt() == 1)
                patched += entry.toObject().value("count").toInt();
        }
        QCOMPARE(patched, channels);
        bool lit = false;
        for (const QJsonValue &scene : dump.value("scenes").toArray()) {
            for (const QJsonValue &step : scene.toObject().value("steps").toArray()) {
                const QByteArray values = buildertest::stepValues(step.toObject());
                QCOMPARE(values.size(), channels);
                lit = lit || values.count(char(0)) < values.size();
            }
        }
        QVERIFY(lit);
        QStringList rules;
        for (const QJsonValue &rule : dump.value("rules").toArray())
            rules << rule.toObject().value("name").toString();
        QVERIFY2(rules.contains("Dim up (Auto-Pressed)") && rules.contains("Dim up (Auto-Released2)"),
                 qPrintable(rules.join(", ")));

        // The demo scene's step file holds, per step, the project's DMX
        // universes and its LED-pixel buses, not every buffer of the
        // output lists.
        CTLScenario *demo = TrovaPro2DemoProject::demoScene(project);
        QVERIFY(demo);
        QFile steps(CSceneOutputFile(demo).filePath());
        QVERIFY2(steps.open(QIODevice::ReadOnly), qPrintable(steps.fileName()));
        const int universes = CShow::getNumberOfUniverses();
        const int buses = project->ledPixelBusCount();
        QVERIFY(universes > 0 && buses > 0);
        QDataStream in(&steps);
        quint32 stepCount = 0;
        in >> stepCount;
        QVERIFY(stepCount > 0);
        const qint64 record = 12 + 2 + qint64(universes) * 512 + 2 + qint64(buses) * 1536;
        QCOMPARE(steps.size(), 4 + qint64(stepCount) * record);
        qint32 index = 0, fade = 0, wait = 0;
        quint8 listSize = 0, held = 0;
        in >> index >> fade >> wait >> listSize >> held;
        QCOMPARE(int(held), universes);
        QVERIFY(in.skipRawData(universes * 512) == universes * 512);
        in >> listSize >> held;
        QCOMPARE(int(held), buses);
        steps.close();

        // The stored project, read back into a fresh project.
        QByteArray stored;
        QCOMPARE(writer.readProjectFile(sim->libraryDevice(), stored), QtKvlStandAloneShowWriter::ProjectRead);
        const QString path = dir.filePath("back.arc2");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(stored);
        file.close();
        if (CTLScenario *scene = TrovaPro2DemoProject::demoScene(project))
            CSceneOutputFile(scene).removeOutputFile();
        delete project;
        manager.clearConfigurations();
        QVERIFY(demoPages().isEmpty());
        QString error;
        std::unique_ptr<CTrovaPro2Project> back(TrovaPro2::loadProject(path, &error));
        QVERIFY2(back, qPrintable(error));
        QCOMPARE(demoPages(), written);
        manager.clearConfigurations();
        back.reset();
        sim.reset();
        ferrolink::sim::unplugAll();
    }
};

QTEST_MAIN(TestDemoShowWrite)
#include "tst_demoshowwrite.moc"
