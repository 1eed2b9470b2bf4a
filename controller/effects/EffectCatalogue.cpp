/*
 * Holds the fixed table of effect kinds and turns it into descriptors from which effects are
 * created by kind id. buildEffectCatalogue copies the table row by row into a list, and
 * effectCatalogue keeps one such list for the whole process. createEffect and effectsOfCategory
 * take a catalogue as argument and search it from the front, so they work on any list of
 * descriptors, not just the shared one. The order of the table is the order callers see. The kind
 * id tells entries apart, not the class, since several rows share a class.
 */
#include "EffectCatalogue.h"

#include "CBasicBlockEffect.h"
#include "CBounceEffect.h"
#include "CBurstEffect.h"
#include "CButterflyEffect.h"
#include "CChaserType1Effect.h"
#include "CChaserType2Effect.h"
#include "CChaserType3Effect.h"
#include "CChaserType4Effect.h"
#include "CChaserType5EffectRandom.h"
#include "CCirclePosEffect.h"
#include "CCurvePosEffect.h"
#include "CCustomCurveEffect.h"
#include "CEffect.h"
#include "CExplosionEffect.h"
#include "CFireEffect.h"
#include "CGraphEffect.h"
#include "CGridEffect.h"
#include "CKnightRiderEffect.h"
#include "CLineEffect.h"
#include "CLinePosEffect.h"
#include "CMediaEffect.h"
#include "CPerlinEffect.h"
#include "CPlasmaEffect.h"
#include "CPointsPosEffect.h"
#include "CPolygonPosEffect.h"
#include "CPulseEffect.h"
#include "CRainEffect.h"
#include "CRainbowEffect.h"
#include "CRampEffect.h"
#include "CRampInvEffect.h"
#include "CRandomEffect.h"
#include "CRandomFillEffect.h"
#include "CSinus3Effect.h"
#include "CSinusEffect.h"
#include "CSparklesEffect.h"
#include "CSpiralEffect.h"
#include "CSquareEffect.h"
#include "CStarfieldEffect.h"
#include "CStrobeEffect.h"
#include "CSweepEffect.h"
#include "CTangeantEffect.h"
#include "CTextEffect.h"
#include "CTriangleEffect.h"
#include "CTubeEffect.h"

