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
        QTest::addColumn<QStringList>("holds");
        QTest::newRow("4") << 4 << "BSD 3-Clause License" << "BSD 3-Clause License" << QStringList{"3. Neither the name"};
        // The whole LGPL, and the GPL it adds its permissions to.
        QTest::newRow("5") << 5 << "GNU Lesser General Public License v3.0" << "GNU LESSER GENERAL PUBLIC LICENSE"
                           << QStringList{"4. Combined Works.", "6. Revised Versions of the GNU Lesser General",
                                          "GNU GENERAL PUBLIC LICENSE", "17. Interpretation of Sections 15 and 16.",
                                          "END OF TERMS AND CONDITIONS"};
        QTest::newRow("6") << 6 << "MIT License" << "MIT License" << QStringList{"WITHOUT WARRANTY OF ANY KIND"};
        // The font licences come with the fonts.
        QTest::newRow("7") << 7 << "SIL Open Font License 1.1" << "" << QStringList();
        QTest::newRow("8") << 8 << "Ubuntu Font Licence 1.0" << "" << QStringList();
        QTest::newRow("unknown") << 99 << "Unknown licence" << "" << QStringList();
    }
    void licences()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, opening);
        QFETCH(QStringList, holds);
        QCOMPARE(QString::fromStdWString(Frlk_ThirdPart::licenseToString(type).toStdWString()), name);
        const QString text = QString::fromStdWString(Frlk_ThirdPart::licenseText(type).toStdWString());
        QCOMPARE(text.trimmed().startsWith(opening), true);
        if (!opening.isEmpty())
            QVERIFY(text.size() > 900);
        else
            QVERIFY(text.isEmpty());
        for (const QString &part : holds)
            QVERIFY2(text.contains(part), qPrintable(part));
        // A record made with the kind carries its full text.
        const Frlk_ThirdPart record(Frlk_WString(L"Qt"), Frlk_WString(L"6.8.2"), type, Frlk_WString(L"https://qt.io"));
        QCOMPARE(QString::fromStdWString(record.getLicenseText().toStdWString()), text);
        QCOMPARE(record.getLicenseType(), type);
        QVERIFY(record.getCustomProjectSrcUrl().empty());
    }

    // A component's copyright notice heads its licence text: below the
    // title of the BSD and MIT texts, above the others; a text that came
    // with the component and already names its holder stays as it came.
    void copyrightNotice_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("ownText");
        QTest::addColumn<QString>("opening");
        const QString notice = QStringLiteral("Copyright (c) 2013-2022 Someone");
        QTest::newRow("MIT") << 6 << QString() << "MIT License\n\n" + notice + "\n\nPermission is hereby granted";
        QTest::newRow("BSD") << 4 << QString() << "BSD 3-Clause License\n\n" + notice + "\n\nRedistribution and use";
        QTest::newRow("LGPL") << 5 << QString() << notice + "\n\n                   GNU LESSER GENERAL PUBLIC LICENSE";
        QTest::newRow("own text") << 8 << "UBUNTU FONT LICENCE\n\nPREAMBLE" << notice + "\n\nUBUNTU FONT LICENCE\n\nPREAMBLE";
        QTest::newRow("own text naming its holder") << 7 << notice + "\n\nSIL OPEN FONT LICENSE" << notice + "\n\nSIL OPEN FONT LICENSE";
    }
    void copyrightNotice()
    {
        QFETCH(int, type);
        QFETCH(QString, ownText);
        QFETCH(QString, opening);
        Frlk_ThirdPart record(Frlk_WString(L"Part"), Frlk_WString(L"1.0"), type, Frlk_WString(L"https://part.test"),
                              Frlk_WString(), Frlk_WString(L"Copyright (c) 2013-2022 Someone"));
        if (!ownText.isEmpty())
            record.setLicenseText(Frlk_WString(ownText.toStdWString()));
        const QString text = QString::fromStdWString(record.getLicenseText().toStdWString());
        QVERIFY2(text.startsWith(opening), qPrintable(text.left(200)));
        QCOMPARE(text.count(QStringLiteral("Someone")), 1);
    }

    void componentsOfTheLibrary()
    {
        // Whatever the library lists has a name, a licence name and a text.
        for (const Frlk_ThirdPart &p : Frlk_Ferrolink::getThirdPartLibs()) {
            QVERIFY(!p.getName().empty());
            QVERIFY(!p.getLicenseText().empty());
            QVERIFY(Frlk_ThirdPart::licenseToString(p.getLicenseType()) != Frlk_WString(L"Unknown licence"));
            // Its holder, as its copyright names it.
            QVERIFY(QString::fromStdWString(p.getLicenseText().toStdWString()).contains(QStringLiteral("Copyright")));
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
