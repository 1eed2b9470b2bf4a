// The DALI tables and value types of the hardware-access layer: command
// records, device-type 6 and 8 records and their numbering, the level-preset
// record, command values and commands.

#include "FrlkDaliTestSupport.h"

#include <QSet>
#include <QtTest>

using DaliTc = Frlk_DaliTypeAndConstant;

class TestFrlkDaliTables : public QObject
{
    Q_OBJECT

private slots:
    void standardRecords_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("twice");

        auto row = [](int id, const char *name, int code, int type, int format, int answer, bool twice) {
            QTest::addRow("%d %s", id, name) << id << QString::fromLatin1(name) << code << type << format << answer
                                             << twice;
        };
        row(0, "NONE", 0x00, DaliTc::CT_UNKNOWN, DaliTc::FF_UNKNOWN, DaliTc::NO_ANSWER, false);
        row(1, "DAPC", 0x00, DaliTc::CT_LEVEL, DaliTc::FF_CONTROLGEAR, DaliTc::NO_ANSWER, false);
        row(2, "OFF", 0x00, DaliTc::CT_STANDARD, DaliTc::FF_CONTROLGEAR, DaliTc::NO_ANSWER, false);
        row(7, "RECALL_MAX_LEVEL", 0x05, DaliTc::CT_STANDARD, DaliTc::FF_CONTROLGEAR, DaliTc::NO_ANSWER, false);
        row(11, "ENABLE_DAPC_SEQUENCE", 0x09, DaliTc::CT_STANDARD, DaliTc::FF_CONTROLGEAR, DaliTc::NO_ANSWER, false);
        row(12, "GO_TO_LAST_ACTIVE_LEVEL", 0x0A, DaliTc::CT_STANDARD, DaliTc::FF_CONTROLGEAR, DaliTc::NO_ANSWER, false);
        row(13, "GO_TO_SCENE_0", 0x10, DaliTc::CT_STANDARD, DaliTc::FF_CONTROLGEAR, DaliTc::NO_ANSWER, false);
        row(28, "GO_TO_SCENE_15", 0x1F, DaliTc::CT_STANDARD, DaliTc::FF_CONTROLGEAR, DaliTc::NO_ANSWER, false);
        row(29, "RESET", 0x20, DaliTc::CT_STANDARD, DaliTc::FF_CONTROLGEAR, DaliTc::NO_ANSWER, true);
        row(106, "SET_SHORT_ADDRESS", 0x80, DaliTc::CT_STANDARD, DaliTc::FF_CONTROLGEAR, DaliTc::NO_ANSWER, true);
        row(109, "QUERY_CONTROL_GEAR_PRESENT", 0x91, DaliTc::CT_STANDARD, DaliTc::FF_CONTROLGEAR,
            DaliTc::BOOL_ANSWER_WITH_COLLISIONS, false);
        row(124, "QUERY_ACTUAL_LEVEL", 0xA0, DaliTc::CT_STANDARD, DaliTc::FF_CONTROLGEAR, DaliTc::VALUE_ANSWER, false);
        row(155, "READ_MEMORY_LOCATION", 0xC5, DaliTc::CT_STANDARD, DaliTc::FF_CONTROLGEAR,
            DaliTc::VALUE_OR_NO_ANSWER, false);
        row(156, "APPLICATION_EXTENDED_COMMAND_E0", 0xE0, DaliTc::CT_STANDARD_APPEXT, DaliTc::FF_CONTROLGEAR,
            DaliTc::NO_ANSWER, false);
        row(186, "APPLICATION_EXTENDED_COMMAND_FE", 0xFE, DaliTc::CT_STANDARD_APPEXT, DaliTc::FF_CONTROLGEAR,
            DaliTc::NO_ANSWER, false);
        row(187, "QUERY_EXTENDED_VERSION_NUMBER", 0xFF, DaliTc::CT_STANDARD, DaliTc::FF_CONTROLGEAR,
            DaliTc::VALUE_OR_NO_ANSWER, false);
        row(188, "TERMINATE", 0xA1, DaliTc::CT_SPECIAL, DaliTc::FF_CONTROLGEAR, DaliTc::NO_ANSWER, false);
        row(189, "DTR0", 0xA3, DaliTc::CT_SPECIAL, DaliTc::FF_CONTROLGEAR, DaliTc::NO_ANSWER, false);
        row(190, "INITIALISE", 0xA5, DaliTc::CT_SPECIAL, DaliTc::FF_CONTROLGEAR, DaliTc::NO_ANSWER, true);
        row(192, "COMPARE", 0xA9, DaliTc::CT_SPECIAL, DaliTc::FF_CONTROLGEAR, DaliTc::BOOL_ANSWER_WITH_COLLISIONS,
            false);
        row(201, "ENABLE_DEVICE_TYPE", 0xC1, DaliTc::CT_SPECIAL, DaliTc::FF_CONTROLGEAR, DaliTc::NO_ANSWER, false);
        row(202, "DTR1", 0xC3, DaliTc::CT_SPECIAL, DaliTc::FF_CONTROLGEAR, DaliTc::NO_ANSWER, false);
        row(203, "DTR2", 0xC5, DaliTc::CT_SPECIAL, DaliTc::FF_CONTROLGEAR, DaliTc::NO_ANSWER, false);
        row(205, "WRITE_MEMORY_LOCATION_NO_REPLY", 0xC9, DaliTc::CT_SPECIAL, DaliTc::FF_CONTROLGEAR,
            DaliTc::NO_ANSWER, false);
        row(206, "DEVICE_IDENTIFY_DEVICE", 0x00, DaliTc::CT_STANDARD, DaliTc::FF_CONTROLDEVICE, DaliTc::NO_ANSWER,
            true);
        row(291, "DEVICE_DTR2_DTR1", 0xC9, DaliTc::CT_SPECIAL_2BYTES, DaliTc::FF_CONTROLDEVICE, DaliTc::NO_ANSWER,
            false);
        row(292, "CONTINUOUS_UP", 0x0B, DaliTc::CT_STANDARD, DaliTc::FF_CONTROLGEAR, DaliTc::NO_ANSWER, false);
        row(293, "CONTINUOUS_DOWN", 0x0C, DaliTc::CT_STANDARD, DaliTc::FF_CONTROLGEAR, DaliTc::NO_ANSWER, false);
        row(294, "DTR1_DTR0", 0xC3, DaliTc::CT_SPECIAL_2BYTES, DaliTc::FF_CONTROLGEAR, DaliTc::NO_ANSWER, false);
        row(295, "DTR2_DTR1", 0xC5, DaliTc::CT_SPECIAL_2BYTES, DaliTc::FF_CONTROLGEAR, DaliTc::NO_ANSWER, false);
    }
    void standardRecords()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(int, code);
        QFETCH(int, type);
        QFETCH(int, format);
        QFETCH(int, answer);
        QFETCH(bool, twice);
        const DaliTc::Frlk_DaliCommandInfos r = DaliTc::getDaliCommandInfos(DaliTc::Frlk_DaliCommandId(id));
        QCOMPARE(int(r.id), id);
        QCOMPARE(QString::fromLatin1(r.name), name);
        QCOMPARE(int(r.code), code);
        QCOMPARE(int(r.type), type);
        QCOMPARE(int(r.frameFormat), format);
        QCOMPARE(int(r.answer), answer);
        QCOMPARE(r.sendTwice, twice);
        // The per-id getters answer the same.
        QCOMPARE(QString::fromLatin1(DaliTc::getDaliCommandName(id)), name);
        QCOMPARE(int(DaliTc::getDaliCommandCode(id)), code);
        QCOMPARE(int(DaliTc::getDaliCommandType(id)), type);
        QCOMPARE(int(DaliTc::getDaliFrameFormat(id)), format);
        QCOMPARE(int(DaliTc::getDaliCommandAnswerType(id)), answer);
    }

    void everyIdHasARecordOfItsOwn()
    {
        QSet<QString> names;
        for (int id = 0; id <= 295; ++id) {
            const DaliTc::Frlk_DaliCommandInfos r = DaliTc::getDaliCommandInfos(DaliTc::Frlk_DaliCommandId(id));
            QCOMPARE(int(r.id), id);
            QVERIFY(r.name && *r.name);
            QVERIFY2(!names.contains(QString::fromLatin1(r.name)), r.name);
            names.insert(QString::fromLatin1(r.name));
            // Only id 0 is unknown; application-extended ids are 156-186.
            QCOMPARE(r.type == DaliTc::CT_UNKNOWN, id == 0);
            QCOMPARE(r.type == DaliTc::CT_STANDARD_APPEXT, id >= 156 && id <= 186);
            QCOMPARE(r.frameFormat == DaliTc::FF_CONTROLDEVICE, id >= 206 && id <= 291);
        }
    }

    void outOfRangeIdsAreRefused_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("-1") << -1;
        QTest::newRow("296") << 296;
        QTest::newRow("100000") << 100000;
    }
    void outOfRangeIdsAreRefused()
    {
        QFETCH(int, id);
        Frlk_Object::resetLastError();
        const DaliTc::Frlk_DaliCommandInfos r = DaliTc::getDaliCommandInfos(DaliTc::Frlk_DaliCommandId(id));
        QCOMPARE(int(r.id), 0);
        QCOMPARE(libFrw().getLastError(), Frlk_Error_IndexOutOfRange);
        QCOMPARE(QString::fromLatin1(DaliTc::getDaliCommandName(id)), QStringLiteral("NONE"));
        QCOMPARE(DaliTc::getDaliAppExtDt6CommandId(id), 0);
        Frlk_Object::resetLastError();
        QCOMPARE(QString::fromLatin1(DaliTc::getDaliCommandDt6Infos(DaliTc::Frlk_DaliCommandDt6Id(id)).name),
                 QString());
        QCOMPARE(libFrw().getLastError(), Frlk_Error_IndexOutOfRange);
        QCOMPARE(int(DaliTc::getDaliCommandIdFromDt8CommandId(DaliTc::Frlk_DaliCommandDt8Id(id))), 0);
    }

    // The extended numbers are 1-based (0 none) while the records are
    // numbered from 0, and both name the same commands.
    void deviceTypeRecordsAndExtendedNumbers_data()
    {
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<int>("dtId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("standardId");
        QTest::addColumn<int>("extendedNumber");
        QTest::addColumn<bool>("twice");

        QTest::newRow("DT6 0") << 6 << 0 << "REFERENCE_SYSTEM_POWER (DT6)" << 0xE0 << 156 << 1 << true;
        QTest::newRow("DT6 3") << 6 << 3 << "SELECT_DIMMING_CURVE (DT6)" << 0xE3 << 159 << 4 << true;
        QTest::newRow("DT6 4") << 6 << 4 << "STORE_DTR_AS_FAST_FADE_TIME (DT6)" << 0xE4 << 160 << 5 << true;
        QTest::newRow("DT6 5 query") << 6 << 5 << "QUERY_GEAR_TYPE (DT6)" << 0xED << 169 << 0 << false;
        QTest::newRow("DT6 23") << 6 << 23 << "QUERY_EXTENDED_VERSION_NUMBER (DT6)" << 0xFF << 187 << 0 << false;
        QTest::newRow("DT8 0") << 8 << 0 << "SET_TEMPORARY_X_COORDINATE (DT8)" << 0xE0 << 156 << 1 << false;
        QTest::newRow("DT8 2") << 8 << 2 << "ACTIVATE (DT8)" << 0xE2 << 158 << 3 << false;
        QTest::newRow("DT8 8") << 8 << 8 << "COLOUR_TEMPERATURE_TC_STEP_COOLER (DT8)" << 0xE8 << 164 << 9 << false;
        QTest::newRow("DT8 15") << 8 << 15 << "STORE_TY_PRIMARY_N (DT8)" << 0xF0 << 172 << 16 << true;
        QTest::newRow("DT8 20") << 8 << 20 << "START_AUTO_CALIBRATION (DT8)" << 0xF6 << 178 << 21 << true;
        QTest::newRow("DT8 21 query") << 8 << 21 << "QUERY_GEAR_FEATURES (DT8)" << 0xF7 << 179 << 0 << false;
        QTest::newRow("DT8 27") << 8 << 27 << "QUERY_EXTENDED_VERSION_NUMBER (DT8)" << 0xFF << 187 << 0 << false;
    }
    void deviceTypeRecordsAndExtendedNumbers()
    {
        QFETCH(int, deviceType);
        QFETCH(int, dtId);
        QFETCH(QString, name);
        QFETCH(int, code);
        QFETCH(int, standardId);
        QFETCH(int, extendedNumber);
        QFETCH(bool, twice);
        if (deviceType == 6) {
            const auto r = DaliTc::getDaliCommandDt6Infos(DaliTc::Frlk_DaliCommandDt6Id(dtId));
            QCOMPARE(int(r.id), dtId);
            QCOMPARE(QString::fromLatin1(r.name), name);
            QCOMPARE(int(r.code), code);
            QCOMPARE(r.sendTwice, twice);
            QCOMPARE(int(DaliTc::getDaliCommandIdFromDt6CommandId(DaliTc::Frlk_DaliCommandDt6Id(dtId))), standardId);
            QCOMPARE(DaliTc::getDaliAppExtDt6CommandId(standardId), extendedNumber);
        } else {
            const auto r = DaliTc::getDaliCommandDt8Infos(DaliTc::Frlk_DaliCommandDt8Id(dtId));
            QCOMPARE(int(r.id), dtId);
            QCOMPARE(QString::fromLatin1(r.name), name);
            QCOMPARE(int(r.code), code);
            QCOMPARE(r.sendTwice, twice);
            QCOMPARE(int(DaliTc::getDaliCommandIdFromDt8CommandId(DaliTc::Frlk_DaliCommandDt8Id(dtId))), standardId);
            QCOMPARE(DaliTc::getDaliAppExtDt8CommandId(standardId), extendedNumber);
        }
    }

    void extendedNumbersCoverTheirRanges()
    {
        // Numbers 1-5 and 1-21, each once, on application-extended ids
        // whose DT record has number - 1 as id; nothing elsewhere.
        QVector<int> dt6(6, 0);
        QVector<int> dt8(22, 0);
        for (int id = 0; id <= 295; ++id) {
            const int n6 = DaliTc::getDaliAppExtDt6CommandId(id);
            const int n8 = DaliTc::getDaliAppExtDt8CommandId(id);
            if (id < 156 || id > 186) {
                QCOMPARE(n6, 0);
                QCOMPARE(n8, 0);
                continue;
            }
            QVERIFY(n6 >= 0 && n6 <= 5);
            QVERIFY(n8 >= 0 && n8 <= 21);
            ++dt6[n6];
            ++dt8[n8];
            if (n6 > 0)
                QCOMPARE(int(DaliTc::getDaliCommandIdFromDt6CommandId(DaliTc::Frlk_DaliCommandDt6Id(n6 - 1))), id);
            if (n8 > 0)
                QCOMPARE(int(DaliTc::getDaliCommandIdFromDt8CommandId(DaliTc::Frlk_DaliCommandDt8Id(n8 - 1))), id);
        }
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(dt6[n], 1);
        for (int n = 1; n <= 21; ++n)
            QCOMPARE(dt8[n], 1);
    }

    // The numbered extended commands are named as the controller's command
    // lists show them.
    void extendedCommandNames()
    {
        const QStringList dt6{"REFERENCE_SYSTEM_POWER", "ENABLE_CURRENT_PROTECTOR", "DISABLE_CURRENT_PROTECTOR",
                              "SELECT_DIMMING_CURVE", "STORE_DTR_AS_FAST_FADE_TIME"};
        const QStringList dt8{"SET_TEMPORARY_X_COORDINATE", "SET_TEMPORARY_Y_COORDINATE", "ACTIVATE",
                              "X_COORDINATE_STEP_UP", "X_COORDINATE_STEP_DOWN", "Y_COORDINATE_STEP_UP",
                              "Y_COORDINATE_STEP_DOWN", "SET_TEMPORARY_COLOUR_TEMPERATURE_TC",
                              "COLOUR_TEMPERATURE_TC_STEP_COOLER", "COLOUR_TEMPERATURE_TC_STEP_WARMER",
                              "SET_TEMPORARY_PRIMARY_N_DIMLEVEL", "SET_TEMPORARY_RGB_DIMLEVEL",
                              "SET_TEMPORARY_WAF_DIMLEVEL", "SET_TEMPORARY_RGBWAF_CONTROL", "COPY_REPORT_TO_TEMPORARY",
                              "STORE_TY_PRIMARY_N", "STORE_XY_COORDINATE_PRIMARY_N",
                              "STORE_COLOUR_TEMPERATURE_TC_LIMIT", "STORE_GEAR_FEATURES",
                              "ASSIGN_COLOUR_TO_LINKED_CHANNEL", "START_AUTO_CALIBRATION"};
        for (int n = 1; n <= dt6.size(); ++n) {
            const auto r = DaliTc::getDaliCommandDt6Infos(DaliTc::Frlk_DaliCommandDt6Id(n - 1));
            QCOMPARE(QString::fromLatin1(r.name), dt6.at(n - 1) + QStringLiteral(" (DT6)"));
            QCOMPARE(int(r.answer), int(DaliTc::NO_ANSWER));
        }
        for (int n = 1; n <= dt8.size(); ++n) {
            const auto r = DaliTc::getDaliCommandDt8Infos(DaliTc::Frlk_DaliCommandDt8Id(n - 1));
            QCOMPARE(QString::fromLatin1(r.name), dt8.at(n - 1) + QStringLiteral(" (DT8)"));
            QCOMPARE(int(r.answer), int(DaliTc::NO_ANSWER));
        }
        // The records after them are the queries.
        QVERIFY(DaliTc::getDaliCommandDt6Infos(DaliTc::Frlk_DaliCommandDt6Id(5)).answer != DaliTc::NO_ANSWER);
        QVERIFY(DaliTc::getDaliCommandDt8Infos(DaliTc::Frlk_DaliCommandDt8Id(21)).answer != DaliTc::NO_ANSWER);
    }

    void constants()
    {
        QCOMPARE(DaliTc::daliMaxGroupsOnBus(), 16);
        QCOMPARE(DaliTc::daliMaxScenesInGear(), 16);
        QCOMPARE(DaliTc::getDaliVersion(8), Frlk_Version(2, 0));
        QCOMPARE(DaliTc::getDaliVersion(0x09).getMinorVersion(), 1u);
        QCOMPARE(DaliTc::getDaliVersion(0xFF).getMajorVersion(), 63u);
    }

    void levelPresetLayout()
    {
        QCOMPARE(int(sizeof(Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset)), 20);
        // A new record sets nothing: level and colour type MASK.
        Frlk_DaliLevelPreset p;
        QCOMPARE(int(p.bytes[0]), 255);
        QCOMPARE(int(p.bytes[1]), 255);
        for (int i = 2; i < 20; ++i)
            QCOMPARE(int(p.bytes[i]), 0);
        p.setLevel(128);
        p.setColourType(Frlk_DaliLevelPreset::CT_XY);
        p.setX(0x1234);
        p.setY(0xABCD);
        p.setMirek(0x0102);
        p.setPrimaryN(5, 7);
        p.setRgbwaf(0, 9);
        p.setRgbwaf(6, 1); // out of range: nothing
        const QByteArray expected = QByteArray::fromHex("8010" "3412" "CDAB" "0201" "000000000007" "090000000000");
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(p.bytes), 20), expected);
        QCOMPARE(int(p.getX()), 0x1234);
        QCOMPARE(int(p.getMirek()), 0x0102);
    }

    void commandValues()
    {
        const Frlk_TsaVariable number(42);
        QVERIFY(!number.isVariable());
        QCOMPARE(number.toInt32(), 42);
        const Frlk_TsaVariable variable(Frlk_WString(L"level"));
        QVERIFY(variable.isVariable());
        QCOMPARE(variable.getVariableName(), Frlk_WString(L"level"));
        QCOMPARE(variable.toInt32(), 0);
        QVERIFY(number != variable);

        const Frlk_DaliCommand defaults;
        QCOMPARE(int(defaults.getCommandId()), 0);
        QVERIFY(defaults.getDestination() == Frlk_DaliTypeAndConstant::Frlk_DaliDestination(0, 255));
        QCOMPARE(defaults.getFixtureType(), 253);
        QCOMPARE(defaults.getTargetType(), 0);

        Frlk_DaliCommand c(Frlk_DaliDestination(Frlk_DaliDestination::Group, 3), 159, 1);
        c.setTargetType(6);
        const Frlk_DaliCommand copy = c;
        QCOMPARE(int(copy.getCommandId()), 159);
        QCOMPARE(copy.getValue().toInt32(), 1);
        QCOMPARE(copy.getTargetType(), 6);
        QVERIFY(copy.getDestination() == Frlk_DaliDestination(2, 3));
    }
};

QTEST_GUILESS_MAIN(TestFrlkDaliTables)
#include "tst_frlk_dalitables.moc"
