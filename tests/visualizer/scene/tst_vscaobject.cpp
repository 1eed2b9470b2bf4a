// The scene-object tree: parents and ownership, the notifications observers
// see, transforms, and the elements of groups, 3D models and motors.

#include "VscaSceneTestSupport.h"

#include "CUpdateLocker.h"
#include "CVscaDocumentLimits.h"
#include "INodeObserver.h"
#include "IProjectObserver.h"
#include "SMaterial.h"
#include "VscaLocks.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

#include <functional>
#include <memory>

using namespace VscaTest;

namespace {

// Constructing a recorder is enough to register it, and destroying it ends that. A test therefore
// creates it only after the setup whose events should not be counted.
class ObjectTestRecorder : public INodeObserver
{
public:
    void onNodeEvent(CVscaObject *node, int event) override
    {
        events << QStringLiteral("%1 %2").arg(node ? node->name : QStringLiteral("-"), QLatin1String(nodeEventText(event)));
        // The hook runs after the event is recorded, so a handler that creates or deletes
        // observers can't lose the entry.
        if (onEvent)
            onEvent();
    }
    QStringList events;
    std::function<void()> onEvent;
};

// The counterpart for project events. It leaves out the project, which may be null, and keeps only
// the text of the event.
class ObjectTestProjectRecorder : public IProjectObserver
{
public:
    void onProjectEvent(CVscaProject *, int event) override
    {
        events << QLatin1String(projectEventText(event));
        if (onEvent)
            onEvent();
    }
    QStringList events;
    std::function<void()> onEvent;
};

// Only Object3D makes a difference; any other type gives a plain object. The name is assigned to
// the field before a test creates its recorder.
CVscaObject *objectTestNamed(const QString &name, int type = CVscaObject::Group)
{
    CVscaObject *o = type == CVscaObject::Object3D ? new CVscaObject3D() : new CVscaObject();
    o->name = name;
    return o;
}

// Reads the first element of a document into a new object of its kind.
CVscaObject *objectTestRead(const QByteArray &xml, int version, QXmlStreamReader &r)
{
    // The reader belongs to the caller, so that a test can look at its error state after the read.
    r.addData(xml);
    r.readNextStartElement();
    CVscaObject *o = r.name() == QLatin1String("OBJECT3D") ? new CVscaObject3D()
                     : r.name() == QLatin1String("MOTOR") ? new CVscaMotor()
                                                           : new CVscaObject();
    // The limits are static and so outlast a single read. Resetting them here keeps one test's
    // elements from counting against the next.
    CVscaDocumentLimits::reset();
    o->readXml(r, version);
    return o;
}

} // namespace

// The tests build small trees by hand and delete them again. Deleting a plain group leaves its
// children alive, so those are deleted separately, mostly before their parent.
class tst_VscaObject : public QObject
{
    Q_OBJECT

private slots:
    void reparentingEvents_data();
    void reparentingEvents();
    void deletingGroupsAndModels();
    void selectionFollowsSubtree();
    void observersOverASnapshot();
    void projectObserversMayRegister();
    void eventTexts();
    void rotations_data();
    void rotations();
    void readAttributes_data();
    void readAttributes();
    void skippedElementsEndAtTheirOwnEnd();
    void nestingIsBounded();
    void materialAttributes();
    void textureOffsetRead_data();
    void textureOffsetRead();
    void motorRoundTrip();
    void locksNest();
    void setSizeScales();
};

void tst_VscaObject::reparentingEvents_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("same parent") << "same" << QStringList{};
    QTest::newRow("new parent") << "other"
                                << QStringList{"c Deleted", "a ChildrenChanged", "c Created", "b ChildrenChanged"};
    // An object without a parent still reports Deleted and then Created when it is attached. There
    // is no old parent, so only the new one reports changed children.
    QTest::newRow("attach") << "attach" << QStringList{"d Deleted", "d Created", "b ChildrenChanged"};
    // Leaving the tree has no second half: no Created and no new parent to report.
    QTest::newRow("detach") << "detach" << QStringList{"c Deleted", "a ChildrenChanged"};
}

