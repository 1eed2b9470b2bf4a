#include "QtTimeLineViewArchi.h"

#include "AddBlockCommand.h"
#include "CBlockRackWithDALI.h"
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
#include "QtTimeLineManager.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

constexpr int TIMELINE_VIEW_ARCHI_BLOCK_MSECS = 5000;
constexpr int TIMELINE_VIEW_ARCHI_DALI_MSECS = 40;
// The most bytes of a dropped number or file URL read.
constexpr int TIMELINE_VIEW_ARCHI_MAX_PAYLOAD = 4096;

bool timeLineViewArchiNumber(const QMimeData *mime, const QString &format, int *value)
{
    const QByteArray data = mime->data(format);
    if (data.isEmpty() || data.size() > 32)
        return false;
    bool ok = false;
    *value = QString::fromUtf8(data).trimmed().toInt(&ok);
    return ok;
}

} // namespace

QtTimeLineViewArchi::QtTimeLineViewArchi(QtTimeLineManager *manager, QWidget *parent)
    : QtTimeLineView(manager, parent)
{
    setAcceptDrops(true);
    initialise();
}

QtTimeLineList *QtTimeLineViewArchi::createList()
{
    return new QtTimeLineListArchi(m_timeLineManager);
}

CTimeLineBlockArchi *QtTimeLineViewArchi::createDropBlock(const QMimeData *mime, QString *error) const
{
    auto fail = [error](const QString &why) -> CTimeLineBlockArchi * {
        if (error)
            *error = why;
        return nullptr;
    };
    auto *scene = dynamic_cast<CSceneArchi *>(m_timeLineManager->targetScene());
    if (!mime || !scene)
        return fail(QStringLiteral("No scene is edited."));
    if (scene->isLocked())
        return fail(QStringLiteral("The scene is locked."));
    if (mime->hasFormat(QStringLiteral("EffectID"))) {
        int id = 0;
        if (!timeLineViewArchiNumber(mime, QStringLiteral("EffectID"), &id))
            return fail(QStringLiteral("The dropped effect is not a number."));
        if (id > 0) {
            CEffect *effect = createEffect(effectCatalogue(), id, false);
            if (!effect)
                return fail(QStringLiteral("No effect of the catalogue has that number."));
            auto *block = new CTimeLineBlockArchi(nullptr, effect);
            block->setDuration(KVLTime(0, 0, TIMELINE_VIEW_ARCHI_BLOCK_MSECS));
            return block;
        }
        const int type = id == 0 ? 1 : -id - 1;
        if (type < 1 || type > 11)
            return fail(QStringLiteral("No block kind has that number."));
        if (type == 6 || type == 11)
            return fail(QStringLiteral("Drop the media or recording file itself."));
        if (type == 9) {
            int action = 0;
            if (!timeLineViewArchiNumber(mime, QStringLiteral("EffectType"), &action))
                return fail(QStringLiteral("The dropped DALI command has no command number."));
            auto *block = new CTimeLineBlockArchi(nullptr, 9);
            block->setRack(new CBlockRackWithDALI(block, action));
            const QString name = QString::fromUtf8(mime->data(QStringLiteral("EffectName")).left(256)).trimmed();
            if (!name.isEmpty())
                block->setName(name);
            block->setDuration(KVLTime(0, 0, TIMELINE_VIEW_ARCHI_DALI_MSECS));
            return block;
        }
        auto *block = new CTimeLineBlockArchi(nullptr, type);
        block->setDuration(KVLTime(0, 0, TIMELINE_VIEW_ARCHI_BLOCK_MSECS));
        // A basic block plays its features over its whole length.
        if (block->rackType() == 1)
            block->setContentDuration(block->duration());
        return block;
    }
    if (!mime->hasText() && !mime->hasUrls())
        return fail(QString());
    QUrl url;
    if (mime->hasUrls() && !mime->urls().isEmpty())
        url = mime->urls().first();
    else
        url = QUrl(mime->text().left(TIMELINE_VIEW_ARCHI_MAX_PAYLOAD).trimmed());
    if (!url.isLocalFile())
        return fail(QStringLiteral("Only files of this computer can be dropped."));
    const QFileInfo file(url.toLocalFile());
    if (!file.isFile() || !file.isReadable())
        return fail(QStringLiteral("The dropped file cannot be read."));
    if (file.suffix().compare(QLatin1String("drec"), Qt::CaseInsensitive) == 0) {
        auto *block = new CTimeLineBlockArchi(nullptr, 11, file.absoluteFilePath());
        if (block->rackType() != 11 || block->duration().totalMsecs() <= 0) {
            delete block;
            return fail(QStringLiteral("The recording cannot be read."));
        }
        return block;
    }
    return fail(QStringLiteral("Files of this kind cannot be dropped on a timeline."));
}

bool QtTimeLineViewArchi::acceptsDrop(const QMimeData *mime) const
{
    CTimeLineBlockArchi *block = createDropBlock(mime);
    delete block;
    return block != nullptr;
}

bool QtTimeLineViewArchi::dropBlockAt(CTimeLineBlockArchi *block, const QPoint &pos)
{
    QtTimeLine *row = list() ? list()->rowAt(pos.y()) : nullptr;
    CTimeLineArchi *line = row ? row->timeLine() : nullptr;
    if (!block || !line || line->isLocked() || !line->acceptsRackType(block->rackType())) {
        delete block;
        return false;
    }
    int start = m_timeLineManager->snappedTime(pos.x() - m_manager->metric(1), true).totalMsecs();
    int duration = block->duration().totalMsecs();
    start = qMax(0, start);
    m_timeLineManager->placeBlock(block, line, &start, &duration, true, false, true, true, false);
    if (start < 0) {
        delete block;
        return false;
    }
    block->setStartTime(KVLTime(0, 0, start));
    block->setDuration(KVLTime(0, 0, duration));
    pushUndoCommand(new AddBlockCommand(line, block, nullptr, this));
    updateControl(true);
    return true;
}

void QtTimeLineViewArchi::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void QtTimeLineViewArchi::dragMoveEvent(QDragMoveEvent *event)
{
    QtTimeLine *row = list() ? list()->rowAt(event->pos().y()) : nullptr;
    if (row && row->timeLine() && !row->timeLine()->isLocked())
        event->acceptProposedAction();
    else
        event->ignore();
}

void QtTimeLineViewArchi::dropEvent(QDropEvent *event)
{
    CTimeLineBlockArchi *block = createDropBlock(event->mimeData());
    if (block && dropBlockAt(block, event->pos()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void QtTimeLineViewArchi::durationEdited(const KVLTime &duration)
{
    auto *scene = dynamic_cast<CSceneArchi *>(m_timeLineManager->targetScene());
    if (!scene || duration.totalMsecs() == m_timeLineManager->targetDuration().totalMsecs())
        return;
    pushUndoCommand(new ChangeSceneDurationCommand(scene, duration, nullptr, this));
    updateControl(true);
}

void QtTimeLineViewArchi::cueEdited(int index, const KVLTime &time)
{
    CRackForSceneWithTimeline *rack = m_timeLineManager->targetRack();
    CTimeLineCue *cue = rack ? rack->cues().value(index) : nullptr;
    if (!cue || cue->getTime() == time)
        return;
    pushUndoCommand(new EditCueCommand(cue, cue->getName(), time, cue->getColor(), nullptr, this));
    updateControl(true);
}
