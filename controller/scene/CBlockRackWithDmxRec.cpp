/*
 * Turns a recorded-DMX file into the recorded steps a timeline block plays, and keeps the resource
 * manager's use of that file in line with the path held. A new path is registered first and then
 * read by readFile(); a copy of a fully read rack only registers it. Each read replaces the steps
 * and ends by publishing the length. m_steps and m_knownLength work as a pair: the steps give the
 * length when there are any, and the remembered length stands in when there are none.
 */
#include "CBlockRackWithDmxRec.h"

#include "CBlockRackRegistry.h"
#include "CDmxRecCipher.h"
#include "CDmxRecFile.h"
#include "CRessourceManager.h"
#include "CStepRecorded.h"
#include "CTimeLineBlockArchi.h"
#include "DmxFrameList.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

constexpr int BlockRackWithDmxRecKind = CRessourceManager::Other;

QList<int> blockRackWithDmxRecUniverses(int count)
{
    QList<int> universes;
    universes.reserve(count);
    for (int i = 0; i < count; ++i)
        universes.append(i);
    return universes;
}

} // namespace

CBlockRackWithDmxRec::CBlockRackWithDmxRec(CTimeLineBlockArchi *block)
    : CBlockRackWithDmxIn(block)
{
}

// The copy starts with m_mediaCounted true, so it takes its own counted use of the file even when
// the other rack's use is only held.
CBlockRackWithDmxRec::CBlockRackWithDmxRec(const CBlockRackWithDmxRec &other, CTimeLineBlockArchi *block)
    : CBlockRackWithDmxIn(other, block)
    , m_name(other.m_name)
    , m_knownLength(other.m_knownLength)
{
    if (other.m_headerOnly) {
        // The block made for a dropped file only knew the header: the copy
        // that goes on the timeline reads the frames.
        setFile(other.m_filePath, false);
    } else {
        m_readError = other.m_readError;
        registerPath(other.m_filePath);
    }
}

CBlockRackWithDmxRec::~CBlockRackWithDmxRec()
{
    unregisterPath();
}

// The path must not be a reference to m_filePath itself, because unregisterPath() clears that
// member before the assignment.
void CBlockRackWithDmxRec::registerPath(const QString &path)
{
    unregisterPath();
    m_filePath = path;
    CRessourceManager *manager = CRessourceManager::instance();
    if (manager && m_mediaCounted)
        manager->addRessource(BlockRackWithDmxRecKind, m_filePath);
}

void CBlockRackWithDmxRec::unregisterPath()
{
    if (m_filePath.isEmpty())
        return;
    CRessourceManager *manager = CRessourceManager::instance();
    if (manager && m_mediaCounted)
        manager->removeRessource(BlockRackWithDmxRecKind, m_filePath);
    else if (manager)
        manager->releaseHeld(BlockRackWithDmxRecKind, m_filePath); // the undo step that kept it goes
    m_filePath.clear();
}

void CBlockRackWithDmxRec::setMediaCounted(bool counted)
{
    if (counted == m_mediaCounted)
        return;
    CRessourceManager *manager = CRessourceManager::instance();
    if (manager && !m_filePath.isEmpty()) {
        // Held, not dropped: the undo gives the use back from what is held.
        if (counted)
            manager->resumeRessource(BlockRackWithDmxRecKind, m_filePath);
        else
            manager->holdRessource(BlockRackWithDmxRecKind, m_filePath);
    }
    m_mediaCounted = counted;
}

// With a stored length of 90000 and an unreadable file this answers 90000 ms; with neither steps
// nor a known length the base class decides.
KVLTime CBlockRackWithDmxRec::durationTime() const
{
    if (m_steps.isEmpty() && m_knownLength > 0)
        return KVLTime(0, 0, m_knownLength);
    return CBlockRackWithDmxIn::durationTime();
}

// The known length is given after updateDuration() has run, so it has the last word for a rack
// without steps. With steps, their length is remembered for a later read that fails.
void CBlockRackWithDmxRec::publishDuration()
{
    updateDuration();
    if (m_steps.isEmpty()) {
        if (m_block && m_knownLength > 0)
            m_block->setContentDuration(durationTime());
    } else {
        m_knownLength = CBlockRackWithDmxIn::durationTime().totalMsecs();
    }
}

bool CBlockRackWithDmxRec::setFile(const QString &path, bool headerOnly)
{
    registerPath(path);
    return readFile(headerOnly);
}