void tst_VscaObject::reparentingEvents()
{
    QFETCH(QString, move);
    QFETCH(QStringList, events);

    CVscaObject *a = objectTestNamed(QStringLiteral("a"));
    CVscaObject *b = objectTestNamed(QStringLiteral("b"));
    CVscaObject *c = objectTestNamed(QStringLiteral("c"));
    CVscaObject *d = objectTestNamed(QStringLiteral("d"));
    // Done before the recorder exists, so this first attachment is missing from the recorded
    // events.
    c->setParent(a);
    ObjectTestRecorder recorder;
    if (move == QLatin1String("same"))
        c->setParent(a);
    else if (move == QLatin1String("other"))
        c->setParent(b);
    else if (move == QLatin1String("attach"))
        d->setParent(b);
    else
        c->setParent(nullptr);
    QCOMPARE(recorder.events, events);
    delete d;
    delete c;
    delete b;
    delete a;
}

void tst_VscaObject::deletingGroupsAndModels()
{
    CVscaObject *group = objectTestNamed(QStringLiteral("group"));
    CVscaObject *child = objectTestNamed(QStringLiteral("child"), CVscaObject::Object3D);
    child->setParent(group);
    delete group;
    // A group lets go of its child and clears the child's parent, so the pointer stays valid and
    // the test deletes the child at the end.
    QVERIFY(!child->getParent());

    CVscaObject *model = objectTestNamed(QStringLiteral("model"), CVscaObject::Object3D);
    CVscaObject *inner = objectTestNamed(QStringLiteral("inner"), CVscaObject::Object3D);
    inner->setParent(model);
    ObjectTestRecorder recorder;
    delete model; // deletes inner too
    // Unlike a group, a 3D object takes its children with it. The event is the proof, since inner
    // can't be touched any more.
    QVERIFY(recorder.events.contains(QStringLiteral("inner Deleted")));
    delete child;
}

void tst_VscaObject::selectionFollowsSubtree()
{
    CVscaObject *group = objectTestNamed(QStringLiteral("g"));
    CVscaObject *x = objectTestNamed(QStringLiteral("x"));
    CVscaObject *y = objectTestNamed(QStringLiteral("y"));
    x->setParent(group);
    y->setParent(x);
    // y is selected before the recorder exists. Selecting the group then reports x and g but not
    // y, which doesn't change, and the child comes before its parent.
    y->setSelected(true, true);
    ObjectTestRecorder recorder;
    group->setSelected(true);
    QCOMPARE(recorder.events, (QStringList{"x SelectionChanged", "g SelectionChanged"}));
    QVERIFY(group->hasSelectedDescendant());
    QVERIFY(y->isDescendantOf(group));
    QVERIFY(!group->isDescendantOf(y));
    // Null is nobody's ancestor, not even that of an object in a tree.
    QVERIFY(!y->isDescendantOf(nullptr));
    delete y;
    delete x;
    delete group;
}

void tst_VscaObject::observersOverASnapshot()
{
    // An observer that removes the next one during a pass skips nobody else,
    // and one registered during the pass hears the same event.
    auto *first = new ObjectTestRecorder();
    auto *second = new ObjectTestRecorder();
    auto *third = new ObjectTestRecorder();
    ObjectTestRecorder *late = nullptr;
    // Removes an observer that is still waiting for its turn in the running pass. Going through
    // the live list would then reach a deleted object or skip the third one.
    first->onEvent = [&]() {
        delete second;
        second = nullptr;
        if (!late)
            late = new ObjectTestRecorder();
    };
    INodeObserver::notifyAll(nullptr, INodeObserver::GeometryChanged);
    // Exactly one entry: registering late during the pass must not make the pass start over for
    // those already served.
    QCOMPARE(first->events, QStringList{"- GeometryChanged"});
    QCOMPARE(third->events, QStringList{"- GeometryChanged"});
    QVERIFY(late);
    QCOMPARE(late->events, QStringList{"- GeometryChanged"});
    // No observers left: nothing happens.
    delete first;
    delete third;
    delete late;
    INodeObserver::notifyAll(nullptr, INodeObserver::Renamed);
    // The count covers the whole process, so 0 also shows that no recorder of an earlier test is
    // still registered.
    QCOMPARE(INodeObserver::observerCount(), 0);
}

