/*
 * Checks the touch page and control model on its own, without commands: defaults by kind and
 * target, anchored positions, XML files, UUIDs, live state, copies and placement. The file tests
 * go in a circle: pageFromBytes loads a page from XML text, pageBytes saves it, and fields or
 * bytes are compared. The UUIDs in use and the static receiver are shared by the whole process, so
 * a test that wants the same bytes back drops the first page before loading again, and the
 * receiver is reset after use. Tests with several cases take their rows from the _data slot of the
 * same name.
 */
#include "CTouchPage.h"
#include "CTrovaPro2TouchControl.h"
#include "CTrovaPro2TouchPage.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

#include "TouchTestReceiver.h"

#include <memory>

namespace {

QByteArray pageBytes(const CTouchPage &page)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    // A failed save gives an empty array, so half-written XML is never compared.
    if (!page.save(writer))
        return QByteArray();
    return bytes;
}

// A page read from its "TOUCHPAGE" element.
std::unique_ptr<CTrovaPro2TouchPage> pageFromBytes(const QByteArray &bytes, const QSize &grid = QSize(10, 10))
{
    auto page = std::make_unique<CTrovaPro2TouchPage>(QString());
    QXmlStreamReader reader(bytes);
    // load needs the reader on the start tag. atEnd is also true after a parse error, so broken
    // XML ends the loop instead of hanging it.
    while (!reader.atEnd() && !(reader.isStartElement() && reader.name() == QLatin1String("TOUCHPAGE")))
        reader.readNext();
    page->load(reader);
    // The elements used here carry no grid size, so the caller's is set after loading; anchored
    // controls are placed by it.
    page->setGridSize(grid.width(), grid.height());
    return page;
}

CTouchControl *firstControl(const CTouchPage &page)
{
    return page.controls().isEmpty() ? nullptr : page.controls().first();
}

} // namespace

class tst_touchpagemodel : public QObject
{
    Q_OBJECT

private slots:
    void newControllerControls_data();
    void newControllerControls();
    void targetDefaults_data();
    void targetDefaults();
    void anchoredPositions_data();
    void anchoredPositions();
    void loadReadsAttributes_data();
    void loadReadsAttributes();
    void earlierFilesReloadToTheSameBytes_data();
    void earlierFilesReloadToTheSameBytes();
    void newPageSavesInTheDocumentedOrder();
    void backgroundImageUids_data();
    void backgroundImageUids();
    void loadedUuidInUseGetsAFreshOne();
    void iconsAndImageUids();
    void liveStateEmitsOnlyOnChange();
    void navigationButtonsAreNotDuplicated();
    void pageCopy();
    void placementRules();
};

void tst_touchpagemodel::newControllerControls_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("defaultName");
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("scene");

    QTest::newRow("label") << 0 << QSize(4, 2) << -1 << "Label" << -1 << -1;
    QTest::newRow("image") << 1 << QSize(4, 4) << -1 << "" << -1 << -1;
    QTest::newRow("button") << 2 << QSize(2, 2) << 0 << "Button" << 0 << 0;
    QTest::newRow("fader") << 3 << QSize(2, 8) << 12 << "Dimmer" << -1 << -1;
    QTest::newRow("xy grid") << 6 << QSize(8, 8) << -1 << "XY Grid" << -1 << -1;
    QTest::newRow("colour wheel") << 7 << QSize(8, 8) << -1 << "Color Wheel" << -1 << -1;
    QTest::newRow("navigation") << 8 << QSize(2, 2) << 8 << "" << -1 << -1;
    // A kind without a row of its own above still gives a control: 2 x 2 cells, no target and no
    // name.
    QTest::newRow("unknown kind") << 42 << QSize(2, 2) << -1 << "" << -1 << -1;
}

