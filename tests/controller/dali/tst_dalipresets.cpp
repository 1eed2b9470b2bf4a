// The preset kinds of a DALI action make exactly the DALI command lists
// their parameters give (fade prefix, DTR clamps, colour parts, ACTIVATE),
// each command with the rack's targets; the fade kind keeps its two
// commands and rewrites the fade value.

#include "DaliTestSupport.h"

#include <QtTest>

class TestDaliPresets : public QObject
{
    Q_OBJECT

private slots:
    void commandLists_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector<qint32>>("params");
        QTest::addColumn<QStringList>("expected");
        const QString enable = QStringLiteral("201:0:8");
        const QString activate = QStringLiteral("158:8:0");
        const QVector<qint32> none;

        QTest::newRow("on, new") << 0 << none << QStringList{"7:0:0"};
        QTest::newRow("on, fade 4") << 0 << QVector<qint32>{1, 4, 0} << QStringList{"189:0:4", "39:0:0", "1:0:254"};
        QTest::newRow("off, new") << 1 << none << QStringList{"2:0:0"};
        QTest::newRow("off, fade 4") << 1 << QVector<qint32>{1, 4, 0} << QStringList{"189:0:4", "39:0:0", "1:0:0"};
        QTest::newRow("scene 5") << 2 << QVector<qint32>{5} << QStringList{"18:0:0"};
        QTest::newRow("scene 20 clamped") << 2 << QVector<qint32>{20} << QStringList{"28:0:0"};
        QTest::newRow("scene -3 clamped") << 2 << QVector<qint32>{-3} << QStringList{"13:0:0"};
        QTest::newRow("dimmer, new") << 3 << none << QStringList{"1:0:0"};
        QTest::newRow("dimmer 200 stored") << 3 << QVector<qint32>{0, 0, 0, 200, 1}
                                           << QStringList{"1:0:200", "189:0:200", "38:0:0"};
        QTest::newRow("dimmer fade 7") << 3 << QVector<qint32>{1, 7, 0, 100, 0}
                                       << QStringList{"189:0:7", "39:0:0", "1:0:100"};
        QTest::newRow("colour, new") << 4 << none
                                     << QStringList{"189:0:0", "202:0:0", "203:0:0", enable, "167:8:0", enable,
                                                    activate};
        QTest::newRow("colour RGB 255 sent as 254")
            << 4 << QVector<qint32>{0, 0, 0, 0, 255, 10, 20, 0, 0, 0, 0}
            << QStringList{"189:0:254", "202:0:10", "203:0:20", enable, "167:8:0", enable, activate};
        QTest::newRow("colour WAF") << 4 << QVector<qint32>{0, 0, 0, 1, 9, 9, 9, 1, 2, 3, 0}
                                    << QStringList{"189:0:1", "202:0:2", "203:0:3", enable, "168:8:0", enable, activate};
        QTest::newRow("colour RGBWAF") << 4 << QVector<qint32>{0, 0, 0, 2, 1, 2, 3, 4, 5, 6, 0}
                                       << QStringList{"189:0:1", "202:0:2", "203:0:3", enable, "167:8:0", "189:0:4",
                                                      "202:0:5", "203:0:6", enable, "168:8:0", enable, activate};
        QTest::newRow("colour XY") << 4 << QVector<qint32>{0, 0, 0, 3, 90, 60, 107, 77, 0, 0, 0}
                                   << QStringList{"189:0:60", "202:0:90", enable, "156:8:0", "189:0:77", "202:0:107",
                                                  enable, "157:8:0", enable, activate};
        QTest::newRow("colour 250 mirek") << 4 << QVector<qint32>{0, 0, 0, 4, 250, 0, 1, 0, 0, 0, 0}
                                          << QStringList{"189:0:250", "202:0:0", enable, "163:8:0", enable, activate};
        QTest::newRow("colour stored, fade 3")
            << 4 << QVector<qint32>{1, 3, 0, 0, 1, 2, 3, 0, 0, 0, 1}
            << QStringList{"189:0:3", "39:0:0", "189:0:1", "202:0:2", "203:0:3", enable, "167:8:0", "189:0:255",
                           "38:0:0", enable, activate};
        QTest::newRow("colour type 7") << 4 << QVector<qint32>{1, 2, 0, 7, 1, 2, 3, 4, 5, 6, 0}
                                       << QStringList{"189:0:2", "39:0:0", enable, activate};
        QTest::newRow("fade, new") << 5 << none << QStringList{"189:0:0", "39:0:0"};
        QTest::newRow("fade 7") << 5 << QVector<qint32>{7, 0} << QStringList{"189:0:7", "39:0:0"};
        QTest::newRow("start-up, new") << 6 << none << QStringList{"189:0:255", "38:0:0"};
        QTest::newRow("start-up current state") << 6 << QVector<qint32>{0, 128, 0, 1, 2, 3, 0, 0, 0}
                                                << QStringList{"189:0:255", "38:0:0"};
        QTest::newRow("start-up XY, level 128")
            << 6 << QVector<qint32>{1, 128, 3, 90, 60, 107, 77, 0, 0}
            << QStringList{"189:0:60", "202:0:90", enable, "156:8:0", "189:0:77", "202:0:107", enable, "157:8:0",
                           "189:0:128", "38:0:0"};
        QTest::newRow("start-up RGB 255 kept")
            << 6 << QVector<qint32>{1, 10, 0, 255, 0, 0, 0, 0, 0}
            << QStringList{"189:0:255", "202:0:0", "203:0:0", enable, "167:8:0", "189:0:10", "38:0:0"};
        QTest::newRow("start-up WAF") << 6 << QVector<qint32>{1, 300, 1, 0, 0, 0, 7, 8, 9}
                                      << QStringList{"189:0:7", "202:0:8", "203:0:9", enable, "168:8:0", "189:0:300",
                                                     "38:0:0"};
        QTest::newRow("start-up temperature")
            << 6 << QVector<qint32>{1, 5, 4, 44, 1, 0, 0, 0, 0}
            << QStringList{"189:0:44", "202:0:1", enable, "163:8:0", "189:0:5", "38:0:0"};
        QTest::newRow("start-up type 7") << 6 << QVector<qint32>{1, 10, 7, 1, 2, 3, 4, 5, 6}
                                         << QStringList{"189:0:10", "38:0:0"};
    }
    void commandLists()
    {
        QFETCH(int, type);
        QFETCH(QVector<qint32>, params);
        QFETCH(QStringList, expected);
        const QList<sDaliTarget> targets{sDaliTarget(4, 0, 2), sDaliTarget(4, 0, 3)};
        dalitest::Rack rack(targets, type);
        QVERIFY(rack.action);
        if (!params.isEmpty())
            rack.action->setParams(params);
        QCOMPARE(dalitest::commands(rack.action.get()), expected);
        for (int i = 0; i < rack.action->commandCount(); ++i) {
            QCOMPARE(rack.action->commandAt(i)->targets, targets);
            QCOMPARE(rack.action->commandAt(i)->valueType, 0);
        }
    }

    void copiesAreMadeAgainForTheirRack()
    {
        dalitest::Rack source({sDaliTarget(4, 0, 1)}, 3);
        source.action->setParams({1, 2, 0, 90, 0});
        dalitest::Rack copy({sDaliTarget(4, 0, 5)}, -1);
        copy.action.reset(createDaliAction(3, &copy, source.action.get()));
        QCOMPARE(copy.action->params(), source.action->params());
        QCOMPARE(dalitest::commands(copy.action.get()), dalitest::commands(source.action.get()));
        QCOMPARE(copy.action->commandAt(0)->targets, copy.targets);

        // A fade copy keeps two commands with the copied fade value.
        dalitest::Rack fade({sDaliTarget(4, 0, 0)}, 5);
        fade.action->setParams({9, 0});
        std::unique_ptr<CDaliAction> fadeCopy(createDaliAction(5, &copy, fade.action.get()));
        QCOMPARE(dalitest::commands(fadeCopy.get()), QStringList({"189:0:9", "39:0:0"}));
    }

    void targetsChangeAtTheNextRegeneration()
    {
        dalitest::Rack rack({sDaliTarget(4, 0, 0)}, 0);
        rack.targets = {sDaliTarget(4, 0, 7)};
        QCOMPARE(rack.action->commandAt(0)->targets, QList<sDaliTarget>{sDaliTarget(4, 0, 0)});
        rack.action->setParams({0, 0, 0});
        QCOMPARE(rack.action->commandAt(0)->targets, rack.targets);
    }
};

QTEST_GUILESS_MAIN(TestDaliPresets)
#include "tst_dalipresets.moc"