bool CBlockRackWithDmxRec::readFile(bool headerOnly)
{
    // The old steps go before anything can fail, so a failed read cannot leave the frames of
    // another file behind.
    setSteps(QList<CStepRecorded *>());
    m_headerOnly = headerOnly;
    m_readError.clear();
    if (m_filePath.isEmpty()) {
        m_readError = QStringLiteral("No recording file");
        publishDuration();
        return false;
    }

    QString openPath = m_filePath;
    if (CRessourceManager *manager = CRessourceManager::instance()) {
        // Only openPath changes: m_filePath stays the registered key and the path that
        // saveContent() writes.
        if (const QString *local = manager->extractedPathOf(BlockRackWithDmxRecKind, m_filePath))
            openPath = *local;
    }
    CDmxRecRecording recording;
    QString error;
    if (!CDmxRecFile::read(openPath, headerOnly, CDmxRecCipher::configuredMasterKey(), recording, &error)) {
        m_readError = error;
        qWarning().noquote() << "Recorded DMX:" << error;
        publishDuration();
        return false;
    }
    // Replaced only after a good read, so an unreadable file keeps the name the project stored.
    m_name = recording.name;
    const QList<int> universes = blockRackWithDmxRecUniverses(recording.universes);

    QList<CStepRecorded *> steps;
    if (headerOnly) {
        auto *step = new CStepRecorded(universes);
        step->setFadeTime(KVLTime());
        step->setWaitTime(KVLTime(0, 0, int(qMin<quint32>(recording.lengthMs, CStepRecorded::LongestMsecs))));
        steps.append(step);
    } else {
        steps.reserve(recording.frames.size());
        DmxFrameList frames(recording.universes);
        for (const QByteArray &frame : qAsConst(recording.frames)) {
            auto *step = new CStepRecorded(universes);
            step->setFadeTime(KVLTime());
            // 100 frames with a 25 ms period become 100 steps whose waits add up to 2500 ms.
            step->setWaitTime(KVLTime(0, 0, recording.framePeriodMs));
            // A frame holds its universes one after another, so universe 2 starts at 2 *
            // SliceSize. The loop relies on the frame being at least universes * SliceSize bytes
            // long.
            for (int u = 0; u < recording.universes; ++u)
                frames.setRawData(u, frame.constData() + u * CDmxRecFile::SliceSize, CDmxRecFile::SliceSize);
            step->setFrame(frames);
            steps.append(step);
        }
    }
    setSteps(steps);
    // The block plays the content at the recording's length.
    publishDuration();
    return !steps.isEmpty();
}

bool CBlockRackWithDmxRec::saveContent(QXmlStreamWriter &writer)
{
    // Attributes must be written before the base class adds child elements, while the rack's start
    // tag is still open.
    writer.writeAttribute(QStringLiteral("KVLTLNAME"), m_name);
    writer.writeAttribute(QStringLiteral("SHWFILE"), m_filePath);
    // The frames stay in the file: the recorder content goes out without
    // steps, and the steps are put back.
    QList<CStep *> kept;
    kept.swap(m_steps);
    const bool result = CBlockRackWithDmxIn::saveContent(writer);
    // No return may come before this swap, or the rack would lose its steps.
    m_steps.swap(kept);
    return result;
}

bool CBlockRackWithDmxRec::loadContent(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    m_name = attributes.value(QLatin1String("KVLTLNAME")).toString();
    // The length the project stored stands while the file cannot be read.
    const qint64 stored = attributes.value(QLatin1String("KVLTLDURATION")).toLongLong();
    // A missing or malformed attribute reads as 0, which means no known length; -5 also becomes 0.
    m_knownLength = int(qBound<qint64>(0, stored, CTimeLineBlockArchi::MaxTimeMsecs));
    registerPath(attributes.value(QLatin1String("SHWFILE")).toString());
    const bool result = CBlockRackWithDmxIn::loadContent(reader);
    // A file that cannot be read leaves the rack without steps; the content
    // itself was read.
    readFile(false);
    return result;
}

void CBlockRackWithDmxRec::registerRackKind()
{
    CBlockRackRegistry::registerKind(
        11, [](CTimeLineBlockArchi *block) -> CBlockRack * { return new CBlockRackWithDmxRec(block); },
        [](const CBlockRack &source, CTimeLineBlockArchi *block) -> CBlockRack * {
            return new CBlockRackWithDmxRec(static_cast<const CBlockRackWithDmxRec &>(source), block);
        });
}