void tst_touchpagemodel::newControllerControls()
{
    QFETCH(int, type);
    QFETCH(QSize, size);
    QFETCH(int, target);
    QFETCH(QString, defaultName);
    QFETCH(int, zone);
    QFETCH(int, scene);
    CTrovaPro2TouchPage page(QStringLiteral("P"));
    // createControl hands over ownership and only tells the control its page, so the test deletes
    // the control itself. Declared after the page, it is destroyed before the page it points to.
    std::unique_ptr<CTouchControl> c(page.createControl(type));
    QVERIFY(qobject_cast<CTrovaPro2TouchControl *>(c.get()));
    QCOMPARE(c->page(), &page);
    QCOMPARE(c->gridSize(), size);
    QCOMPARE(c->target(), target);
    QCOMPARE(c->defaultName(), defaultName);
    QCOMPARE(c->zoneIndex(), zone);
    QCOMPARE(c->sceneIndex(), scene);
    QCOMPARE(c->buttonMode(), 3);
    QCOMPARE(c->textAlign(), 129);
    QVERIFY(!c->color().isValid());
    QVERIFY(c->iconPath().isEmpty());
    QCOMPARE(c->getUuid().size(), 36);
    QVERIFY(!page.controls().contains(c.get()));
}

void tst_touchpagemodel::targetDefaults_data()
{
    // The rows give the fields after the change. The test starts from mode 1, name "Mine", zone 5
    // and an icon of its own, so mode 1, "keep" and zone 5 mean that the target leaves the field
    // alone, as in the last two rows.
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("buttonMode");
    QTest::addColumn<QString>("defaultName");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("zone");

    QTest::newRow("start scene") << 0 << 3 << "keep" << "keep" << 0;
    QTest::newRow("stop") << 1 << 2 << "Stop" << "keep" << -1;
    QTest::newRow("next scene") << 4 << 0 << "Next" << "keep" << -1;
    QTest::newRow("standby") << 6 << 3 << "Standby" << "keep" << 5;
    QTest::newRow("specific page") << 8 << 3 << "keep" << "" << 5;
    QTest::newRow("next page") << 9 << 0 << "" << ":/Icons/12_arrowNext" << 5;
    QTest::newRow("menu") << 11 << 3 << "" << ":/Icons/littleMenu" << 5;
    QTest::newRow("saturation") << 15 << 1 << "Sat" << "keep" << 5;
    QTest::newRow("extra colour") << 20 << 1 << "keep" << "keep" << 5;
    QTest::newRow("none") << -1 << 1 << "keep" << "keep" << 5;
}

void tst_touchpagemodel::targetDefaults()
{
    QFETCH(int, target);
    QFETCH(int, buttonMode);
    QFETCH(QString, defaultName);
    QFETCH(QString, icon);
    QFETCH(int, zone);
    CTrovaPro2TouchPage page(QStringLiteral("P"));
    // A label starts with target -1, so setTarget is a real change in each row but the last.
    std::unique_ptr<CTouchControl> c(page.createControl(CTouchControl::Label));
    CTouchControl::params p = c->getParams();
    p.buttonMode = 1;
    p.defaultName = QStringLiteral("Mine");
    p.zoneIndex = 5;
    c->setParams(p);
    // A picture from a file gets an image UID, which has to go together with the picture: both
    // stay or both are replaced.
    c->setIcon(QStringLiteral("/pictures/a.png"), false);
    const QString oldUid = c->imageUid();
    c->setTarget(target);
    QCOMPARE(c->buttonMode(), buttonMode);
    QCOMPARE(c->defaultName(), defaultName == QLatin1String("keep") ? QStringLiteral("Mine") : defaultName);
    if (icon == QLatin1String("keep")) {
        QCOMPARE(c->iconPath(), QStringLiteral("/pictures/a.png"));
        QCOMPARE(c->imageUid(), oldUid);
    } else {
        QCOMPARE(c->iconPath(), icon);
        QVERIFY(c->imageUid().isEmpty());
    }
    QCOMPARE(c->zoneIndex(), zone);

    // A record with another target gets that target's defaults, and the old
    // record back gives the old fields.
    p = c->getParams();
    CTouchControl::params changed = p;
    // Has to differ from the row's target, or setParams would see no change and take the record as
    // it is: 2 for the "stop" row, 1 for the others.
    changed.target = target == 1 ? 2 : 1;
    changed.defaultName = QStringLiteral("Ignored");
    c->setParams(changed);
    QCOMPARE(c->defaultName(), changed.target == 1 ? QStringLiteral("Stop") : QStringLiteral("Reset"));
    c->setParams(p);
    QCOMPARE(c->target(), target);
    QCOMPARE(c->buttonMode(), buttonMode);
}

