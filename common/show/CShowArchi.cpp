/*
 * Keeps a show's areas, mappings and named beam selections in step with its patch, and reads and
 * writes the whole show as an XML project. Each section has a save and a load method that
 * saveProject and loadProject call in turn. The sections depend on each other: fixtures come first
 * because selections find beams through fixture identities, and areas come last because mappings
 * and selections store just an area's name. Those names wait in two pending maps until loadAreas
 * can turn them into pointers. The first area has a special role, as it lists fixtures of the
 * other areas too. Things a damaged file makes the loaders drop are gathered as short, printable
 * names for a message to the user.
 */
#include "CShowArchi.h"

#include <algorithm>

#include "CArea.h"
#include "CFXLFixture.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CMappingItem.h"
#include "CScene.h"
#include "QKvlApplication.h"
#include "QKvlLineText.h"
#include "QKvlXmlDocument.h"
#include "QTimerLocker.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"
#include "QtFXLPath.h"
#include "QtKvlCore.h"
#include "QtKvlCoreBuilder.h"
#include "ShowCoreBuilder.h"

#include <QDebug>
#include <QSet>
#include <QTextBoundaryFinder>
#include <QFile>
#include <QSaveFile>
#include <QHash>
#include <QUuid>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <exception>

namespace {

bool showArchiIsEnd(QXmlStreamReader &reader, const char *name)
{
    return reader.isEndElement() && reader.name() == QLatin1String(name);
}

bool showArchiIsStart(QXmlStreamReader &reader, const char *name)
{
    return reader.isStartElement() && reader.name() == QLatin1String(name);
}

// Next token; false at the end of the input or on an error.
bool showArchiNext(QXmlStreamReader &reader)
{
    // Reading on after the end would itself raise an error, so the end is tested first. Callers
    // that see false check hasError() to tell a finished document from a broken one.
    if (reader.atEnd())
        return false;
    reader.readNext();
    return !reader.hasError() && reader.tokenType() != QXmlStreamReader::Invalid;
}

// Whether a character draws anything by itself: formats, controls, marks
// that go on another character and spaces do not. By whole character: tags
// and the extra variation selectors lie outside the first plane, in two
// UTF-16 units each.
// The signs that stand before a number in Arabic and other scripts are
// formats, yet each draws and carries the digits after it.
bool showArchiIsNumberSign(uint c)
{
    return (c >= 0x0600 && c <= 0x0605) || c == 0x06DD || c == 0x070F || c == 0x0890 || c == 0x0891 || c == 0x08E2
        || c == 0x110BD || c == 0x110CD;
}

bool showArchiShows(uint c)
{
    // This test has to come before the category test: number signs are in the Other_Format
    // category and would otherwise count as invisible.
    if (showArchiIsNumberSign(c))
        return true;
    switch (QChar::category(c)) {
    case QChar::Other_Format:
    case QChar::Other_Control:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Space:
        return false;
    // Spacing combining marks end up here and count as showing, unlike the non-spacing and
    // enclosing marks above.
    default:
        return true;
    }
}

bool showArchiShowsAnything(const QString &text)
{
    // Conversion to UCS-4 joins surrogate pairs, so each test sees a whole character. An empty
    // text shows nothing and gives false.
    const QVector<uint> codePoints = text.toUcs4();
    return std::any_of(codePoints.cbegin(), codePoints.cend(), showArchiShows);
}

bool showArchiIsTag(uint c)
{
    // The range includes the cancel tag 0xE007F, so code that looks for the end of a tag run has
    // to test for that one separately.
    return c >= 0xE0020 && c <= 0xE007F;
}

// Formats and controls draw nothing yet take room in the cut: a run of them
// before or inside a name pushed what shows out of the list ("La" for "Lamp
// wash" behind 39 tags). They go, except where they are part of what the user
// sees: a joiner after a character that shows (inside an emoji, or giving a
// letter its form at the end of a word), the tags of a flag after its symbol,
// and the number signs, which draw.
QString showArchiWithoutFormats(const QString &text)
{
    // Walks the text once by code point and copies what stays. Whether a joiner is kept depends on
    // the character before it (onShowing) and the one after it, so neither can be judged alone.
    const QVector<uint> codePoints = text.toUcs4();
    QString kept;
    kept.reserve(text.size());
    // Whether the last character kept shows, or is a mark on one that does.
    bool onShowing = false;
    for (int i = 0; i < codePoints.size(); ++i) {
        const uint c = codePoints.at(i);
        const QChar::Category category = QChar::category(c);
        if (showArchiIsNumberSign(c)) {
            kept.append(QString::fromUcs4(&c, 1));
            onShowing = true;
            continue;
        }
        if (category == QChar::Other_Format || category == QChar::Other_Control) {
            if (c == 0x200C || c == 0x200D) {
                // A joiner shapes what stands before it, and what follows
                // when that shows; one in a run of formats shapes nothing.
                const bool last = i + 1 == codePoints.size();
                // The 0 is a placeholder for the end of the text. It has no effect on the result,
                // since "last" alone already makes shapes true.
                const uint next = last ? 0 : codePoints.at(i + 1);
                const QChar::Category nextCategory = QChar::category(next);
                const bool shapes = last || showArchiShows(next) || nextCategory == QChar::Separator_Space
                    || nextCategory == QChar::Mark_NonSpacing || nextCategory == QChar::Mark_SpacingCombining;
                if (onShowing && shapes)
                    kept.append(QString::fromUcs4(&c, 1));
                // A dropped joiner also clears the flag, so a run of joiners goes as a whole. In
                // "A", joiner, joiner, "B" the first is dropped because a format follows it, and
                // the second because onShowing is now false.
                onShowing = onShowing && shapes;
                continue;
            }
            // A flag's tags follow the black flag and end with the cancel
            // tag: a region and its part, six letters at the most. Tags after
            // any other character draw nothing.
            if (showArchiIsTag(c) && i > 0 && codePoints.at(i - 1) == 0x1F3F4) {
                // Looks for at most six tags and then the cancel tag. A flag at index 0 with five
                // tags gives i = 1 and end = 6; if index 6 holds the cancel tag, indexes 1 to 6
                // are kept. Without a cancel tag in reach nothing is kept here, and the tags after
                // this one fail the test too, as the character before them is no longer the flag.
                int end = i;
                while (end < codePoints.size() && end - i < 6 && showArchiIsTag(codePoints.at(end))
                       && codePoints.at(end) != 0xE007F)
                    ++end;
                if (end < codePoints.size() && codePoints.at(end) == 0xE007F) {
                    for (int t = i; t <= end; ++t)
                        kept.append(QString::fromUcs4(&codePoints.at(t), 1));
                    // The loop's own increment then moves past the cancel tag. onShowing is still
                    // true from the flag, so a joiner after the sequence can be kept.
                    i = end;
                    continue;
                }
            }
            // A joiner that follows a dropped format no longer stands on a visible character and
            // is dropped as well.
            onShowing = false;
            continue;
        }
        kept.append(QString::fromUcs4(&c, 1));
        // Marks leave onShowing as it was: a letter with an accent still carries a joiner, while a
        // mark on a space does not.
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing
            || category == QChar::Mark_SpacingCombining)
            continue;
        onShowing = showArchiShows(c);
    }
    return kept;
}

} // namespace

