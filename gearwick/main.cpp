#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Gearwick_ModulePlugin)
Q_IMPORT_QML_PLUGIN(DaliColorComponentsPlugin)

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gearwick"));
    QApplication::setOrganizationName(QStringLiteral("Tarvenholt"));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &app,
                     [](QObject *object, const QUrl &url) {
                         if (!object) {
                             qCritical("Failed to load %s", qPrintable(url.toString()));
                             QCoreApplication::exit(1);
                         }
                     },
                     Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Gearwick_Module/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
