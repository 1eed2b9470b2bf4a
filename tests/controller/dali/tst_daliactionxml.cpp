// DALI actions in the project file: every kind written and read back keeps
// its parameters (extra ones too), its commands (variable values too) and
// writes the same again; what a damaged or older file holds is read
// soundly: an unknown kind, a fade action without its commands, a
// parameter with a negative index.

#include "DaliTestSupport.h"

#include "CBlockRackKinds.h"
#include "CBlockRackWithDALI.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

namespace {

QByteArray daliXmlSave(const CDaliAction &action)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    action.save(writer);
    return xml;
}

// A new action of the file's type, read from it.
std::unique_ptr<CDaliAction> daliXmlLoad(dalitest::Rack &rack, const QByteArray &xml, bool *ok = nullptr)
{
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement())
        return nullptr;
    const int type = reader.attributes().value(QLatin1String("TYPE")).toInt();
    std::unique_ptr<CDaliAction> action(createDaliAction(type, &rack));
    if (!action)
        return nullptr;
    const bool read = action->load(reader);
    if (ok)
        *ok = read;
    return action;
}

} // namespace

class TestDaliActionXml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CBlockRackKinds::registerAll(); }

    void everyKindRoundTrips_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector<qint32>>("params");
        // Parameters past the kind's count are kept as they are.
        QTest::newRow("commands") << -1 << QVector<qint32>{};
        QTest::newRow("on") << 0 << QVector<qint32>{1, 5, 0, 77};
        QTest::newRow("off") << 1 << QVector<qint32>{1, 2, 0};
        QTest::newRow("scene") << 2 << QVector<qint32>{9, 4};
        QTest::newRow("dimmer") << 3 << QVector<qint32>{1, 3, 0, 180, 1};
        QTest::newRow("colour") << 4 << QVector<qint32>{0, 0, 0, 2, 1, 2, 3, 4, 5, 6, 1, 12, 13};
        QTest::newRow("fade") << 5 << QVector<qint32>{11, 0};
        QTest::newRow("start-up") << 6 << QVector<qint32>{1, 200, 3, 1, 2, 3, 4, 0, 0};
    }
    void everyKindRoundTrips()
    {
        QFETCH(int, type);
        QFETCH(QVector<qint32>, params);
        dalitest::Patch patch;
        CDaliGroup *group = patch.addGroup(QStringLiteral("Hall"), 2, 1);
        const QList<sDaliTarget> targets{sDaliTarget(4, 0, 0), dalitest::groupTarget(group)};
        dalitest::Rack rack(targets, type);
        if (type == -1) {
            rack.action->insertCommand(new sDaliCommand({sDaliTarget(4, 0, 1)}, 1, 0, 200));
            auto *variable = new sDaliCommand({dalitest::groupTarget(group)}, 189, 0, 0);
            variable->valueType = 1;
            variable->variable = QStringLiteral("{5f7d1c9e-0000-4000-8000-00000000aa01}");
            rack.action->insertCommand(variable);
            rack.action->insertCommand(new sDaliCommand({}, 167, 8, 0));
        } else {
            rack.action->setParams(params);
        }
        const QByteArray xml = daliXmlSave(*rack.action);

        dalitest::Rack back(targets, -1);
        bool ok = false;
        std::unique_ptr<CDaliAction> read = daliXmlLoad(back, xml, &ok);
        QVERIFY(read);
        QVERIFY(ok);
        QCOMPARE(read->presetType(), type);
        QCOMPARE(read->params(), rack.action->params());
        QCOMPARE(dalitest::commands(read.get()), dalitest::commands(rack.action.get()));
        for (int i = 0; i < read->commandCount(); ++i)
            QCOMPARE(*read->commandAt(i), *rack.action->commandAt(i));
        QCOMPARE(daliXmlSave(*read), xml);
    }

    void presetsMakeTheirCommandsFromTheParameters()
    {
        // Commands in the file that disagree with the parameters are made
        // again; the fade kind keeps its two and takes the fade value.
        dalitest::Rack rack;
        std::unique_ptr<CDaliAction> dimmer = daliXmlLoad(
            rack, "<KVLTLACTION TYPE=\"3\"><COMMANDS NB=\"1\"><COMMAND KVLID=\"2\" TYPE=\"0\" VALUE=\"0\">"
                  "<TARGETS NB=\"0\"/></COMMAND></COMMANDS><PARAMS NB=\"5\"><PARAM INDEX=\"3\" VALUE=\"50\"/>"
                  "</PARAMS></KVLTLACTION>");
        QVERIFY(dimmer);
        QCOMPARE(dalitest::commands(dimmer.get()), QStringList{"1:0:50"});

        std::unique_ptr<CDaliAction> fade = daliXmlLoad(
            rack, "<KVLTLACTION TYPE=\"5\"><COMMANDS NB=\"2\"><COMMAND KVLID=\"189\" TYPE=\"0\" VALUE=\"1\"/>"
                  "<COMMAND KVLID=\"39\" TYPE=\"0\" VALUE=\"3\"/></COMMANDS><PARAMS NB=\"2\">"
                  "<PARAM INDEX=\"0\" VALUE=\"8\"/></PARAMS></KVLTLACTION>");
        QVERIFY(fade);
        QCOMPARE(dalitest::commands(fade.get()), QStringList({"189:0:8", "39:0:3"}));
    }

    void fadeWithoutItsCommandsGetsThemAgain_data()
    {
        QTest::addColumn<QByteArray>("commands");
        QTest::newRow("empty list") << QByteArray("<COMMANDS NB=\"0\"/>");
        QTest::newRow("one command") << QByteArray("<COMMANDS NB=\"1\"><COMMAND KVLID=\"39\" VALUE=\"0\"/></COMMANDS>");
    }
    void fadeWithoutItsCommandsGetsThemAgain()
    {
        QFETCH(QByteArray, commands);
        dalitest::Rack rack;
        std::unique_ptr<CDaliAction> fade = daliXmlLoad(rack, "<KVLTLACTION TYPE=\"5\">" + commands +
                                                                  "<PARAMS NB=\"2\"><PARAM INDEX=\"0\" VALUE=\"6\"/>"
                                                                  "<PARAM INDEX=\"1\" VALUE=\"0\"/></PARAMS>"
                                                                  "</KVLTLACTION>");
        QVERIFY(fade);
        QCOMPARE(dalitest::commands(fade.get()), QStringList({"189:0:6", "39:0:0"}));
        QCOMPARE(fade->commandAt(0)->targets, rack.targets);
    }

    void negativeParameterIndexIsSkipped()
    {
        dalitest::Rack rack;
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("PARAM INDEX -2 skipped")));
        std::unique_ptr<CDaliAction> scene =
            daliXmlLoad(rack, "<KVLTLACTION TYPE=\"2\"><PARAMS NB=\"2\"><PARAM INDEX=\"-2\" VALUE=\"9\"/>"
                              "<PARAM INDEX=\"0\" VALUE=\"3\"/></PARAMS></KVLTLACTION>");
        QVERIFY(scene);
        QCOMPARE(scene->params(), QVector<qint32>{3});
        QCOMPARE(dalitest::commands(scene.get()), QStringList{"16:0:0"});
    }

    void presetBlockSavesAsItWasRead()
    {
        // The targets follow the action in the file; the preset's commands
        // carry the block's targets after reading as before saving.
        dalitest::Patch patch;
        CDaliGroup *group = patch.addGroup(QStringLiteral("Hall"), 2, 1);
        CBlockRackWithDALI rack(nullptr, 4);
        rack.setTargets({sDaliTarget(4, 0, 1), dalitest::groupTarget(group)});
        QCOMPARE(rack.action()->commandAt(0)->targets, rack.targets());
        QByteArray xml;
        {
            QXmlStreamWriter writer(&xml);
            writer.writeStartElement(QStringLiteral("KVLRACK"));
            QVERIFY(rack.saveContent(writer));
            writer.writeEndElement();
        }
        CBlockRackWithDALI back(nullptr);
        QXmlStreamReader reader(xml);
        QVERIFY(reader.readNextStartElement());
        QVERIFY(back.loadContent(reader));
        QByteArray again;
        {
            QXmlStreamWriter writer(&again);
            writer.writeStartElement(QStringLiteral("KVLRACK"));
            QVERIFY(back.saveContent(writer));
            writer.writeEndElement();
        }
        QCOMPARE(again, xml);
    }

    void unknownKindKeepsItsCommandsInTheBlock()
    {
        CBlockRackWithDALI rack(nullptr, 0);
        const QByteArray xml("<KVLRACK RACKTYPE=\"9\"><KVLTLACTION TYPE=\"12\"><COMMANDS NB=\"2\">"
                             "<COMMAND KVLID=\"1\" TYPE=\"0\" VALUE=\"99\"/><COMMAND KVLID=\"2\" TYPE=\"0\" VALUE=\"0\"/>"
                             "</COMMANDS><PARAMS NB=\"1\"><PARAM INDEX=\"0\" VALUE=\"4\"/></PARAMS></KVLTLACTION>"
                             "<TARGETS NB=\"0\"/></KVLRACK>");
        QXmlStreamReader reader(xml);
        QVERIFY(reader.readNextStartElement());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("DALI action type 12 unknown")));
        QVERIFY(rack.loadContent(reader));
        QVERIFY(rack.action());
        QCOMPARE(rack.action()->presetType(), -1);
        QCOMPARE(dalitest::commands(rack.action()), QStringList({"1:0:99", "2:0:0"}));
    }
};

QTEST_GUILESS_MAIN(TestDaliActionXml)
#include "tst_daliactionxml.moc"
