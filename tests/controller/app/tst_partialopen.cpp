// A project whose file holds a stored profile that fails its checks, or a
// scene that its readers do not take whole, opens with what could be read;
// the user is told what was left out (by File > Open and when the file is
// named on the command line), and the damaged file is never written over by
// Save.

#include "FileDialogByKeys.h"
#include "MenuByMouse.h"
#include "NextModal.h"
#include "ProgramWindowTestSupport.h"
#include "ShowReloadTestSupport.h"
#include "ControllerRunTestSupport.h"
#include "CScene.h"
#include "CTrovaPro2Project.h"
#include "QTrovaPro2MainWindow.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2StartUp.h"
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class TestPartialOpen : public QObject, private ProgramWindow
{
    Q_OBJECT

    QTemporaryDir dir;
    QString cleanPath;
    QString demoPath;
    QStringList demoScenes;
    QStringList messages;

    CTrovaPro2Project *project() const { return dynamic_cast<CTrovaPro2Project *>(window->project()); }

    // File > Open, the path typed into the real file dialog.
    void openByDialog(const QString &path)
    {
        const auto chooser = std::make_unique<testsupport::NextModal>(
            [path](QDialog *modal) { testsupport::enterInFileDialog(qobject_cast<QFileDialog *>(modal), path); });
        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->findChild<QAction *>(QStringLiteral("actionOpen"))));
        QTRY_VERIFY(chooser->fired());
    }

    // The saved demo as it is, and with what a scene's readers do not take
    // whole.
    static void sceneDamageRows()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("the demo as saved: no message") << QString() << QString();
        QTest::newRow("a parameter of another kind")
            << QStringLiteral("<PARAM TYPE=\"6\" ID=\"3\" VAL=\"0\"/>")
            << QStringLiteral("<PARAM TYPE=\"9\" ID=\"3\" VAL=\"abc\"/>");
        QTest::newRow("a block count off by one")
            << QStringLiteral("<KVLTLBLOCKS KVLTLNB=\"1\">") << QStringLiteral("<KVLTLBLOCKS KVLTLNB=\"2\">");
    }
    // Writes the saved demo, its first "from" made "to", as that file;
    // scene: the name of the scene the change falls in (empty: no change).
    void writeDamagedDemo(const QString &from, const QString &to, const QString &path, QString *scene)
    {
        QString text = QString::fromUtf8(showreloadtest::fileBytes(demoPath));
        scene->clear();
        if (!from.isEmpty()) {
            const int at = text.indexOf(from);
            QVERIFY(at > 0);
            text.replace(at, from.size(), to);
            const int sceneAt = text.lastIndexOf(QStringLiteral("<KVLTLSCENE "), at);
            QVERIFY(sceneAt > 0);
            const QRegularExpression name(QStringLiteral("KVLTLNAME=\"([^\"]*)\""));
            const QRegularExpressionMatch match = name.match(text, sceneAt);
            QVERIFY(match.hasMatch());
            *scene = match.captured(1);
            QVERIFY(demoScenes.contains(*scene));
        }
        const QByteArray bytes = text.toUtf8();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

private slots:
    void initTestCase()
    {
        TrovaPro2StartUp::installModel();
        QVERIFY(dir.isValid());
        // A project of two kinds of fixtures, saved by the user.
        build(new ProgramWindowHost, QSize(1280, 900));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->createNewProject();
        addRgb([](QDialogPatch *dialog) { QTest::mouseClick(dialog->autoPatchButton(), Qt::LeftButton); }, 2);
        addFromTile(0, [](QDialogPatch *dialog) { QTest::mouseClick(dialog->autoPatchButton(), Qt::LeftButton); }, 3);
        QCOMPARE(project()->getFixtures()->count(), 5);
        cleanPath = dir.filePath(QStringLiteral("clean.arc2"));
        QVERIFY(window->saveFile(cleanPath));
        drop();
        // The demo, saved as it comes (with its DALI part, as the program
        // starts it).
        std::unique_ptr<CTrovaPro2Project> demo(TrovaPro2DemoProject::create());
        QVERIFY(demo);
        QVERIFY(TrovaPro2DemoProject::addDali(demo.get()));
        while (!demo->getPlayingScenes().isEmpty())
            demo->stopScene(demo->getPlayingScenes().first());
        for (CScene *scene : demo->getScenesOfArea(nullptr))
            demoScenes << scene->getName();
        QVERIFY(!demoScenes.isEmpty());
        demoPath = dir.filePath(QStringLiteral("demo.arc2"));
        QVERIFY(demo->saveProjectFile(demoPath));
    }

    void init()
    {
        build(new ProgramWindowHost, QSize(1280, 900));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->setMessageHandler([this](const QString &title, const QString &text) { messages << title + ": " + text; });
        window->createNewProject();
        messages.clear();
    }
    void cleanup() { drop(); }

    void save_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("clean project: saved in place") << false;
        QTest::newRow("one stored profile damaged: told, saved under a new name") << true;
    }
    void save()
    {
        QFETCH(bool, damaged);
        const QString path = dir.filePath(damaged ? QStringLiteral("damaged.arc2") : QStringLiteral("copy.arc2"));
        QByteArray bytes = showreloadtest::fileBytes(cleanPath);
        QVERIFY(!bytes.isEmpty());
        if (damaged) {
            // The first stored preset list says one preset more than it holds.
            const QRegularExpression count(QStringLiteral("FXLNBPRESET=\"(\\d+)\""));
            const QRegularExpressionMatch match = count.match(QString::fromUtf8(bytes));
            QVERIFY2(match.hasMatch(), bytes.left(2000).constData());
            const QString broken = QStringLiteral("FXLNBPRESET=\"%1\"").arg(match.captured(1).toInt() + 1);
            bytes = QString::fromUtf8(bytes).replace(match.capturedStart(), match.capturedLength(), broken).toUtf8();
            // One fixture without a name of its own, as the demo's and those
            // added from a tile are.
            QVERIFY(bytes.contains("NAME=\"Colored Light 1\""));
            bytes.replace("NAME=\"Colored Light 1\"", "NAME=\"\"");
        }
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(bytes), bytes.size());
        }
        QApplication::setActiveWindow(window);
        QTRY_VERIFY(window->isActiveWindow());
        openByDialog(path);
        if (!damaged) {
            QTRY_VERIFY(project() && project()->getFixtures()->count() == 5);
            QCoreApplication::processEvents();
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
            QCOMPARE(window->currentFile(), path);
            QVERIFY(!window->isWindowModified());
            // File > Save writes the file where it is, without a dialog.
            QVERIFY(QFile::remove(path));
            bool asked = false;
            const auto dialog = std::make_unique<testsupport::NextModal>([&asked](QDialog *modal) {
                asked = true;
                modal->reject();
            });
            QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->findChild<QAction *>(QStringLiteral("actionSave"))));
            QTRY_VERIFY(QFileInfo(path).isFile());
            QVERIFY(!asked);
            return;
        }
        // Told once what was left out, by name.
        QTRY_COMPARE(messages.size(), 1);
        // The fixtures of the other profile are kept.
        QVERIFY(project() && project()->getFixtures()->count() > 0 && project()->getFixtures()->count() < 5);
        QVERIFY2(messages.first().contains(QStringLiteral("damaged.arc2")), qPrintable(messages.first()));
        QVERIFY2(messages.first().contains(QStringLiteral("profile")), qPrintable(messages.first()));
        QVERIFY2(messages.first().contains(QStringLiteral("fixture")), qPrintable(messages.first()));
        // A fixture without a name of its own is named by its number, as the
        // lights list shows it.
        QVERIFY2(!messages.first().contains(QStringLiteral("fixture \"\"")), qPrintable(messages.first()));
        QVERIFY2(messages.first().contains(QStringLiteral("fixture \"#")), qPrintable(messages.first()));
        QVERIFY2(messages.first().contains(QStringLiteral("fixture \"Colored Light 2\"")), qPrintable(messages.first()));
        // A project without a file yet: quitting asks, File > Save asks where.
        QVERIFY(window->currentFile().isEmpty());
        QVERIFY(window->isWindowModified());
        const QString renamed = dir.filePath(QStringLiteral("kept.arc2"));
        const auto chooser = std::make_unique<testsupport::NextModal>(
            [renamed](QDialog *modal) { testsupport::enterInFileDialog(qobject_cast<QFileDialog *>(modal), renamed); });
        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->findChild<QAction *>(QStringLiteral("actionSave"))));
        QTRY_VERIFY(chooser->fired());
        QTRY_COMPARE(window->currentFile(), renamed);
        QVERIFY(QFileInfo(renamed).isFile());
        QCOMPARE(showreloadtest::fileBytes(path), bytes);
    }

    // A scene whose file holds what its readers do not take whole is kept
    // with what was read; the user is told which, and the file keeps no
    // name, so that Save never writes the rest away over the original.
    void aSceneReadInPartIsNamed_data() { sceneDamageRows(); }
    void aSceneReadInPartIsNamed()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        const QString path = dir.filePath(QStringLiteral("scenes.arc2"));
        QString damagedScene;
        writeDamagedDemo(from, to, path, &damagedScene);
        if (QTest::currentTestFailed())
            return;
        QApplication::setActiveWindow(window);
        QTRY_VERIFY(window->isActiveWindow());
        openByDialog(path);
        QTRY_VERIFY(project() && project()->getScenesOfArea(nullptr).size() == demoScenes.size());
        if (damagedScene.isEmpty()) {
            QCoreApplication::processEvents();
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
            QCOMPARE(window->currentFile(), path);
            return;
        }
        QTRY_COMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(QStringLiteral("part of scene \"%1\"").arg(damagedScene)),
                 qPrintable(messages.first()));
        QVERIFY(window->currentFile().isEmpty());
        QVERIFY(window->isWindowModified());
    }

    // What was left out is listed one entry a line, each by what the user
    // knows it by: its name on one line, or its number when it has none.
    // Each row: the saved demo with, after each "at", "from" made "to".
    void leftOutEntriesReadOneALine_data()
    {
        QTest::addColumn<QStringList>("atFromTo");
        QTest::addColumn<QStringList>("told");
        const QStringList daliProfile{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("FXLNBPRESET=\"1\""),
                                      QStringLiteral("FXLNBPRESET=\"2\"")};
        QTest::newRow("a DALI fixture without a name")
            << daliProfile + QStringList{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("NAME=\"DALI LED 1\""),
                                         QStringLiteral("NAME=\" \"")}
            << QStringList{QStringLiteral("DALI fixture \"#01\""), QStringLiteral("DALI fixture \"DALI LED 2\"")};
        QTest::newRow("a DALI fixture named over lines")
            << daliProfile + QStringList{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("NAME=\"DALI LED 1\""),
                                         QStringLiteral("NAME=\"DALI&#10;LED&#13;&#10;&#10;1\"")}
            << QStringList{QStringLiteral("DALI fixture \"DALI LED 1\"")};
        // Cut at 80 characters, the character there is kept whole or left
        // out whole; marks of writing direction stay out of the message.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        const QString accents = QString::fromUtf8("e\xCC\x81\xCC\x82");
        const QString hebrew = QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");
        QTest::newRow("a DALI fixture with an emoji at the cut")
            << daliProfile + QStringList{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("NAME=\"DALI LED 2\""),
                                         QStringLiteral("NAME=\"%1%2 tail\"").arg(QString(79, QLatin1Char('A')), emoji)}
            << QStringList{QStringLiteral("DALI fixture \"%1\"").arg(QString(79, QLatin1Char('A')))};
        QTest::newRow("a DALI fixture named right to left, its direction forced")
            << daliProfile + QStringList{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("NAME=\"DALI LED 1\""),
                                         QStringLiteral("NAME=\"%1 &#x202E;&#x2067;LED\"").arg(hebrew)}
            << QStringList{QStringLiteral("DALI fixture \"%1 LED\"").arg(hebrew),
                           QStringLiteral("The project is open without a file name")};
        QTest::newRow("a fixture with accents at the cut")
            << QStringList{QStringLiteral("<PATCH"), QStringLiteral("FXLNBPRESET=\"1\""), QStringLiteral("FXLNBPRESET=\"2\""),
                           QStringLiteral("<FIXTURES>"), QStringLiteral(" NAME=\"\""),
                           QStringLiteral(" NAME=\"%1%2 tail\"").arg(QString(79, QLatin1Char('B')), accents)}
            << QStringList{QStringLiteral("fixture \"%1\"").arg(QString(79, QLatin1Char('B')))};
        QTest::newRow("a scene named over lines")
            << QStringList{QStringLiteral("<KVLTLSCENES"), QStringLiteral("KVLTLNAME=\"Demo\""),
                           QStringLiteral("KVLTLNAME=\"Demo%1&#9;Show\"").arg(QStringLiteral("&#10;").repeated(90)),
                           QStringLiteral("<KVLTLSCENES"), QStringLiteral("<PARAM TYPE=\"6\" ID=\"3\" VAL=\"0\"/>"),
                           QStringLiteral("<PARAM TYPE=\"9\" ID=\"3\" VAL=\"abc\"/>")}
            << QStringList{QStringLiteral("part of scene \"Demo Show\"")};
        // A name of nothing but invisible characters is known by its
        // number or place, as one without a name.
        QTest::newRow("a DALI fixture named by invisible characters only")
            << daliProfile + QStringList{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("NAME=\"DALI LED 1\""),
                                         QStringLiteral("NAME=\"&#x200B;&#xFEFF;&#x2060;&#xAD;&#x34F;\"")}
            << QStringList{QStringLiteral("DALI fixture \"#01\"")};
        QTest::newRow("a DALI fixture named by tag characters only")
            << daliProfile + QStringList{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("NAME=\"DALI LED 1\""),
                                         QStringLiteral("NAME=\"&#xE0041;&#xE0042;&#xE007F;\"")}
            << QStringList{QStringLiteral("DALI fixture \"#01\"")};
        QTest::newRow("a DALI fixture named by a variation selector only")
            << daliProfile + QStringList{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("NAME=\"DALI LED 1\""),
                                         QStringLiteral("NAME=\"&#xE0100;\"")}
            << QStringList{QStringLiteral("DALI fixture \"#01\"")};
        // What shows stands past the cut: the list gives what shows.
        QTest::newRow("a DALI fixture named behind 40 tag characters")
            << daliProfile + QStringList{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("NAME=\"DALI LED 1\""),
                                         QStringLiteral("NAME=\"%1Lamp\"").arg(QStringLiteral("&#xE0041;").repeated(40))}
            << QStringList{QStringLiteral("DALI fixture \"Lamp\"")};
        QTest::newRow("a DALI fixture named behind 50 zero-width joiners and selectors")
            << daliProfile + QStringList{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("NAME=\"DALI LED 1\""),
                                         QStringLiteral("NAME=\"%1Lamp 1\"").arg(QStringLiteral("&#x200D;&#xE01EF;").repeated(50))}
            << QStringList{QStringLiteral("DALI fixture \"Lamp 1\"")};
        QTest::newRow("a DALI fixture named by a letter under 100 marks")
            << daliProfile + QStringList{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("NAME=\"DALI LED 1\""),
                                         QStringLiteral("NAME=\"A%1 Lamp\"").arg(QStringLiteral("&#x301;").repeated(100))}
            << QStringList{QStringLiteral("DALI fixture \"A Lamp\"")};
        // Formats take no room in the list: what shows before, between and
        // after them is kept whole, as the Lights list shows it; a joiner
        // inside an emoji stays with it.
        const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9");
        QTest::newRow("a DALI fixture named behind 39 tag characters")
            << daliProfile + QStringList{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("NAME=\"DALI LED 1\""),
                                         QStringLiteral("NAME=\"%1Lamp wash\"").arg(QStringLiteral("&#xE0041;").repeated(39))}
            << QStringList{QStringLiteral("DALI fixture \"Lamp wash\"")};
        QTest::newRow("a DALI fixture named around 100 tag characters")
            << daliProfile + QStringList{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("NAME=\"DALI LED 1\""),
                                         QStringLiteral("NAME=\"Lamp%1X\"").arg(QStringLiteral("&#xE0041;").repeated(100))}
            << QStringList{QStringLiteral("DALI fixture \"LampX\"")};
        QTest::newRow("a DALI fixture with zero-width spaces at the cut")
            << daliProfile + QStringList{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("NAME=\"DALI LED 1\""),
                                         QStringLiteral("NAME=\"%1&#x200B;&#x200B;&#x200B;H\"").arg(QString(78, QLatin1Char('G')))}
            << QStringList{QStringLiteral("DALI fixture \"%1H\"").arg(QString(78, QLatin1Char('G')))};
        QTest::newRow("a DALI fixture named by an emoji of joined parts")
            << daliProfile + QStringList{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("NAME=\"DALI LED 1\""),
                                         QStringLiteral("NAME=\"%1 Lamp\"").arg(family)}
            << QStringList{QStringLiteral("DALI fixture \"%1 Lamp\"").arg(family)};
        // Formats that are part of what is drawn stay: the tags of a flag
        // (whole, or out whole at the cut), a joiner giving a letter its form
        // at the end of a word, the sign before a number; a run of joiners
        // still takes no room.
        const QString england = QString::fromUcs4(U"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F");
        const QString chillu = QString::fromUcs4(U"\u0D05\u0D35\u0D28\u0D4D\u200D");
        const QString numberSign = QString::fromUcs4(U"\u0600\u0661\u0662");
        QTest::newRow("a DALI fixture named by a flag of tags")
            << daliProfile + QStringList{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("NAME=\"DALI LED 1\""),
                                         QStringLiteral("NAME=\"%1 Lamp\"").arg(england)}
            << QStringList{QStringLiteral("DALI fixture \"%1 Lamp\"").arg(england)};
        QTest::newRow("a DALI fixture with a flag of tags at the cut")
            << daliProfile + QStringList{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("NAME=\"DALI LED 1\""),
                                         QStringLiteral("NAME=\"%1%2\"").arg(QString(76, QLatin1Char('G')), england)}
            << QStringList{QStringLiteral("DALI fixture \"%1\"").arg(QString(76, QLatin1Char('G')))};
        QTest::newRow("a DALI fixture named by a word ending in a joiner")
            << daliProfile + QStringList{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("NAME=\"DALI LED 1\""),
                                         QStringLiteral("NAME=\"%1 Lamp\"").arg(chillu)}
            << QStringList{QStringLiteral("DALI fixture \"%1 Lamp\"").arg(chillu)};
        QTest::newRow("a DALI fixture named with a number sign")
            << daliProfile + QStringList{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("NAME=\"DALI LED 1\""),
                                         QStringLiteral("NAME=\"%1 Lamp\"").arg(numberSign)}
            << QStringList{QStringLiteral("DALI fixture \"%1 Lamp\"").arg(numberSign)};
        // Tags after another symbol, or more than a flag has, draw nothing.
        QTest::newRow("a DALI fixture named by a star and tags")
            << daliProfile + QStringList{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("NAME=\"DALI LED 1\""),
                                         QStringLiteral("NAME=\"%1%2&#xE007F; Star wash 1234567890\"")
                                             .arg(QChar(0x2605), QStringLiteral("&#xE0041;").repeated(32))}
            << QStringList{QStringLiteral("DALI fixture \"%1 Star wash 1234567890\"").arg(QChar(0x2605))};
        QTest::newRow("a DALI fixture named by a flag of too many tags")
            << daliProfile + QStringList{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("NAME=\"DALI LED 1\""),
                                         QStringLiteral("NAME=\"%1%2&#xE007F; Lamp wash 1234567890\"")
                                             .arg(QString::fromUcs4(U"\U0001F3F4"), QStringLiteral("&#xE0041;").repeated(32))}
            << QStringList{QStringLiteral("DALI fixture \"%1 Lamp wash 1234567890\"").arg(QString::fromUcs4(U"\U0001F3F4"))};
        QTest::newRow("a DALI fixture named around 100 joiners")
            << daliProfile + QStringList{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("NAME=\"DALI LED 1\""),
                                         QStringLiteral("NAME=\"Lamp%1X\"").arg(QStringLiteral("&#x200D;").repeated(100))}
            << QStringList{QStringLiteral("DALI fixture \"LampX\"")};
        QTest::newRow("a DALI fixture named by 10000 combining marks")
            << daliProfile + QStringList{QStringLiteral("<KVLDALIPATCH"), QStringLiteral("NAME=\"DALI LED 1\""),
                                         QStringLiteral("NAME=\"%1\"").arg(QStringLiteral("&#x301;").repeated(10000))}
            << QStringList{QStringLiteral("DALI fixture \"#01\"")};
        QTest::newRow("a scene named by direction marks only")
            << QStringList{QStringLiteral("<KVLTLSCENES"), QStringLiteral("KVLTLNAME=\"Demo\""),
                           QStringLiteral("KVLTLNAME=\"&#x202E;&#x2067;\""), QStringLiteral("<KVLTLSCENES"),
                           QStringLiteral("<PARAM TYPE=\"6\" ID=\"3\" VAL=\"0\"/>"),
                           QStringLiteral("<PARAM TYPE=\"9\" ID=\"3\" VAL=\"abc\"/>")}
            << QStringList{QStringLiteral("part of scene \"#1\"")};
        QTest::newRow("a stored profile named by direction marks only")
            << QStringList{QStringLiteral("<PATCH"), QStringLiteral("FXLNAME=\"Demo/Moving head.fxl2\""),
                           QStringLiteral("FXLNAME=\"&#x202E;&#x2067;\""), QStringLiteral("<PATCH"),
                           QStringLiteral("FXLNBPRESET=\"1\""), QStringLiteral("FXLNBPRESET=\"2\"")}
            << QStringList{QStringLiteral("profile \"(no name)")};
        QTest::newRow("a stored profile named over lines")
            << QStringList{QStringLiteral("<PATCH"), QStringLiteral("FXLNAME=\""),
                           QStringLiteral("FXLNAME=\"Stored&#10;&#13;&#10;"), QStringLiteral("<PATCH"),
                           QStringLiteral("FXLNBPRESET=\"1\""), QStringLiteral("FXLNBPRESET=\"2\"")}
            << QStringList{QStringLiteral("profile \"Stored ")};
    }
    void leftOutEntriesReadOneALine()
    {
        QFETCH(QStringList, atFromTo);
        QFETCH(QStringList, told);
        QString text = QString::fromUtf8(showreloadtest::fileBytes(demoPath));
        for (int i = 0; i + 2 < atFromTo.size(); i += 3) {
            const int anchor = text.indexOf(atFromTo.at(i));
            QVERIFY2(anchor > 0, qPrintable(atFromTo.at(i)));
            const int at = text.indexOf(atFromTo.at(i + 1), anchor);
            QVERIFY2(at > anchor, qPrintable(atFromTo.at(i + 1)));
            text.replace(at, atFromTo.at(i + 1).size(), atFromTo.at(i + 2));
        }
        const QString path = dir.filePath(QStringLiteral("entries.arc2"));
        {
            const QByteArray bytes = text.toUtf8();
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(bytes), bytes.size());
        }
        QApplication::setActiveWindow(window);
        QTRY_VERIFY(window->isActiveWindow());
        openByDialog(path);
        QTRY_COMPARE(messages.size(), 1);
        const QString message = messages.first();
        for (const QString &entry : told)
            QVERIFY2(message.contains(entry), qPrintable(message));
        // Between "Left out:" and the closing advice, every line is one entry.
        const int from = message.indexOf(QStringLiteral("Left out:\n"));
        const int to = message.indexOf(QStringLiteral("\n\n"), from);
        QVERIFY2(from > 0 && to > from, qPrintable(message));
        const QStringList lines = message.mid(from + 10, to - from - 10).split(QLatin1Char('\n'));
        static const QRegularExpression entry(
            QStringLiteral("^(profile|fixture|DALI fixture|part of scene) \"[^\"\\s][^\"]*[^\"\\s]\"$"));
        for (const QString &line : lines)
            QVERIFY2(entry.match(line).hasMatch(), qPrintable(message));
        static const QRegularExpression directionMark(QStringLiteral("[\\x{061C}\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
        QVERIFY2(!message.contains(directionMark), qPrintable(message));
        for (int i = 0; i < message.size(); ++i) {
            const QChar c = message.at(i);
            const bool whole = c.isHighSurrogate() ? i + 1 < message.size() && message.at(i + 1).isLowSurrogate()
                                                   : !c.isLowSurrogate() || (i > 0 && message.at(i - 1).isHighSurrogate());
            QVERIFY2(whole, qPrintable(message));
        }
        QVERIFY(window->currentFile().isEmpty());
    }

    // A profile the file takes from the library that is not there is asked
    // for by its name on one line, without marks of writing direction: one
    // left open would turn the question, and the title of the file dialog
    // that follows it, around.
    void aMissingLibraryProfileIsAskedForReadably_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("asked");
        const QString hebrew = QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");
        QTest::newRow("a forced direction left open")
            << QStringLiteral("&#x202E;Lost.fxl") << QStringLiteral("Lost.fxl2");
        QTest::newRow("an isolate left open, in two scripts")
            << QStringLiteral("Lost &#x2067;%1.fxl").arg(hebrew) << QStringLiteral("Lost %1.fxl2").arg(hebrew);
        QTest::newRow("a name over lines") << QStringLiteral("Lost&#10;&#13;&#10;one.fxl") << QStringLiteral("Lost one.fxl2");
    }
    void aMissingLibraryProfileIsAskedForReadably()
    {
        QFETCH(QString, stored);
        QFETCH(QString, asked);
        QString text = QString::fromUtf8(showreloadtest::fileBytes(demoPath));
        const QString patch = QStringLiteral("<KVLDALIPATCH KVLTLNB=\"4\" KVLTLUNIVERSE=\"1\">");
        QVERIFY2(text.contains(patch), qPrintable(text.left(2000)));
        text.replace(patch, patch + QStringLiteral("<LIBRARY NAME=\"%1\"/>").arg(stored));
        const QString path = dir.filePath(QStringLiteral("library.arc2"));
        {
            const QByteArray bytes = text.toUtf8();
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(bytes), bytes.size());
        }
        // The warning, then the file dialog to choose the profile by, which
        // the user leaves.
        QString told;
        QString title;
        bool chosen = false;
        const auto question = testsupport::NextModal::watch<QMessageBox>([&](QMessageBox *box) {
            told = box->text();
            testsupport::NextModal::answer<QFileDialog>([&](QFileDialog *chooser) {
                title = chooser->windowTitle();
                chosen = true;
                chooser->reject();
            });
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        QApplication::setActiveWindow(window);
        QTRY_VERIFY(window->isActiveWindow());
        openByDialog(path);
        QTRY_VERIFY_WITH_TIMEOUT(chosen, 30000);
        QCOMPARE(told, QStringLiteral("Unable to find the %1 library").arg(asked));
        QCOMPARE(title, asked);
        // The rest of the file is read as it stands.
        QTRY_VERIFY(project() && project()->getDaliFixtures().size() == 4);
    }

    // The same file named on the command line: the program says the same
    // and still reaches the nodes; the demo as saved opens without a word.
    void aSceneReadInPartIsNamedAtStartUp_data() { sceneDamageRows(); }
    void aSceneReadInPartIsNamedAtStartUp()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        controllerruntest::Run run;
        QVERIFY(run.setUp());
        const QString path = run.home.filePath(QStringLiteral("scenes.arc2"));
        QString damagedScene;
        writeDamagedDemo(from, to, path, &damagedScene);
        if (QTest::currentTestFailed())
            return;
        QProcess controller;
        controller.setProcessEnvironment(run.environment());
        controller.setProcessChannelMode(QProcess::MergedChannels);
        controller.start(QStringLiteral(TROVAPRO2_PROGRAM), {path});
        QVERIFY(controller.waitForStarted(30000));
        QTRY_VERIFY_WITH_TIMEOUT((run.read(), run.frames.artNet.contains(0) && run.frames.artSync >= 2), 30000);
        const QString out = controllerruntest::stop(controller);
        QVERIFY2(controller.exitCode() == 0, qPrintable(out));
        const QString told = QStringLiteral("TrovaPro2: Open project: Part of the file could not be read");
        if (damagedScene.isEmpty()) {
            QVERIFY2(!out.contains(QStringLiteral("TrovaPro2: Open project")), qPrintable(out));
            return;
        }
        QVERIFY2(out.contains(told), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("part of scene \"%1\"").arg(damagedScene)), qPrintable(out));
    }
};

int main(int argc, char **argv)
{
    return runProgramWindowTest<TestPartialOpen>(argc, argv);
}

#include "tst_partialopen.moc"
