#include "CShow.h"

#include "QKvlApplication.h"

#include "CDmxAddr.h"
#include "CDmxFixtureData.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "QCrashDumpHandler.h"
#include "QTimerLocker.h"
#include "QtKvlCore.h"
#include "QtKvlWord.h"
#include "ShowCoreBuilder.h"

#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLProfileFile.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"
#include "QtFXLFunctions.h"
#include "QtFXLPath.h"

#include <QBitArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <exception>
#include <memory>

quint16 CShow::maxUniverse = 10;
KvlHook<void(int)> CShow::universeCountChanged{"CShow::universeCountChanged", KvlHookOptional};

namespace {

CShow *g_currentShow = nullptr;
int g_numberOfUniverses = 1;

// What one project may bring into a show; more is damage or an attack.
constexpr int MaxFixtures = 65536;
constexpr int MaxBeamSelections = 65536;

void setUniverseCount(int count)
{
    const int before = g_numberOfUniverses;
    g_numberOfUniverses = qBound(1, count, qMax(1, int(CShow::maxUniverse)));
    if (g_numberOfUniverses != before)
        CShow::universeCountChanged(g_numberOfUniverses);
}

void warnException(const char *operation, const std::exception *e = nullptr)
{
    if (e)
        qWarning().noquote() << operation << e->what();
    else
        qWarning().noquote() << operation;
}

bool isStart(const QXmlStreamReader *r, const char *name)
{
    return r->isStartElement() && r->name() == QLatin1String(name);
}

bool isEnd(const QXmlStreamReader *r, const char *name)
{
    return r->isEndElement() && r->name() == QLatin1String(name);
}

// Reads the next token; false at the end of the document or on an error.
bool nextToken(QXmlStreamReader *r)
{
    if (r->atEnd())
        return false;
    const QXmlStreamReader::TokenType token = r->readNext();
    return token != QXmlStreamReader::Invalid && !r->hasError();
}

void reportReaderError(const char *operation, const QXmlStreamReader *r)
{
    if (r->hasError())
        qWarning().noquote() << QStringLiteral("%1: %2 (line %3)")
                                    .arg(QLatin1String(operation), r->errorString())
                                    .arg(r->lineNumber());
}

// A profile path with one kind of separator: "\\" (as Windows writes them,
// and as custom profiles are named) and "/" name the same folder.
QString unifiedProfilePath(const QString &path)
{
    QString unified = path;
    unified.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return unified;
}

// The kinds of a profile's channels in its current mode, in order: what
// tells two custom profiles apart.
QList<int> customChannelKinds(const CFXLFixture *profile)
{
    QList<int> kinds;
    for (const CFXLChannel *channel : profile->getChannels(-1))
        kinds.append(channel ? channel->type : -1);
    return kinds;
}

// How many names "KEY", "KEY_2"... a custom profile may try.
constexpr int MaxCustomNameAttempts = 999;

// The file name a custom profile's key is stored under, in the library's
// "_custom" folder: letters and digits of any script stay as they are; what a
// path cannot hold (separators, drive colons, wildcards, control characters,
// leading or trailing dots and spaces, a second dot in a row) is written as "%" and its code in hex,
// and "%" itself likewise, so that two different keys never share a file.
// Keys of plain names come out unchanged, so existing files are found again.
QString sanitisedKey(const QString &key)
{
    auto escaped = [](QChar c) {
        return QLatin1Char('%') + QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
    };
    QString out;
    out.reserve(key.size());
    for (int i = 0; i < key.size(); ++i) {
        const QChar c = key.at(i);
        const ushort u = c.unicode();
        const bool unsafe = u < 0x20 || u == 0x7f || u == '/' || u == '\\' || u == ':' || u == '*' || u == '?'
                            || u == '"' || u == '<' || u == '>' || u == '|' || u == '%'
                            || (c.isSurrogate() && !(c.isHighSurrogate() && i + 1 < key.size()
                                                     && key.at(i + 1).isLowSurrogate())
                                && !(c.isLowSurrogate() && i > 0 && key.at(i - 1).isHighSurrogate()));
        out += unsafe ? escaped(c) : QString(c);
    }
    // Dots and spaces at either end vanish from names on some systems.
    int first = 0;
    while (first < out.size() && (out.at(first) == QLatin1Char('.') || out.at(first) == QLatin1Char(' ')))
        ++first;
    int last = out.size();
    while (last > first && (out.at(last - 1) == QLatin1Char('.') || out.at(last - 1) == QLatin1Char(' ')))
        --last;
    if (first == last)
        return QString(); // nothing but dots and spaces: no name
    QString trimmed;
    for (int i = 0; i < first; ++i)
        trimmed += escaped(out.at(i));
    // No ".." inside a name either: path checks take it for a climb.
    const QString middle = out.mid(first, last - first);
    for (int i = 0; i < middle.size(); ++i) {
        const bool secondDot = middle.at(i) == QLatin1Char('.') && i > 0 && middle.at(i - 1) == QLatin1Char('.');
        trimmed += secondDot ? escaped(middle.at(i)) : QString(middle.at(i));
    }
    for (int i = last; i < out.size(); ++i)
        trimmed += escaped(out.at(i));
    // Device names that some systems resolve whatever the folder.
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (device.match(trimmed.section(QLatin1Char('.'), 0, 0)).hasMatch())
        trimmed = escaped(trimmed.at(0)) + trimmed.mid(1);
    // Long keys are cut, with a digest of the whole key to keep them apart.
    const int maxLength = 120;
    if (trimmed.size() > maxLength) {
        const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
        int cut = maxLength - 13;
        if (trimmed.at(cut - 1).isHighSurrogate())
            --cut;
        trimmed = trimmed.left(cut) + QLatin1Char('~') + QString::fromLatin1(digest).toUpper();
    }
    return trimmed;
}

} // namespace