CShowArchi::CShowArchi() = default;

CShowArchi::~CShowArchi()
{
    // The member list is emptied before the areas are deleted, so anything that reaches back to
    // the show during deletion finds no half-deleted area in it. Members of the base class, the
    // patch among them, are destroyed after this body and so still exist here.
    const QList<CArea *> owned = areas;
    areas.clear();
    qDeleteAll(owned);
    pendingMappingAreas.clear();
    pendingSelectionAreas.clear();
}

// Does nothing itself. AddFixture and AddFixtures call it once the mappings are refreshed;
// AddFixture may pass null, when the show has no area to give the fixture.
void CShowArchi::updateArea(CArea *)
{
}

void CShowArchi::clearPendingAreas()
{
    // The maps are keyed by object address and mean something only during one load. An entry left
    // over could match a later object that happens to get the same address.
    pendingMappingAreas.clear();
    pendingSelectionAreas.clear();
}

// --- fixtures and areas --------------------------------------------------

void CShowArchi::listInAreas(CFixture *fixture)
{
    // Every fixture lies in a zone: one that joins without its own (a new
    // one from the library, a copy of one that had none) is the first
    // zone's, as reading a project makes it.
    if (!fixture->getArea() && !areas.isEmpty())
        fixture->setArea(areas.first());
    // Still null when the show has no areas yet, as while a project's patch is read. loadAreas
    // then places the fixture.
    CArea *own = fixture->getArea();
    if (own)
        own->addFixture(fixture);
    // The first area lists the fixture in addition to its own zone. With areas A and B, a fixture
    // of B is listed in both, but its getArea() stays B. removeFixtures undoes exactly these two
    // listings.
    if (!areas.isEmpty() && areas.first() != own)
        areas.first()->addFixture(fixture);
}

bool CShowArchi::AddFixture(CFixture *fixture)
{
    const bool result = CShow::AddFixture(fixture);
    if (!fixture)
        return result;
    listInAreas(fixture);
    CArea *own = fixture->getArea();
    // The loop runs over a copy, so it stays valid even if updateMapping changes the member list.
    const QList<CMappingItem *> items = mappingItems;
    for (CMappingItem *item : items) {
        if (item->getArea() == own)
            updateMapping(item);
    }
    updateArea(own);
    return result;
}

// Does the same work as AddFixture for a whole list, but refreshes each affected zone once at the
// end. Adding 200 fixtures spread over two zones calls updateArea twice, not 200 times.
bool CShowArchi::AddFixtures(const QList<CFixture *> &list)
{
    const bool result = CShow::AddFixtures(list);
    QList<CArea *> noted;
    for (CFixture *fixture : list) {
        if (!fixture)
            continue;
        listInAreas(fixture);
        CArea *own = fixture->getArea();
        if (own && !noted.contains(own))
            noted.append(own);
    }
    const QList<CMappingItem *> items = mappingItems;
    for (CMappingItem *item : items) {
        if (item->getArea() && noted.contains(item->getArea()))
            updateMapping(item);
    }
    for (CArea *area : qAsConst(noted))
        updateArea(area);
    return result;
}

