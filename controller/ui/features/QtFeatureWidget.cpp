/*
 * Hosts the duration field above the feature canvas and keeps both in step with the edited block.
 * Construction creates the manager, then the canvas that draws with it, and destruction goes in
 * reverse. A block arrives through setBlock, which targets it in the manager and works out whether
 * it may be edited; OnUpdateView repeats this after changes, and onPeriodicUpdate keeps the
 * editable flag current while the widget is visible. A typed duration becomes an undoable block
 * edit, and updateView writes the stored value back into the field.
 */
#include "QtFeatureWidget.h"

#include "CBlockRack.h"
#include "CSceneArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "EditBlockCommand.h"
#include "KvlUndoStack.h"
#include "QDialogMessage.h"
#include "QKvlStyle.h"
#include "QKvlTimeEdit.h"
#include "QtFeatureManager.h"
#include "QtFeatureView.h"
#include "QtKvlWord.h"
#include "QtTimeLineManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOption>
#include <QTime>
#include <QVBoxLayout>

QtFeatureWidget::QtFeatureWidget(QWidget *parent)
    : QWidget(parent)
{
    // The order is fixed: createView needs the manager made here, connectSignals needs the view
    // and the field, and initState refreshes both.
    registerWithManager();
    buildLayout();
    connectSignals();
    initState();
}

QtFeatureWidget::~QtFeatureWidget()
{
    // The canvas draws with the manager: it goes first.
    delete m_view;
    m_view = nullptr;
    QtFeatureManager::deleteInstance();
}

void QtFeatureWidget::registerWithManager()
{
    QtFeatureManager::createInstance()->registerWidget(this);
}

QtFeatureView *QtFeatureWidget::createView()
{
    return new QtFeatureView(QtFeatureManager::instance(), this);
}

void QtFeatureWidget::buildLayout()
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("StandardSettingItem_Big"));
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(header);
    const int margin = int(QKvlStyle::scaledValue(8));
    row->setContentsMargins(margin, 0, margin, 0);
    row->setSpacing(0);
    row->setAlignment(Qt::AlignVCenter);
    auto *label = new QLabel(QtKvlWord::tr(QStringLiteral("Effect duration")), header);
    label->setContentsMargins(0, 0, 0, 0);
    label->setFixedWidth(int(QKvlStyle::scaledValue(150)));
    label->setFixedHeight(int(QKvlStyle::scaledValue(22)));
    row->addWidget(label);
    m_durationEdit = new QKvlTimeEdit(header);
    m_durationEdit->setHoursVisible(true);
    row->addWidget(m_durationEdit);
    m_layout->addWidget(header, 0);
    m_view = createView();
    // The stretch of 1 against the header's 0 gives the canvas the spare height.
    m_layout->addWidget(m_view, 1);
}

void QtFeatureWidget::connectSignals()
{
    connect(m_view, &QtFeatureView::playSceneTriggered, this, &QtFeatureWidget::playSceneTriggered);
    connect(m_view, &QtFeatureView::viewPressed, this, &QtFeatureWidget::viewPressed);
    connect(m_durationEdit, &QKvlTimeEdit::userTimeChanged, this, &QtFeatureWidget::onDurationEdited);
}

void QtFeatureWidget::initState()
{
    setBlock(nullptr);
}

bool QtFeatureWidget::editableFor(CTimeLineBlockArchi *block) const
{
    if (!block)
        return false;
    // Editing is refused while the block's own content plays or while its line or scene is locked.
    // A line of another class has no lock to ask about and does not block editing.
    if (block->rack() && block->rack()->isPlaying())
        return false;
    auto *line = dynamic_cast<CTimeLineArchi *>(block->timeLine());
    if (line && line->isLocked())
        return false;
    CSceneArchi *scene = line ? line->scene() : nullptr;
    return !(scene && scene->isLocked());
}

void QtFeatureWidget::setBlock(CTimeLineBlockArchi *block)
{
    QtFeatureManager *manager = QtFeatureManager::instance();
    m_block = block;
    if (!manager || !manager->setTargetBlock(block)) {
        // Forgotten here so that updateView shows a zero duration for a refused block.
        m_block = nullptr;
        updateView(false);
        return;
    }
    // Also refreshes the view, so the successful path needs no updateView of its own.
    setEditable(editableFor(block));
}

void QtFeatureWidget::setEditable(bool editable)
{
    if (QtFeatureManager *manager = QtFeatureManager::instance())
        manager->setEditable(editable);
    updateView(false);
}

void QtFeatureWidget::OnUpdateView()
{
    QtFeatureManager *manager = QtFeatureManager::instance();
    if (!manager)
        return;
    manager->zoomToFit(false);
    // Unlike setBlock, a refusal here keeps m_block, so the next update tries the same block
    // again.
    if (!manager->setTargetBlock(m_block)) {
        updateView(true);
        return;
    }
    setEditable(editableFor(m_block));
}