CShow::CShow()
{
    g_numberOfUniverses = 1;
    g_currentShow = this;
}

CShow::~CShow()
{
    // Data and selections refer to fixtures, fixtures to profiles: delete
    // from the top down, so nothing is read after it was deleted.
    CDmxFixtureData::deleteMap(liveData);
    qDeleteAll(beamSelections);
    beamSelections.clear();
    QList<CFixture *> patched = fixtures.toList();
    fixtures.clear();
    qDeleteAll(patched);
    qDeleteAll(profileCache);
    profileCache.clear();
    customProfiles.clear();
    if (g_currentShow == this)
        g_currentShow = nullptr;
}

CShow *CShow::currentShow()
{
    return g_currentShow;
}

void CShow::destroyCurrent()
{
    CShow *show = g_currentShow;
    g_currentShow = nullptr;
    delete show;
}

int CShow::getNumberOfUniverses()
{
    return g_numberOfUniverses;
}

// --- patch ---------------------------------------------------------------------

void CShow::addFixtureNoSort(CFixture *fixture, int position)
{
    if (position < 0)
        fixtures.append(fixture);
    else
        fixtures.insert(position, fixture);
    // Beams go back into the selections they were in before a deletion.
    for (CFixtureBeam *beam : fixture->getBeams()) {
        for (CFixtureBeamSelections *selection : beam->getSelections())
            selection->addBeam(beam, 0);
    }
    getLiveData(fixture);
}

bool CShow::AddFixture(CFixture *fixture)
{
    if (!fixture)
        return false;
    if (fixtures.contains(fixture))
        return true;
    // The patch is kept in order: the fixture goes in after every one that
    // does not sort after it, where sorting the patch with it appended would
    // put it, without sorting the whole patch on every add.
    const QList<CFixture *> &list = fixtures.toList();
    const auto at = std::upper_bound(list.begin(), list.end(), fixture, &CShow::compareFixtures);
    addFixtureNoSort(fixture, int(at - list.begin()));
    return true;
}

bool CShow::AddFixtures(const QList<CFixture *> &list)
{
    bool all = true;
    // An add-fixture dialog adds tens of thousands at once: membership
    // through a set, not a search of the patch for each one.
    QSet<CFixture *> present(fixtures.begin(), fixtures.end());
    for (CFixture *fixture : list) {
        if (!fixture) {
            all = false;
            continue;
        }
        if (!present.contains(fixture)) {
            present.insert(fixture);
            addFixtureNoSort(fixture);
        }
    }
    sortPatch();
    return all;
}

bool CShow::DeleteFixture(CFixture *fixture)
{
    return fixture && takeFixtures({fixture}).size() == 1;
}

bool CShow::DeleteFixture(const CFixtureAddr *address)
{
    try {
        if (!address)
            return false;
        for (CFixture *fixture : fixtures.toList()) {
            if (fixture->containsAddress(address))
                return DeleteFixture(fixture);
        }
    } catch (const std::exception &e) {
        warnException("CShow::DeleteFixture", &e);
    } catch (...) {
        warnException("CShow::DeleteFixture");
    }
    return false;
}

bool CShow::DeleteFixtures(const QList<CFixture *> &list)
{
    return takeFixtures(list).size() == list.size();
}