bool CShowArchi::DeleteFixture(CFixture *fixture)
{
    // True only if the fixture was really in the patch: one that is absent is not among those
    // taken, and null never gets that far.
    return fixture && removeFixtures({fixture}).size() == 1;
}

QList<CFixture *> CShowArchi::removeFixtures(const QList<CFixture *> &list)
{
    // Fixtures are grouped by area first, so each area drops its whole set in one call. A fixture
    // goes into the group of its own zone and that of the first area, the two places listInAreas
    // put it.
    QHash<CArea *, QSet<CFixture *>> byZone;
    CArea *first = areas.isEmpty() ? nullptr : areas.first();
    for (CFixture *fixture : list) {
        if (!fixture)
            continue;
        CArea *own = fixture->getArea();
        if (own)
            byZone[own].insert(fixture);
        if (first && first != own)
            byZone[first].insert(fixture);
    }
    for (auto zone = byZone.cbegin(); zone != byZone.cend(); ++zone)
        zone.key()->removeFixtures(zone.value());
    // The areas let go before the patch does. What is returned are the fixtures taken, which the
    // caller owns from here on.
    return takeFixtures(list);
}

bool CShowArchi::DeleteFixtures(const QList<CFixture *> &list)
{
    // The zones are noted before anything is removed, so the result does not depend on what
    // removal does to a fixture's area.
    QList<CArea *> noted;
    for (CFixture *fixture : list) {
        CArea *own = fixture ? fixture->getArea() : nullptr;
        if (!noted.contains(own))
            noted.append(own);
    }
    // Compares sizes because duplicates and nulls are not taken. A list of A, A and null takes one
    // fixture out of three entries, so the answer is false.
    const bool all = removeFixtures(list).size() == list.size();
    const QList<CMappingItem *> items = mappingItems;
    for (CMappingItem *item : items) {
        if (noted.contains(item->getArea()))
            updateMapping(item);
    }
    return all;
}

// Hands the area to the show, whose destructor deletes every area in the list. An area added to an
// empty list becomes the first one and so the default zone for new fixtures.
void CShowArchi::addArea(CArea *area)
{
    // An area listed already, or a scene in the list already, would be
    // listed twice and deleted twice with the show.
    if (!area || areas.contains(area))
        return;
    areas.append(area);
    for (CScene *scene : area->getScenes()) {
        if (!containsScene(scene))
            InsertScene(scene, -1);
    }
}

// Takes the area and its scenes out of the show's lists. The area itself is not deleted here, and
// the destructor no longer reaches it.
void CShowArchi::removeArea(CArea *area)
{
    if (!area)
        return;
    areas.removeAll(area);
    for (CScene *scene : area->getScenes())
        DeleteScene(scene);
}

void CShowArchi::moveArea(CArea *area, int newIndex)
{
    const int from = areas.indexOf(area);
    if (from < 0)
        return;
    // The target is kept inside the list: with three areas, 7 becomes 2 and -1 becomes 0. The list
    // cannot be empty here, since the area was found in it. A move to or from position 0 changes
    // which area is the default zone.
    areas.move(from, qBound(0, newIndex, areas.size() - 1));
}

QList<CScene *> CShowArchi::getScenesOfArea(CArea *area) const
{
    // Null stands for the whole show: the scenes of all areas follow one another in area order.
    if (area)
        return area->getScenes();
    QList<CScene *> all;
    for (CArea *a : areas)
        all += a->getScenes();
    return all;
}

QList<CFixtureBeamSelectionsShowArchi *> CShowArchi::getBeamSelectionsOfArea(CArea *area)
{
    // Null returns every selection, including those that belong to no area.
    if (!area)
        return beamSelections;
    QList<CFixtureBeamSelectionsShowArchi *> result;
    for (CFixtureBeamSelectionsShowArchi *selection : qAsConst(beamSelections)) {
        if (selection->getArea() == area)
            result.append(selection);
    }
    return result;
}

QList<CMappingItem *> CShowArchi::getMappingsOfArea(CArea *area) const
{
    // Null has another meaning here than in the two methods above: it returns the mappings without
    // an area, not all of them.
    QList<CMappingItem *> result;
    for (CMappingItem *item : mappingItems) {
        if (item->getArea() == area)
            result.append(item);
    }
    return result;
}

// --- patch ----------------------------------------------------------------

