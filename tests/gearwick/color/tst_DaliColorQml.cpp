#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(DaliColorComponentsPlugin)

// The colour types as the DALI tool's pages use them, from the program's
// resources.
class DaliColorQmlSetup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/qt/qml")); }
};

QUICK_TEST_MAIN_WITH_SETUP(DaliColorQml, DaliColorQmlSetup)
#include "tst_DaliColorQml.moc"