void tst_touchpagemodel::anchoredPositions_data()
{
    QTest::addColumn<QSize>("grid");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("align");
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QPoint>("pos");

    // An anchored control ignores its stored position: 132 is Qt::AlignVCenter (128) plus
    // Qt::AlignHCenter (4), and (5 - 2) / 2 rounds down to 1 on both axes.
    QTest::newRow("centre") << QSize(5, 5) << QSize(2, 2) << 132 << QPoint(3, 3) << QPoint(1, 1);
    QTest::newRow("top right") << QSize(10, 10) << QSize(4, 2) << 34 << QPoint() << QPoint(6, 0);
    QTest::newRow("bottom right") << QSize(10, 10) << QSize(2, 2) << 66 << QPoint(0, 0) << QPoint(8, 8);
    QTest::newRow("bottom centre") << QSize(9, 7) << QSize(2, 2) << 68 << QPoint(0, 0) << QPoint(3, 5);
    QTest::newRow("not anchored") << QSize(10, 10) << QSize(2, 2) << 0 << QPoint(4, 5) << QPoint(4, 5);
}

void tst_touchpagemodel::anchoredPositions()
{
    QFETCH(QSize, grid);
    QFETCH(QSize, size);
    QFETCH(int, align);
    QFETCH(QPoint, stored);
    QFETCH(QPoint, pos);
    CTrovaPro2TouchPage page(QStringLiteral("P"));
    page.setGridSize(grid.width(), grid.height());
    CTouchControl *c = page.createControl(CTouchControl::Label);
    CTouchControl::params p = c->getParams();
    p.gridSize = size;
    p.gridAlign = align;
    p.gridPos = stored;
    c->setParams(p);
    page.appendControl(c);
    // gridPos() gives the place worked out from anchor and grid, while the file, checked below,
    // holds the stored one.
    QCOMPARE(c->gridPos(), pos);
    QCOMPARE(page.controlRect(p), QRect(pos, size));
    // The file keeps the stored position.
    const QByteArray bytes = pageBytes(page);
    QVERIFY(bytes.contains(QStringLiteral("GRIDPOSX=\"%1\" GRIDPOSY=\"%2\"").arg(stored.x()).arg(stored.y()).toUtf8()));
}

void tst_touchpagemodel::loadReadsAttributes_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<int>("buttonMode");
    // A missing ZONE_INDEX reads as 0, also for a fader, although a newly made fader has -1.
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("color");
    QTest::addColumn<int>("extraColor");

    // FLASHMODE wins over BUTTON_MODE when both are there, and its values are turned round: 1
    // gives mode 0, and 0 gives mode 1.
    QTest::newRow("flash mode 1") << "TYPE=\"2\" FLASHMODE=\"1\" BUTTON_MODE=\"2\"" << 0 << 0 << "" << 0;
    QTest::newRow("flash mode 0") << "TYPE=\"2\" FLASHMODE=\"0\"" << 1 << 0 << "" << 0;
    QTest::newRow("no mode keeps the default") << "TYPE=\"2\" KVLTARGET=\"0\"" << 3 << 0 << "" << 0;
    // Type 3 ignores BUTTON_MODE and stays at the default 3, while its zone is read as usual.
    QTest::newRow("mode of a fader is not read") << "TYPE=\"3\" BUTTON_MODE=\"1\" ZONE_INDEX=\"4\"" << 3 << 4 << "" << 0;
    QTest::newRow("transparent colour reads opaque")
        << "TYPE=\"9\" CONTROLCOLOR=\"#80ff0000\" BUTTON_MODE=\"2\"" << 2 << 0 << "#ffff0000" << 0;
    QTest::newRow("extra colour") << "TYPE=\"3\" KVLTARGET=\"20\" EXTRA_COLOR_INDEX=\"43\"" << 3 << 0 << "" << 43;
}