QList<CFixture *> CShow::takeFixtures(const QList<CFixture *> &list)
{
    QList<CFixture *> taken;
    try {
        QSet<CFixture *> doomed;
        doomed.reserve(list.size());
        for (CFixture *fixture : list) {
            if (fixture)
                doomed.insert(fixture);
        }
        QSet<CFixture *> held = fixtures.removeAll(doomed);
        if (held.isEmpty())
            return taken;
        // In the order asked; a fixture named twice is taken once.
        taken.reserve(held.size());
        for (CFixture *fixture : list) {
            if (held.remove(fixture))
                taken.append(fixture);
        }
        // The beams keep their own list of selections, so that undoing
        // restores them; the selections are indexed, a beam goes in constant
        // time.
        QList<CFixtureBeam *> beams;
        for (CFixture *fixture : qAsConst(taken)) {
            for (CFixtureBeam *beam : fixture->getBeams()) {
                for (CFixtureBeamSelections *selection : beam->getSelections())
                    selection->removeBeam(beam);
                beams.append(beam);
            }
            delete liveData.take(fixture);
            selectedFixtures.remove(fixture);
        }
        selectedBeams.removeBeams(CFixtureBeamSelections(beams));
    } catch (const std::exception &e) {
        warnException("CShow::takeFixtures", &e);
    } catch (...) {
        warnException("CShow::takeFixtures");
    }
    return taken;
}

CFixture *CShow::GetFixtureByAddress(const CFixtureAddr *address) const
{
    try {
        if (!address)
            return nullptr;
        for (CFixture *fixture : fixtures) {
            if (fixture->containsAddress(address))
                return fixture;
        }
    } catch (...) {
        warnException("CShow::GetFixtureByAddress");
    }
    return nullptr;
}

CFixture *CShow::GetFixtureByIndex(int position) const
{
    return fixtures.at(position);
}

bool CShow::IsAddressFree(const CFixtureAddr *start, int count) const
{
    return IsAddressFreeFor(start, count, nullptr);
}

bool CShow::IsAddressFreeFor(const CFixtureAddr *start, int count, const CFixture *ignored) const
{
    try {
        if (!start || start->getKind() != CFixtureAddr::Dmx || count < 0)
            return false;
        const int a = start->getAddress();
        const int u = start->getUniverse();
        const int c = start->getChannelsPerUniverse();
        if (a < 1 || u < 1 || c < 1 || a + count - 1 > c)
            return false;
        // The range stays inside one universe: compare it with every DMX
        // fixture of that universe.
        for (CFixture *fixture : fixtures) {
            if (fixture == ignored)
                continue;
            const CFixtureAddr *fa = fixture->getAddress();
            if (!fa || fa->getKind() != CFixtureAddr::Dmx || !fixture->isPatched() || fa->getUniverse() != u)
                continue;
            const int first = fa->getAddress();
            const int last = first + fixture->getNumberOfChannels() - 1;
            if (last >= first && first <= a + count - 1 && a <= last && count > 0)
                return false;
        }
        return true;
    } catch (...) {
        warnException("CShow::IsAddressFree");
    }
    return false;
}

bool CShow::ChangeAddress(CFixture *fixture, const CFixtureAddr *address, bool force)
{
    try {
        if (!fixture || !address)
            return false;
        // An address past its universe (512 DMX channels, 1536 LED-pixel
        // channels) or a universe the program does not have: ignored.
        const int channels = address->getChannelsPerUniverse() > 0 ? address->getChannelsPerUniverse() : 512;
        if (address->getAddress() > channels || address->getUniverse() > maxUniverse || address->getUniverse() < 1)
            return false;
        CFixtureAddr target(*address);
        const int count = fixture->getNumberOfChannels();
        if (!force && target.getKind() == CFixtureAddr::Dmx && target.getAddress() != 0
            && !IsAddressFreeFor(&target, count, fixture)) {
            bool found = false;
            for (int s = address->getAddress(); s <= 513 - count; ++s) {
                target.setAddress(quint16(s));
                if (IsAddressFreeFor(&target, count, fixture)) {
                    found = true;
                    break;
                }
            }
            // No free range: the fixture stays where it is; never patch it
            // over other fixtures unasked.
            if (!found)
                return false;
        }
        fixture->setAddress(&target);
        sortPatch();
        return *fixture->getAddress() == target;
    } catch (...) {
        warnException("CShow::ChangeAddress");
    }
    return false;
}

int CShow::ChangeAddresses(const QList<CFixture *> &list, const QList<CFixtureAddr *> &addresses, bool force)
{
    int moved = 0;
    const int n = qMin(list.size(), addresses.size());
    for (int i = 0; i < n; ++i) {
        if (ChangeAddress(list.at(i), addresses.at(i), force))
            ++moved;
    }
    return moved;
}

int CShow::ChangeDmxAddresses(const QList<CFixture *> &list, const QList<CFixtureAddr *> &addresses, bool force)
{
    int moved = 0;
    const int n = qMin(list.size(), addresses.size());
    for (int i = 0; i < n; ++i) {
        CFixture *fixture = list.at(i);
        if (!fixture || fixture->getKind() != 0)
            continue;
        if (ChangeAddress(fixture, addresses.at(i), force))
            ++moved;
    }
    return moved;
}