bool CShowArchi::saveFixtures(QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("PATCH"));
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(fixtures.count()));
    writer.writeAttribute(QStringLiteral("KVLTLUNIVERSE"), QString::number(getNumberOfUniverses()));
    // Collects each profile once, in order of first use, so that a profile shared by many fixtures
    // is written a single time.
    QList<CFXLFixture *> profiles;
    for (CFixture *fixture : fixtures) {
        if (fixture->getFXLFixture() && !profiles.contains(fixture->getFXLFixture()))
            profiles.append(fixture->getFXLFixture());
    }
    // Each profile is followed directly by its fixtures, because loadFixtures gives a fixture the
    // last profile it has read. A patch of a (profile P), b (profile Q) and c (P) is written as P,
    // a, c, Q, b. Patch order is lost in the file, but adding the fixtures on load sorts them
    // again.
    for (CFXLFixture *profile : qAsConst(profiles)) {
        QKvlApplication::processPendingEvents();
        if (!profile->writeLibrary(writer, true))
            return false;
        for (CFixture *fixture : fixtures) {
            if (fixture->getFXLFixture() == profile && !fixture->write(&writer))
                return false;
        }
    }
    writer.writeEndElement();
    return !writer.hasError();
}

CFixture *CShowArchi::createPatchedFixture(CFXLFixture *profile, int type)
{
    // A null result is allowed: loadFixtures lists the fixture as left out and skips its element.
    return showCoreBuilder()->createFixture(profile, type);
}

// Handles an element that names a profile in the library (LIBRARY) or contains one (FXLLIBRARY).
// The result tells whether the element was a profile element, not whether loading worked. On
// failure current becomes null, which makes loadFixtures leave out the fixtures that follow, up to
// the next usable profile.
bool CShowArchi::readProfileElement(QXmlStreamReader &reader, CFXLFixture *&current)
{
    if (showArchiIsStart(reader, "LIBRARY")) {
        // Read before the element is skipped, since the attributes belong to the token the reader
        // stands on.
        QString name = reader.attributes().value(QLatin1String("NAME")).toString();
        reader.skipCurrentElement();
        current = nullptr;
        if (name.isEmpty())
            return true;
        // The stored name is looked up with a "2" added: "Spot" is searched for as "Spot2".
        name += QLatin1Char('2');
        // A name that would leave the library folder is a missing profile.
        QString path = QtFXLPath::findInLibrary(name);
        if (path.isEmpty() && !QTimerLocker::isHeldByCurrentThread())
            path = QtKvlCore::instance()->askForMissingProfile(name);
        if (!path.isEmpty())
            current = getFXLFixture(path, 0);
        return true;
    }
    if (!showArchiIsStart(reader, "FXLLIBRARY"))
        return false;
    // Kept now because readLibrary moves the reader on, and the name is needed for the message if
    // it fails.
    const QString storedName = reader.attributes().value(QLatin1String("FXLNAME")).toString();
    CFXLFixture *profile = QtFXL::builder()->createFixture();
    if (profile && profile->readLibrary(reader, false)) {
        // The given profile may be deleted here in favour of an equal one in the cache, so only
        // the returned pointer may be used afterwards.
        current = adoptProfile(profile);
    } else {
        // Covers both failures: the builder gave null, which delete accepts, or the profile could
        // not be read.
        delete profile;
        current = nullptr;
        const QString shown = leftOutName(storedName);
        noteLeftOut(QStringLiteral("profile \"%1\"").arg(shown.isEmpty() ? QStringLiteral("(no name)") : shown));
        // Leave the damaged element behind as a whole.
        while (!reader.hasError() && !reader.atEnd() && !showArchiIsEnd(reader, "FXLLIBRARY"))
            reader.readNext();
    }
    return true;
}

// Stores the text of the first 12 things only, while leftOutCount goes on counting. With 15
// dropped, leftOutOnReadText shows 12 lines and "... and 3 more".
void CShowArchi::noteLeftOut(const QString &what)
{
    // One line for each: a name read from the file may hold line breaks,
    // which would push the rest of the message off the screen.
    if (leftOutNames.size() < 12)
        leftOutNames.append(what.simplified());
    ++leftOutCount;
}

// Makes a name from the file fit for a one-line list entry of at most 80 UTF-16 units. It tries
// the whole name, then a cut at a character boundary, then just the visible characters. An empty
// result tells the caller to use another label.
QString CShowArchi::leftOutName(const QString &name)
{
    // Marks that set the writing direction go: one left open would turn the
    // rest of the message around, the closing advice with it.
    const QString text = showArchiWithoutFormats(QKvlLineText::fromName(name)).simplified();
    // A name of nothing but invisible characters names nothing: the caller
    // then gives the number or place the thing is known by.
    if (!showArchiShowsAnything(text))
        return QString();
    if (text.size() <= 80)
        return text;
    // The cut keeps each character whole: an emoji's two UTF-16 units, a
    // letter with its accents.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    // If position 80 falls inside a character, the cut moves back to where that character starts.
    // With an emoji in units 79 and 80 (counted from 0), the cut is at 79.
    characters.setPosition(80);
    if (!characters.isAtBoundary())
        characters.toPreviousBoundary();
    // toPreviousBoundary can give -1 when there is no boundary before; qMax turns that into an
    // empty cut, which the test below rejects.
    const QString cut = text.left(qMax(0, characters.position())).trimmed();
    if (showArchiShowsAnything(cut))
        return cut;
    // What shows lies beyond the cut: behind a run of tags or joiners, or in
    // one letter under more marks than the list has room for. The list then
    // gives the characters that show, without what goes on them.
    QString shown;
    for (const uint c : text.toUcs4()) {
        const bool space = QChar::category(c) == QChar::Separator_Space;
        if (!space && !showArchiShows(c))
            continue;
        // A character outside the first plane takes two units. At 79 units a plain letter still
        // fits (80), while an emoji would make 81 and ends the loop.
        if (shown.size() + (QChar::requiresSurrogates(c) ? 2 : 1) > 80)
            break;
        shown.append(space ? QString(QLatin1Char(' ')) : QString::fromUcs4(&c, 1));
    }
    return shown.simplified();
}