namespace {

// One table row in plain types. The texts point to string literals, which live as long as the
// program, so nothing has to be freed, and they become QStrings only when the list is built. Rows
// are filled by position: the first two fields are both int and the next three are all C strings,
// so values given in the wrong order would still compile.
struct EffectCatalogueRow
{
    // Must be unique, because createEffect stops at the first match and a later row with the same
    // id could never be created. The ids are neither contiguous nor sorted (the first mapping row
    // has 36), so they cannot serve as an index into the table or the list.
    int kindId;
    // Runs from 1 to 8: basic block, pixel, mapping, position, curve, chaser, pixel value and
    // mapping value. No row may use 0, which effectsOfCategory takes to mean every category.
    int category;
    // Not unique: "Rainbow" stands in four categories, with the ids 36, 130, 521 and 621. Look a
    // kind up by its id instead.
    const char *name;
    // May be empty, as it is for Tube, so code that shows it has to cope with an empty text.
    const char *description;
    // A path into the Qt resources, as the leading ":/" says. Several kinds may share a picture,
    // as Sparkle and Tube do, and nothing here checks that it exists.
    const char *iconPath;
    // Makes an instance of the kind's class. It may be null for a kind that is listed but cannot
    // be created; createEffect then returns null.
    CEffectDescriptor::Creator creator;
};

// One row per kind id, in palette order. To add a kind, put its class's
// creator (createEffectOfKind<CMyEffect>) in place of the null of its rows.
const EffectCatalogueRow EffectCatalogueRows[] = {
    // Basic block.
    {0, 1, "Basic block", "Build a Basic pixel effect.", ":/fxBasicHover.png", &createEffectOfKind<CBasicBlockEffect>},
    // Mapping effects.
    {36, 3, "Rainbow", "Build a Rainbow mapping effect.", ":/fxMappingRainbowHover.png", &createEffectOfKind<CRainbowEffect>},
    {42, 3, "Spiral", "Build a Spiral mapping effect.", ":/fxMappingSpiralHover.png", &createEffectOfKind<CSpiralEffect>},
    {22, 3, "Burst", "Build a Burst mapping effect.", ":/fxMappingBurstHover.png", &createEffectOfKind<CBurstEffect>},
    {23, 3, "Butterfly", "Build a Butterfly mapping effect.", ":/fxMappingButterflyHover.png", &createEffectOfKind<CButterflyEffect>},
    {34, 3, "Plasma", "Build a Plasma mapping effect.", ":/fxMappingPlasmaHover.png", &createEffectOfKind<CPlasmaEffect>},
    {21, 3, "Bounce", "Build a Bounce mapping effect.", ":/fxMappingBounceHover.png", &createEffectOfKind<CBounceEffect>},
    {29, 3, "Fire", "Build a Fire mapping effect.", ":/fxMappingFireHover.png", &createEffectOfKind<CFireEffect>},
    {33, 3, "Media", "Build a Media mapping effect.", ":/fxMappingPictureHover.png", &createEffectOfKind<CMediaEffect>},
    {30, 3, "Knight Rider", "Build a Knight Rider mapping effect.", ":/fxMappingKnightRiderHover.png", &createEffectOfKind<CKnightRiderEffect>},
    {45, 3, "Text", "Build a Text mapping effect.", ":/fxMappingTextHover.png", &createEffectOfKind<CTextEffect>},
    {44, 3, "Sweep", "Build a Sweep mapping effect.", ":/fxMappingSweepHover.png", &createEffectOfKind<CSweepEffect>},
    {40, 3, "Sparkle", "Build a Sparkle mapping effect.", ":/fxMappingSparkleHover.png", &createEffectOfKind<CSparklesEffect>},
    {41, 3, "Tube", "", ":/fxMappingSparkleHover.png", &createEffectOfKind<CTubeEffect>},
    {37, 3, "Random fill", "Build a Random Fill mapping effect.", ":/fxMappingRandomFillHover.png", &createEffectOfKind<CRandomFillEffect>},
    {35, 3, "Rain", "Build a Rain mapping effect.", ":/fxMappingRainHover.png", &createEffectOfKind<CRainEffect>},
    {32, 3, "Perlin", "Build a Perlin mapping effect.", ":/fxMappingPerlinHover.png", &createEffectOfKind<CPerlinEffect>},
    {47, 3, "Explosion", "Build a Explosion mapping effect.", ":/fxMapping.png", &createEffectOfKind<CExplosionEffect>},
    {48, 3, "Starfield", "", ":/fxMapping.png", &createEffectOfKind<CStarfieldEffect>},
    {49, 3, "Graph", "", ":/fxMapping.png", &createEffectOfKind<CGraphEffect>},
    {31, 3, "Lines", "", ":/fxMapping.png", &createEffectOfKind<CLineEffect>},
    {50, 3, "Grid", "", ":/fxMapping.png", &createEffectOfKind<CGridEffect>},
    // Pixel effects.
    {130, 2, "Rainbow", "Build a Rainbow pixel effect.", ":/fxPixelRainbowHover.png", &createEffectOfKind<CRainbowEffect>},
    {121, 2, "Burst", "Build a Burst pixel effect.", ":/fxPixelBurstHover.png", &createEffectOfKind<CBurstEffect>},
    {129, 2, "Plasma", "Build a Plasma pixel effect.", ":/fxPixelPlasmaHover.png", &createEffectOfKind<CPlasmaEffect>},
    {127, 2, "Knight Rider", "Build a Knight Rider pixel effect.", ":/fxPixelKnightRiderHover.png", &createEffectOfKind<CKnightRiderEffect>},
    {134, 2, "Sweep", "", ":/fxPixelSweepHover.png", &createEffectOfKind<CSweepEffect>},
    {133, 2, "Sparkle", "", ":/fxPixelSparkleHover.png", &createEffectOfKind<CSparklesEffect>},
    {131, 2, "Random fill", "", ":/fxPixelRandomFillHover.png", &createEffectOfKind<CRandomFillEffect>},
    {128, 2, "Perlin", "Build a Perlin mapping effect.", ":/fxPixelPerlinHover.png", &createEffectOfKind<CPerlinEffect>},
    // Curve effects.
    {7, 5, "Sinus", "", ":/fxCurveSineHover.png", &createEffectOfKind<CSinusEffect>},
    {8, 5, "Sinus3", "", ":/fxCurveSine3Hover.png", &createEffectOfKind<CSinus3Effect>},
    {11, 5, "Tangeant", "", ":/fxCurveTangentHover.png", &createEffectOfKind<CTangeantEffect>},
    {12, 5, "Triangle", "", ":/fxCurveTriangleHover.png", &createEffectOfKind<CTriangleEffect>},
    {4, 5, "Pulse", "", ":/fxCurveStrobeHover.png", &createEffectOfKind<CPulseEffect>},
    {9, 5, "Square", "", ":/fxCurveSquareHover.png", &createEffectOfKind<CSquareEffect>},
    {5, 5, "Ramp", "", ":/fxCurveRampHover.png", &createEffectOfKind<CRampEffect>},
    {3, 5, "Inverse Ramp", "", ":/fxCurveInversedRampHover.png", &createEffectOfKind<CRampInvEffect>},
    {6, 5, "Random", "", ":/fxCurveRandomHover.png", &createEffectOfKind<CRandomEffect>},
    {10, 5, "Strobe", "", ":/fxCurveStrobeHover.png", &createEffectOfKind<CStrobeEffect>},
    {13, 5, "Custom", "", ":/fxCurveStrobeHover.png", &createEffectOfKind<CCustomCurveEffect>},
    // Position effects.
    {221, 4, "Circle", "", ":/fxPositionCircleHover.png", &createEffectOfKind<CCirclePosEffect>},
    {222, 4, "Curve", "", ":/fxPositionCurveHover.png", &createEffectOfKind<CCurvePosEffect>},
    {224, 4, "Polygon", "", ":/fxPositionPolygonHover.png", &createEffectOfKind<CPolygonPosEffect>},
    {223, 4, "Line", "", ":/fxPositionLineHover.png", &createEffectOfKind<CLinePosEffect>},
    {225, 4, "Points", "", ":/fxPosition.png", &createEffectOfKind<CPointsPosEffect>},
    // Chaser effects.
    {321, 6, "Chaser #1", "", ":/fxChaser.png", &createEffectOfKind<CChaserType1Effect>},
    {322, 6, "Chaser #2", "", ":/fxChaser.png", &createEffectOfKind<CChaserType2Effect>},
    {323, 6, "Chaser #3", "", ":/fxChaser.png", &createEffectOfKind<CChaserType3Effect>},
    {324, 6, "Chaser #4", "", ":/fxChaser.png", &createEffectOfKind<CChaserType4Effect>},
    {325, 6, "Chaser random", "", ":/fxChaser.png", &createEffectOfKind<CChaserType5EffectRandom>},
    // Mapping value effects: the mapping kinds with a "Values" palette.
    {521, 8, "Rainbow", "Build a Rainbow mapping effect.", ":/fxMappingRainbowHover.png", &createEffectOfKind<CRainbowEffect>},
    {522, 8, "Spiral", "Build a Spiral mapping effect.", ":/fxMappingSpiralHover.png", &createEffectOfKind<CSpiralEffect>},
    {523, 8, "Burst", "Build a Burst mapping effect.", ":/fxMappingBurstHover.png", &createEffectOfKind<CBurstEffect>},
    {524, 8, "Butterfly", "Build a Butterfly mapping effect.", ":/fxMappingButterflyHover.png", &createEffectOfKind<CButterflyEffect>},
    {525, 8, "Plasma", "Build a Plasma mapping effect.", ":/fxMappingPlasmaHover.png", &createEffectOfKind<CPlasmaEffect>},
    {526, 8, "Media", "Build a Media mapping effect.", ":/fxMappingPictureHover.png", &createEffectOfKind<CMediaEffect>},
    {527, 8, "Knight Rider", "Build a Knight Rider mapping effect.", ":/fxMappingKnightRiderHover.png", &createEffectOfKind<CKnightRiderEffect>},
    {528, 8, "Sweep", "Build a Sweep mapping effect.", ":/fxMappingSweepHover.png", &createEffectOfKind<CSweepEffect>},
    {529, 8, "Sparkle", "Build a Sparkle mapping effect.", ":/fxMappingSparkleHover.png", &createEffectOfKind<CSparklesEffect>},
    {530, 8, "Perlin", "Build a Perlin mapping effect.", ":/fxMappingPerlinHover.png", &createEffectOfKind<CPerlinEffect>},
    // Pixel value effects: the pixel kinds with a "Values" palette.
    {621, 7, "Rainbow", "Build a Rainbow pixel effect.", ":/fxPixelRainbowHover.png", &createEffectOfKind<CRainbowEffect>},
    {622, 7, "Burst", "Build a Burst pixel effect.", ":/fxPixelBurstHover.png", &createEffectOfKind<CBurstEffect>},
    {623, 7, "Plasma", "Build a Plasma pixel effect.", ":/fxPixelPlasmaHover.png", &createEffectOfKind<CPlasmaEffect>},
    {624, 7, "Knight Rider", "Build a Knight Rider pixel effect.", ":/fxPixelKnightRiderHover.png", &createEffectOfKind<CKnightRiderEffect>},
    {625, 7, "Sweep", "", ":/fxPixelSweepHover.png", &createEffectOfKind<CSweepEffect>},
    {626, 7, "Sparkle", "", ":/fxPixelSparkleHover.png", &createEffectOfKind<CSparklesEffect>},
    {627, 7, "Random fill", "", ":/fxPixelRandomFillHover.png", &createEffectOfKind<CRandomFillEffect>},
    {628, 7, "Perlin", "Build a Perlin mapping effect.", ":/fxPixelPerlinHover.png", &createEffectOfKind<CPerlinEffect>},
};

} // namespace