bool CShow::compareFixtures(CFixture *a, CFixture *b)
{
    const int ka = a->getKind();
    const int kb = b->getKind();
    if (ka != kb)
        return ka < kb;
    const CFixtureAddr *aa = a->getAddress();
    const CFixtureAddr *ba = b->getAddress();
    if (!aa || !ba)
        return aa && !ba;
    if (*aa == *ba)
        return a->getIndex() < b->getIndex();
    return *aa < *ba;
}

void CShow::sortPatch()
{
    QList<CFixture *> &list = fixtures.toList();
    std::stable_sort(list.begin(), list.end(), &CShow::compareFixtures);
}

CDmxFixtureData *CShow::getLiveData(CFixture *fixture)
{
    if (!fixture)
        return nullptr;
    return CDmxFixtureData::getMapEntry(liveData, fixture);
}

// --- selection ---------------------------------------------------------------------

void CShow::clearSelection()
{
    selectedBeams.clear();
    selectedFixtures.clear();
    selectedProfiles.clear();
}

bool CShow::isBeamSelected(CFixtureBeam *beam) const
{
    return selectedBeams.contains(beam);
}

void CShow::selectBeams(const CFixtureBeamSelections *selection)
{
    if (!selection)
        return;
    if (!selectedBeams.isEmpty())
        selectedBeams.append(*selection);
    else
        selectedBeams = *selection;
    for (const CFixtureBeamSelections::Entry &entry : selection->getEntries()) {
        CFixture *fixture = entry.first ? entry.first->getFixture() : nullptr;
        if (!fixture)
            continue;
        selectedFixtures.append(fixture);
        if (fixture->getFXLFixture() && !selectedProfiles.contains(fixture->getFXLFixture()))
            selectedProfiles.append(fixture->getFXLFixture());
    }
}

void CShow::selectBeam(CFixtureBeam *beam)
{
    if (!beam)
        return;
    if (!selectedBeams.contains(beam))
        selectedBeams.addBeam(beam, 0);
    CFixture *fixture = beam->getFixture();
    if (!fixture)
        return;
    selectedFixtures.append(fixture);
    if (fixture->getFXLFixture() && !selectedProfiles.contains(fixture->getFXLFixture()))
        selectedProfiles.append(fixture->getFXLFixture());
}

CFixtureBeamSelectionsShowArchi *CShow::getBeamSelection(int index) const
{
    return beamSelections.value(index, nullptr);
}

bool CShow::containsBeamSelection(CFixtureBeamSelectionsShowArchi *selection) const
{
    return selection && beamSelections.contains(selection);
}

void CShow::insertBeamSelection(CFixtureBeamSelectionsShowArchi *selection, int position)
{
    if (!selection || beamSelections.contains(selection))
        return;
    if (position < 0 || position > beamSelections.size())
        beamSelections.append(selection);
    else
        beamSelections.insert(position, selection);
    for (CFixtureBeam *beam : selection->getBeams()) {
        if (beam)
            beam->getSelections().append(selection);
    }
}

void CShow::removeBeamSelectionAt(int index)
{
    if (index < 0 || index >= beamSelections.size())
        return;
    CFixtureBeamSelectionsShowArchi *selection = beamSelections.at(index);
    for (CFixtureBeam *beam : selection->getBeams()) {
        if (beam)
            beam->getSelections().removeOne(selection);
    }
    beamSelections.removeAt(index);
}

void CShow::removeBeamSelection(CFixtureBeamSelectionsShowArchi *selection)
{
    if (!selection || !beamSelections.removeOne(selection))
        return;
    for (CFixtureBeam *beam : selection->getBeams()) {
        if (beam)
            beam->getSelections().removeOne(selection);
    }
}

// --- universes ---------------------------------------------------------------------

void CShow::removeUniverse()
{
    setUniverseCount(g_numberOfUniverses - 1);
}

void CShow::addUniverse()
{
    setUniverseCount(g_numberOfUniverses + 1);
}

void CShow::setNumberOfUniverses(int count)
{
    setUniverseCount(count);
}

// --- profiles ---------------------------------------------------------------------

CFXLFixture *CShow::findCachedProfile(const QString &fileName, Qt::CaseSensitivity cs) const
{
    // "\\" and "/" name the same folder in a profile's path, whichever
    // system wrote it.
    const QString wanted = unifiedProfilePath(fileName);
    for (CFXLFixture *profile : profileCache) {
        if (unifiedProfilePath(profile->fileName).compare(wanted, cs) == 0)
            return profile;
    }
    return nullptr;
}