void tst_touchpagemodel::loadReadsAttributes()
{
    QFETCH(QString, attributes);
    QFETCH(int, buttonMode);
    QFETCH(int, zone);
    QFETCH(QString, color);
    QFETCH(int, extraColor);
    const QByteArray xml = QStringLiteral("<TOUCHPAGE KVLUID=\"p\" NAME=\"P\"><TOUCHCONTROL %1/></TOUCHPAGE>")
                               .arg(attributes)
                               .toUtf8();
    std::unique_ptr<CTrovaPro2TouchPage> page = pageFromBytes(xml);
    CTouchControl *c = firstControl(*page);
    QVERIFY(c);
    QCOMPARE(c->buttonMode(), buttonMode);
    QCOMPARE(c->zoneIndex(), zone);
    QCOMPARE(c->color().isValid() ? c->color().name(QColor::HexArgb) : QString(), color);
    QCOMPARE(c->extraColorId(), extraColor);
    // Saved and read again: the same values; no FLASHMODE, no colour when
    // unset, no extra colour of 0.
    const QByteArray saved = pageBytes(*page);
    QVERIFY(!saved.contains("FLASHMODE"));
    QCOMPARE(saved.contains("CONTROLCOLOR"), !color.isEmpty());
    QCOMPARE(saved.contains("EXTRA_COLOR_INDEX"), extraColor > 0);
    // The control's UUID is in use while this page lives. Loaded beside it, the second page would
    // get a fresh UUID and the last comparison of bytes would fail.
    page.reset();
    std::unique_ptr<CTrovaPro2TouchPage> again = pageFromBytes(saved);
    QCOMPARE(firstControl(*again)->buttonMode(), buttonMode);
    QCOMPARE(firstControl(*again)->extraColorId(), extraColor);
    QCOMPARE(pageBytes(*again), saved);
}

void tst_touchpagemodel::earlierFilesReloadToTheSameBytes_data()
{
    // The rows have no BUTTON_MODE or AUTO_NAV, though a new control saves both: attributes that a
    // file lacks must not appear on saving.
    QTest::addColumn<QString>("page");

    // The form saved until now: attributes in its order, elements and
    // attributes it did not know kept.
    QTest::newRow("button and navigation")
        << "<TOUCHPAGE KVLUID=\"6a0c4d1e-9a35-4a2b-8f1e-2f7c1b9d0e11\" NAME=\"Main page\" BACKGROUND_IMAGE_PATH=\"\" "
           "BACKGROUND_IMAGE_UID=\"\" BACKGROUND_IMAGE_FIT=\"0\" TOUCHCONTROL=\"2\">"
           "<TOUCHCONTROL KVLUID=\"5b1d2f3a-1111-4c4c-9d9d-000000000001\" NAME=\"\" DEFAULT_NAME=\"Go\" TYPE=\"2\" "
           "KVLTARGET=\"0\" GRIDWIDTH=\"2\" GRIDHEIGHT=\"1\" GRIDPOSX=\"3\" GRIDPOSY=\"2\" GRID_ALIGN=\"0\" "
           "ICONPATH=\"\" PRESETICON=\"0\" ZONE_INDEX=\"0\" SCENE_INDEX=\"1\" PAGE_ID=\"\" TEXTALIGN=\"0\"/>"
           "<TOUCHCONTROL KVLUID=\"5b1d2f3a-1111-4c4c-9d9d-000000000002\" NAME=\"\" DEFAULT_NAME=\"\" TYPE=\"8\" "
           "KVLTARGET=\"8\" GRIDWIDTH=\"1\" GRIDHEIGHT=\"1\" GRIDPOSX=\"0\" GRIDPOSY=\"0\" GRID_ALIGN=\"0\" "
           "ICONPATH=\"\" PRESETICON=\"0\" ZONE_INDEX=\"-1\" SCENE_INDEX=\"-1\" "
           "PAGE_ID=\"6a0c4d1e-9a35-4a2b-8f1e-2f7c1b9d0e12\" TEXTALIGN=\"0\" EXTRA_COLOR_INDEX=\"3\"/>"
           "</TOUCHPAGE>";
    // FUTURE, LATER, NOTE and PAGE_EXTRA are unknown to the model and sit on both levels.
    // GRID_ALIGN 66 anchors the 2 x 8 fader at the bottom right, (8, 2) on the 10 x 10 grid, yet
    // the stored 0 and 0 must be saved again.
    QTest::newRow("unknown parts kept")
        << "<TOUCHPAGE KVLUID=\"6a0c4d1e-9a35-4a2b-8f1e-2f7c1b9d0e13\" NAME=\"Extras\" BACKGROUND_IMAGE_PATH=\"/p/b.png\" "
           "BACKGROUND_IMAGE_UID=\"0a1b2c3d-4e5f-6a7b-8c9d-0e\" BACKGROUND_IMAGE_FIT=\"2\" TOUCHCONTROL=\"1\" FUTURE=\"x\">"
           "<TOUCHCONTROL KVLUID=\"5b1d2f3a-1111-4c4c-9d9d-000000000003\" NAME=\"Hi\" DEFAULT_NAME=\"Fader\" TYPE=\"3\" "
           "KVLTARGET=\"12\" GRIDWIDTH=\"2\" GRIDHEIGHT=\"8\" GRIDPOSX=\"0\" GRIDPOSY=\"0\" GRID_ALIGN=\"66\" "
           "CONTROLCOLOR=\"#12ab34\" ICONPATH=\"\" PRESETICON=\"0\" ZONE_INDEX=\"2\" SCENE_INDEX=\"-1\" PAGE_ID=\"\" "
           "TEXTALIGN=\"129\" LATER=\"7\"><NOTE TEXT=\"kept\"/></TOUCHCONTROL>"
           "<PAGE_EXTRA A=\"1\"/></TOUCHPAGE>";
}

