// The properties editor's undo commands: names (merged runs of typing),
// flags restored per object, material colours and textures per slot.

#include "VscaSceneTestSupport.h"

#include "CEngine.h"
#include "CVideoSource.h"
#include "ChangeObjectDrawTextureCommand.h"
#include "ChangeObjectLockedCommand.h"
#include "ChangeObjectMaterialColorCommand.h"
#include "ChangeObjectMaterialTextureCommand.h"
#include "ChangeObjectNameCommand.h"
#include "ChangeObjectSelectableCommand.h"
#include "ChangeObjectVisibilityCommand.h"
#include "KvlUndoStack.h"
#include "SMaterial.h"

#include <QPointer>
#include <QUndoStack>
#include <QtTest>

#include <memory>

using namespace VscaTest;

namespace {

// "-" for an empty slot, else "colour/transparency/texture".
QString objectEditsSlot(const CVscaObject3D &o, int slot)
{
    // A slot past the end reads "none", so a test can tell a slot that does not exist from one
    // that exists but is empty ("-").
    if (slot >= o.materials.size())
        return QStringLiteral("none");
    const SMaterial *m = o.materials.at(slot).data();
    if (!m)
        return QStringLiteral("-");
    // QColor::name() gives "#rrggbb" without alpha, and the float is widened to double for arg(),
    // so a blue, half transparent material with wood.png reads "#0000ff/0.5/wood.png".
    return QStringLiteral("%1/%2/%3").arg(m->color.name()).arg(double(m->transparency)).arg(m->textureFile);
}

} // namespace

// Each test edits objects of its own through commands pushed on the shared undo stack and compares
// their state before the push, after it and after the undo. Material state is compared as the text
// of objectEditsSlot, which stays as it was taken even when a command changes the material in
// place.
class tst_VscaObjectEdits : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row: renameRunIsOneStep counts the commands on the
    // stack, and one left by another test would falsify that count.
    void init() { clearUndoStack(); }
    void cleanup() { clearUndoStack(); }
    void renameRunIsOneStep();
    void flagsRestorePerObject_data();
    void flagsRestorePerObject();
    void materialColor_data();
    void materialColor();
    void materialTexture_data();
    void materialTexture();
    void colourReachesThePartsBelow();
    void skipsDestroyedObjectsAndMissingSlots();
    void imageTexturesPreloaded();
    void newTextureStopsOldVideo_data();
    void newTextureStopsOldVideo();
    void sceneChangesRedrawGeometry_data();
    void sceneChangesRedrawGeometry();
};

// Typing pushes one command per keystroke, and commands on the same objects merge. The merged
// command has to keep the names from before the first keystroke and the text of the last one, or
// the undo would stop at "xy" instead of "A" and "B".
void tst_VscaObjectEdits::renameRunIsOneStep()
{
    CVscaObject a;
    CVscaObject b;
    a.name = QStringLiteral("A");
    b.name = QStringLiteral("B");
    for (const QString &typed : {QStringLiteral("x"), QStringLiteral("xy"), QStringLiteral("xyz")})
        pushUndoCommand(new ChangeObjectNameCommand({&a, &b}, typed));
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(undoStack()->undoText(), QStringLiteral("Object properties changed"));
    // Joining the two names checks both objects in one comparison.
    QCOMPARE(a.name + b.name, QStringLiteral("xyzxyz"));
    undoLast();
    QCOMPARE(a.name + b.name, QStringLiteral("AB"));
    // The redo puts the merged run back on top. Without it the next push would drop the undone run
    // and the count would be 1, whether or not the commands merge.
    redoLast();
    // Another selection starts a step of its own.
    pushUndoCommand(new ChangeObjectNameCommand({&a}, QStringLiteral("only")));
    QCOMPARE(undoStack()->count(), 2);
}

// "which" selects the flag: 0 visible, 1 locked, 2 selectable, 3 drawTexture. The lambda and the
// command switch in the test both use this numbering, so a new row needs a case in each.
// Visibility alone has an undo text of its own.
void tst_VscaObjectEdits::flagsRestorePerObject_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("visible") << 0 << false << "Object visibility change";
    QTest::newRow("locked") << 1 << true << "Object properties changed";
    QTest::newRow("selectable") << 2 << false << "Object properties changed";
    QTest::newRow("draw texture") << 3 << false << "Object properties changed";
}

