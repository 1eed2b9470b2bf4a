// The Settings menu's style and language entries chosen by mouse: a choice
// the settings file takes is stored and the restart is told; one it cannot
// take (the file read-only) is said so, and the file, the checked entry and
// the language in use stay as they were.

#include "MainWindowTestSupport.h"
#include "MenuByMouse.h"
#include "ReadOnlyFile.h"

#include "QtKvlWord.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using namespace mainwindowtest;

namespace {

// The entry of that text in the Settings menu's submenu of that title
// (their texts as shown, without the mnemonics' marks).
QAction *settingsMenuEntry(QTrovaPro2MainWindow *window, const QString &submenu, const QString &text)
{
    const auto shown = [](const QAction *action) { return action->text().remove(QLatin1Char('&')); };
    for (QAction *top : window->menuBar()->actions()) {
        if (!top->menu() || shown(top) != QStringLiteral("Settings"))
            continue;
        for (QAction *sub : top->menu()->actions()) {
            if (!sub->menu() || shown(sub) != submenu)
                continue;
            for (QAction *entry : sub->menu()->actions())
                if (shown(entry) == text)
                    return entry;
        }
    }
    return nullptr;
}

} // namespace

class TestSettingsMenu : public QObject
{
    Q_OBJECT
    Window w;

    QString settingsPath() const { return w.path(QStringLiteral("global.ini")); }

private slots:
    void initTestCase() { installProgramStyle(&w.settings); }
    void init()
    {
        QtKvlWord::setLanguage(0);
        w.setUp(false);
        // The file as a user's machine holds it: light style, English, as
        // the menu shows them.
        {
            QSettings settings(settingsPath(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("StyleMode"), 0);
            settings.setValue(QStringLiteral("language"), 0);
        }
        // The restart question is noted and answered No.
        w.window->setQuestionHandler([this](const QString &, const QString &text) {
            w.questions.append(text);
            return 1;
        });
        w.window->resize(1000, 700);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
    }
    void cleanup()
    {
        w.tearDown();
        QtKvlWord::setLanguage(0);
    }

    void choice_data()
    {
        QTest::addColumn<QString>("submenu");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("style") << QStringLiteral("Style") << QStringLiteral("Dark") << QStringLiteral("StyleMode") << 1
                               << false;
        QTest::newRow("style, read-only file")
            << QStringLiteral("Style") << QStringLiteral("Dark") << QStringLiteral("StyleMode") << 1 << true;
        QTest::newRow("language") << QStringLiteral("Language") << QStringLiteral("Deutsch")
                                  << QStringLiteral("language") << 2 << false;
        QTest::newRow("language, read-only file")
            << QStringLiteral("Language") << QStringLiteral("Deutsch") << QStringLiteral("language") << 2 << true;
    }
    void choice()
    {
        QFETCH(QString, submenu);
        QFETCH(QString, entry);
        QFETCH(QString, key);
        QFETCH(int, value);
        QFETCH(bool, readOnly);
        QAction *action = settingsMenuEntry(w.window, submenu, entry);
        QVERIFY(action);
        QAction *before = nullptr;
        for (QAction *other : action->actionGroup()->actions())
            if (other->isChecked())
                before = other;
        QVERIFY(before && before != action);
        const QByteArray stored = readFile(settingsPath());
        const int storedValue = QSettings(settingsPath(), QSettings::IniFormat).value(key).toInt();
        std::unique_ptr<testsupport::ReadOnlyFile> locked;
        if (readOnly) {
            locked = std::make_unique<testsupport::ReadOnlyFile>(settingsPath());
            if (!locked->isReadOnly())
                QSKIP("the settings file cannot be made read-only here");
        }
        QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(), action));
        const QString told = (w.messages + w.questions).join(QLatin1Char('|'));
        locked.reset();
        if (readOnly) {
            QCOMPARE(w.messages.size(), 1);
            QVERIFY2(w.messages.first().startsWith(
                         QStringLiteral("The setting could not be stored: the settings file cannot be written")),
                     qPrintable(told));
            QVERIFY2(w.messages.first().contains(QDir::toNativeSeparators(settingsPath())), qPrintable(told));
            QVERIFY2(!told.contains(QStringLiteral("Changes will be applied")), qPrintable(told));
            QCOMPARE(readFile(settingsPath()), stored);
            // The entry of what the file holds stays checked, and so does
            // the language in use.
            QVERIFY(before->isChecked());
            QVERIFY(!action->isChecked());
            QCOMPARE(QtKvlWord::getLanguage(), 0);
            // What this run reads through the program's settings too.
            QCOMPARE(w.settings.settings()->value(key).toInt(), storedValue);
        } else {
            QVERIFY2(told.contains(QStringLiteral("Changes will be applied after software restart")), qPrintable(told));
            QCOMPARE(QSettings(settingsPath(), QSettings::IniFormat).value(key).toInt(), value);
            QVERIFY(action->isChecked());
            if (key == QLatin1String("language"))
                QCOMPARE(QtKvlWord::getLanguage(), value);
        }
    }
};

QTEST_MAIN(TestSettingsMenu)
#include "tst_settingsmenu.moc"