void tst_touchpagemodel::earlierFilesReloadToTheSameBytes()
{
    QFETCH(QString, page);
    std::unique_ptr<CTrovaPro2TouchPage> first = pageFromBytes(page.toUtf8());
    const QByteArray once = pageBytes(*first);
    QVERIFY(!once.isEmpty());
    // The element as the project writer lays it out, kept token by token.
    CXmlElementRecord record;
    // The row is one line of XML and the saved page is indented, so the two can't be compared
    // directly. CXmlElementRecord copies the row's element through a writer with the same
    // settings, which leaves layout as the one thing that changes.
    QXmlStreamReader reader(page.toUtf8());
    reader.readNextStartElement();
    QVERIFY(record.read(reader));
    QByteArray expected;
    QXmlStreamWriter writer(&expected);
    writer.setAutoFormatting(true);
    QVERIFY(record.write(writer));
    QCOMPARE(once, expected);
    first.reset();
    std::unique_ptr<CTrovaPro2TouchPage> second = pageFromBytes(once);
    QCOMPARE(pageBytes(*second), once);
}

void tst_touchpagemodel::newPageSavesInTheDocumentedOrder()
{
    CTrovaPro2TouchPage page(QStringLiteral("P"));
    CTouchControl *nav = page.createControl(CTouchControl::NavigationButton);
    page.appendControl(nav);
    const QByteArray bytes = pageBytes(page);
    // New controls write BUTTON_MODE and AUTO_NAV between PRESETICON and ZONE_INDEX. CONTROLCOLOR
    // is absent because no colour is set. The text is matched in one piece, so an attribute moved,
    // added or dropped fails the test.
    const QString expected =
        QStringLiteral("<TOUCHCONTROL KVLUID=\"%1\" NAME=\"\" DEFAULT_NAME=\"\" TYPE=\"8\" KVLTARGET=\"8\" GRIDWIDTH=\"2\" "
                       "GRIDHEIGHT=\"2\" GRIDPOSX=\"0\" GRIDPOSY=\"0\" GRID_ALIGN=\"0\" ICONPATH=\"\" PRESETICON=\"0\" "
                       "BUTTON_MODE=\"3\" AUTO_NAV=\"-1\" ZONE_INDEX=\"-1\" SCENE_INDEX=\"-1\" PAGE_ID=\"\" TEXTALIGN=\"129\"/>")
            .arg(nav->getUuid());
    QVERIFY2(bytes.contains(expected.toUtf8()), bytes.constData());
    QVERIFY(bytes.contains(QStringLiteral("<TOUCHPAGE KVLUID=\"%1\" NAME=\"P\" BACKGROUND_IMAGE_PATH=\"\" "
                                          "BACKGROUND_IMAGE_UID=\"\" BACKGROUND_IMAGE_FIT=\"0\" TOUCHCONTROL=\"1\">")
                               .arg(page.identity())
                               .toUtf8()));
}