void tst_VscaObjectEdits::flagsRestorePerObject()
{
    QFETCH(int, which);
    QFETCH(bool, value);
    QFETCH(QString, text);
    CVscaObject a;
    CVscaObject b;
    // The explicit reference return type lets the same lambda set a flag and read it; a deduced
    // type would be a plain bool, which cannot be assigned to.
    auto flag = [which](CVscaObject &o) -> bool & {
        switch (which) {
        case 0:
            return o.visible;
        case 1:
            return o.locked;
        case 2:
            return o.selectable;
        default:
            return o.drawTexture;
        }
    };
    // A mixed selection: a has the value already, b the other one.
    flag(a) = value;
    // With value false, a starts false and b true; both are false after the command, and the undo
    // must bring back false and true. A command that kept one old value for the whole selection
    // would get one of the two wrong.
    flag(b) = !value;
    const QList<CVscaObject *> both{&a, &b};
    switch (which) {
    case 0:
        pushUndoCommand(new ChangeObjectVisibilityCommand(both, value));
        break;
    case 1:
        pushUndoCommand(new ChangeObjectLockedCommand(both, value));
        break;
    case 2:
        pushUndoCommand(new ChangeObjectSelectableCommand(both, value));
        break;
    default:
        pushUndoCommand(new ChangeObjectDrawTextureCommand(both, value));
        break;
    }
    QCOMPARE(undoStack()->undoText(), text);
    QCOMPARE(flag(a), value);
    QCOMPARE(flag(b), value);
    undoLast();
    QCOMPARE(flag(a), value);
    QCOMPARE(flag(b), !value);
}

// Qt::gray, "#a0a0a4" in the expected text, acts as the reset colour. What a reset leaves depends
// on the slot: slot 0 without a texture loses its material, while a texture, or being slot 1,
// keeps a gray material with transparency 0.
void tst_VscaObjectEdits::materialColor_data()
{
    QTest::addColumn<bool>("ownMaterial");
    QTest::addColumn<QString>("texture");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("after");
    const QColor red(255, 0, 0);
    const QColor gray(Qt::gray);
    // Colouring an empty slot creates the material, with transparency 1 and no texture.
    QTest::newRow("colour on an empty slot 0") << false << "" << 0 << red << "#ff0000/1/";
    QTest::newRow("reset of slot 0 without texture") << true << "" << 0 << gray << "-";
    QTest::newRow("reset of slot 0 with a texture") << true << "wood.png" << 0 << gray << "#a0a0a4/0/wood.png";
    QTest::newRow("reset of slot 1") << true << "" << 1 << gray << "#a0a0a4/0/";
    QTest::newRow("reset of an empty slot stays empty") << false << "" << 0 << gray << "-";
}

void tst_VscaObjectEdits::materialColor()
{
    QFETCH(bool, ownMaterial);
    QFETCH(QString, texture);
    QFETCH(int, slot);
    QFETCH(QColor, color);
    QFETCH(QString, after);
    CVscaObject3D o(QStringLiteral("o"), QString());
    // The object starts with slot 0 only; the appended empty slot makes index 1 valid for the
    // "reset of slot 1" row.
    o.materials.append(QSharedPointer<SMaterial>());
    if (ownMaterial) {
        auto m = QSharedPointer<SMaterial>::create();
        m->color = QColor(0, 0, 255);
        // 0.5 differs from the 0 and 1 that the command leaves behind, so an undo that forgot the
        // transparency would show in the text.
        m->transparency = 0.5f;
        m->textureFile = texture;
        o.materials[slot] = m;
    }
    // Taken as text before the push, since o.materials shares the material with m and a kept
    // pointer would show later changes too.
    const QString before = objectEditsSlot(o, slot);
    pushUndoCommand(new ChangeObjectMaterialColorCommand({&o}, slot, color));
    QCOMPARE(undoStack()->undoText(), QStringLiteral("Object texture changed"));
    QCOMPARE(objectEditsSlot(o, slot), after);
    undoLast();
    QCOMPARE(objectEditsSlot(o, slot), before);
}