void tst_VscaObject::projectObserversMayRegister()
{
    // A project observer creating another during its handler does not wait
    // for a lock its own thread holds.
    ObjectTestProjectRecorder outer;
    ObjectTestProjectRecorder *inner = nullptr;
    // The check for an existing inner keeps the handler from creating a second observer if it is
    // called again.
    outer.onEvent = [&]() {
        if (!inner)
            inner = new ObjectTestProjectRecorder();
    };
    IProjectObserver::notifyAll(nullptr, IProjectObserver::Current);
    QVERIFY(inner);
    QCOMPARE(outer.events, QStringList{"Current"});
    // The observer created during the pass hears the event that was being sent at that moment, as
    // node observers do.
    QCOMPARE(inner->events, QStringList{"Current"});
    delete inner;
}

void tst_VscaObject::eventTexts()
{
    // 5 is a gap within the numbers and 12 lies beyond the last one. Both give the placeholder
    // text, as does a negative number below, so the lookups must check both ends.
    QCOMPARE(QString::fromLatin1(nodeEventText(5)), QStringLiteral("???"));
    QCOMPARE(QString::fromLatin1(nodeEventText(12)), QStringLiteral("???"));
    QCOMPARE(QString::fromLatin1(nodeEventText(0)), QStringLiteral("ChildrenChanged"));
    QCOMPARE(QString::fromLatin1(nodeEventText(11)), QStringLiteral("VisualAspectChanged"));
    QCOMPARE(QString::fromLatin1(projectEventText(7)), QStringLiteral("???"));
    QCOMPARE(QString::fromLatin1(categoryText(9)), QStringLiteral("Scanners"));
    QCOMPARE(QString::fromLatin1(prismKindText(11)), QStringLiteral("5FL"));
    QCOMPARE(QString::fromLatin1(nodeTypeText(13)), QStringLiteral("Lens (rotating part)"));
    QCOMPARE(QString::fromLatin1(beamGeometryText(-1)), QStringLiteral("???"));
}

void tst_VscaObject::rotations_data()
{
    QTest::addColumn<QVector3D>("rotation");
    QTest::addColumn<QVector3D>("vector");
    QTest::addColumn<QVector3D>("turned");
    QTest::newRow("x 90 turns y onto z") << QVector3D(90, 0, 0) << QVector3D(0, 1, 0) << QVector3D(0, 0, 1);
    QTest::newRow("z 90 turns x onto y") << QVector3D(0, 0, 90) << QVector3D(1, 0, 0) << QVector3D(0, 1, 0);
    // The first turn takes y to z, and the second, about y, takes z to x. In the opposite order y
    // would stay put under the turn about y and end on z, so this row tells the two orders apart.
    QTest::newRow("x first, then y") << QVector3D(90, 90, 0) << QVector3D(0, 1, 0) << QVector3D(1, 0, 0);
}

void tst_VscaObject::rotations()
{
    QFETCH(QVector3D, rotation);
    QFETCH(QVector3D, vector);
    QFETCH(QVector3D, turned);
    const QVector3D r = CVscaObject::orientationFromEuler(rotation).rotatedVector(vector);
    // Sines and cosines of 90 degrees are not exact in floating point, so the length of the
    // difference is compared with a small tolerance.
    QVERIFY2((r - turned).length() < 1.0e-5f, qPrintable(QStringLiteral("%1 %2 %3").arg(r.x()).arg(r.y()).arg(r.z())));
}

