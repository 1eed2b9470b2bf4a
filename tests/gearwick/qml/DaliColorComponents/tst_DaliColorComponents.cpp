// The colour components of the module DaliColorComponents under Qt Quick
// Test: every tst_*.qml of qml/ in its own engine that finds the modules only
// in the program's resources, in the tool's own controls style. Any warning
// on the console (a broken binding, a missing image, a type error) fails the
// run, inside a test function or not.

#include "GearwickQmlTestSupport.h"
#include "GearwickThemeFonts.h"
#include "GwTestAnimationDriver.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(DaliColorComponentsPlugin)
Q_IMPORT_QML_PLUGIN(GearwickThemePlugin)
Q_IMPORT_QML_PLUGIN(GearwickControlsPlugin)
Q_IMPORT_QML_PLUGIN(GearwickComponentsPlugin)

class ColorComponentsSetup : public QObject
{
    Q_OBJECT

public:
    int finish(int code)
    {
        return gwqmltest::ConsoleWarnings::verdict(code);
    }

public slots:
    void applicationAvailable()
    {
        GearwickThemeFonts::installFamilySubstitutions();
        m_animations = std::make_unique<GwTestAnimationDriver>();
        m_animations->installBeforeFirstWindow();
        gwqmltest::ConsoleWarnings::install();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        const QString shots = QString::fromLocal8Bit(qgetenv("GEARWICK_COLOR_SHOTS"));
        if (!shots.isEmpty())
            QDir().mkpath(shots);
        engine->rootContext()->setContextProperty(QStringLiteral("colorShotsFolder"), shots);
    }

    void cleanupTestCase() { m_animations.reset(); }

private:
    std::unique_ptr<GwTestAnimationDriver> m_animations;
};

int main(int argc, char **argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    ColorComponentsSetup setup;
    return gwqmltest::runDocuments(argc, argv, "DaliColorComponents", setup);
}

#include "tst_DaliColorComponents.moc"