void QtFeatureWidget::onPeriodicUpdate()
{
    QtFeatureManager *manager = QtFeatureManager::instance();
    if (!manager)
        return;
    // Stricter than editableFor: playback in the main timeline blocks editing too, not just
    // playback of this content.
    bool editable = !timeLineManager()->isTargetPlaying() && !manager->isTargetPlaying();
    if (manager->hasTarget() && m_block) {
        auto *line = dynamic_cast<CTimeLineArchi *>(m_block->timeLine());
        CSceneArchi *scene = line ? line->scene() : nullptr;
        editable = editable && !(line && line->isLocked()) && !(scene && scene->isLocked());
    }
    if (isVisible()) {
        // Goes straight to the manager because this widget's setEditable would also run updateView
        // and overwrite the duration field on each tick, even while someone types in it.
        manager->setEditable(editable);
        m_view->onTimerUpdate();
    }
}

void QtFeatureWidget::updateView(bool rebuild)
{
    if (m_view)
        m_view->updateControl(rebuild);
    if (!m_durationEdit)
        return;
    // Disconnected around setTime so that a value written by the program does not come back as a
    // user edit. Reconnecting right after leaves exactly one connection.
    disconnect(m_durationEdit, &QKvlTimeEdit::userTimeChanged, this, &QtFeatureWidget::onDurationEdited);
    const int msecs = m_block ? m_block->contentDuration() : 0;
    // The field holds a time of day counted from midnight, so 90000 ms shows as 00:01:30.
    m_durationEdit->setTime(QTime(0, 0).addMSecs(qMax(0, msecs)));
    connect(m_durationEdit, &QKvlTimeEdit::userTimeChanged, this, &QtFeatureWidget::onDurationEdited);
}

bool QtFeatureWidget::confirmBlockDuration()
{
    return QDialogMessage::question(QtKvlWord::tr(QStringLiteral("Duration")),
                                    QtKvlWord::tr(QStringLiteral("Apply new duration to the block ?")));
}

void QtFeatureWidget::onDurationEdited(const QTime &time)
{
    if (!m_block)
        return;
    const int typed = QTime(0, 0).msecsTo(time);
    // Anything shorter than a tick becomes one tick, so the content never gets a zero length.
    const KVLTime duration = typed >= KVLTime::TickMsecs ? KVLTime(0, 0, typed) : KVLTime(1);
    // Keeps the field silent until this method returns, including during refreshes caused by the
    // command.
    const QSignalBlocker blocker(m_durationEdit);
    CTimeLineBlockParams before;
    CTimeLineBlockParams after;
    m_block->readParams(before);
    m_block->readParams(after);
    after.contentDuration = duration;
    // Retyping the stored duration ends here and leaves no undo step.
    if (duration.totalMsecs() == before.contentDuration.totalMsecs())
        return;
    bool blockChanged = false;
    // Same rule as in the canvas's resizeFeatures: a count of 2 and a typed 3000 ms propose 6000
    // ms, cut to 4000 if the next block starts 4000 ms after this one.
    if (m_block->isLoopAligned()) {
        qint64 proposed = qint64(double(m_block->loopCount()) * double(duration.totalMsecs()));
        if (CTimeLine *line = m_block->timeLine()) {
            const int index = line->indexOfBlock(m_block);
            if (index >= 0 && index + 1 < line->getNumberOfBlocks())
                proposed = qMin<qint64>(proposed, line->getBlock(index + 1)->startTime().totalMsecs()
                                                      - m_block->startTime().totalMsecs());
        }
        proposed = qBound<qint64>(KVLTime::TickMsecs, proposed, CTimeLineBlockArchi::MaxTimeMsecs);
        // The comparison comes first, so no question appears when the length would stay the same.
        if (proposed != m_block->duration().totalMsecs() && confirmBlockDuration()) {
            after.duration = KVLTime(0, 0, int(proposed));
            blockChanged = true;
        }
    }
    QWidget *timeLine = timeLineManager()->registeredWidget();
    auto *command = new EditBlockCommand(m_block, before, after, nullptr, timeLine);
    connectUpdateView(command, this);
    Q_UNUSED(blockChanged)
    pushUndoCommand(command);
}

void QtFeatureWidget::showEvent(QShowEvent *event)
{
    // Periodic updates skip a hidden widget, so the target and editable state are brought up to
    // date when it is shown.
    OnUpdateView();
    QWidget::showEvent(event);
}

void QtFeatureWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A plain QWidget subclass has to draw this primitive itself for style sheet backgrounds and
    // borders to appear.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