CFXLFixture *CShow::adoptProfile(CFXLFixture *profile)
{
    if (!profile)
        return nullptr;
    QTimerLocker locker(QStringLiteral("CShow::adoptProfile"));
    if (profileCache.contains(profile))
        return profile;
    for (CFXLFixture *cached : profileCache) {
        if (cached->isSameProfile(profile)) {
            delete profile;
            return cached;
        }
    }
    profileCache.append(profile);
    return profile;
}

CFXLFixture *CShow::getFXLFixture(const QString &fileName, quint8 mode)
{
    if (fileName.isEmpty())
        return nullptr;
    {
        QTimerLocker locker(QStringLiteral("CShow::getFXLFixture"));
        const QString wanted = unifiedProfilePath(fileName);
        for (CFXLFixture *profile : profileCache) {
            if (unifiedProfilePath(profile->fileName) == wanted && profile->currentMode == qint8(mode))
                return profile;
        }
    }
    QString path = fileName;
    if (!QtFXLPath::isAbsoluteName(fileName) && QtFXLPath::isSafeRelativeName(fileName)
        && QFileInfo(QtFXL::getLibraryPath() + fileName).isFile())
        path = QtFXL::getLibraryPath() + fileName;
    CFXLFixture *profile = QtFXL::builder()->createFixture(path, false);
    if (!profile)
        return nullptr;
    if (!profile->loadedFromFile || !profile->setMode(qint8(mode)) || profile->getNumberOfChannels() <= 0) {
        delete profile;
        return nullptr;
    }
    return adoptProfile(profile);
}

QString CShow::customProfileKey(const QString &fileKey)
{
    const QString key = sanitisedKey(fileKey.toUpper());
    if (key.isEmpty())
        return QString();
    return QStringLiteral("_custom\\") + key + QLatin1String(CFXLProfileFile::Extension);
}

CFXLFixture *CShow::addCustomProfile(CFXLFixture *profile)
{
    if (!profile)
        return nullptr;
    // A profile that is a custom profile already (read from a project) keeps
    // its name: its key is what follows the custom folder.
    QString base = profile->getFileKey();
    for (const QLatin1String folder : {QLatin1String("_custom\\"), QLatin1String("_custom/")}) {
        if (profile->fileName.startsWith(folder, Qt::CaseInsensitive)) {
            base = profile->fileName.mid(folder.size());
            base.remove(QLatin1String(CFXLProfileFile::Extension), Qt::CaseInsensitive);
            break;
        }
    }
    if (customProfileKey(base).isEmpty())
        return nullptr;
    const QList<int> kinds = customChannelKinds(profile);
    // A name is the channels' short names run together, which two different
    // channel lists can share (Blue + Green and one Blue Green channel): a
    // name that a profile of other channels holds, in this show or in the
    // library's folder, is never taken over; the next free one ("BG_2",
    // "BG_3"...) is used instead.
    for (int attempt = 1; attempt <= MaxCustomNameAttempts; ++attempt) {
        const QString key = attempt == 1 ? base : base + QStringLiteral("_%1").arg(attempt);
        const QString name = customProfileKey(key);
        if (name.isEmpty())
            return nullptr;
        // The same name without extension is how older projects list them.
        QString bareName = name;
        bareName.chop(int(qstrlen(CFXLProfileFile::Extension)));
        CFXLFixture *cached = nullptr;
        {
            QTimerLocker locker(QStringLiteral("CShow::addCustomProfile"));
            cached = findCachedProfile(name, Qt::CaseInsensitive);
            if (!cached)
                cached = findCachedProfile(bareName, Qt::CaseInsensitive);
        }
        if (cached && cached != profile) {
            if (customChannelKinds(cached) != kinds)
                continue;
            delete profile;
            profile = cached;
        } else if (!cached) {
            // The file goes under the sanitised name it is found by again,
            // never under a name that could lead out of the folder.
            const QString path = QtFXL::getLibraryPath() + QStringLiteral("_custom/")
                                 + name.mid(name.indexOf(QLatin1Char('\\')) + 1);
            if (QFileInfo::exists(path)) {
                // Another project's profile, or this same one built before:
                // the file is kept as it is either way.
                std::unique_ptr<CFXLFixture> stored(QtFXL::builder()->createFixture(path, false));
                if (!stored || !stored->loadedFromFile || !stored->setMode(0)
                    || customChannelKinds(stored.get()) != kinds)
                    continue;
                profile->fileName = name;
            } else {
                QByteArray document;
                {
                    QXmlStreamWriter writer(&document);
                    writer.writeStartElement(QStringLiteral("SHWFILE"));
                    writeIntAttribute(writer, QStringLiteral("VERSION"), 3);
                    writer.writeAttribute(QStringLiteral("TYPE"), QStringLiteral("FXLLIBRARY"));
                    profile->writeLibrary(writer, true);
                    writer.writeEndElement();
                    // A document the writer failed on is not this profile
                    // (writeFile refuses an empty one and says why).
                    if (writer.hasError())
                        document.clear();
                }
                QString error;
                if (CFXLProfileFile::writeFile(path, document, &error))
                    profile->fileName = name;
                else
                    qWarning().noquote() << "CShow::addCustomProfile:" << error;
            }
        }
        QTimerLocker locker(QStringLiteral("CShow::addCustomProfile"));
        if (!profileCache.contains(profile))
            profileCache.append(profile);
        if (!customProfiles.contains(profile))
            customProfiles.append(profile);
        return profile;
    }
    qWarning().noquote() << "CShow::addCustomProfile: no free name for" << base;
    return nullptr;
}

