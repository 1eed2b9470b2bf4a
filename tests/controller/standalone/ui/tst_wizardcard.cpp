// The device wizard card: actions by device state, their enabled flags and
// the requests they map to, with simulated hardware present or not.

#include "../../output/OutputTestSupport.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSASubDevice.h"
#include "KitTestSupport.h"
#include "QSplitButton.h"
#include "QWidgetDeviceWizardItem.h"
#include "QtKvlStandAloneManager.h"
#include "sStandAloneModelInfo.h"

#include <QSignalSpy>
#include <QtTest>

using namespace outputtest;
using ferrolink::sim::SimStandAlone;

// What a card asked for.
struct Requests
{
    // Bus values in the order the card emitted them, so a test can compare the sequence as well as
    // the count.
    QList<int> connects;
    int removes = 0;
    int imports = 0;
    int disconnects = 0;
    QList<CSAControllerDevice *> matches;
    QList<CSAControllerDevice *> attaches;
    // Recording starts here: anything the card emitted earlier is not counted. The lambdas capture
    // this and stay connected for as long as the card lives, so the recorder must not be moved and
    // the card must not be clicked after the recorder is gone.
    explicit Requests(QWidgetDeviceWizardItem &card)
    {
        using C = QWidgetDeviceWizardItem;
        QObject::connect(&card, &C::requestConnect, [this](CSADevice *, int bus) { connects << bus; });
        QObject::connect(&card, &C::requestRemove, [this](CSADevice *) { ++removes; });
        QObject::connect(&card, &C::requestImport, [this](CSADevice *) { ++imports; });
        QObject::connect(&card, &C::requestDisconnect, [this](CSADevice *) { ++disconnects; });
        QObject::connect(&card, &C::requestMatch, [this](CSADevice *, CSAControllerDevice *c) { matches << c; });
        QObject::connect(&card, &C::requestAttach, [this](CSADevice *, CSAControllerDevice *c) { attaches << c; });
    }
};