// Each call builds a separate list, so a caller may change the result without touching the shared
// catalogue.
CEffectCatalogue buildEffectCatalogue()
{
    CEffectCatalogue catalogue;
    for (const EffectCatalogueRow &row : EffectCatalogueRows) {
        CEffectDescriptor d;
        d.kindId = row.kindId;
        d.category = row.category;
        // The conversion copies the characters, so the descriptor holds its own text and no
        // pointer into the table.
        d.name = QString::fromUtf8(row.name);
        d.description = QString::fromUtf8(row.description);
        d.iconPath = QString::fromUtf8(row.iconPath);
        d.creator = row.creator;
        catalogue.append(d);
    }
    return catalogue;
}

// The reference stays valid until the program's static objects are destroyed at exit. The list is
// const, so callers share one copy and should take a copy of their own if they need to alter it.
const CEffectCatalogue &effectCatalogue()
{
    // Built on first use (thread-safe), so that no static library depends on
    // the order of static initialisation.
    static const CEffectCatalogue catalogue = buildEffectCatalogue();
    return catalogue;
}

// Walks the list until the id matches. With the shared catalogue, id 41 gives a CTubeEffect, while
// 999 matches no row and gives null. The caller has to check the result before using it.
CEffect *createEffect(const CEffectCatalogue &catalogue, int kindId, bool suspended)
{
    for (const CEffectDescriptor &d : catalogue) {
        if (d.kindId != kindId)
            continue;
        // A match without a creator ends the search: the kind is known but cannot be made, and no
        // later row is tried.
        if (!d.creator)
            return nullptr;
        // The descriptor goes along with the call, so a class that serves several rows, such as
        // CRainbowEffect, can tell which kind it is being made for.
        CEffect *effect = d.creator(d);
        if (!effect)
            return nullptr;
        // This has to come before setDuration, since setting the duration would otherwise start
        // the first computation of an effect that was meant to wait.
        if (suspended)
            effect->setComputationSuspended(true);
        // Suspended effects get the same duration, so it is already in place when their
        // computation is allowed.
        effect->setDuration(5000);
        return effect;
    }
    return nullptr;
}

// Filters by a plain comparison and keeps the list order: category 4 gives Circle, Curve, Polygon,
// Line and Points. A category that no descriptor has, such as 9, gives an empty list.
CEffectCatalogue effectsOfCategory(const CEffectCatalogue &catalogue, int category)
{
    // Returning the whole list costs little, as a QList shares its data until one of the copies is
    // changed.
    if (category == 0)
        return catalogue;
    CEffectCatalogue result;
    for (const CEffectDescriptor &d : catalogue) {
        if (d.category == category)
            result.append(d);
    }
    return result;
}
