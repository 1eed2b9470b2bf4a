/*
 * Drives the UDP wizard dialog against fake message services and checks the devices, commands,
 * zones, scenes and input rows it offers and the text it composes. A fixture builds a
 * configuration of controllers, pages and scenes and fills the global udpMessageServices() with
 * lambdas that read its own tables. The fake messages spell out device name, command code, scene
 * name and value, so comparing one string shows what the wizard passed on. The fixture must be
 * built before a wizard and outlive it, because the lambdas capture its address and its destructor
 * removes them.
 */
#include "QDialogUdpWizard.h"

#include "CArea.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CScene.h"
#include "ISAProjectScenes.h"
#include "QButtonColor.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QWidgetPropertiesListItem.h"
#include "QtKvlStandAloneManager.h"
#include "UdpMessageServices.h"

#include "../../../common/widgets/KitTestSupport.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QTest>
#include <QTextEdit>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
class Scenes : public ISAProjectScenes
{
public:
    CScene *loadScene(const QString &) const override { return nullptr; }
    // A scene that was not entered in the hash has no zone, so the lookup gives nullptr.
    CArea *zoneOfScene(const CScene *scene) const override { return zones.value(scene, nullptr); }
    int kindOfScene(const CScene *) const override { return 0; }
    QHash<const CScene *, CArea *> zones;
};

// Per device type: the commands taken, and a dimmer maximum. The builder
// writes what it was asked, so the tests read the wizard's choices back.
struct Family
{
    // The sets used here leave out code 4, so a command's place in the wizard's list is not its
    // code; chooseCommand() therefore searches by item data.
    QList<int> codes;
    // The whole number that a value fraction of 1.0 stands for on this device type.
    int maximum;
};

// Owns the scenes and areas that the configuration's entries point to. Members are destroyed only
// after the destructor body has run, so clearing the configurations there happens while those
// objects still exist.
struct WizardFixture
{
    QtKvlStandAloneManager manager;
    Scenes scenes;
    CSAConfig *config = nullptr;
    std::vector<std::unique_ptr<CScene>> owned;
    std::vector<std::unique_ptr<CArea>> areas;
    // Keyed by device type. Type 0 takes a single command, which gives a one-entry list, and type
    // 12 is the one that takes code 12. The maxima differ so that a limit read from the wrong
    // device shows up in the message.
    QHash<int, Family> families{{0, {{1}, 255}}, {4, {{0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11}, 2000}},
                                {7, {{1, 5, 6, 7}, 1000}}, {12, {{0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}, 65535}}};

    WizardFixture()
    {
        manager.clearConfigurations();
        config = manager.newConfig(QStringLiteral("Main"), -1);
        config->setManager(&scenes);
        manager.setCurrentConfig(config);
        UdpMessageServices &svc = udpMessageServices();
        // svc is a reference, so this assignment empties the global object itself before the fakes
        // go in; no callback from an earlier fixture stays behind.
        svc = UdpMessageServices();
        svc.isUdpCommandSupported = [this](const CSAControllerDevice *d, int code) {
            return families.value(d->deviceType()).codes.contains(code);
        };
        svc.udpCommandKind = [](int code) {
            // Indexed by command code, with -1 for the unused code 4 and for codes outside 0 to
            // 12. The kind decides which rows the wizard shows: code 5 has kind 1 and shows Value,
            // code 9 has kind 2 and shows no row at all.
            static const int kinds[] = {0, 0, 0, 0, -1, 1, 1, 3, 2, 2, 1, 1, 5};
            return code >= 0 && code <= 12 ? kinds[code] : -1;
        };
        svc.udpCommandMaximum = [this](const CSAControllerDevice *d, int code) {
            // This range does not depend on the device: type 4 has a maximum of 2000, yet code 11
            // still ends at 1529.
            if (code == 11)
                return 1529;
            return (code == 5 || code == 6 || code == 10 || code == 7 || code == 12)
                ? families.value(d->deviceType()).maximum
                : -1;
        };
        svc.udpCommandName = [](int code) { return QStringLiteral("C%1").arg(code); };
        svc.udpValueMessage = [this](CSAControllerDevice *d, CSAConfigScene *e, int code, float f, bool detailed) {
            // The wizard hands over a fraction, which is scaled back to a whole number here.
            // Rounding matters: 128 of 2000 is 0.064, which a float cannot hold exactly, and
            // cutting off the decimals could turn 128 into 127.
            return message(d, e, code, QString::number(std::lround(f * udpMessageServices().maximum(d, code))), detailed);
        };
        // QColor::name() gives lower-case hex digits; the plain message is upper-cased later, so
        // the tests expect capitals.
        svc.udpColorMessage = [this](CSAControllerDevice *d, CSAConfigScene *e, int code, const QColor &c,
                                   bool detailed) { return message(d, e, code, c.name(), detailed); };
        svc.udpExtraColorMessage = [this](CSAControllerDevice *d, CSAConfigScene *e, int code, int extra, float f,
                                        bool detailed) {
            // Both numbers go into one field, so extra colour 1 with value 300 reads 1/300.
            return message(d, e, code,
                           QStringLiteral("%1/%2").arg(extra).arg(std::lround(f * udpMessageServices().maximum(d, code))), detailed);
        };
    }
    ~WizardFixture()
    {
        // The lambdas hold this fixture's address and must not stay in the global object once it
        // is gone.
        udpMessageServices() = UdpMessageServices();
        manager.clearConfigurations();
    }
    const UdpMessageServices &s() const { return udpMessageServices(); }