CFXLFixture *CShow::getMatrixProfile(CFXLFixture *base, unsigned width, unsigned height, unsigned wiring)
{
    if (!base)
        return nullptr;
    const QString name = QStringLiteral("MATRIX_%1_%2_%3_%4.fxl2")
                             .arg(base->getFileKey().toUpper())
                             .arg(width)
                             .arg(height)
                             .arg(wiring);
    {
        QTimerLocker locker(QStringLiteral("CShow::getMatrixProfile"));
        if (CFXLFixture *cached = findCachedProfile(QStringLiteral("_temp/") + name, Qt::CaseInsensitive))
            return cached;
        if (CFXLFixture *cached = findCachedProfile(name, Qt::CaseInsensitive))
            return cached;
    }
    CFXLFixture *generated = base->createMatrixProfile(width, height, wiring);
    if (!generated)
        return nullptr;
    QTimerLocker locker(QStringLiteral("CShow::getMatrixProfile"));
    profileCache.append(generated);
    return generated;
}

CFXLFixture *CShow::getStripProfile(CFXLFixture *base, unsigned pixelCount)
{
    if (!base)
        return nullptr;
    const QString name =
        QStringLiteral("STRIP_%1_%2.fxl2").arg(base->getFileKey().toUpper()).arg(pixelCount);
    {
        QTimerLocker locker(QStringLiteral("CShow::getStripProfile"));
        if (CFXLFixture *cached = findCachedProfile(QStringLiteral("_temp/") + name, Qt::CaseInsensitive))
            return cached;
        if (CFXLFixture *cached = findCachedProfile(name, Qt::CaseInsensitive))
            return cached;
    }
    CFXLFixture *generated = base->createStripProfile(int(qMin(pixelCount, unsigned(INT_MAX))));
    if (!generated)
        return nullptr;
    QTimerLocker locker(QStringLiteral("CShow::getStripProfile"));
    profileCache.append(generated);
    return generated;
}

// --- reading ---------------------------------------------------------------------

bool CShow::LoadFile(QXmlStreamReader *reader)
{
    if (!reader)
        return false;
    try {
        while (nextToken(reader)) {
            if (isStart(reader, "PATCH"))
                LoadPatch(reader);
            else if (isStart(reader, "CUSTOM"))
                LoadCustomProfiles(reader);
            else if (isStart(reader, "FIXTUREGROUP") || isStart(reader, "BEAMSELECTION"))
                LoadBeamSelections(reader);
        }
        reportReaderError("CShow::LoadFile", reader);
        return !reader->hasError();
    } catch (const std::exception &e) {
        warnException("CShow::LoadFile", &e);
    } catch (...) {
        warnException("CShow::LoadFile");
    }
    return false;
}

bool CShow::LoadPatch(QXmlStreamReader *reader)
{
    if (!reader)
        return false;
    try {
        while (nextToken(reader)) {
            QKvlApplication::processPendingEvents();
            if (isStart(reader, "FIXTURES"))
                LoadFixture(reader);
            else if (isEnd(reader, "PATCH"))
                return true;
        }
        reportReaderError("CShow::LoadPatch", reader);
        return !reader->hasError();
    } catch (const std::exception &e) {
        warnException("CShow::LoadPatch", &e);
    } catch (...) {
        warnException("CShow::LoadPatch");
    }
    return false;
}

