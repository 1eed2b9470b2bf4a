/*
 * Builds timeline blocks from dropped effects and files, and turns drops, cue edits and duration
 * edits into undo commands. A drop passes through beforeDrop, which yields a block, dropBlockAt,
 * which places it and pushes the command, and afterDrop, which may warn about missing targets. The
 * block belongs to the drop code until dropBlockAt either deletes it or passes it to
 * AddBlockCommand. Edits go through pushUndoCommand and then updateControl, so the canvas shows
 * the result.
 */
#include "QtTimeLineViewArchi.h"

#include "AddBlockCommand.h"
#include "CBlockRackWithDALI.h"
#include "CBlockRackWithFeature.h"
#include "CRackForSceneWithTimeline.h"
#include "CTimeLineCue.h"
#include "ChangeSceneDurationCommand.h"
#include "EditCueCommand.h"
#include "CSceneArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "EffectCatalogue.h"
#include "KvlUndoStack.h"
#include "QtTimeLine.h"
#include "QtTimeLineListArchi.h"
#include "QtTimeLineAudioTrackSource.h"
#include "QtTimeLineTimeControl.h"
#include "RemoveCueCommand.h"
#include "QtTimeLineManager.h"
#include "CBlockRack.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CShow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QUrl>

namespace {

// Starting lengths in milliseconds: 5 seconds for a block made from an effect or a kind number, 40
// ms for a DALI command. Recordings and media files do not use them.
constexpr int TIMELINE_VIEW_ARCHI_BLOCK_MSECS = 5000;
constexpr int TIMELINE_VIEW_ARCHI_DALI_MSECS = 40;
// The most bytes of a dropped number or file URL read.
constexpr int TIMELINE_VIEW_ARCHI_MAX_PAYLOAD = 4096;

// Reads a payload as a decimal integer, with spaces around it allowed: " -7 " gives -7. Empty
// data, more than 32 bytes or other text returns false, so the value may be used only after true.
bool timeLineViewArchiNumber(const QMimeData *mime, const QString &format, int *value)
{
    const QByteArray data = mime->data(format);
    if (data.isEmpty() || data.size() > 32)
        return false;
    bool ok = false;
    *value = QString::fromUtf8(data).trimmed().toInt(&ok);
    return ok;
}

// The file a drop names: its first URL, else its text read as one.
QUrl timeLineViewArchiDroppedUrl(const QMimeData *mime)
{
    if (mime->hasUrls() && !mime->urls().isEmpty())
        return mime->urls().first();
    return QUrl(mime->text().left(TIMELINE_VIEW_ARCHI_MAX_PAYLOAD).trimmed());
}

// The show's selected beams, the beams of one fixture in one group.
CFixtureBeamSelections timeLineViewArchiSelectedBeams()
{
    CFixtureBeamSelections selection;
    CShow *show = CShow::currentShow();
    if (!show)
        return selection;
    QHash<const CFixture *, quint16> groups;
    for (CFixtureBeam *beam : show->getSelectedBeams().getBeams()) {
        if (!beam)
            continue;
        // Groups are numbered from 1 in the order the fixtures first appear: beams of fixtures A,
        // B, A get groups 1, 2, 1.
        auto group = groups.find(beam->getFixture());
        if (group == groups.end())
            group = groups.insert(beam->getFixture(), quint16(groups.size() + 1));
        selection.addBeam(beam, group.value());
    }
    return selection;
}

} // namespace

QtTimeLineViewArchi::QtTimeLineViewArchi(QtTimeLineManager *manager, QWidget *parent)
    : QtTimeLineView(manager, parent)
{
    setAcceptDrops(true);
    // Called in this constructor and not in the base one, where virtual calls would not yet reach
    // this class's createList.
    initialise();
    QtTimeLineAudioTrackSource::install();
}

bool QtTimeLineViewArchi::isMediaPlaceholder(const QMimeData *mime)
{
    int id = 0;
    // By the mapping in createDropBlock, -7 stands for kind 6, which cannot be built without a
    // file. beforeDrop therefore catches it first and asks for one.
    return mime && mime->hasFormat(QStringLiteral("EffectID"))
        && timeLineViewArchiNumber(mime, QStringLiteral("EffectID"), &id) && id == -7;
}