void tst_touchpagemodel::backgroundImageUids_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("kept");

    // The accepted form is 26 characters: groups of 8, 4, 4, 4 and 2 with four hyphens between
    // them. One more digit, as in "too long", is refused.
    QTest::newRow("own form") << "0a1b2c3d-4e5f-6a7b-8c9d-0e" << "/p/b.png" << true;
    QTest::newRow("escapes the folder") << "../../etc/passwd-00000000000" << "/p/b.png" << false;
    QTest::newRow("too long") << "0a1b2c3d-4e5f-6a7b-8c9d-0e1" << "/p/b.png" << false;
    // A UID is made up only where there is an image to name; the last row has neither and stays
    // empty.
    QTest::newRow("missing with an image") << "" << "/p/b.png" << false;
    QTest::newRow("none at all") << "" << "" << true;
}

void tst_touchpagemodel::backgroundImageUids()
{
    QFETCH(QString, uid);
    QFETCH(QString, path);
    QFETCH(bool, kept);
    const QByteArray xml =
        QStringLiteral("<TOUCHPAGE KVLUID=\"p\" NAME=\"P\" BACKGROUND_IMAGE_PATH=\"%1\" BACKGROUND_IMAGE_UID=\"%2\"/>")
            .arg(path, uid)
            .toUtf8();
    std::unique_ptr<CTrovaPro2TouchPage> page = pageFromBytes(xml);
    if (kept) {
        QCOMPARE(page->getParams().imageUid, uid);
    } else {
        QVERIFY(page->getParams().imageUid != uid);
        QVERIFY(CTouchControl::isImageUid(page->getParams().imageUid));
    }
}

void tst_touchpagemodel::loadedUuidInUseGetsAFreshOne()
{
    const QByteArray xml = "<TOUCHPAGE KVLUID=\"p\" NAME=\"P\"><TOUCHCONTROL KVLUID=\"c0ffee00-0000-4000-8000-000000000001\" "
                           "TYPE=\"2\"/></TOUCHPAGE>";
    std::unique_ptr<CTrovaPro2TouchPage> first = pageFromBytes(xml);
    CTouchControl *a = firstControl(*first);
    QCOMPARE(a->getUuid(), QStringLiteral("c0ffee00-0000-4000-8000-000000000001"));
    std::unique_ptr<CTrovaPro2TouchPage> second = pageFromBytes(xml);
    CTouchControl *b = firstControl(*second);
    // The first page still holds the file's UUID, so the later control gives way; both can then be
    // found in the registry under their own UUIDs.
    QVERIFY(b->getUuid() != a->getUuid());
    QCOMPARE(QKvlUuidManager::findObject(a->getUuid()), static_cast<QKvlUuidManager *>(a));
    QCOMPARE(QKvlUuidManager::findObject(b->getUuid()), static_cast<QKvlUuidManager *>(b));
    // Once the first is gone, the file's UUID is taken again.
    first.reset();
    std::unique_ptr<CTrovaPro2TouchPage> third = pageFromBytes(xml);
    QCOMPARE(firstControl(*third)->getUuid(), QStringLiteral("c0ffee00-0000-4000-8000-000000000001"));
}

void tst_touchpagemodel::iconsAndImageUids()
{
    CTrovaPro2TouchPage page(QStringLiteral("P"));
    std::unique_ptr<CTouchControl> button(page.createControl(CTouchControl::Button));
    button->setIcon(QStringLiteral("/p/a.png"), true);
    const QString uid = button->imageUid();
    QCOMPARE(uid.size(), 26);
    QVERIFY(CTouchControl::isImageUid(uid));
    QCOMPARE(QStringLiteral("image/").size() + uid.size(), 32);
    QVERIFY(button->presetIcon());
    // The same path again is no change at all: the UID stays and even the preset flag false is
    // ignored.
    button->setIcon(QStringLiteral("/p/a.png"), false);
    QCOMPARE(button->imageUid(), uid);
    QVERIFY(button->presetIcon());
    button->setIcon(QStringLiteral("/p/b.png"), false);
    QVERIFY(button->imageUid() != uid);

    std::unique_ptr<CTouchControl> nav(page.createControl(CTouchControl::NavigationButton));
    nav->setTarget(10);
    nav->setIcon(QStringLiteral("/p/c.png"), false);
    // With target 10 this button gets no UID for its icon, even though the path is a plain file.
    QVERIFY(nav->imageUid().isEmpty());
}