// An empty "colour" means slot 0 starts without a material, and an empty "file" is a reset. The
// reset removes a material that is plain gray but keeps a coloured one, less its texture, so the
// colour is not lost.
void tst_VscaObjectEdits::materialTexture_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("oldTexture");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("after");
    QTest::newRow("image on a coloured material") << "#00ff00" << "" << "a.png" << "#00ff00/0/a.png";
    QTest::newRow("video in capitals on an empty slot") << "" << "" << "clip.MP4" << "#a0a0a4/0/clip.MP4";
    QTest::newRow("reset on gray removes the material") << "#a0a0a4" << "a.png" << "" << "-";
    QTest::newRow("reset keeps a coloured material") << "#00ff00" << "a.png" << "" << "#00ff00/0/";
}

void tst_VscaObjectEdits::materialTexture()
{
    QFETCH(QString, colour);
    QFETCH(QString, oldTexture);
    QFETCH(QString, file);
    QFETCH(QString, after);
    CVscaObject3D o(QStringLiteral("o"), QString());
    if (!colour.isEmpty()) {
        auto m = QSharedPointer<SMaterial>::create();
        m->color = QColor(colour);
        m->textureFile = oldTexture;
        o.materials[0] = m;
    }
    const QString before = objectEditsSlot(o, 0);
    // The first point is the texture offset and the second the scale. They differ in U (0.5 and
    // 2), so swapped arguments would fail the checks below.
    pushUndoCommand(new ChangeObjectMaterialTextureCommand({&o}, file, QPointF(0.5, 0), QPointF(2, 2), 0));
    QCOMPARE(objectEditsSlot(o, 0), after);
    // A reset may have emptied the slot, as in the gray row, and then there is no material to read
    // from.
    if (!file.isEmpty()) {
        QCOMPARE(o.materials.at(0)->textureScaleU, 2.0f);
        QCOMPARE(o.materials.at(0)->textureOffsetU, 0.5f);
    }
    undoLast();
    QCOMPARE(objectEditsSlot(o, 0), before);
    // Only the last suffix counts, in either case: clip.MP4 is a video, clip.mp4.png an image.
    QVERIFY(ChangeObjectMaterialTextureCommand::isVideoFile(QStringLiteral("clip.MP4")));
    QVERIFY(!ChangeObjectMaterialTextureCommand::isVideoFile(QStringLiteral("clip.mp4.png")));
}

void tst_VscaObjectEdits::imageTexturesPreloaded()
{
    CVscaObject3D o(QStringLiteral("o"), QString());
    CEngine *engine = CEngine::instance();
    pushUndoCommand(new ChangeObjectMaterialTextureCommand({&o}, QStringLiteral("/t/wall.png"), QPointF(), QPointF(1, 1), 0));
    // The video replaces the image on the same slot, yet the image stays queued: the queue belongs
    // to the engine, not to the object.
    pushUndoCommand(new ChangeObjectMaterialTextureCommand({&o}, QStringLiteral("/t/clip.mov"), QPointF(), QPointF(1, 1), 0));
    QVERIFY(engine->pendingTextures().contains(QStringLiteral("/t/wall.png")));
    QVERIFY(!engine->pendingTextures().contains(QStringLiteral("/t/clip.mov")));
    // The same file is queued once.
    engine->preloadTexture(QStringLiteral("/t/wall.png"));
    QCOMPARE(engine->pendingTextures().count(QStringLiteral("/t/wall.png")), 1);
}

void tst_VscaObjectEdits::newTextureStopsOldVideo_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("another video") << "/t/other.MP4";
    QTest::newRow("an image") << "/t/wall.png";
    QTest::newRow("reset") << "";
}

// A material whose video plays stops it when its texture changes (the
// renderer starts one for a new video file at its next draw); undo starts
// none either: the old file is played again from its first draw.
void tst_VscaObjectEdits::newTextureStopsOldVideo()
{
    QFETCH(QString, file);
    CVscaObject3D o(QStringLiteral("o"), QString());
    auto m = QSharedPointer<SMaterial>::create();
    m->textureFile = QStringLiteral("/t/clip.mov");
    m->video = new CVideoSource(m->textureFile);
    o.materials[0] = m;
    // QPointer turns null by itself when its QObject is destroyed, so the test can ask about the
    // old video without touching freed memory.
    QPointer<CVideoSource> old(m->video);
    pushUndoCommand(new ChangeObjectMaterialTextureCommand({&o}, file, QPointF(), QPointF(1, 1), 0));
    // An object given to deleteLater() goes only when its DeferredDelete event is handled, and no
    // event loop does that inside a test function, so the event is delivered by hand before the
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old.isNull());
    // The slot may be empty after the reset row, so the material is tested first.
    if (o.materials.at(0))
        QVERIFY(!o.materials.at(0)->video);
    undoLast();
    QCOMPARE(o.materials.at(0)->textureFile, QStringLiteral("/t/clip.mov"));
    // The old CVideoSource is destroyed by now; an undo that restored the pointer along with the
    // file name would leave it dangling.
    QVERIFY(!o.materials.at(0)->video);
}