    // Shared by the three message callbacks. The plain form is upper case and the detailed form
    // keeps its case behind a bold heading, so a test can tell which of the two it is looking at.
    QString message(CSAControllerDevice *d, CSAConfigScene *e, int code, const QString &value, bool detailed) const
    {
        // No scene entry, or a command the device type does not take, gives an empty message.
        if (!e || !families.value(d->deviceType()).codes.contains(code))
            return QString();
        // The last arg() call fills both remaining places in one pass, so a percent marker inside
        // a scene name would not be replaced by the value. Device Ctl, code 1, scene s21 and value
        // 0 give "Ctl 1 s21 0".
        const QString plain = QStringLiteral("%1 %2 %3 %4").arg(d->name()).arg(code).arg(e->scene()->getName(), value);
        return detailed ? QStringLiteral("<b>Fields:</b> ") + plain : plain.toUpper();
    }

    // Makes one page per list element, with that many scenes on it. {0, 2, 1} gives an empty P1,
    // P2 with s21 and s22, and P3 with s31. Two controllers get the same scene names, so only the
    // device name tells their messages apart.
    CSAControllerDevice *addController(const QString &name, int type, const QList<int> &entriesPerPage)
    {
        auto *c = new CSAControllerDevice(nullptr, name, QString());
        c->setDeviceType(type);
        manager.insertDeviceIntoConfig(config, c, -1);
        for (int p = 0; p < entriesPerPage.size(); ++p) {
            auto *page = new CSADevicePage(nullptr, QStringLiteral("P%1").arg(p + 1), 64);
            manager.insertPageIntoDevice(c, page, -1);
            areas.push_back(std::make_unique<CArea>(nullptr, QStringLiteral("Z%1").arg(p + 1)));
            for (int i = 0; i < entriesPerPage[p]; ++i) {
                owned.push_back(std::make_unique<CScene>());
                owned.back()->setName(QStringLiteral("s%1%2").arg(p + 1).arg(i + 1));
                // The zone is reachable only through a scene, so the area of a page without scenes
                // is never found and the wizard lists that page as "1: -".
                scenes.zones.insert(owned.back().get(), areas.back().get());
                manager.addSceneToPage(new CSAConfigScene(owned.back().get()), page, -1);
            }
        }
        return c;
    }
};

QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Uses isVisibleTo() because most tests never show the dialog, and isVisible() would then be false
// for all rows. The names come out in the fixed order of the list below, and no visible row gives
// an empty string.
QString visibleRows(QDialogUdpWizard &wizard)
{
    QStringList out;
    for (const char *name : {"Zone", "Scene", "Color", "Extra Color", "Value"}) {
        if (wizard.row(QString::fromLatin1(name))->isVisibleTo(&wizard))
            out << QString::fromLatin1(name);
    }
    return out.join(QLatin1Char(','));
}

// Picks the list entry whose item data is the command code.
void chooseCommand(QDialogUdpWizard &wizard, int code)
{
    // findData() returns -1 for a code the device does not offer, which would clear the selection,
    // so pass only codes from the device's family.
    wizard.commandList()->setCurrentIndex(wizard.commandList()->findData(code));
}
} // namespace

class tst_QDialogUdpWizard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openedOnController();
    void rowsByCommand_data();
    void rowsByCommand();
    void valueLimits_data();
    void valueLimits();
    void singleCommandDevice();
    void commandFollowsDevice();
    void noDevice();
    void zoneAndScene();
    void colorCommand();
};

void tst_QDialogUdpWizard::initTestCase()
{
    QString error;
    QKvlStyle::registerIconFont(kitTestStyle()->iconFontPath(), &error);
    QKvlStyle::install(kitTestStyle(), nullptr);
}