void tst_touchpagemodel::liveStateEmitsOnlyOnChange()
{
    CTrovaPro2TouchPage page(QStringLiteral("P"));
    std::unique_ptr<CTouchControl> c(page.createControl(CTouchControl::Button));
    QSignalSpy spy(c.get(), &CTouchControl::updateRemote);
    c->setStateBoolean(true);
    c->setStateBoolean(true);
    QCOMPARE(spy.count(), 1);
    // After true the fraction counts as 1 already, and white is the colour a control starts with,
    // so neither of the next two calls emits.
    c->setStateFraction(1.0f);
    QCOMPARE(spy.count(), 1);
    c->setStateColor(Qt::white);
    QCOMPARE(spy.count(), 1);
    c->setStateColor(Qt::red);
    c->setStateXY(QPointF(0.25, 0.5));
    c->setStateXY(QPointF(0.25, 0.5));
    QCOMPARE(spy.count(), 3);

    // Controls made while the remote manager exists report to it.
    TouchTestReceiver receiver;
    CTouchControl::setRemoteReceiver(&receiver);
    std::unique_ptr<CTouchControl> fader(page.createControl(CTouchControl::Fader));
    std::unique_ptr<CTouchControl> copy(page.duplicateControl(fader.get(), true));
    // Clearing the pointer affects only controls made later: fader and copy stay connected to the
    // receiver, as the two updates show. It can't be left set, since the receiver ends with this
    // function.
    CTouchControl::setRemoteReceiver(nullptr);
    fader->setStateFraction(0.5f);
    copy->setStateFraction(0.25f);
    QCOMPARE(receiver.updates, 2);
    QCOMPARE(receiver.lastSender, copy.get());
}

void tst_touchpagemodel::navigationButtonsAreNotDuplicated()
{
    CTrovaPro2TouchPage page(QStringLiteral("P"));
    CTouchControl *next = page.createControl(CTouchControl::NavigationButton);
    next->setTarget(9);
    page.appendControl(next);
    // The page already has a button with target 9, so the result is null; on another page the copy
    // below succeeds.
    QVERIFY(!page.duplicateControl(next, true));
    std::unique_ptr<CTouchControl> keepIdentity(page.duplicateControl(page.createControl(CTouchControl::Button), false));
    QVERIFY(keepIdentity);
    CTrovaPro2TouchPage other(QStringLiteral("O"));
    std::unique_ptr<CTouchControl> copy(other.duplicateControl(next, true));
    QVERIFY(copy);
    QVERIFY(qobject_cast<CTrovaPro2TouchControl *>(copy.get()));
    QCOMPARE(copy->page(), &other);
    QVERIFY(copy->getUuid() != next->getUuid());
}

void tst_touchpagemodel::pageCopy()
{
    CTrovaPro2TouchPage page(QStringLiteral("P"));
    page.setGridSize(20, 12);
    CTouchPage::params pp = page.getParams();
    pp.imagePath = QStringLiteral("/p/b.png");
    pp.imageUid = CTouchControl::newImageUid();
    pp.imageFit = 3;
    page.setParams(pp);
    CTouchControl *button = page.createControl(CTouchControl::Button);
    // A dynamic property lives on the QObject and not in the record, so the copy has to carry it
    // over separately.
    button->setProperty("AutoNavButton", true);
    page.appendControl(button);
    CTouchControl *next = page.createControl(CTouchControl::NavigationButton);
    next->setTarget(9);
    page.appendControl(next);
    // A second "next page" button, made by the editor, is left out of a copy.
    CTouchControl *again = page.createControl(CTouchControl::NavigationButton);
    again->setTarget(9);
    page.appendControl(again);

    CTrovaPro2TouchPage copy(page);
    QVERIFY(copy.identity() != page.identity());
    QCOMPARE(copy.identity().size(), 36);
    QCOMPARE(copy.gridSize(), QSize(20, 12));
    QCOMPARE(copy.name(), page.name());
    QCOMPARE(copy.getParams().imagePath, pp.imagePath);
    QCOMPARE(copy.getParams().imageUid, pp.imageUid);
    QCOMPARE(copy.getParams().imageFit, 3);
    // The source has three controls. button and next are copied; again repeats target 9 and is
    // skipped.
    QCOMPARE(copy.controls().size(), 2);
    QVERIFY(copy.controls().at(0)->getUuid() != button->getUuid());
    QCOMPARE(copy.controls().at(0)->page(), &copy);
    QVERIFY(copy.controls().at(0)->property("AutoNavButton").toBool());
    // The test never sets the property on next. An unset one would come back as an invalid
    // QVariant, so type Bool shows that the copy has a value for it.
    QCOMPARE(copy.controls().at(1)->property("AutoNavButton").type(), QVariant::Bool);
}

