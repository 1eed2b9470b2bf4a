// LED-pixel driver profiles: built-in list, assignments, text and project
// forms, profile files and the library configuration of a bus.

#include "CLedPixelProfileManager.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

namespace {

// Checks the LED-pixel driver profiles by themselves, with no device or output manager involved.
// Profiles are assigned to buses, written as dotted text, saved to and loaded from a project's XML
// section or a JSON file, and turned into the library's output configuration. The two helpers
// write and read the XML section, so that a test can save from one manager and load into another.
QByteArray ledProfilesSection(CLedPixelProfileManager &m)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    m.saveUserProfiles(&w);
    return out;
}

bool ledProfilesRead(CLedPixelProfileManager &m, const QByteArray &xml)
{
    QXmlStreamReader r(xml);
    // loadUserProfiles() gets the reader standing on the section's start element. atEnd() is also
    // true after an XML error, so text without the section cannot loop forever.
    while (!r.atEnd() && !(r.isStartElement() && r.name() == QLatin1String("KVLSPIPROFILES")))
        r.readNext();
    return m.loadUserProfiles(&r);
}

} // namespace

class TestLedPixelProfiles : public QObject
{
    Q_OBJECT

private slots:
    void builtinList()
    {
        CLedPixelProfileManager m;
        QCOMPARE(CLedPixelProfileManager::instance(), &m);
        QCOMPARE(m.builtinProfileCount(), 8);
        // Here a profile's index is also its driver number; the eighth entry breaks this rule with
        // driver 100 at index 7.
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(m.builtinProfile(i).driver, i);
            QCOMPARE(m.builtinProfile(i).origin, 0);
        }
        const CSpiDriverProfile &row = m.builtinProfile(7);
        QCOMPARE(row.name, QStringLiteral("WS2805"));
        QCOMPARE(row.driver, 100);
        QCOMPARE(row.protocol, 0);
        QCOMPARE(row.origin, 1);
        QCOMPARE(row.resetTime, 280000u);
    }

    void profileForCreatesOnce()
    {
        CLedPixelProfileManager m;
        const CSpiDriverProfile p = m.profileFor(3);
        QCOMPARE(p.driver, 0);
        QCOMPARE(m.assignments().size(), 1);
        m.profileFor(3);
        QCOMPARE(m.assignments().size(), 1);
        m.profileFor(1);
        m.setProfile(3, m.builtinProfile(7));
        // Bus 3 comes last although bus 1 was added after it. setProfile() replaced the existing
        // entry, so there are still two.
        QCOMPARE(m.assignments().last().bus, 3);
        QCOMPARE(m.assignments().size(), 2);
    }

    void textForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bus");
        QTest::addColumn<int>("driver");
        QTest::addColumn<int>("protocol");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("origin");
        // The fields are bus, driver, baud rate, four timing values with the reset time last, name
        // and origin. The protocol is not among them.
        QTest::newRow("WS2805 on bus 2") << "2.100.0.220.580.1250.280000.WS2805.1" << 2 << 100 << 0 << "WS2805" << 1;
        QTest::newRow("clocked") << "0.1.1000000.0.0.0.0.Clock.2" << 0 << 1 << 1 << "Clock" << 2;
        // The dot splits the name: "A" is taken as the name and "B" as the origin, which is no
        // number and reads as 0.
        QTest::newRow("name with a dot") << "4.3.0.1.2.3.4.A.B.2" << 4 << 3 << 0 << "A" << 0;
        // With fields missing, the bus is still read but the profile keeps driver -1.
        QTest::newRow("too short") << "1.3.0.1.2" << 1 << -1 << 0 << "" << 0;
        QTest::newRow("negative bus") << "-1.3.0.1.2.3.4.X.1" << -1 << 3 << 0 << "X" << 1;
    }
    void textForm()
    {
        QFETCH(QString, text);
        QFETCH(int, bus);
        QFETCH(int, driver);
        QFETCH(int, protocol);
        QFETCH(QString, name);
        QFETCH(int, origin);
        const CLedPixelProfileAssignment a = CLedPixelProfileAssignment::fromString(text);
        QCOMPARE(a.bus, bus);
        QCOMPARE(a.profile.driver, driver);
        QCOMPARE(a.profile.protocol, protocol);
        QCOMPARE(a.profile.name, name);
        QCOMPARE(a.profile.origin, origin);
    }

    void timedProfileWritesNoBaudRate()
    {
        CSpiDriverProfile p;
        p.driver = 3;
        p.protocol = 0;
        // A timed profile has no use for a baud rate: the text carries 0 in its place, so 800000
        // does not survive the round trip.
        p.baudRate = 800000;
        p.bit0HighTime = 400;
        p.name = QStringLiteral("T");
        const CSpiDriverProfile back = CSpiDriverProfile::fromString(p.toString());
        QCOMPARE(p.toString(), QStringLiteral("3.0.400.0.0.0.T.0"));
        QCOMPARE(back.protocol, 0);
        QCOMPARE(back.baudRate, 0u);
    }

    void projectSection()
    {
        CLedPixelProfileManager m;
        m.setProfile(2, m.builtinProfile(7));
        m.setProfile(0, m.builtinProfile(1));
        // Merely asking for a bus creates its assignment, here one for the invalid bus -1.
        m.profileFor(-1);
        const QByteArray xml = ledProfilesSection(m);
        QVERIFY(xml.contains("2.100.0.220.580.1250.280000.WS2805.1"));

        CLedPixelProfileManager other;
        QVERIFY(ledProfilesRead(other, xml));
        QCOMPARE(other.assignments().size(), 2); // the bus -1 entry is dropped
        QCOMPARE(other.profileFor(2).name, QStringLiteral("WS2805"));

        // The count attribute says 0, so the entry inside is not read. Loading also replaces the
        // two assignments that were there before.
        QVERIFY(ledProfilesRead(other, "<KVLSPIPROFILES KVLTLNB=\"0\"><KVLSPIPROFILE KVLTLVALUE=\"1.3.0.1.2.3.4.X.1\"/></KVLSPIPROFILES>"));
        QVERIFY(other.assignments().isEmpty());
    }

    void outputConfigFollowsTheDriverSet()
    {
        CLedPixelProfileManager m;
        CSpiDriverProfile p = m.builtinProfile(3); // timed driver
        // Protocol and baud rate are set against the driver on purpose; driver 3 is a timed one,
        // and that must win.
        p.protocol = 1;
        p.baudRate = 5;
        m.setProfile(0, p);
        Frlk_LedPixelTypesAndConstants::OutputConfig c = m.outputConfig(0, 1536);
        QCOMPARE(c.getProtocol(), int(Frlk_LedPixelTypesAndConstants::Protocol_Timed));
        QCOMPARE(c.getChannelCount(), 1536u);
        QCOMPARE(c.getBit0LHighTimeNs(), p.bit0HighTime);
        m.setProfile(1, m.builtinProfile(0)); // clocked driver
        c = m.outputConfig(1, 300);
        QCOMPARE(c.getProtocol(), int(Frlk_LedPixelTypesAndConstants::Protocol_Clocked));
        QCOMPARE(c.getBaudrate(), m.builtinProfile(0).baudRate);
        QCOMPARE(c.getColorOrder(), 0);
    }

    void profileFiles()
    {
        QTemporaryDir dir;
        CLedPixelProfileManager m;
        QVERIFY(!m.loadProfileFile(dir.filePath(QStringLiteral("missing.json")), true));
        const QString path = dir.filePath(QStringLiteral("user.json"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // "b" stands before "a" in the text, but members are read in name order: "a" becomes
        // profile 8 and "Mine" profile 9. Bit0LH is a number and Reset a string, to show that only
        // the string is taken.
        f.write("{\"b\": {\"Name\": \"Mine\", \"Driver\": 4, \"Protocol\": 0, \"Bit0LH\": 12, \"Reset\": \"50\"},"
                " \"a\": \"not an object\"}");
        // Closing writes out the buffered text, which the load below needs to find on disk.
        f.close();
        QVERIFY(m.loadProfileFile(path, true));
        QCOMPARE(m.builtinProfileCount(), 10);
        QCOMPARE(m.builtinProfile(8).origin, 2); // "a" first: a default profile
        QCOMPARE(m.builtinProfile(8).driver, -1);
        QCOMPARE(m.builtinProfile(9).name, QStringLiteral("Mine"));
        QCOMPARE(m.builtinProfile(9).bit0HighTime, 0u); // a number where a string belongs
        QCOMPARE(m.builtinProfile(9).resetTime, 50u);
        const QString saved = dir.filePath(QStringLiteral("saved.json"));
        QVERIFY(m.saveProfileFile(saved));
        CLedPixelProfileManager again;
        QVERIFY(again.loadProfileFile(saved, true));
        // Members named "" and "Mine", read back in name order.
        QCOMPARE(again.builtinProfileCount(), 10);
        QCOMPARE(again.findBuiltinProfileByName(QStringLiteral("Mine")), 9);
        QCOMPARE(again.builtinProfile(9).resetTime, 50u);
    }

    void oversizedFileIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("big.json"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Ten bytes above the limit. The refused load must leave the list at its 8 built-in
        // profiles.
        f.write(QByteArray(int(CLedPixelProfileManager::MaxFileSize) + 10, ' '));
        f.close();
        CLedPixelProfileManager m;
        QVERIFY(!m.loadProfileFile(path, true));
        QCOMPARE(m.builtinProfileCount(), 8);
    }
};

QTEST_GUILESS_MAIN(TestLedPixelProfiles)
#include "tst_ledpixelprofiles.moc"
