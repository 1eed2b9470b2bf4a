// The components and licences the hardware-access layer reports, and its
// crash test entry points (each run in a child process).

#include "FrlkTestSupport.h"

#include <QtTest>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(std::function<void()>)

class TestFrlkThirdParty : public QObject
{
    Q_OBJECT

private slots:
    void licences_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("opening");
        QTest::newRow("4") << 4 << "BSD 3-Clause License" << "BSD 3-Clause License";
        QTest::newRow("5") << 5 << "GNU Lesser General Public License v3.0" << "GNU LESSER GENERAL PUBLIC LICENSE";
        QTest::newRow("6") << 6 << "MIT License" << "MIT License";
        QTest::newRow("unknown") << 99 << "Unknown licence" << "";
    }
    void licences()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, opening);
        QCOMPARE(QString::fromStdWString(Frlk_ThirdPart::licenseToString(type).toStdWString()), name);
        const QString text = QString::fromStdWString(Frlk_ThirdPart::licenseText(type).toStdWString());
        QCOMPARE(text.trimmed().startsWith(opening), true);
        if (!opening.isEmpty())
            QVERIFY(text.size() > 900);
        // A record made with the kind carries its full text.
        const Frlk_ThirdPart record(Frlk_WString(L"Qt"), Frlk_WString(L"6.8.2"), type, Frlk_WString(L"https://qt.io"));
        QCOMPARE(QString::fromStdWString(record.getLicenseText().toStdWString()), text);
        QCOMPARE(record.getLicenseType(), type);
        QVERIFY(record.getCustomProjectSrcUrl().empty());
    }

    void componentsOfTheLibrary()
    {
        // Whatever the library lists has a name, a licence name and a text.
        for (const Frlk_ThirdPart &p : Frlk_Ferrolink::getThirdPartLibs()) {
            QVERIFY(!p.getName().empty());
            QVERIFY(!p.getLicenseText().empty());
            QVERIFY(Frlk_ThirdPart::licenseToString(p.getLicenseType()) != Frlk_WString(L"Unknown licence"));
        }
        QCOMPARE(Frlk_ThirdPart().getLicenseType(), 0);
    }

    void crashEntryPoints_data()
    {
        QTest::addColumn<std::function<void()>>("call");
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("status");
        QTest::newRow("abort") << std::function<void()>([] { libFrw().abort(); }) << int(SIGABRT) << -1;
        QTest::newRow("exit 7") << std::function<void()>([] { libFrw().exit(7); }) << 0 << 7;
        QTest::newRow("segmentation fault") << std::function<void()>([] { libFrw().segmentationFault(); })
                                            << int(SIGSEGV) << -1;
        QTest::newRow("stack overflow") << std::function<void()>([] { libFrw().stackOverFlow(); }) << int(SIGSEGV)
                                        << -1;
    }
    void crashEntryPoints()
    {
        QFETCH(std::function<void()>, call);
        QFETCH(int, signal);
        QFETCH(int, status);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The test framework's crash handlers would report the crash
            // as a failure of its own: the child dies the plain way.
            ::signal(SIGABRT, SIG_DFL);
            ::signal(SIGSEGV, SIG_DFL);
            // And leaves no core file behind.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            call();
            ::_exit(99);
        }
        int result = 0;
        QCOMPARE(::waitpid(child, &result, 0), child);
        if (signal) {
            QVERIFY(WIFSIGNALED(result));
            QCOMPARE(WTERMSIG(result), signal);
        } else {
            QVERIFY(WIFEXITED(result));
            QCOMPARE(WEXITSTATUS(result), status);
        }
    }
};

QTEST_GUILESS_MAIN(TestFrlkThirdParty)
#include "tst_frlk_thirdparty.moc"