void tst_QDialogUdpWizard::openedOnController()
{
    WizardFixture f;
    // The empty first page makes the wizard skip to the second zone: the first entry is listed but
    // disabled.
    CSAControllerDevice *c = f.addController(QStringLiteral("Ctl"), 4, {0, 2, 1});
    QDialogUdpWizard wizard(nullptr, 1, c);
    QCOMPARE(wizard.title(), QStringLiteral("UDP Wizard"));
    QCOMPARE(wizard.objectName(), QStringLiteral("QFeatureWidget"));
    QCOMPARE(items(wizard.deviceList()), (QStringList{"-", "Ctl"}));
    QCOMPARE(wizard.deviceList()->currentIndex(), 1);
    QCOMPARE(wizard.commandList()->count(), 11);
    // Code 0 is also in this family, yet the wizard starts on code 1.
    QCOMPARE(wizard.commandList()->currentText(), QStringLiteral("C1"));
    QCOMPARE(items(wizard.zoneList()), (QStringList{"1: -", "2: Z2", "3: Z3"}));
    auto *model = qobject_cast<QStandardItemModel *>(wizard.zoneList()->model());
    QVERIFY(!model->item(0)->isEnabled());
    QVERIFY(model->item(1)->isEnabled());
    QCOMPARE(wizard.zoneList()->currentIndex(), 1);
    QCOMPARE(items(wizard.sceneList()), (QStringList{"s21", "s22"}));
    QCOMPARE(wizard.message(), QStringLiteral("CTL 1 S21 0"));
    const QString html = wizard.resultBox()->toHtml();
    QVERIFY(html.contains(QStringLiteral("Result: ")));
    // The breakdown's bold closes before the bytes.
    QVERIFY(wizard.resultBox()->toPlainText().endsWith(QStringLiteral("Result: CTL 1 S21 0")));
    // find() returns a cursor that selects the match, and charFormat() describes the character
    // before the cursor position, so the weight is checked on the last character of the bytes.
    QTextCursor cursor = wizard.resultBox()->document()->find(QStringLiteral("CTL 1 S21 0"));
    QVERIFY(!cursor.isNull());
    QVERIFY(!cursor.charFormat().font().bold());
}

void tst_QDialogUdpWizard::rowsByCommand_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("rows");
    QTest::newRow("start") << 1 << "Zone,Scene";
    QTest::newRow("blackout on") << 9 << "";
    QTest::newRow("set color") << 7 << "Zone,Scene,Color";
    QTest::newRow("set dimmer") << 5 << "Zone,Scene,Value";
    QTest::newRow("set extra color") << 12 << "Zone,Scene,Extra Color,Value";
}

void tst_QDialogUdpWizard::rowsByCommand()
{
    QFETCH(int, code);
    QFETCH(QString, rows);
    WizardFixture f;
    // Type 12 takes all the codes in the table, so one device serves all rows.
    CSAControllerDevice *c = f.addController(QStringLiteral("Ctl"), 12, {2});
    QDialogUdpWizard wizard(nullptr, 1, c);
    chooseCommand(wizard, code);
    QCOMPARE(wizard.command(), code);
    QCOMPARE(visibleRows(wizard), rows);
    if (code == 12) {
        QCOMPARE(wizard.extraColorEdit()->minimum(), 1);
        QCOMPARE(wizard.extraColorEdit()->maximum(), 256);
    }
}

void tst_QDialogUdpWizard::valueLimits_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("message");
    QTest::newRow("dimmer 128 of 2000") << 4 << 5 << 128 << 2000 << "CTL 5 S11 128";
    // 5000 is cut to the device's 1000, so the fraction is 1.0 and the message carries 1000.
    QTest::newRow("dimmer above maximum") << 7 << 5 << 5000 << 1000 << "CTL 5 S11 1000";
    QTest::newRow("native 65535") << 12 << 5 << 65535 << 65535 << "CTL 5 S11 65535";
    QTest::newRow("hue") << 4 << 11 << 1529 << 1529 << "CTL 11 S11 1529";
    QTest::newRow("extra colour") << 12 << 12 << 300 << 65535 << "CTL 12 S11 1/300";
}

void tst_QDialogUdpWizard::valueLimits()
{
    QFETCH(int, type);
    QFETCH(int, code);
    QFETCH(int, typed);
    QFETCH(int, maximum);
    QFETCH(QString, message);
    WizardFixture f;
    CSAControllerDevice *c = f.addController(QStringLiteral("Ctl"), type, {1});
    QDialogUdpWizard wizard(nullptr, 1, c);
    // Shown because the value is entered through real mouse and key events, unlike in the tests
    // that only set indexes.
    wizard.show();
    chooseCommand(wizard, code);
    QCOMPARE(wizard.valueEdit()->maximum(), maximum);
    QCOMPARE(wizard.row(QStringLiteral("Value"))->label()->text(), QStringLiteral("Value (MAX %1)").arg(maximum));
    QKvlIntEdit *edit = wizard.valueEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    // Selecting first makes the typed digits replace the present text instead of joining it.
    edit->selectAll();
    QTest::keyClicks(edit, QString::number(typed));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(wizard.message(), message);
}