QtTimeLineList *QtTimeLineViewArchi::createList()
{
    return new QtTimeLineListArchi(m_timeLineManager);
}

// Returns a new block that the caller owns, or null with the reason in error when that pointer is
// given. It puts nothing on a timeline, since acceptsDrop also calls it just to learn whether a
// block can be made.
CTimeLineBlockArchi *QtTimeLineViewArchi::createDropBlock(const QMimeData *mime, QString *error) const
{
    auto fail = [error](const QString &why) -> CTimeLineBlockArchi * {
        if (error)
            *error = why;
        return nullptr;
    };
    // The cast gives null both for no target scene and for a scene of another class.
    auto *scene = dynamic_cast<CSceneArchi *>(m_timeLineManager->targetScene());
    if (!mime || !scene)
        return fail(QStringLiteral("No scene is edited."));
    if (scene->isLocked())
        return fail(QStringLiteral("The scene is locked."));
    if (mime->hasFormat(QStringLiteral("EffectID"))) {
        int id = 0;
        if (!timeLineViewArchiNumber(mime, QStringLiteral("EffectID"), &id))
            return fail(QStringLiteral("The dropped effect is not a number."));
        // Positive numbers name an effect of the catalogue; zero and negative ones name a kind of
        // block.
        if (id > 0) {
            CEffect *effect = createEffect(effectCatalogue(), id, false);
            if (!effect)
                return fail(QStringLiteral("No effect of the catalogue has that number."));
            auto *block = new CTimeLineBlockArchi(nullptr, effect);
            block->setDuration(KVLTime(0, 0, TIMELINE_VIEW_ARCHI_BLOCK_MSECS));
            // The effect plays over the beams selected when it was dropped (a
            // mapping effect over its mapping item's beams instead).
            auto *rack = dynamic_cast<CBlockRack *>(block->rack());
            if (rack && !rack->isMapping())
                rack->setSelection(timeLineViewArchiSelectedBeams());
            return block;
        }
        // Kind k travels as -k - 1, so -2 gives 1 and -12 gives 11. Zero also gives 1, while -1
        // gives 0 and is refused below.
        const int type = id == 0 ? 1 : -id - 1;
        if (type < 1 || type > 11)
            return fail(QStringLiteral("No block kind has that number."));
        // Kinds 6 and 11 are made from a file, which a bare number does not supply.
        if (type == 6)
            return fail(QStringLiteral("Choose the media file."));
        if (type == 11)
            return fail(QStringLiteral("Drop the recording file itself."));
        if (type == 9) {
            int action = 0;
            // The command number is required, but the name further down is optional.
            if (!timeLineViewArchiNumber(mime, QStringLiteral("EffectType"), &action))
                return fail(QStringLiteral("The dropped DALI command has no command number."));
            auto *block = new CTimeLineBlockArchi(nullptr, 9);
            block->setRack(new CBlockRackWithDALI(block, action));
            // Cut to 256 bytes before decoding. A missing or blank name leaves the one the block
            // already has.
            const QString name = QString::fromUtf8(mime->data(QStringLiteral("EffectName")).left(256)).trimmed();
            if (!name.isEmpty())
                block->setName(name);
            block->setDuration(KVLTime(0, 0, TIMELINE_VIEW_ARCHI_DALI_MSECS));
            return block;
        }
        auto *block = new CTimeLineBlockArchi(nullptr, type);
        block->setDuration(KVLTime(0, 0, TIMELINE_VIEW_ARCHI_BLOCK_MSECS));
        // A basic block plays its features over its whole length, on the
        // beams selected when it was dropped.
        if (block->rackType() == 1) {
            // Follows setDuration, because it copies the length set there.
            block->setContentDuration(block->duration());
            // Numbers 0 and -2 both give kind 1, but the selected beams and their groups are added
            // for 0 alone.
            if (id == 0) {
                // With a feature group for each profile of those beams.
                if (auto *rack = dynamic_cast<CBlockRackWithFeature *>(block->rack())) {
                    const CFixtureBeamSelections beams = timeLineViewArchiSelectedBeams();
                    rack->setSelection(beams);
                    rack->addGroupsFor(beams);
                }
            }
        }
        return block;
    }
    // An empty reason makes dropEvent refuse without showing a warning.
    if (!mime->hasText() && !mime->hasUrls())
        return fail(QString());
    const QUrl url = timeLineViewArchiDroppedUrl(mime);
    // Text has to be a file URL: a bare path such as /music/a.wav has no scheme and is refused.
    if (!url.isLocalFile())
        return fail(QStringLiteral("Only files of this computer can be dropped."));
    const QFileInfo file(url.toLocalFile());
    if (!file.isFile() || !file.isReadable())
        return fail(QStringLiteral("The dropped file cannot be read."));
    if (file.suffix().compare(QLatin1String("drec"), Qt::CaseInsensitive) == 0) {
        auto *block = new CTimeLineBlockArchi(nullptr, 11, file.absoluteFilePath());
        // The constructor returns no result, so failure shows in the finished block: another kind
        // or no length. The block is still owned here and must be deleted before leaving.
        if (block->rackType() != 11 || block->duration().totalMsecs() <= 0) {
            delete block;
            return fail(QStringLiteral("The recording cannot be read."));
        }
        return block;
    }
    if (QtTimeLineAudioTrackSource::isAudioFile(file.fileName()))
        return QtTimeLineAudioTrackSource::createMediaBlock(file.absoluteFilePath(), error);
    return fail(QStringLiteral("\"%1\" is of a kind that cannot be dropped on a timeline.").arg(file.fileName()));
}