void tst_VscaObject::readAttributes_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("expected");
    // The expected text lists name, type, visibility, texture drawing, position and scale. In
    // version 2 a group ignores its POSITION and keeps the scale 1, while a model in the next row
    // reads both.
    QTest::newRow("version 2 group keeps its transform")
        << QByteArray(R"(<OBJECT NAME="g" TYPE="0" VISIBLE="1" POSITION="1,2,3"/>)") << 2 << "g 0 v1 d1 p0,0,0 s1,1,1";
    // There is no SCALE attribute, so it reads as 0 and is raised to the minimum of 0.1.
    QTest::newRow("version 2 model takes it")
        << QByteArray(R"(<OBJECT3D NAME="m" TYPE="1" VISIBLE="1" POSITION="1,2,3"/>)") << 2 << "m 1 v1 d1 p1,2,3 s0.1,0.1,0.1";
    // Each component is raised by itself: 0, 0.05 and -1 all become 0.1.
    QTest::newRow("scale raised to 0.1")
        << QByteArray(R"(<OBJECT NAME="s" TYPE="0" SCALE="0,0.05,-1"/>)") << 3 << "s 0 v0 d1 p0,0,0 s0.1,0.1,0.1";
    // The two flags have opposite defaults: a missing VISIBLE hides the object, and a missing
    // DRAWTEXTURE leaves textures on.
    QTest::newRow("hidden without VISIBLE, textures without DRAWTEXTURE")
        << QByteArray(R"(<OBJECT NAME="h"/>)") << 3 << "h 0 v0 d1 p0,0,0 s0.1,0.1,0.1";
    // Missing and unreadable parts count as 0. For the position that is the final value; for the
    // scale the minimum applies, so "2" becomes 2, 0.1, 0.1.
    QTest::newRow("short and bad vectors read 0")
        << QByteArray(R"(<OBJECT NAME="b" POSITION="7,x" SCALE="2" DRAWTEXTURE="0"/>)") << 3 << "b 0 v0 d0 p7,0,0 s2,0.1,0.1";
}

void tst_VscaObject::readAttributes()
{
    QFETCH(QByteArray, xml);
    QFETCH(int, version);
    QFETCH(QString, expected);
    QXmlStreamReader r;
    CVscaObject *o = objectTestRead(xml, version, r);
    QCOMPARE(QStringLiteral("%1 %2 v%3 d%4 p%5 s%6")
                 .arg(o->name)
                 .arg(o->type)
                 .arg(int(o->visible))
                 .arg(int(o->drawTexture))
                 .arg(formatVector3D(o->position), formatVector3D(o->scale)),
             expected);
    delete o;
}

void tst_VscaObject::skippedElementsEndAtTheirOwnEnd()
{
    // A MOTOR, a LIGHT and an unknown element, with end elements inside,
    // are passed over whole: the group still reads the child after them.
    const QByteArray xml = R"(<OBJECT NAME="g" TYPE="0">
        <MOTOR NAME="m"><OBJECT NAME="inside"/><BEAMS></BEAMS></MOTOR>
        <LIGHT NAME="l"><X/></LIGHT>
        <WHATEVER><BEAMS/></WHATEVER>
        <OBJECT NAME="after" TYPE="0"/>
    </OBJECT>)";
    QXmlStreamReader r;
    CVscaObject *o = objectTestRead(xml, 3, r);
    // The object inside the motor must not turn up here; only the one after the skipped elements
    // is a child.
    QCOMPARE(o->getChildren().size(), 1);
    QCOMPARE(o->getChildren().first()->name, QStringLiteral("after"));
    QVERIFY(!r.hasError());
    QCOMPARE(formatVector3D(QVector3D(0, 400, 0)), QStringLiteral("0,400,0"));
    // Six significant digits are written: 400 stays plain, while 1234567 is shortened to
    // 1.23457e+06.
    QCOMPARE(formatVector3D(QVector3D(1234567, 0, 0)), QStringLiteral("1.23457e+06,0,0"));
    delete o->getChildren().first();
    delete o;
}