bool CShow::LoadFixture(QXmlStreamReader *reader)
{
    if (!reader)
        return false;
    QList<CFixture *> loaded;
    try {
        CFXLFixture *current = nullptr;
        while (nextToken(reader)) {
            QKvlApplication::processPendingEvents();
            if (isEnd(reader, "FIXTURES"))
                break;
            if (!reader->isStartElement())
                continue;
            if (isStart(reader, "LIBRARY")) {
                QString name = reader->attributes().value(QLatin1String("NAME")).toString();
                reader->skipCurrentElement();
                if (name.isEmpty())
                    continue;
                name += QLatin1Char('2');
                // A name that would leave the library is treated as missing.
                QString path = QtFXLPath::findInLibrary(name);
                if (path.isEmpty()) {
                    if (QTimerLocker::isHeldByCurrentThread()) {
                        qWarning().noquote()
                            << "CShow::LoadFixture: profile" << name
                            << "missing; not asked while the process lock is held";
                    } else {
                        path = QtKvlCore::instance()->askForMissingProfile(name);
                    }
                }
                if (!path.isEmpty())
                    current = getFXLFixture(path, 0);
            } else if (isStart(reader, "FXLLIBRARY")) {
                CFXLFixture *profile = QtFXL::builder()->createFixture();
                const bool ok = profile && profile->readLibrary(*reader, false);
                if (!ok) {
                    delete profile;
                    current = nullptr;
                    // Leave the damaged element behind as a whole.
                    while (!reader->hasError() && !reader->atEnd() && !isEnd(reader, "FXLLIBRARY"))
                        reader->readNext();
                } else {
                    current = adoptProfile(profile);
                }
            } else if (isStart(reader, "FIXTURE")) {
                CFixture *fixture = nullptr;
                if (current && fixtures.count() + loaded.size() < MaxFixtures) {
                    bool typeOk = false;
                    const int kind = reader->attributes().value(QLatin1String("TYPE")).toInt(&typeOk);
                    fixture = showCoreBuilder()->createFixture(current, typeOk ? kind : 0);
                }
                if (fixture) {
                    fixture->read(reader);
                    loaded.append(fixture);
                } else {
                    if (current)
                        qWarning().noquote() << "CShow::LoadFixture: fixture skipped";
                    reader->skipCurrentElement();
                }
            } else {
                reader->skipCurrentElement();
            }
        }
        reportReaderError("CShow::LoadFixture", reader);
    } catch (const std::exception &e) {
        warnException("CShow::LoadFixture", &e);
    } catch (...) {
        warnException("CShow::LoadFixture");
    }
    // A DMX address in a universe the program does not have would be patched
    // but never output: such fixtures come in unpatched, and the user is told.
    int outOfRange = 0;
    for (CFixture *fixture : qAsConst(loaded)) {
        const CFixtureAddr *address = fixture->getAddress();
        if (!address || address->getKind() != CFixtureAddr::Dmx || address->getAddress() == 0)
            continue;
        if (address->getUniverse() >= 1 && address->getUniverse() <= int(maxUniverse))
            continue;
        const CDmxAddr unpatched;
        fixture->setAddress(&unpatched);
        ++outOfRange;
    }
    if (!loaded.isEmpty()) {
        QTimerLocker locker(QStringLiteral("CShow::LoadFixture"));
        AddFixtures(loaded);
    }
    if (outOfRange > 0) {
        const QString text = QtKvlWord::tr(QStringLiteral("%1 fixture(s) were patched in a universe above %2, "
                                                          "the highest this program outputs; they were loaded unpatched."),
                                           0, -1, false)
                                 .arg(outOfRange)
                                 .arg(maxUniverse);
        QKvlApplication *app = QKvlApplication::instance();
        if (!app || QTimerLocker::isHeldByCurrentThread())
            qWarning().noquote() << text;
        else
            app->showInformation(nullptr, QtKvlWord::tr(QStringLiteral("Warning"), 0, -1, false), text);
    }
    return !reader->hasError();
}

bool CShow::LoadCustomProfiles(QXmlStreamReader *reader)
{
    if (!reader)
        return false;
    try {
        // The count attribute does not say how many entries follow: unused.
        while (nextToken(reader)) {
            if (isEnd(reader, "CUSTOM"))
                return true;
            if (!isStart(reader, "FIXTURE"))
                continue;
            const QString name = reader->attributes().value(QLatin1String("NAME")).toString();
            reader->skipCurrentElement();
            if (name.isEmpty())
                continue;
            CFXLFixture *profile = nullptr;
            {
                QTimerLocker locker(QStringLiteral("CShow::LoadCustomProfiles"));
                profile = findCachedProfile(name, Qt::CaseInsensitive);
            }
            if (!profile)
                profile = getFXLFixture(name, 0);
            if (!profile)
                continue;
            QTimerLocker locker(QStringLiteral("CShow::LoadCustomProfiles"));
            if (!customProfiles.contains(profile))
                customProfiles.append(profile);
        }
        reportReaderError("CShow::LoadCustomProfiles", reader);
        return !reader->hasError();
    } catch (const std::exception &e) {
        warnException("CShow::LoadCustomProfiles", &e);
    } catch (...) {
        warnException("CShow::LoadCustomProfiles");
    }
    return false;
}