// The reader must still stand on the fixture's start tag. A fixture without a visible name is
// shown by its number, at least two digits wide: INDEX 7 gives "#07", and a missing INDEX gives
// "#00".
QString CShowArchi::leftOutFixtureName(const QXmlStreamReader &reader)
{
    const QString name = leftOutName(reader.attributes().value(QLatin1String("NAME")).toString());
    if (!name.isEmpty())
        return name;
    return QStringLiteral("#%1").arg(reader.attributes().value(QLatin1String("INDEX")).toUInt(), 2, 10, QLatin1Char('0'));
}

QString CShowArchi::leftOutOnReadText() const
{
    QString text = leftOutNames.join(QLatin1Char('\n'));
    if (leftOutCount > leftOutNames.size())
        text += QStringLiteral("\n... and %1 more").arg(leftOutCount - leftOutNames.size());
    return text;
}

bool CShowArchi::loadFixtures(QXmlStreamReader &reader)
{
    // Fixtures are collected here and join the patch together at the end. That way the lock is not
    // held while profiles are loaded, the user is asked for one or GUI events run, and the patch
    // is sorted once.
    QList<CFixture *> loaded;
    // Identities already in the patch: a damaged file may give two fixtures
    // one identity, which would make every reference to it ambiguous.
    QHash<QString, CFixture *> identities;
    for (CFixture *fixture : qAsConst(fixtures))
        identities.insert(fixture->getUuid(), fixture);
    bool result = true;
    try {
        const QXmlStreamAttributes a = reader.attributes();
        bool ok = false;
        // Parsed in 64 bits so that a huge number is capped and not rejected: 5000000000 gives the
        // maximum, where a 32-bit parse would fail and give 1. Missing, unreadable, negative, 0
        // and 1 all give one universe.
        const qlonglong universes = a.value(QLatin1String("KVLTLUNIVERSE")).toLongLong(&ok);
        // Universe numbers are stored in 8 bits; the show keeps its maximum.
        setNumberOfUniverses(ok && universes >= 2 ? int(qMin<qlonglong>(universes, MaxStoredUniverses)) : 1);
        // Carried from one element to the next: a fixture has the profile that stands before it in
        // the file.
        CFXLFixture *current = nullptr;
        while (showArchiNext(reader)) {
            if (showArchiIsEnd(reader, "PATCH"))
                break;
            // Profiles stand inside "FIXTURES" or directly in the patch.
            if (!reader.isStartElement() || showArchiIsStart(reader, "FIXTURES"))
                continue;
            if (readProfileElement(reader, current)) {
                continue;
            } else if (showArchiIsStart(reader, "FIXTURE")) {
                CFixture *fixture = nullptr;
                // The collected fixtures are not in the patch yet, so both numbers count towards
                // the limit.
                if (current && fixtures.count() + loaded.size() < MaxPatchedFixtures) {
                    QKvlApplication::processPendingEvents();
                    const int type = reader.attributes().value(QLatin1String("TYPE")).toInt();
                    fixture = createPatchedFixture(current, type);
                }
                if (!fixture) {
                    // The name has to be taken before the element is skipped, while the reader
                    // still has its attributes.
                    noteLeftOut(QStringLiteral("fixture \"%1\"").arg(leftOutFixtureName(reader)));
                    reader.skipCurrentElement();
                    continue;
                }
                fixture->read(&reader);
                if (CFixture *first = identities.value(fixture->getUuid())) {
                    // The first fixture keeps the identity the references
                    // name; the later one stays patched under a new one.
                    qWarning() << "CShowArchi::loadFixtures: two fixtures share the identity" << fixture->getUuid()
                               << "- the later one gets a new identity";
                    const QString shared = fixture->getUuid();
                    fixture->setUuid(QUuid::createUuid().toString(QUuid::WithoutBraces));
                    // Set again only after the later fixture has given the identity up.
                    // loadSelections looks fixtures up by identity, and the saved references mean
                    // this first one.
                    first->setUuid(shared);
                }
                // Runs for renamed fixtures too, so a third fixture with the same identity is also
                // caught.
                identities.insert(fixture->getUuid(), fixture);
                loaded.append(fixture);
                for (CFixtureBeam *beam : fixture->getBeams()) {
                    // A copy, so the loop stays valid if addBeam changes the beam's own list.
                    const QList<CFixtureBeamSelections *> selections = beam->getSelections();
                    for (CFixtureBeamSelections *selection : selections)
                        selection->addBeam(beam, 0);
                }
            } else {
                reader.skipCurrentElement();
            }
        }
        result = !reader.hasError();
    } catch (const std::exception &) {
        qWarning() << "CTLShow::loadFixtures";
        result = false;
    } catch (...) {
        qWarning() << "CTLShow::loadFixtures";
        result = false;
    }
    // Reached after an error or exception too: the fixtures read up to then are kept in the patch,
    // though the result is false.
    if (!loaded.isEmpty()) {
        QTimerLocker locker(QStringLiteral("CShowArchi::loadFixtures"));
        AddFixtures(loaded);
    }
    QKvlApplication::processPendingEvents();
    return result;
}