// The rows pair each notification with whether the picture depends on it: a new name or selection
// leaves the geometry buffer as it is.
void tst_VscaObjectEdits::sceneChangesRedrawGeometry_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<bool>("redraw");
    QTest::newRow("geometry") << int(INodeObserver::GeometryChanged) << true;
    QTest::newRow("look") << int(INodeObserver::VisualAspectChanged) << true;
    QTest::newRow("flags") << int(INodeObserver::FlagsChanged) << true;
    QTest::newRow("created") << int(INodeObserver::Created) << true;
    QTest::newRow("renamed") << int(INodeObserver::Renamed) << false;
    QTest::newRow("selection") << int(INodeObserver::SelectionChanged) << false;
}

// The geometry buffer is drawn again after any change of what the scene
// shows (a hidden object, a new colour, a moved object).
void tst_VscaObjectEdits::sceneChangesRedrawGeometry()
{
    QFETCH(int, event);
    QFETCH(bool, redraw);
    TestHost host;
    CVscaProject::setCurrent(new CVscaProject());
    CVscaObject o;
    // Cleared first, because the flag lives in the shared engine and a value left from earlier
    // would decide the result.
    CEngine::instance()->gBufferDirty = false;
    INodeObserver::notifyAll(&o, event);
    QCOMPARE(CEngine::instance()->gBufferDirty, redraw);
    // The rows that expect a redraw have just set the flag, so it is cleared again to show that
    // the visibility command raises it by itself.
    CEngine::instance()->gBufferDirty = false;
    pushUndoCommand(new ChangeObjectVisibilityCommand({&o}, false));
    QVERIFY(CEngine::instance()->gBufferDirty);
    CVscaProject::destroyCurrent();
}

// The command is given only the group, and the part below it must take the colour and give it back
// on undo.
void tst_VscaObjectEdits::colourReachesThePartsBelow()
{
    CVscaObject group;
    auto *part = new CVscaObject3D(QStringLiteral("part"), QString());
    part->setParent(&group);
    pushUndoCommand(new ChangeObjectMaterialColorCommand({&group}, 0, QColor(1, 2, 3)));
    QCOMPARE(objectEditsSlot(*part, 0), QStringLiteral("#010203/1/"));
    undoLast();
    QCOMPARE(objectEditsSlot(*part, 0), QStringLiteral("-"));
    // The part is created and deleted by the test, so it is taken out of the group before the
    // delete.
    part->setParent(nullptr);
    delete part;
}

// Covers two kinds of object a command has to pass over: one without the requested slot, and one
// deleted while commands naming it are still on the stack.
void tst_VscaObjectEdits::skipsDestroyedObjectsAndMissingSlots()
{
    auto *gone = new CVscaObject3D(QStringLiteral("gone"), QString());
    CVscaObject3D kept(QStringLiteral("kept"), QString());
    kept.materials.append(QSharedPointer<SMaterial>());
    // Slot 1 exists on "kept" only.
    pushUndoCommand(new ChangeObjectMaterialColorCommand({gone, &kept}, 1, QColor(9, 9, 9)));
    pushUndoCommand(new ChangeObjectNameCommand({gone, &kept}, QStringLiteral("n")));
    // "none" shows that the command did not add slots to an object that lacks them.
    QCOMPARE(objectEditsSlot(*gone, 1), QStringLiteral("none"));
    QCOMPARE(objectEditsSlot(kept, 1), QStringLiteral("#090909/1/"));
    delete gone;
    // The undos run newest first, the name and then the colour. Both commands still list the
    // deleted object and must skip it while restoring "kept"; the two redos below repeat this in
    // the other direction.
    undoLast();
    undoLast();
    QCOMPARE(kept.name, QStringLiteral("kept"));
    QCOMPARE(objectEditsSlot(kept, 1), QStringLiteral("-"));
    redoLast();
    redoLast();
    QCOMPARE(kept.name, QStringLiteral("n"));
}

VSCA_TEST_MAIN(tst_VscaObjectEdits)

#include "tst_vscaobjectedits.moc"
