// The QML modules GearwickTheme, GearwickControls and GearwickComponents under
// Qt Quick Test: every tst_*.qml of qml/ in its own engine that finds the
// modules only in the program's resources. The style is the tool's own, named
// by the program's ":/qtquickcontrols2.conf" as in the tool; the import path
// qrc:/qt/qml is added before the first document imports QtQuick.Controls. Any warning on the console (a broken binding, a
// missing file, a type error) fails the run, inside a test function or not.

#include "GW_GlobalToolTipManager.h"
#include "GearwickQmlTestSupport.h"
#include "GearwickThemeFonts.h"
#include "GwTestAnimationDriver.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QFile>
#include <QIODevice>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(GearwickThemePlugin)
Q_IMPORT_QML_PLUGIN(GearwickControlsPlugin)
Q_IMPORT_QML_PLUGIN(GearwickComponentsPlugin)

// Records the addresses the documents hand to the system (Qt.openUrlExternally)
// instead of starting a browser.
class GwQmlUrlRecorder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList opened READ opened NOTIFY openedChanged)

public:
    QStringList opened() const { return m_opened; }
    Q_INVOKABLE void clear()
    {
        m_opened.clear();
        emit openedChanged();
    }

public slots:
    void openUrl(const QUrl &url)
    {
        m_opened.append(url.toString());
        emit openedChanged();
    }

signals:
    void openedChanged();

private:
    QStringList m_opened;
};

// The name of the controls style in use.
class GwQmlStyle : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE QString name() const { return QQuickStyle::name(); }
};

// Reads a text file of the program's resources for the documents.
class GwQmlResources : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE QString text(const QString &path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }
};

class GwQmlSetup : public QObject
{
    Q_OBJECT

public:
    int finish(int code)
    {
        releaseUrlHandlers();
        return gwqmltest::ConsoleWarnings::verdict(code);
    }

public slots:
    void applicationAvailable()
    {
        GearwickThemeFonts::installFamilySubstitutions();
        m_animations = std::make_unique<GwTestAnimationDriver>();
        m_animations->installBeforeFirstWindow();
        for (const char *scheme : {"http", "https", "file", "ftp", "mailto", "javascript", "gearwick"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_urls, "openUrl");
        gwqmltest::ConsoleWarnings::install();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("globalToolTipManager"), &m_toolTips);
        context->setContextProperty(QStringLiteral("urlRecorder"), &m_urls);
        context->setContextProperty(QStringLiteral("testResources"), &m_resources);
        // The style that the controls configuration chose, as the toolkit
        // reports it once the first document imported QtQuick.Controls.
        context->setContextProperty(QStringLiteral("controlsStyle"), &m_style);
        context->setContextProperty(QStringLiteral("galleryShotPath"),
                                    QString::fromLocal8Bit(qgetenv("GEARWICK_GALLERY_PNG")));
    }

    void cleanupTestCase()
    {
        releaseUrlHandlers();
        m_animations.reset();
    }

private:
    void releaseUrlHandlers()
    {
        for (const char *scheme : {"http", "https", "file", "ftp", "mailto", "javascript", "gearwick"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    GW_GlobalToolTipManager m_toolTips{nullptr};
    GwQmlUrlRecorder m_urls;
    GwQmlResources m_resources;
    GwQmlStyle m_style;
    std::unique_ptr<GwTestAnimationDriver> m_animations;
};

int main(int argc, char **argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    GwQmlSetup setup;
    return gwqmltest::runDocuments(argc, argv, "GearwickQml", setup);
}

#include "tst_GearwickQml.moc"