// --- mappings ---------------------------------------------------------------

bool CShowArchi::saveMappings(QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("KVLTLMAPPINGS"));
    // Mappings without an area are not saved. The list is built first because the count goes into
    // the start tag, ahead of the items.
    const QList<CMappingItem *> withArea = [this] {
        QList<CMappingItem *> list;
        for (CMappingItem *item : qAsConst(mappingItems)) {
            if (item->getArea())
                list.append(item);
        }
        return list;
    }();
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(withArea.size()));
    for (CMappingItem *item : withArea) {
        if (!item->write(writer))
            return false;
        QKvlApplication::processPendingEvents();
    }
    writer.writeEndElement();
    return !writer.hasError();
}

bool CShowArchi::loadMappings(QXmlStreamReader &reader)
{
    try {
        // The count is only a check for the log here. A difference does not make loading fail,
        // whereas in loadSelections it does.
        const int expected = reader.attributes().value(QLatin1String("KVLTLNB")).toInt();
        while (showArchiNext(reader)) {
            if (showArchiIsEnd(reader, "KVLTLMAPPINGS"))
                break;
            if (!reader.isStartElement())
                continue;
            if (mappingItems.size() < MaxSectionItems && showArchiIsStart(reader, "MAPPING")) {
                const QString areaName = reader.attributes().value(QLatin1String("AREA")).toString();
                auto *item = new CMappingItem;
                item->read(reader);
                addMapping(item);
                // The area sections come later in the file, so the name is kept until loadAreas
                // reads an area called that.
                pendingMappingAreas.insert(item, areaName);
            } else if (mappingItems.size() < MaxSectionItems && showArchiIsStart(reader, "KVLTLMAPPING")) {
                CMappingItem *item = CMappingItem::readOld(reader);
                addMapping(item);
                pendingMappingAreas.insert(item, reader.attributes().value(QLatin1String("KVLTLAREA")).toString());
            }
            // Closes the element for both forms and for unknown ones. It relies on read and
            // readOld leaving the reader on the start tag: called on an end tag, it would run on
            // to the end of the whole section and lose the remaining mappings.
            reader.skipCurrentElement();
        }
        if (mappingItems.size() != expected)
            qDebug() << "Wrong amount of mappings";
        QKvlApplication::processPendingEvents();
        return !reader.hasError();
    } catch (const std::exception &) {
        qWarning() << "CTLShow::loadFixtures";
    } catch (...) {
        qWarning() << "CTLShow::loadFixtures";
    }
    return false;
}

// --- named selections -------------------------------------------------------

bool CShowArchi::saveSelections(QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("KVLTLSELECTIONS"));
    // Counted with the same condition as the loop below uses, because loadSelections reports
    // failure when the number and the elements differ.
    int withArea = 0;
    for (CFixtureBeamSelectionsShowArchi *selection : qAsConst(beamSelections)) {
        if (selection->getArea())
            ++withArea;
    }
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(withArea));
    for (CFixtureBeamSelectionsShowArchi *selection : qAsConst(beamSelections)) {
        if (!selection->getArea())
            continue;
        writer.writeStartElement(QStringLiteral("KVLTLSELECTION"));
        writer.writeAttribute(QStringLiteral("KVLTLNAME"), selection->getName());
        writer.writeAttribute(QStringLiteral("KVLUID"), selection->getUuid());
        writer.writeAttribute(QStringLiteral("KVLTLAREA"), selection->getArea()->getName());
        writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(selection->count()));
        for (const CFixtureBeamSelections::Entry &entry : selection->getEntries()) {
            CFixtureBeam *beam = entry.first;
            CFixture *fixture = beam ? beam->getFixture() : nullptr;
            writer.writeStartElement(QStringLiteral("KVLTLBEAM"));
            // A beam is stored as its fixture's identity and its index within that fixture, so
            // moving the fixture to another address does not break the reference.
            writer.writeAttribute(QStringLiteral("KVLUID"), fixture ? fixture->getUuid() : QString());
            writer.writeAttribute(QStringLiteral("KVLTLINDEX"), QString::number(beam ? beam->getIndex() : 0));
            writer.writeEndElement();
        }
        writer.writeEndElement();
        QKvlApplication::processPendingEvents();
    }
    writer.writeEndElement();
    return !writer.hasError();
}