bool QtTimeLineViewArchi::acceptsDrop(const QMimeData *mime) const
{
    if (!mime)
        return false;
    auto *scene = dynamic_cast<CSceneArchi *>(m_timeLineManager->targetScene());
    // The media tile asks for its file on the drop; an audio file is opened
    // on the drop only (opening it reads it).
    if (isMediaPlaceholder(mime))
        return scene && !scene->isLocked();
    // An effect number wins over text or URLs, as in createDropBlock, so this shortcut is for
    // payloads without one. It checks the file's name and access without building the block.
    if (!mime->hasFormat(QStringLiteral("EffectID")) && (mime->hasText() || mime->hasUrls())) {
        const QUrl url = timeLineViewArchiDroppedUrl(mime);
        const QFileInfo file(url.toLocalFile());
        if (url.isLocalFile() && QtTimeLineAudioTrackSource::isAudioFile(file.fileName()))
            return scene && !scene->isLocked() && file.isFile() && file.isReadable();
    }
    // Other payloads are tried for real: the block is built, deleted at once, and its existence is
    // the answer. No error pointer is passed, as nothing is reported while dragging.
    CTimeLineBlockArchi *block = createDropBlock(mime);
    delete block;
    return block != nullptr;
}

// Returns a block for the caller to own. Null with an empty error means a quiet refusal, as when
// the file dialog is cancelled or the scene is locked.
CTimeLineBlockArchi *QtTimeLineViewArchi::beforeDrop(const QMimeData *mime, QString *error)
{
    if (!isMediaPlaceholder(mime))
        return createDropBlock(mime, error);
    auto *scene = dynamic_cast<CSceneArchi *>(m_timeLineManager->targetScene());
    if (!scene || scene->isLocked())
        return nullptr;
    const QString path = m_timeLineManager->openFileName(m_timeLineManager->translate(QStringLiteral("Open Media")),
                                                         QtTimeLineAudioTrackSource::fileDialogFilter());
    if (path.isEmpty())
        return nullptr;
    return QtTimeLineAudioTrackSource::createMediaBlock(path, error);
}

