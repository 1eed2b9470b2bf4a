/*
 * Writes the demo's two fixture profiles to disk, loads each back through the FXL builder and
 * compares channel count, fixture type and pan/tilt range with a table of expected values. A
 * separate check looks for the same two names in the installed library folder, so it depends on
 * the build having put them there, while the round trip needs only a temporary directory.
 */
#include "CFXLFixture.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"
#include "TrovaPro2DemoProject.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The demo's profiles as the library ships them: what the 3D visualizer
// reads for the demo's fixtures.
class tst_DemoLibrary : public QObject
{
    Q_OBJECT

private slots:
    void profilesCarryTheir3DSettings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("pan");
        QTest::addColumn<int>("tilt");
        // The cast matters: Qt Test requires a row's value to have exactly its column's type.
        QTest::newRow("moving head") << TrovaPro2DemoProject::headProfileName() << int(TrovaPro2DemoProject::HeadChannels)
                                     << 0 << 540 << 270;
        // A pan of -1 means no movement range is expected: the test then skips both amplitude
        // comparisons, tilt included.
        QTest::newRow("wash") << TrovaPro2DemoProject::washProfileName() << int(TrovaPro2DemoProject::WashChannels) << 2
                              << -1 << -1;
    }
    void profilesCarryTheir3DSettings()
    {
        QFETCH(QString, name);
        QFETCH(int, channels);
        QFETCH(int, type);
        QFETCH(int, pan);
        QFETCH(int, tilt);
        // A fresh directory for each row, deleted when the row ends, so a profile left by another
        // row can't satisfy the load.
        QTemporaryDir library;
        QString error;
        QVERIFY2(TrovaPro2DemoProject::writeLibraryProfiles(library.path(), &error), qPrintable(error));
        std::unique_ptr<CFXLFixture> profile(QtFXL::builder()->createFixture(QDir(library.path()).filePath(name), false));
        QVERIFY2(profile->isValid(), qPrintable(profile->errorString()));
        QCOMPARE(profile->getChannels().size(), channels);
        QCOMPARE(profile->fixtureType, type);
        if (pan >= 0) {
            QCOMPARE(profile->panAmplitude, pan);
            QCOMPARE(profile->tiltAmplitude, tilt);
        }
    }

    void shippedLibraryHoldsThem()
    {
        // The build writes them one level above the programs' folders.
        for (const QString &name : {TrovaPro2DemoProject::headProfileName(), TrovaPro2DemoProject::washProfileName()})
            QVERIFY2(QFileInfo::exists(QtFXL::getLibraryPath() + name), qPrintable(QtFXL::getLibraryPath() + name));
    }
};

QTEST_GUILESS_MAIN(tst_DemoLibrary)
#include "tst_demolibrary.moc"