bool CShowArchi::loadSelections(QXmlStreamReader &reader)
{
    try {
        const int expected = reader.attributes().value(QLatin1String("KVLTLNB")).toInt();
        while (showArchiNext(reader)) {
            if (showArchiIsEnd(reader, "KVLTLSELECTIONS"))
                break;
            if (!showArchiIsStart(reader, "KVLTLSELECTION"))
                continue;
            // Past the limit the elements are skipped whole. The count check at the end then fails
            // unless the stored number matches what was kept.
            if (beamSelections.size() >= MaxSectionItems) {
                reader.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes a = reader.attributes();
            auto *selection = new CFixtureBeamSelectionsShowArchi(a.value(QLatin1String("KVLTLNAME")).toString());
            selection->setUuid(a.value(QLatin1String("KVLUID")).toString());
            const QString areaName = a.value(QLatin1String("KVLTLAREA")).toString();
            QList<CFixtureBeam *> beams;
            while (showArchiNext(reader)) {
                if (showArchiIsEnd(reader, "KVLTLSELECTION"))
                    break;
                if (!showArchiIsStart(reader, "KVLTLBEAM"))
                    continue;
                const QXmlStreamAttributes b = reader.attributes();
                const QString uuid = b.value(QLatin1String("KVLUID")).toString();
                // The identity may belong to no object or to one of another kind; the cast gives
                // null for both and the beam is dropped. The fixtures must therefore have been
                // read already.
                if (auto *fixture = dynamic_cast<CFixture *>(QKvlUuidManager::findObject(uuid))) {
                    if (CFixtureBeam *beam = fixture->getBeam(b.value(QLatin1String("KVLTLINDEX")).toInt()))
                        beams.append(beam);
                }
                reader.skipCurrentElement();
            }
            selection->addBeams(beams);
            qDebug() << selection->getName();
            qDebug() << QString::number(selection->count());
            pendingSelectionAreas.insert(selection, areaName);
            insertBeamSelection(selection, -1);
        }
        // False makes loadProject report failure, but the selections read so far stay in the show.
        if (beamSelections.size() != expected) {
            qDebug() << "Wrong number of beams";
            return false;
        }
        return true;
    } catch (const std::exception &) {
        qWarning() << "CTLShow::loadFixtures";
    } catch (...) {
        qWarning() << "CTLShow::loadFixtures";
    }
    return false;
}

// --- areas ------------------------------------------------------------------

bool CShowArchi::saveAreas(QXmlStreamWriter &writer)
{
    // Written in list order, which matters on loading: the first area read becomes the default
    // zone again.
    writer.writeStartElement(QStringLiteral("KVLTLAREAS"));
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(areas.size()));
    for (CArea *area : qAsConst(areas)) {
        QKvlApplication::processPendingEvents();
        if (!area->write(writer))
            return false;
    }
    writer.writeEndElement();
    return !writer.hasError();
}

// Reads the areas and gives the waiting selections and mappings their area by name. It has to run
// after those sections, since it looks only at items already loaded. If two areas share a name,
// the one read later gets the items.
bool CShowArchi::loadAreas(QXmlStreamReader &reader)
{
    try {
        const int expected = reader.attributes().value(QLatin1String("KVLTLNB")).toInt();
        while (showArchiNext(reader)) {
            if (showArchiIsEnd(reader, "KVLTLAREAS"))
                break;
            if (!showArchiIsStart(reader, "KVLTLAREA"))
                continue;
            if (areas.size() >= MaxSectionItems) {
                reader.skipCurrentElement();
                continue;
            }
            CArea *area = createArea();
            area->read(reader);
            for (const QString &scene : area->partlyReadScenes())
                noteLeftOut(QStringLiteral("part of scene \"%1\"").arg(leftOutName(scene)));
            for (CScene *scene : area->getScenes()) {
                if (!containsScene(scene))
                    InsertScene(scene, -1);
            }
            areas.append(area);
            for (CFixtureBeamSelectionsShowArchi *selection : qAsConst(beamSelections)) {
                if (pendingSelectionAreas.value(selection) == area->getName())
                    selection->setArea(area);
            }
            const QList<CMappingItem *> items = mappingItems;
            for (CMappingItem *item : items) {
                if (pendingMappingAreas.value(item) == area->getName()) {
                    item->setArea(area);
                    updateMapping(item);
                }
            }
        }
        if (areas.size() != expected)
            qDebug() << "Wrong amount of areas";
        if (!areas.isEmpty()) {
            CArea *global = areas.first();
            // Fixtures that still have no area now go to the first one. Both calls are needed: one
            // lists the fixture in the area, the other makes the fixture point back to it.
            for (CFixture *fixture : fixtures) {
                if (!fixture->getArea()) {
                    global->addFixture(fixture);
                    fixture->setArea(global);
                }
            }
        }
        QKvlApplication::processPendingEvents();
        return !reader.hasError();
    } catch (const std::exception &) {
        qWarning() << "CTLShow::loadAreas";
    } catch (...) {
        qWarning() << "CTLShow::loadAreas";
    }
    return false;
}