void QtTimeLineViewArchi::afterDrop(CTimeLineBlockArchi *block)
{
    // Blocks that light beams (basic, effect and paint blocks) are useless
    // without any.
    auto *rack = block ? dynamic_cast<CBlockRack *>(block->rack()) : nullptr;
    // A null block gives type 0 and leaves at the test below.
    const int type = block ? block->rackType() : 0;
    if (!rack || type < 1 || (type > 5 && type != 7))
        return;
    const bool mapping = rack->isMapping();
    // A mapping rack aims at one item, other racks at a selection of beams; having the one it uses
    // ends the check.
    if (mapping ? rack->mappingItem() != nullptr : !rack->selection().isEmpty())
        return;
    // The setting defaults to false, so the warning appears until it is switched on.
    if (QSettings().value(QStringLiteral("Timeline/skipNoFixtureWarning"), false).toBool())
        return;
    const QString what = mapping ? QStringLiteral("You're adding a block without selected mapping")
                                 : QStringLiteral("You're adding a block without selected beams");
    const QString how = mapping ? QStringLiteral("You will need to give this block a target")
                                : QStringLiteral("You will need to give this block at least one beam to target.");
    m_timeLineManager->warning(m_timeLineManager->translate(QStringLiteral("Warning")),
                               m_timeLineManager->translate(what) + QStringLiteral("\n\n")
                                   + m_timeLineManager->translate(how));
}

// Takes ownership of the block in every case: a false result means it has been deleted, and the
// caller must not touch it again. After true, the block on the line may be another object than the
// one passed in.
bool QtTimeLineViewArchi::dropBlockAt(CTimeLineBlockArchi *block, const QPoint &pos)
{
    QtTimeLine *row = list() ? list()->rowAt(pos.y()) : nullptr;
    CTimeLineArchi *line = row ? row->timeLine() : nullptr;
    // The kind is tested here because dragMoveEvent lets the pointer pass over rows that do not
    // take it.
    if (!block || !line || line->isLocked() || !line->acceptsRackType(block->rackType())) {
        delete block;
        return false;
    }
    // Takes off the header column's width before snapping: with a header of 200, a drop at x = 350
    // is looked up at 150.
    int start = m_timeLineManager->snappedTime(pos.x() - m_manager->metric(1), true).totalMsecs();
    int duration = block->duration().totalMsecs();
    // A drop on the header column would give a time below zero; it starts at 0 instead.
    start = qMax(0, start);
    // Start and duration go in as wishes and may come back changed, so the block's own times are
    // set from them afterwards.
    m_timeLineManager->placeBlock(block, line, &start, &duration, true, false, true, true, false);
    // The start was raised to 0 or more above, so a negative one comes from placeBlock and means
    // the block got no place.
    if (start < 0) {
        delete block;
        return false;
    }
    // A media block goes as the manager's copy, whose audio file reads its
    // waveform in the background.
    if (block->rackType() == 6) {
        auto *copy = dynamic_cast<CTimeLineBlockArchi *>(m_timeLineManager->duplicateBlock(block));
        // The copy replaces the original just when it is a media block too; otherwise the original
        // is kept.
        if (copy && copy->rackType() == 6) {
            delete block;
            block = copy;
        } else {
            delete copy;
        }
    }
    // Set after the exchange, so the block that stays gets the placed times whichever it is.
    block->setStartTime(KVLTime(0, 0, start));
    block->setDuration(KVLTime(0, 0, duration));
    pushUndoCommand(new AddBlockCommand(line, block, nullptr, this));
    if (auto *rack = dynamic_cast<CBlockRack *>(block->rack()))
        rack->update();
    updateControl(true);
    // Tells dropEvent which object was placed, since its own pointer may be to a deleted original.
    m_lastDropped = block;
    return true;
}

