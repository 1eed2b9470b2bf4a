/*
 * Runs three data-driven checks over one table of colour kinds: creation by id, computation at the
 * extreme grid sizes, and saving and reading back as XML. Each test has a _data slot that loads
 * the same rows, and Qt Test calls the test once per row, so a kind added to the table is covered
 * by all three. A test makes its own effects through CTT::make, whose numbers are the step count
 * and the grid side, so no state passes from one row to the next.
 */
#include <QtTest>

#include "ColourKindTestTools.h"

namespace CTT = ColourKindTestTools;

namespace {

// One expected result per kind id. Several ids may name the same class, as 36, 130, 621 and 521 do
// for CRainbowEffect, so the id and not the class name tells rows apart.
struct TstColourEffectKindsRow
{
    int kindId;
    const char *className;
    int layers;
};

// Every pattern, noise and simulation kind the catalogue creates, with its
// class and the layers of a new effect.
const TstColourEffectKindsRow TstColourEffectKindsRows[] = {
    {36, "CRainbowEffect", 1},     {130, "CRainbowEffect", 1},    {621, "CRainbowEffect", 1},
    {521, "CRainbowEffect", 1},    {42, "CSpiralEffect", 1},      {522, "CSpiralEffect", 1},
    {22, "CBurstEffect", 1},       {121, "CBurstEffect", 1},      {622, "CBurstEffect", 1},
    {523, "CBurstEffect", 1},      {23, "CButterflyEffect", 1},   {524, "CButterflyEffect", 1},
    {34, "CPlasmaEffect", 1},      {129, "CPlasmaEffect", 1},     {623, "CPlasmaEffect", 1},
    {525, "CPlasmaEffect", 1},     {21, "CBounceEffect", 7},      {29, "CFireEffect", 1},
    {30, "CKnightRiderEffect", 2}, {127, "CKnightRiderEffect", 2}, {624, "CKnightRiderEffect", 2},
    {527, "CKnightRiderEffect", 2}, {44, "CSweepEffect", 1},      {134, "CSweepEffect", 1},
    {625, "CSweepEffect", 1},      {528, "CSweepEffect", 1},      {40, "CSparklesEffect", 2},
    {133, "CSparklesEffect", 2},   {626, "CSparklesEffect", 2},   {529, "CSparklesEffect", 2},
    {41, "CTubeEffect", 2},        {37, "CRandomFillEffect", 1},  {131, "CRandomFillEffect", 1},
    {627, "CRandomFillEffect", 1}, {35, "CRainEffect", 2},        {32, "CPerlinEffect", 1},
    {128, "CPerlinEffect", 1},     {628, "CPerlinEffect", 1},     {530, "CPerlinEffect", 1},
    {47, "CExplosionEffect", 2},   {48, "CStarfieldEffect", 2},   {49, "CGraphEffect", 2},
    {31, "CLineEffect", 1},        {50, "CGridEffect", 1},
};

} // namespace

// Every colour kind of the catalogue: created by its id, computed on the
// smallest and largest grids, and saved and read back unchanged.
class tst_ColourEffectKinds : public QObject
{
    Q_OBJECT

private:
    // Builds the row name from id and class, for example "36 CRainbowEffect", which is unique as
    // long as no id is listed twice. The three columns are added for each test; one that needs
    // only the id fetches just that column.
    void addKindRows()
    {
        QTest::addColumn<int>("kindId");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("layers");
        for (const TstColourEffectKindsRow &row : TstColourEffectKindsRows)
            QTest::addRow("%d %s", row.kindId, row.className)
                << row.kindId << QString::fromLatin1(row.className) << row.layers;
    }

private slots:
    void createdByItsId_data() { addKindRows(); }
    void createdByItsId()
    {
        QFETCH(int, kindId);
        QFETCH(QString, className);
        QFETCH(int, layers);
        auto e = CTT::make(kindId, 125, 100);
        // QVERIFY leaves the test function on failure, so the lines below never dereference a null
        // effect.
        QVERIFY(e);
        // The meta-object gives the class actually created, but only if that class has its own
        // Q_OBJECT; otherwise the name of its nearest base with the macro appears here and the row
        // fails.
        QCOMPARE(QString::fromLatin1(e->metaObject()->className()), className);
        QCOMPARE(e->kindId(), kindId);
        QCOMPARE(e->layerCount(), layers);
        // Painted colours start at palette position 1 where the palette
        // starts with black.
        QVERIFY(e->paletteParameter()->colorsValue().size() >= 2);
    }