// --- project file -----------------------------------------------------------

CArea *CShowArchi::createArea()
{
    // loadAreas puts the new area in the list, and from then on the show owns it.
    return new CArea(this);
}

bool CShowArchi::saveExtraSections(QXmlStreamWriter &)
{
    // True lets saveProject go on to the frames and areas; false would abandon the whole save.
    return true;
}

bool CShowArchi::loadExtraSection(QXmlStreamReader &)
{
    // False means the element was not recognised, and loadProject then skips it. Code that returns
    // true must have read the element to its end, since nothing skips it afterwards.
    return false;
}

bool CShowArchi::saveProject(QXmlStreamWriter &writer)
{
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("SHWFILE"));
    // The chain stops at the first section that fails. The order is the one loading needs: the
    // patch before the selections, the areas last.
    const bool ok = saveFixtures(writer) && saveMappings(writer) && saveSelections(writer)
                    && saveExtraSections(writer) && saveFrames(&writer) && saveAreas(writer);
    if (!ok)
        return false;
    writer.writeEndElement();
    writer.writeEndDocument();
    return !writer.hasError();
}

// Reads the sections in the order the file has them. Nothing is rolled back on failure: what was
// read before it stays in the show, and the result is false.
bool CShowArchi::loadProject(QXmlStreamReader &reader)
{
    clearPendingAreas();
    bool ok = true;
    bool root = false;
    while (showArchiNext(reader)) {
        if (!reader.isStartElement())
            continue;
        if (!root) {
            // Another root element ends the loop with root still false, so a foreign XML file is
            // refused before any section is read.
            if (reader.name() != QLatin1String("SHWFILE"))
                break;
            root = true;
            continue;
        }
        // In each branch the load call stands before "&& ok", so a section is still read after an
        // earlier one failed.
        if (showArchiIsStart(reader, "PATCH"))
            ok = loadFixtures(reader) && ok;
        else if (showArchiIsStart(reader, "KVLTLMAPPINGS"))
            ok = loadMappings(reader) && ok;
        else if (showArchiIsStart(reader, "KVLTLSELECTIONS"))
            ok = loadSelections(reader) && ok;
        else if (showArchiIsStart(reader, "KVLTLFRAMES"))
            ok = loadFrames(&reader) && ok;
        else if (showArchiIsStart(reader, "KVLTLAREAS"))
            ok = loadAreas(reader) && ok;
        else if (!loadExtraSection(reader))
            reader.skipCurrentElement();
    }
    clearPendingAreas();
    if (reader.hasError())
        qWarning().noquote() << "CShowArchi::loadProject:" << reader.errorString();
    return root && ok && !reader.hasError();
}

bool CShowArchi::saveProjectFile(const QString &path, QString *error)
{
    auto fail = [&](const QString &why) {
        qWarning().noquote() << "CShowArchi::saveProjectFile: Unable to write" << path << why;
        if (error)
            *error = why;
        return false;
    };
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // save leaves the existing project as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    QXmlStreamWriter writer(&file);
    const bool written = saveProject(writer);
    if (!written || writer.hasError()) {
        // The reason first: cancelling gives the file an error of its own.
        const QString why = writer.hasError() ? QKvlXmlDocument::writeError(writer)
                                              : QStringLiteral("a part of the project could not be written");
        file.cancelWriting();
        return fail(why);
    }
    // Writing can still fail at this last step, so success is reported only after it.
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

// Checks, without building any objects, that the bytes are one well-formed document with the
// project's root element. Input cut off in the middle ends in a reader error and gives false, as
// does empty input. The contents of the sections are not examined.
bool CShowArchi::isCompleteProject(const QByteArray &bytes)
{
    QXmlStreamReader reader;
    QKvlXmlDocument::open(reader, bytes);
    bool root = false;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && !root) {
            if (reader.name() != QLatin1String("SHWFILE"))
                return false;
            root = true;
        }
    }
    return root && !reader.hasError();
}

// Opens the file and loads the project from it. On failure error may be an empty string: the XML
// was readable, but the root was wrong or a section reported a problem.
bool CShowArchi::loadProjectFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "Unable to read" << path << file.errorString();
        if (error)
            *error = file.errorString();
        return false;
    }
    QXmlStreamReader reader;
    QKvlXmlDocument::open(reader, &file);
    if (!loadProject(reader)) {
        // A refusal before reading names its own line.
        if (error)
            *error = !reader.hasError()                  ? QString()
                : QKvlXmlDocument::isRefused(reader) ? reader.errorString()
                                                         : QStringLiteral("%1 (line %2)")
                                                               .arg(reader.errorString())
                                                               .arg(reader.lineNumber());
        return false;
    }
    // Set only after a full success, so a project that loaded in part does not take the file's
    // name and a later save is not pointed at that file by this call.
    setFileName(path);
    return true;
}