void QtTimeLineViewArchi::dragEnterEvent(QDragEnterEvent *event)
{
    // The payload is examined once on entering, which spares building a trial block for each move.
    if (acceptsDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void QtTimeLineViewArchi::dragMoveEvent(QDragMoveEvent *event)
{
    QtTimeLine *row = list() ? list()->rowAt(event->pos().y()) : nullptr;
    // Looks at the row under the pointer alone: there must be a timeline and it must be unlocked.
    // The kind of block and the free room are decided on the drop.
    if (row && row->timeLine() && !row->timeLine()->isLocked())
        event->acceptProposedAction();
    else
        event->ignore();
}

void QtTimeLineViewArchi::dropEvent(QDropEvent *event)
{
    QString error;
    CTimeLineBlockArchi *block = beforeDrop(event->mimeData(), &error);
    if (!block) {
        // A refusal without a reason, such as a cancelled file dialog, stays silent.
        if (!error.isEmpty())
            m_timeLineManager->warning(m_timeLineManager->translate(QStringLiteral("Drop")), error);
        event->ignore();
        return;
    }
    // On failure the block is already deleted, so there is nothing to free here.
    if (!dropBlockAt(block, event->pos())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Runs after the drop is accepted and works on the placed block, not on the local pointer.
    afterDrop(m_lastDropped);
}

void QtTimeLineViewArchi::durationEdited(const KVLTime &duration)
{
    auto *scene = dynamic_cast<CSceneArchi *>(m_timeLineManager->targetScene());
    // An unchanged length pushes nothing, which avoids an undo step without effect.
    if (!scene || duration.totalMsecs() == m_timeLineManager->targetDuration().totalMsecs())
        return;
    pushUndoCommand(new ChangeSceneDurationCommand(scene, duration, nullptr, this));
    updateControl(true);
}

void QtTimeLineViewArchi::cueEdited(int index, const KVLTime &time)
{
    CRackForSceneWithTimeline *rack = m_timeLineManager->targetRack();
    // The bar's index fits the rack because updateContent keeps the flags in the scene's order. An
    // index outside the list gives null and ends the edit.
    CTimeLineCue *cue = rack ? rack->cues().value(index) : nullptr;
    if (!cue || cue->getTime() == time)
        return;
    // Name and colour are passed as they are, so the command changes the time alone.
    pushUndoCommand(new EditCueCommand(cue, cue->getName(), time, cue->getColor(), nullptr, this));
    updateControl(true);
}

bool QtTimeLineViewArchi::cueContextMenuEvent(QContextMenuEvent *event)
{
    auto *scene = dynamic_cast<CSceneArchi *>(m_timeLineManager->targetScene());
    CRackForSceneWithTimeline *rack = m_timeLineManager->targetRack();
    // The menu works on the cue the press made current. With -1 the lookup below gives null and
    // the event is left unused.
    const int index = m_timeControl ? m_timeControl->currentCue() : -1;
    CTimeLineCue *cue = rack ? rack->cues().value(index) : nullptr;
    if (!event || !scene || !cue)
        return false;
    QMenu *menu = m_manager->createMenu(QString(), this);
    QAction *play = menu->addAction(m_manager->translate(QStringLiteral("Play from cue")));
    QAction *remove = menu->addAction(m_manager->translate(QStringLiteral("Delete cue")));
    // A locked scene or a manager that does not allow editing still lets the user play from the
    // cue.
    remove->setEnabled(m_manager->isEditable() && !scene->isLocked());
    // Copied before the menu opens, so playing does not need the cue to exist afterwards.
    const KVLTime time = cue->getTime();
    // Taken from the menu's answer or from an action triggered while it is
    // open (keyboard accelerators, tests).
    QAction *chosen = nullptr;
    for (QAction *action : {play, remove})
        connect(action, &QAction::triggered, menu, [&chosen, action] { chosen = action; });
    // An action returned by exec wins; when exec returns null, a choice recorded by the
    // connections above stands.
    if (QAction *answer = menu->exec(event->globalPos()))
        chosen = answer;
    menu->deleteLater();
    // The menu ran the event loop: the cue is looked up again.
    if (chosen == play) {
        m_timeLineManager->playTargetFrom(time);
        // Playing changes no cue or block, so false is passed here, while the deletion below
        // passes true.
        updateControl(false);
    } else if (chosen == remove && rack->cues().contains(cue)) {
        // The test above compares pointers without reading the cue, so one removed while the menu
        // was open is skipped.
        pushUndoCommand(new RemoveCueCommand(scene, cue, nullptr, this));
        updateControl(true);
    }
    // The event is used up even when the menu was closed without a choice.
    return true;
}
