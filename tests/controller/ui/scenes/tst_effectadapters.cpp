/*
 * Checks the adapters through which the effect kit reaches parameters, position paths and media
 * files. QEffectParameterAdapter passes reads and writes on to a QEffectParameter,
 * QEffectPathAdapter presents a CEffectPosition as numbered steps, and the media registry passes
 * files on to the resource manager. Tests act on the adapter side and then look at the object
 * behind it. That object is created before its adapter and outlives it.
 */
#include "ScenesTestSupport.h"

#include "CEffectPosition.h"
#include "CRessourceManager.h"
#include "IMediaRegistry.h"
#include "QEffectParameter.h"
#include "QEffectParameterAdapter.h"
#include "QEffectPathAdapter.h"
#include "QRessourceMediaRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class tst_effectadapters : public QObject
{
    Q_OBJECT

private slots:
    void init() { scenestest::setUpEnvironment(false); }

    // The kit sees each kind of parameter with its own range: the integer
    // range, or the bounds of a list's length.
    void parameterRanges_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::newRow("integer") << int(IEffectParameter::KindInteger) << -5 << 40;
        QTest::newRow("colours") << int(IEffectParameter::KindColors) << 1 << 8;
        QTest::newRow("points") << int(IEffectParameter::KindPoints) << 2 << 32;
    }
    void parameterRanges()
    {
        QFETCH(int, kind);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        std::unique_ptr<QEffectParameter> p;
        // The type of the first constructor argument decides the kind of parameter. The lists
        // start at their shortest allowed length, one colour for 1..8 and two points for 2..32, so
        // the bounds don't have to alter them.
        if (kind == IEffectParameter::KindInteger)
            p.reset(new QEffectParameter(10, minimum, maximum, QStringLiteral("Speed"), nullptr, 1));
        else if (kind == IEffectParameter::KindColors)
            p.reset(new QEffectParameter(QList<QKvlColor>{QKvlColor(Qt::red)}, minimum, maximum,
                                         QStringLiteral("Colors"), nullptr, 1));
        else
            p.reset(new QEffectParameter(QList<QPointF>{{0, 0}, {1, 1}}, minimum, maximum, QStringLiteral("Points"),
                                         nullptr, 1));
        QEffectParameterAdapter adapter(p.get(), nullptr);
        QCOMPARE(adapter.type(), kind);
        QCOMPARE(adapter.minimum(), minimum);
        QCOMPARE(adapter.maximum(), maximum);
        QCOMPARE(adapter.name(), p->name());
    }

    // What the kit writes reaches the parameter (bounded by it).
    void parameterWrites()
    {
        QEffectParameter integer(10, 0, 40, QStringLiteral("Speed"), nullptr, 1);
        QEffectParameterAdapter a(&integer, nullptr);
        a.setIntValue(99, true);
        // 99 is cut to the maximum of 40, and the adapter must read back the bounded value rather
        // than the one it was given.
        QCOMPARE(integer.intValue(), 40);
        QCOMPARE(a.intValue(), 40);

        QEffectParameter real(0.5f, 0.0f, 2.0f, QStringLiteral("Size"), nullptr, 2);
        QEffectParameterAdapter r(&real, nullptr);
        r.setFloatValue(1.25f, true);
        // 1.25 lies inside 0..2 and is exact in binary, so neither bounding nor rounding can
        // change it.
        QCOMPARE(real.floatValue(), 1.25f);

        QEffectParameter flag(false, QStringLiteral("Grayscale"), nullptr, 3);
        QEffectParameterAdapter f(&flag, nullptr);
        f.setBoolValue(1, true);
        QVERIFY(flag.boolValue());

        QEffectParameter choice(QStringList{QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("Mode"), nullptr,
                                4);
        QEffectParameterAdapter c(&choice, nullptr);
        // The extra parentheses keep the macro from splitting the braced list at its comma.
        QCOMPARE(c.choiceTexts(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        c.setChoiceIndex(1, true);
        QCOMPARE(choice.index(), 1);
        QCOMPARE(c.choiceIndex(), 1);

        QEffectParameter text(QStringLiteral("Hello"), QStringLiteral("Text"), nullptr, 5);
        QEffectParameterAdapter t(&text, nullptr);
        t.setStringValue(QStringLiteral("World"), true);
        // Text and font belong to the same parameter; setting the font second must leave "World"
        // in place.
        t.setFontValue(QStringLiteral("Serif"), true);
        QCOMPARE(text.stringValue(), QStringLiteral("World"));
        QCOMPARE(t.fontFamily(), QStringLiteral("Serif"));
    }

    // The point editor sees the position effect's steps and figure.
    void positionPath()
    {
        scenestest::Demo demo;
        QVERIFY(demo.open());
        auto *position = qobject_cast<CEffectPosition *>(demo.effect(1));
        // The cast gives null if the demo's effect 1 is of another type, and the test stops here.
        QVERIFY(position);
        QEffectPathAdapter path(position, nullptr);
        QCOMPARE(path.stepCount(), position->stepCount());
        QVERIFY(path.stepCount() > 0);
        // First, middle and last step: with 100 steps these are 0, 50 and 99. The check above
        // rules out a count of 0, which would make the last one -1.
        for (int step : {0, path.stepCount() / 2, path.stepCount() - 1}) {
            // Positions are fractions of the area, so both axes must stay within 0..1.
            const QPointF p = path.positionAtStep(step);
            QVERIFY(p.x() >= 0 && p.x() <= 1 && p.y() >= 0 && p.y() <= 1);
        }
        QVERIFY(!path.stepPath(100, 100).isEmpty());
        demo.close();
    }

    // Files chosen in a media row are held by the resource manager.
    void mediaRegistry()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("picture.png"));
        {
            // The inner block closes the file, and so writes it out, before the registry is given
            // its path.
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            // Uses are counted by path, so the content needn't be a picture that can be loaded.
            out.write("not really a picture");
        }
        // The registry is never handed this manager, yet the uses must show up in it, so it has to
        // exist before files are added.
        CRessourceManager manager;
        QRessourceMediaRegistry::install();
        IMediaRegistry *registry = IMediaRegistry::instance();
        QVERIFY(registry);
        registry->addRessource(IMediaRegistry::Image, file);
        QCOMPARE(manager.useCountOf(CRessourceManager::Images, file), 1);
        registry->removeRessource(IMediaRegistry::Image, file);
        // Accepts 0 as well as a negative count for a file the manager no longer knows.
        QVERIFY(manager.useCountOf(CRessourceManager::Images, file) <= 0);
        QVERIFY(registry->displayName(file).isEmpty());
        // The instance is shared by the whole process, so it is cleared before the manager of this
        // test goes out of scope.
        IMediaRegistry::setInstance(nullptr);
    }
};

QTEST_MAIN(tst_effectadapters)
#include "tst_effectadapters.moc"