bool CShow::LoadBeamSelections(QXmlStreamReader *reader)
{
    if (!reader)
        return false;
    // Read up to the end of the element we stand on, whichever it is.
    const QString endName =
        reader->isStartElement() ? reader->name().toString() : QStringLiteral("BEAMSELECTION");
    while (nextToken(reader)) {
        if (reader->isEndElement() && (reader->name() == endName || reader->name() == QLatin1String("BEAMSELECTION")))
            break;
        if (!isStart(reader, "BEAMS"))
            continue;
        if (beamSelections.size() >= MaxBeamSelections) {
            reader->skipCurrentElement();
            continue;
        }
        auto *selection =
            new CFixtureBeamSelectionsShowArchi(reader->attributes().value(QLatin1String("NAME")).toString());
        selection->read(reader);
        QTimerLocker locker(QStringLiteral("CShow::LoadBeamSelections"));
        beamSelections.append(selection);
        for (CFixtureBeam *beam : selection->getBeams()) {
            if (beam)
                beam->getSelections().append(selection);
        }
    }
    reportReaderError("CShow::LoadBeamSelections", reader);
    return true;
}

// --- writing ---------------------------------------------------------------------

bool CShow::SaveFile(QXmlStreamWriter *)
{
    return false;
}

bool CShow::SavePatch(QXmlStreamWriter *writer)
{
    if (!writer)
        return false;
    writer->writeStartElement(QStringLiteral("PATCH"));
    writeIntAttribute(*writer, QStringLiteral("NBFIXTURE"), fixtures.count());
    // Each fixture is written once, in the group of its own profile (or of
    // the cached profile equal to it); groups follow the cache order.
    QList<CFXLFixture *> groups;
    QHash<CFixture *, CFXLFixture *> groupOf;
    for (CFixture *fixture : fixtures) {
        CFXLFixture *own = fixture->getFXLFixture();
        if (!own)
            continue;
        CFXLFixture *group = profileCache.contains(own) ? own : nullptr;
        for (int i = 0; !group && i < profileCache.size(); ++i) {
            if (profileCache.at(i)->isSameProfile(own))
                group = profileCache.at(i);
        }
        if (!group)
            group = own;
        groupOf.insert(fixture, group);
        if (!groups.contains(group))
            groups.append(group);
    }
    std::stable_sort(groups.begin(), groups.end(), [this](CFXLFixture *a, CFXLFixture *b) {
        int ia = profileCache.indexOf(a), ib = profileCache.indexOf(b);
        if (ia < 0)
            ia = INT_MAX;
        if (ib < 0)
            ib = INT_MAX;
        return ia < ib;
    });
    for (CFXLFixture *group : groups) {
        writer->writeStartElement(QStringLiteral("FIXTURES"));
        group->writeLibrary(*writer, true);
        for (CFixture *fixture : fixtures) {
            if (groupOf.value(fixture) == group)
                fixture->write(writer);
        }
        writer->writeEndElement();
    }
    writer->writeEndElement();
    if (!customProfiles.isEmpty()) {
        writer->writeStartElement(QStringLiteral("CUSTOM"));
        writeIntAttribute(*writer, QStringLiteral("NBFIXTURE"), fixtures.count());
        for (CFXLFixture *profile : customProfiles) {
            writer->writeStartElement(QStringLiteral("FIXTURE"));
            writer->writeAttribute(QStringLiteral("NAME"), profile->fileName);
            writer->writeEndElement();
        }
        writer->writeEndElement();
    }
    return true;
}

bool CShow::SaveBeamSelections(QXmlStreamWriter *writer)
{
    if (!writer)
        return false;
    if (beamSelections.isEmpty())
        return true;
    writer->writeStartElement(QStringLiteral("BEAMSELECTION"));
    for (CFixtureBeamSelectionsShowArchi *selection : beamSelections)
        selection->write(writer);
    writer->writeEndElement();
    return true;
}

// --- rendering ---------------------------------------------------------------------

void CShow::RenderFixtureBeams()
{
    QTimerLocker locker(QStringLiteral("CShow::RenderFixtureBeams"));
    const QList<CFixture *> list = fixtures.toList();
    // Every patched fixture has its live data (created when it was added);
    // the map is only read while the tasks run.
    const FixtureDataMap &data = liveData;
    const auto render = [&data](CFixture *fixture) {
        CFXLFixture *profile = fixture->getFXLFixture();
        if (profile && (profile->fixtureType == 8 || profile->fixtureType == 9))
            return;
        CDmxFixtureData *live = data.value(fixture, nullptr);
        if (!live)
            return;
        for (CFixtureBeam *beam : fixture->getBeams())
            beam->update(live);
    };
    // A small patch is rendered on this thread: waking the pool's threads
    // on every view refresh would cost more than the work they share.
    if (list.size() < kRenderInParallelFrom) {
        for (CFixture *fixture : list)
            render(fixture);
        return;
    }
    QtConcurrent::blockingMap(list, [&render](CFixture *fixture) {
        // Pool threads run show code too: a stack overflow there must still
        // leave a crash dump.
        QCrashDumpHandler::prepareThread();
        render(fixture);
    });
}