void tst_QDialogUdpWizard::singleCommandDevice()
{
    WizardFixture f;
    CSAControllerDevice *c = f.addController(QStringLiteral("Ctl"), 0, {1});
    QDialogUdpWizard wizard(nullptr, 1, c);
    QCOMPARE(items(wizard.commandList()), QStringList{"C1"});
    // A list with nothing to choose is disabled, but its one command is still selected and gives a
    // message.
    QVERIFY(!wizard.commandList()->isEnabled());
    QCOMPARE(wizard.message(), QStringLiteral("CTL 1 S11 0"));
}

void tst_QDialogUdpWizard::commandFollowsDevice()
{
    WizardFixture f;
    f.addController(QStringLiteral("Big"), 4, {1});
    f.addController(QStringLiteral("Small"), 0, {1});
    QList<CSAControllerDevice *> devices;
    f.manager.controllerDevices(devices, nullptr);
    QDialogUdpWizard wizard(nullptr, 1, devices[0]);
    // Code 9 is not in the small device's family, so the switch below cannot keep it.
    chooseCommand(wizard, 9);
    QCOMPARE(wizard.command(), 9);
    // Entry 0 is the "-" for no device, so Small, second in the device list, is entry 2.
    wizard.deviceList()->setCurrentIndex(2);
    QCOMPARE(wizard.device(), devices[1]);
    // The small device takes only Start: the command follows its list and
    // the message is composed for it.
    QCOMPARE(wizard.command(), 1);
    QCOMPARE(wizard.commandList()->currentText(), QStringLiteral("C1"));
    QCOMPARE(wizard.message(), QStringLiteral("SMALL 1 S11 0"));
}

void tst_QDialogUdpWizard::noDevice()
{
    WizardFixture f;
    CSAControllerDevice *c = f.addController(QStringLiteral("Ctl"), 4, {1});
    QDialogUdpWizard wizard(nullptr, 1, c);
    wizard.deviceList()->setCurrentIndex(0);
    QVERIFY(!wizard.device());
    QCOMPARE(wizard.commandList()->count(), 0);
    QVERIFY(wizard.message().isEmpty());
    QVERIFY(wizard.resultBox()->toPlainText().isEmpty());
    QCOMPARE(visibleRows(wizard), QString());
    // The configuration still holds a controller, but a wizard opened without one does not pick
    // it.
    QDialogUdpWizard bare(nullptr, 1);
    QCOMPARE(bare.commandList()->count(), 0);
    QVERIFY(bare.message().isEmpty());
}

void tst_QDialogUdpWizard::zoneAndScene()
{
    WizardFixture f;
    CSAControllerDevice *c = f.addController(QStringLiteral("Ctl"), 4, {2, 3});
    QDialogUdpWizard wizard(nullptr, 1, c);
    wizard.zoneList()->setCurrentIndex(1);
    QCOMPARE(items(wizard.sceneList()), (QStringList{"s21", "s22", "s23"}));
    wizard.sceneList()->setCurrentIndex(2);
    QCOMPARE(wizard.message(), QStringLiteral("CTL 1 S23 0"));
    // Composing the message must not rebuild the scene list and throw the choice back to the first
    // scene.
    QCOMPARE(wizard.sceneList()->currentIndex(), 2);
}

void tst_QDialogUdpWizard::colorCommand()
{
    WizardFixture f;
    CSAControllerDevice *c = f.addController(QStringLiteral("Ctl"), 4, {1});
    QDialogUdpWizard wizard(nullptr, 1, c);
    chooseCommand(wizard, 7);
    wizard.colorButton()->setColor(QKvlColor(QColor(10, 20, 30)));
    // 10, 20 and 30 are 0A, 14 and 1E in hex.
    QCOMPARE(wizard.message(), QStringLiteral("CTL 7 S11 #0A141E"));
    const QString dir = qEnvironmentVariable("TROVA_SCREENSHOT_DIR");
    // A picture is saved only when the environment variable names a folder; the dialog must be
    // exposed before it is grabbed.
    if (!dir.isEmpty()) {
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        wizard.grab().save(dir + QStringLiteral("/udpwizard.png"));
    }
}

// The class with Q_OBJECT stands in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(tst_QDialogUdpWizard)
#include "tst_QDialogUdpWizard.moc"