void tst_VscaObject::nestingIsBounded()
{
    QByteArray xml;
    // Ten levels past the bound. The closing tags match, so the text is well-formed and the error
    // can only come from the bound.
    const int depth = CVscaDocumentLimits::maxDepth + 10;
    for (int i = 0; i < depth; ++i)
        xml += "<OBJECT NAME=\"n\" TYPE=\"0\">";
    for (int i = 0; i < depth; ++i)
        xml += "</OBJECT>";
    QXmlStreamReader r;
    CVscaObject *o = objectTestRead(xml, 3, r);
    QVERIFY(r.hasError());
    QVERIFY(r.errorString().contains(QStringLiteral("nested too deeply")));
    delete o;
}

void tst_VscaObject::materialAttributes()
{
    auto *o = new CVscaObject3D(QStringLiteral("box"), QStringLiteral("/models/box.dae"));
    auto *m = new SMaterial();
    // An alpha of 0 is set on purpose; it reads back as 255, so the transparency of the colour is
    // not carried by the file.
    m->color = QColor(10, 20, 30, 0);
    // 12.5 and 40.25 are exact in binary, so the comparisons after the round trip can be exact,
    // and a reader that took whole numbers would be caught.
    m->emissive = 12.5f;
    m->specular = 40.25f;
    m->transparency = 3.0f;
    m->textureFile = QStringLiteral("wood.png");
    m->textureScaleU = 2.0f;
    m->textureScaleV = 0.5f;
    // The object takes over the material, so the test does not delete it.
    o->setOwnMaterial(m);
    o->culling = 2;
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    o->writeXml(w);
    QVERIFY(bytes.contains("EMISSIVE=\"12.5\""));
    QVERIFY(bytes.contains("TEXTURESCALE=\"2,0.5\""));
    QXmlStreamReader r;
    CVscaObject *back = objectTestRead(bytes, 3, r);
    auto *b = dynamic_cast<CVscaObject3D *>(back);
    QVERIFY(b && b->ownMaterial());
    // Emissive and specular are numbers with fractions; the colour reads opaque.
    QCOMPARE(b->ownMaterial()->emissive, 12.5f);
    QCOMPARE(b->ownMaterial()->specular, 40.25f);
    QCOMPARE(b->ownMaterial()->color, QColor(10, 20, 30, 255));
    QCOMPARE(b->ownMaterial()->textureFile, QStringLiteral("wood.png"));
    QCOMPARE(b->culling, 2);
    QCOMPARE(b->modelFile, QStringLiteral("/models/box.dae"));
    auto *copy = new CVscaObject3D(*b);
    // The copy needs a material of its own. With a shared pointer, deleting the copy would leave b
    // with a dangling one.
    QVERIFY(copy->ownMaterial() != b->ownMaterial());
    QCOMPARE(copy->ownMaterial()->specular, 40.25f);
    delete copy;
    delete back;
    delete o;
}

void tst_VscaObject::textureOffsetRead_data()
{
    QTest::addColumn<QByteArray>("attribute");
    QTest::addColumn<float>("u");
    QTest::addColumn<float>("v");
    // Files written before the offset was kept have none.
    QTest::newRow("older file") << QByteArray() << 0.0f << 0.0f;
    QTest::newRow("written") << QByteArray(" TEXTUREOFFSET=\"0.5,-0.25\"") << 0.5f << -0.25f;
    // A single number sets u and leaves v at 0.
    QTest::newRow("one part") << QByteArray(" TEXTUREOFFSET=\"0.5\"") << 0.5f << 0.0f;
    // Held within what the mapping dialog offers; no number reads as 0.
    QTest::newRow("out of range") << QByteArray(" TEXTUREOFFSET=\"1e9,-inf\"") << 100.0f << -100.0f;
    QTest::newRow("no number") << QByteArray(" TEXTUREOFFSET=\"nan,x\"") << 0.0f << 0.0f;
}