void tst_touchpagemodel::placementRules()
{
    CTrovaPro2TouchPage page(QStringLiteral("P"));
    page.setGridSize(10, 10);
    QVERIFY(page.fitsGridSize(QSize(1, 1)));
    CTouchControl *a = page.createControl(CTouchControl::Button); // 2 x 2 at (0, 0)
    page.appendControl(a);
    CTouchControl *b = page.createControl(CTouchControl::Button);
    b->setGridPos(QPoint(4, 4));
    page.appendControl(b);
    QVERIFY(page.fitsGridSize(QSize(10, 10)));
    // b covers columns and rows 4 and 5, so the grid needs at least 6 x 6.
    QVERIFY(!page.fitsGridSize(QSize(5, 5)));
    QVERIFY(!page.isAreaFree(QPoint(1, 1), QSize(1, 1)));
    QVERIFY(page.isAreaFree(QPoint(2, 0), QSize(2, 2)));
    // Nothing lies there, but the area would reach column 10 and the last one is 9.
    QVERIFY(!page.isAreaFree(QPoint(9, 9), QSize(2, 1)));

    // One control moved over its own old cells.
    CTouchControl::params moved = a->getParams();
    moved.gridPos = QPoint(1, 1);
    // With false the control's own old cells count as free. With true, a is treated as if it
    // stayed where it is, and its cell (1, 1) blocks the new place.
    QVERIFY(page.isPlacementValid({a}, {moved}, false));
    QVERIFY(!page.isPlacementValid({a}, {moved}, true));
    // Two controls swapping places meet each other at their new places.
    CTouchControl::params toB = a->getParams();
    toB.gridPos = QPoint(4, 4);
    CTouchControl::params toA = b->getParams();
    toA.gridPos = QPoint(0, 0);
    // Checked against the old places this would fail, since each target is taken by the other
    // control.
    QVERIFY(page.isPlacementValid({a, b}, {toB, toA}, false));
    // An automatic navigation kind that the page has already.
    CTouchControl *menu = page.createControl(CTouchControl::NavigationButton);
    CTouchControl::params mp = menu->getParams();
    mp.autoNav = 1;
    mp.gridPos = QPoint(8, 0);
    menu->setParams(mp);
    page.appendControl(menu);
    CTouchControl::params second = mp;
    second.gridPos = QPoint(8, 8);
    // The cells at (8, 8) are free, so it is the autoNav value 1, already held by menu, that makes
    // this invalid. The null pointer stands for a control that isn't on the page yet.
    QVERIFY(!page.isPlacementValid({nullptr}, {second}, true));
    QCOMPARE(page.controlByAutoNav(1), menu);
    QCOMPARE(page.autoNavControls(), QList<CTouchControl *>{menu});
    // The anchor a navigation button would take is blocked by a.
    QVERIFY(!page.isAnchorFree(33, QSize(2, 2), -1));
    // 33 puts the 2 x 2 control at (0, 0), on a. With 0 instead of -1 as last argument the same
    // cells count as free.
    QVERIFY(page.isAnchorFree(33, QSize(2, 2), 0));
    // 34 comes out at x = 10 - 2 = 8, y = 0, where menu already sits, yet the anchor counts as
    // free: menu doesn't block it the way a does.
    QVERIFY(page.isAnchorFree(34, QSize(2, 2), -1));
}

QTEST_GUILESS_MAIN(tst_touchpagemodel)
#include "tst_touchpagemodel.moc"
#include "moc_TouchTestReceiver.cpp"