// Qt Test calls init and cleanup around every data row, so each row gets its own hardware manager,
// model table and configuration. The tests click by calling onSplitButtonClicked with an action
// value and read the outcome from a Requests recorder.
class tst_WizardCard : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Made in init and handed to the hardware manager, so both this and frame are deleted only
    // after that manager.
    TestHost *host = nullptr;
    TestFrame *frame = nullptr;
    HardwareOutputManager *manager = nullptr;
    std::unique_ptr<QtKvlStandAloneManager> sa;
    std::unique_ptr<CSAConfig> config;

    // Ownership follows the flag: a configured device is inserted in config and left to it, any
    // other goes to owned. A device must never be in both, or cleanup would delete it twice.
    CSAControllerDevice *controller(const QString &name, const QString &serial, bool configured)
    {
        auto *c = new CSAControllerDevice(configured ? config.get() : nullptr, name, QString());
        // Type 0 is the one row of the model table that init gives connection kinds; the two
        // connect actions expected by the tests rest on it.
        c->setDeviceType(0);
        c->setSerial(serial);
        if (configured)
            config->insertDevice(c, -1);
        else
            owned << c;
        return c;
    }
    // Devices and nodes that neither a configuration nor a controller has taken; cleanup deletes
    // them.
    QList<CSADevice *> owned;

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        host = new TestHost;
        frame = new TestFrame;
        manager = freshManager(dir, host, frame);
        sa = std::make_unique<QtKvlStandAloneManager>();
        // Rows 0 to 26 cover every type the tests set, the highest being 23. Only row 0 is filled
        // in; the others keep their defaults.
        QVector<sStandAloneModelInfo> table(27);
        table[0].connectionKinds = {0, 1};
        sa->setModelTable(table);
        config = std::make_unique<CSAConfig>(QStringLiteral("Config"), Qt::red, QString());
    }
    void cleanup()
    {
        // Runs after failed rows too. The pointers are cleared at once because the same test
        // object serves the next row.
        qDeleteAll(owned);
        owned.clear();
        config.reset();
        sa.reset();
        // Has to come before host and frame are deleted, since the manager was built with both.
        HardwareOutputManager::deleteInstance();
        // Simulated hardware outlives the managers; without this, a device plugged in by one row
        // would still be present in the next.
        ferrolink::sim::unplugAll();
        delete host;
        delete frame;
    }

    void controllerActions_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::addColumn<bool>("withSerial");
        QTest::addColumn<bool>("plugged");
        // Number of unconfigured controllers offered for matching. The three lists that follow run
        // in parallel: entry i of each describes the same action.
        QTest::addColumn<int>("candidates");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QVector<int>>("values");
        QTest::addColumn<QVector<bool>>("enabled");
        QTest::newRow("project, absent")
            << true << true << false << 0 << QStringList{"Connect via USB", "Connect via IP", "Delete"}
            << QVector<int>{0, 1, -1} << QVector<bool>{false, false, true};
        QTest::newRow("project, present on USB")
            << true << true << true << 0 << QStringList{"Connect via USB", "Connect via IP", "Delete"}
            << QVector<int>{0, 1, -1} << QVector<bool>{true, false, true};
        // Outside a project the value -1 stands for import, where the project rows have delete.
        QTest::newRow("detected")
            << false << true << true << 0 << QStringList{"Connect via USB", "Connect via IP", "Import without connecting"}
            << QVector<int>{0, 1, -1} << QVector<bool>{true, false, true};
        // Match values start at 3 and add the candidate's index, so Hw1 gets 4. They leave 2 free,
        // which is the disconnect request.
        QTest::newRow("no serial, two candidates")
            << true << false << false << 2
            << QStringList{"Connect via USB", "Connect via IP", "Match with Hw0 (70)", "Match with Hw1 (71)", "Delete"}
            << QVector<int>{0, 1, 3, 4, -1} << QVector<bool>{false, false, true, true, true};
        // A device that already has a serial gets no match action, even with two candidates at
        // hand.
        QTest::newRow("serial, candidates ignored")
            << true << true << false << 2 << QStringList{"Connect via USB", "Connect via IP", "Delete"}
            << QVector<int>{0, 1, -1} << QVector<bool>{false, false, true};
    }
    void controllerActions()
    {
        QFETCH(bool, configured);
        QFETCH(bool, withSerial);
        QFETCH(bool, plugged);
        QFETCH(int, candidates);
        QFETCH(QStringList, texts);
        QFETCH(QVector<int>, values);
        QFETCH(QVector<bool>, enabled);
        if (plugged) {
            // The 55 agrees with the serial given to the device below, so the card can recognise
            // it as present. Plugging, enumerating and telling the manager all happen before the
            // card exists.
            QVERIFY(ferrolink::sim::plug(SimStandAlone::controllerConfig(33, 24, 55)));
            QVERIFY(frlktest::enumerate());
            manager->onEndEnumeration();
        }
        CSAControllerDevice *device = controller(QStringLiteral("Box"), withSerial ? QStringLiteral("55") : QString(),
                                                 configured);
        QList<CSADevice *> list;
        for (int i = 0; i < candidates; ++i)
            list << controller(QStringLiteral("Hw%1").arg(i), QString::number(70 + i), false);
        QWidgetDeviceWizardItem card;
        card.setCandidates(list);
        card.setDevice(device);
        QCOMPARE(card.actionTexts(), texts);
        QCOMPARE(card.actionValues(), values);
        QCOMPARE(card.actionEnabled(), enabled);
        QCOMPARE(card.isInProject(), configured);
        QCOMPARE(card.isPresentOnUsb(), plugged);
        QCOMPARE(card.nameText(), QStringLiteral("Box"));
        // The tooltip is the text of the first enabled action. With both connects disabled in the
        // first row, the index is 2 and the tooltip is "Delete"; once plugged in, it is 0 and
        // "Connect via USB".
        const int first = enabled.indexOf(true);
        QCOMPARE(card.splitButton()->toolTip(), first >= 0 ? texts.at(first) : QString());

        // Every value maps to its request.
        Requests r(card);
        // The values go straight to the slot, past the enabled flags. That is why both buses are
        // expected in connects even in rows where they are disabled.
        for (int v : values)
            card.onSplitButtonClicked(v);
        // No row lists 2 among its actions, yet the slot must still turn it into a disconnect.
        card.onSplitButtonClicked(2);
        QCOMPARE(r.connects, (QList<int>{0, 1}));
        QCOMPARE(r.removes, configured ? 1 : 0);
        QCOMPARE(r.imports, configured ? 0 : 1);
        QCOMPARE(r.matches.size(), withSerial ? 0 : candidates);
        QCOMPARE(r.disconnects, 1);
        // Checks the offset: value 4 must yield the candidate at index 1, not merely some
        // candidate.
        if (!withSerial && candidates > 1)
            QCOMPARE(static_cast<CSADevice *>(r.matches.at(1)), list.at(1));
    }

    void nodeActions_data()
    {
        QTest::addColumn<bool>("attached");
        QTest::addColumn<int>("candidates");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QVector<int>>("values");
        QTest::newRow("free, no controller") << false << 0 << QStringList{"Attach to new controller"} << QVector<int>{-1};
        QTest::newRow("free, two controllers")
            << false << 2 << QStringList{"Attach to C0", "Attach to C1"} << QVector<int>{0, 1};
        // A value is the candidate's index, except that the current controller trades its own for
        // -1, meaning detach. C1 therefore keeps 1 although C0 no longer uses 0.
        QTest::newRow("attached to C0")
            << true << 2 << QStringList{"Detach from C0", "Attach to C1"} << QVector<int>{-1, 1};
    }
    void nodeActions()
    {
        QFETCH(bool, attached);
        QFETCH(int, candidates);
        QFETCH(QStringList, texts);
        QFETCH(QVector<int>, values);
        QList<CSADevice *> list;
        // At least one controller is made even for the row without candidates; list.mid below then
        // hides it from the card.
        for (int i = 0; i < qMax(candidates, 1); ++i)
            list << controller(QStringLiteral("C%1").arg(i), QString::number(80 + i), true);
        auto *node = new CSASubDevice(nullptr, QStringLiteral("Node"), QString());
        node->setDeviceType(21);
        // An attached node belongs to its controller from here on, so only a free one is added to
        // owned.
        if (attached)
            static_cast<CSAControllerDevice *>(list.first())->addFollower(node, -1);
        else
            owned << node;
        QWidgetDeviceWizardItem card;
        card.setCandidates(list.mid(0, candidates));
        card.setDevice(node);
        QCOMPARE(card.actionTexts(), texts);
        QCOMPARE(card.actionValues(), values);
        Requests r(card);
        card.onSplitButtonClicked(values.last());
        QCOMPARE(r.attaches.size(), 1);
        // Attach requests carry the chosen controller, or null for -1. The first row clicks -1 and
        // expects null; the other two click 1 and expect C1.
        QCOMPARE(static_cast<CSADevice *>(r.attaches.first()), values.last() < 0 ? nullptr : list.at(values.last()));
    }

    // Each card shows the manager's picture of its device, drawn on the
    // card: a node by its kind, a controller by its model's family; an
    // empty card none.
    void cardIcon_data()
    {
        QTest::addColumn<bool>("node");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("glyph");
        QTest::newRow("Stage Pad (family 2)") << false << 0 << 128;
        QTest::newRow("Pocket DMX (family 0)") << false << 7 << 126;
        QTest::newRow("Touch Core (family 3)") << false << 12 << 124;
        QTest::newRow("Pixel Box (family 4)") << false << 16 << 125;
        QTest::newRow("Node Duo (family 1)") << false << 17 << 127;
        QTest::newRow("Dali Box (family 6)") << false << 23 << 213;
        QTest::newRow("Art-Net node") << true << 21 << 125;
    }
    void cardIcon()
    {
        QFETCH(bool, node);
        QFETCH(int, type);
        QFETCH(int, glyph);
        KitTestStyle *style = kitTestStyle();
        QVERIFY(style);
        CSAControllerDevice *box = controller(QStringLiteral("Box"), QStringLiteral("1"), true);
        CSADevice *device = box;
        if (node) {
            auto *sub = new CSASubDevice(nullptr, QStringLiteral("Node"), QString());
            sub->setDeviceType(type);
            box->addFollower(sub, -1);
            device = sub;
        } else {
            box->setDeviceType(type);
        }
        // The glyph number is checked on its own first, so a wrong mapping shows up separately
        // from a wrong picture on the card.
        QCOMPARE(QtKvlStandAloneManager::deviceIconGlyph(device->role(), device->deviceFamily()), glyph);
        QWidgetDeviceWizardItem card;
        card.resize(420, 48);
        card.setDevice(device);
        QVERIFY(!card.modelIcon().isNull());
        // QIcon has no comparison, so both icons are rendered at 16 pixels and their images
        // compared.
        QCOMPARE(card.modelIcon().pixmap(16).toImage(), style->icon(glyph, false).pixmap(16).toImage());
        // The picture on the card, left of the name, in the icons' colour.
        const QImage shown = card.grab().toImage();
        const QColor tint = style->color(43);
        // Counts exact matches of the tint in the leftmost 40 columns. Smoothed edge pixels blend
        // with the background and do not count, hence a minimum of 20 instead of an exact number.
        int painted = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < 40; ++x)
                painted += shown.pixelColor(x, y).rgb() == tint.rgb() ? 1 : 0;
        QVERIFY2(painted >= 20, qPrintable(QStringLiteral("%1 pixels of the picture").arg(painted)));
        card.setDevice(nullptr);
        QVERIFY(card.modelIcon().isNull());
    }

    void nullDeviceEmptiesTheCard()
    {
        CSAControllerDevice *device = controller(QStringLiteral("Box"), QStringLiteral("1"), true);
        QWidgetDeviceWizardItem card;
        card.setCandidates({device});
        card.setDevice(device);
        card.setDevice(nullptr);
        QVERIFY(card.nameText().isEmpty());
        QVERIFY(card.secondLine().isEmpty());
        QVERIFY(card.actionTexts().isEmpty());
        // Clearing the device empties the texts and actions but keeps the candidates for the next
        // device.
        QCOMPARE(card.candidates().size(), 1);
        Requests r(card);
        // With a device, -1 would remove or import; without one it must ask for neither. Both
        // counters only grow, so a sum of 0 proves each is 0.
        card.onSplitButtonClicked(-1);
        QCOMPARE(r.removes + r.imports, 0);
    }
};

QTEST_MAIN(tst_WizardCard)
#include "tst_wizardcard.moc"