    void computesOnSmallestAndLargestGrids_data() { addKindRows(); }
    void computesOnSmallestAndLargestGrids()
    {
        QFETCH(int, kindId);
        // Side 1 is the degenerate grid where a width minus one becomes 0, and 2 is the smallest
        // with two distinct edges. The side is the failure message below, since the row name
        // doesn't show it.
        for (int side : {1, 2, 100}) {
            auto e = CTT::make(kindId, 60, side);
            QVERIFY(e);
            QVERIFY2(CTT::compute(*e), qPrintable(QString::number(side)));
            // The count is taken from the published table and must match what the effect itself
            // reports. It must also be above zero, or the loops below would check nothing.
            const int frames = e->frontTable().frameCount();
            QCOMPARE(frames, e->frameCount());
            QVERIFY(frames > 0);
            for (int k = 0; k < frames; ++k) {
                for (int l = 0; l < e->frontTable().layerCount(); ++l) {
                    const QImage *image = e->frontTable().image(k, l);
                    QVERIFY(image);
                    // Sizes are compared with the effect's own frame size and not with side, so
                    // the same lines serve strips and squares.
                    QCOMPARE(image->width(), int(e->frameWidth()));
                    QCOMPARE(image->height(), int(e->frameHeight()));
                    QCOMPARE(image->format(), QImage::Format_RGBA64);
                }
            }
            // Readable at every step.
            for (int step = 0; step < 60; step += 13)
                e->getKvlColorAt(step, int(e->frameWidth()) - 1, int(e->frameHeight()) - 1);
        }
        // Strips may be much wider than squares.
        if (CEffectColor::isStripCategory(CTT::make(kindId, 10, 1)->category())) {
            // Only strips reach this point. Twenty steps instead of 60 keep the number of very
            // wide frames low.
            auto wide = CTT::make(kindId, 20, CEffectColor::MaxFramePixels);
            QVERIFY(wide);
            QVERIFY(CTT::compute(*wide));
            // Equality shows that the full width was taken and not reduced. The int casts give
            // both arguments the single type QCOMPARE asks for.
            QCOMPARE(int(wide->frameWidth()), int(CEffectColor::MaxFramePixels));
        }
    }

    void xmlRoundTrip_data() { addKindRows(); }
    void xmlRoundTrip()
    {
        QFETCH(int, kindId);
        auto e = CTT::make(kindId, 200, 100);
        QVERIFY(e);
        // Change every number the kind owns to another allowed value.
        for (QEffectParameter *p : e->params()) {
            // Parameters with ids below 10 keep their initial values; only those from 10 up are
            // changed.
            if (p->id() < 10)
                continue;
            // Each new value stays in range. An integer goes up by one, or down by one when
            // already at its maximum: in a range of 1 to 10, 4 becomes 5 and 10 becomes 9. A real
            // goes to a quarter of its range, or to the minimum when at the maximum. Types not
            // named here are left as they are.
            if (p->type() == QEffectParameter::TypeInteger)
                p->setIntValue(p->intValue() < p->intMaximum() ? p->intValue() + 1 : p->intValue() - 1);
            else if (p->type() == QEffectParameter::TypeReal)
                p->setFloatValue(p->floatValue() < p->floatMaximum() ? p->floatMinimum() + (p->floatMaximum() - p->floatMinimum()) / 4
                                                                     : p->floatMinimum());
            else if (p->type() == QEffectParameter::TypeBoolean)
                p->setBoolValue(!p->boolValue());
            else if (p->type() == QEffectParameter::TypePictureChoice)
                p->setIndex(3);
        }
        const QByteArray xml = CTT::saved(*e);
        // Made with 125 steps where the original has 200, so the equal duration checked below has
        // to come from the XML and not from matching defaults.
        auto copy = CTT::make(kindId, 125, 100);
        QVERIFY(copy);
        QVERIFY(CTT::load(*copy, xml));
        QCOMPARE(copy->duration(), e->duration());
        // Saving the copy again and comparing bytes covers all written values at once, without a
        // comparison for each parameter type.
        QCOMPARE(CTT::saved(*copy), xml);
        QCOMPARE(copy->layerCount(), e->layerCount());
        QCOMPARE(copy->frameCount(), e->frameCount());
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp; without
// it the meta-object code is missing at link time.
QTEST_MAIN(tst_ColourEffectKinds)
#include "tst_ColourEffectKinds.moc"
