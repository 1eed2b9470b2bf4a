// The check of the hardware-access library's version before start-up: the
// exit codes and the texts for each kind of library.

#include "GW_VersionCheck.h"

#include <QtTest>

#include <sstream>

// Each data row is planted as a LibraryVersion through the test hook and read back with
// libraryVersion(), so check() judges it along the same path as a real one. The two streams passed
// in catch the texts, which are compared whole.
class TestGWVersionCheck : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row too. Without it the version planted last
    // (1.16.14-31000, exit code 27) would still be in place when realLibraryPasses() expects 0.
    void cleanup() { GW_VersionCheck::clearLibraryVersionForTests(); }

    void exitCodes_data()
    {
        QTest::addColumn<uint>("major");
        QTest::addColumn<uint>("minor");
        QTest::addColumn<uint>("bug");
        QTest::addColumn<uint>("build");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("warned");
        // The build's own 1.16.13-31171 is the yardstick. Another major or a lower minor gives 53,
        // an older build number gives 27.
        QTest::newRow("the build's own library") << 1u << 16u << 13u << 31171u << 0 << false;
        QTest::newRow("1.16.14 warns") << 1u << 16u << 14u << 31171u << 0 << true;
        // A higher minor passes without a warning; in these rows only a higher bug number within
        // 1.16 warns.
        QTest::newRow("1.17.0 silent") << 1u << 17u << 0u << 31200u << 0 << false;
        QTest::newRow("1.16.12 silent") << 1u << 16u << 12u << 31171u << 0 << false;
        QTest::newRow("1.15.x") << 1u << 15u << 9u << 31171u << 53 << false;
        QTest::newRow("2.0.0") << 2u << 0u << 0u << 40000u << 53 << false;
        QTest::newRow("0.16.13") << 0u << 16u << 13u << 31171u << 53 << false;
        QTest::newRow("older build") << 1u << 16u << 13u << 31170u << 27 << false;
        // The warning does not end the check: the text is written and the build number still
        // decides the exit code.
        QTest::newRow("1.16.14 with older build") << 1u << 16u << 14u << 31000u << 27 << true;
    }
    void exitCodes()
    {
        QFETCH(uint, major);
        QFETCH(uint, minor);
        QFETCH(uint, bug);
        QFETCH(uint, build);
        QFETCH(int, exitCode);
        QFETCH(bool, warned);
        GW_VersionCheck::LibraryVersion v;
        v.major = major;
        v.minor = minor;
        v.bugCorrection = bug;
        v.build = build;
        v.name = QStringLiteral("%1.%2.%3-%4").arg(major).arg(minor).arg(bug).arg(build).toStdString();
        // Through the hook, as the program runs it.
        GW_VersionCheck::setLibraryVersionForTests(v);
        std::ostringstream out;
        std::ostringstream err;
        QCOMPARE(GW_VersionCheck::check(GW_VersionCheck::libraryVersion(), out, err), exitCode);
        // Both streams build on this one sentence, newline included: out adds a second line, err
        // puts a prefix before it.
        const std::string expected = "use Frlk version: " + v.name + " but application build with 1.16.13-31171\n";
        if (warned)
            QCOMPARE(out.str(), expected + "That is allowed with DLL build, but be careful!\n");
        else
            QCOMPARE(out.str(), std::string());
        if (exitCode == GW_VersionCheck::ExitWrongVersion)
            QCOMPARE(err.str(), "Frlk Link Error: " + expected);
        else
            QCOMPARE(err.str(), std::string());
    }

    void realLibraryPasses()
    {
        // The library linked into the program is the one it was built with.
        QCOMPARE(GW_VersionCheck::run(), 0);
    }
};

QTEST_APPLESS_MAIN(TestGWVersionCheck)
#include "tst_GW_VersionCheck.moc"