void tst_VscaObject::textureOffsetRead()
{
    QFETCH(QByteArray, attribute);
    QFETCH(float, u);
    QFETCH(float, v);
    const QByteArray xml = "<OBJECT3D NAME=\"plane\" FILE3D=\"plane.dae\" COLOR=\"4286611584\" TEXTUREFILE=\"wood.png\""
                           " TEXTURESCALE=\"2,2\""
                           + attribute + "/>";
    QXmlStreamReader r;
    std::unique_ptr<CVscaObject> o(objectTestRead(xml, 3, r));
    auto *object = dynamic_cast<CVscaObject3D *>(o.get());
    QVERIFY(object && object->ownMaterial());
    QCOMPARE(object->ownMaterial()->textureOffsetU, u);
    QCOMPARE(object->ownMaterial()->textureOffsetV, v);
    QCOMPARE(object->ownMaterial()->textureScaleU, 2.0f);
    // Written again only when set.
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    object->writeXml(w);
    // An offset of zero in both directions is left out, which also covers the row whose attribute
    // could not be read.
    QCOMPARE(bytes.contains("TEXTUREOFFSET"), u != 0.0f || v != 0.0f);
}

void tst_VscaObject::motorRoundTrip()
{
    CVscaMotor motor;
    motor.name = QStringLiteral("pan");
    motor.axis = 3;
    motor.minAngle = -22.0f;
    motor.maxAngle = 68.0f;
    motor.degreesPerSecond = 66.6667f;
    motor.inverted = true;
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    motor.writeXml(w);
    QXmlStreamReader r;
    // The written element name decides which class is created, so the cast below also checks that
    // the motor was written as a MOTOR.
    CVscaObject *o = objectTestRead(bytes, 3, r);
    auto *m = dynamic_cast<CVscaMotor *>(o);
    QVERIFY(m);
    QCOMPARE(m->axis, 3);
    QCOMPARE(m->minAngle, -22.0f);
    QCOMPARE(m->maxAngle, 68.0f);
    QVERIFY(m->inverted);
    QCOMPARE(m->type, int(CVscaObject::Motor));
    delete o;
}

void tst_VscaObject::locksNest()
{
    // The test relies on starting unlocked, so locks left over from an earlier test would show up
    // here.
    QVERIFY(isRenderUnlocked());
    QVERIFY(isDmxUpdateUnlocked());
    {
        CUpdateLocker both;
        {
            // Passing false takes the render lock only. It is the second hold on that lock, and
            // releasing it must not free the outer one.
            CUpdateLocker renderOnly(false);
            QVERIFY(!isRenderUnlocked());
        }
        QVERIFY(!isRenderUnlocked());
        QVERIFY(!isDmxUpdateUnlocked());
    }
    QVERIFY(isRenderUnlocked());
    QVERIFY(isDmxUpdateUnlocked());
    {
        CUpdateLocker renderOnly(false);
        // A transform command holds only the render lock: DMX keeps flowing.
        QVERIFY(isDmxUpdateUnlocked());
    }
    try {
        CUpdateLocker guard;
        // Leaving the block by an exception still runs the locker's destructor, so neither lock
        // may stay held.
        throw 1;
    } catch (int) {
    }
    QVERIFY(isRenderUnlocked());
    QVERIFY(isDmxUpdateUnlocked());
}

void tst_VscaObject::setSizeScales()
{
    TestHost host;
    auto *o = new CVscaObject3D();
    o->setSize(QVector3D(10, 10, 10));
    // Without a model the object has no size to scale from. Asking for 10 in each direction leaves
    // the scale at 1 instead of dividing by zero.
    QCOMPARE(o->scale, QVector3D(1, 1, 1));
    QCOMPARE(o->size(), QVector3D());
    delete o;
}

VSCA_TEST_MAIN(tst_VscaObject)
#include "tst_vscaobject.moc"
