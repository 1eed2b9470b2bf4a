/*
 * Prepares an audio block in steps that may be spread over time. Picking a file makes loadTrack
 * create the block and ask the source to watch for its length; when the length arrives,
 * onAudioTrackLoaded completes the block and the fields are filled. A block with m_loaded still
 * false means loading is in progress, and OK is refused meanwhile. The dialog owns m_block until
 * takeBlock passes it on, and m_blockSerial changes whenever the block is made, dropped or taken,
 * which makes older length reports stale.
 */
#include "QDialogGetAudioTrackPath.h"

#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QPushButton>
#include <QVBoxLayout>

#include "CTimeLineBlock.h"
#include "QAudioTrackSource.h"
#include "QClearableButton.h"
#include "QKvlStyle.h"
#include "QTimeEditingWidget.h"
#include "WidgetKit.h"

namespace {
int audioTrackScaled(float v)
{
    return int(QKvlStyle::scaledValue(v));
}
} // namespace

// A null source selects the shared instance; loadTrack copes if that is null as well.
QDialogGetAudioTrackPath::QDialogGetAudioTrackPath(QWidget *parent, CTimeLine *timeLine, const KVLTime &startTime,
                                                   QAudioTrackSource *source)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
    , m_timeLine(timeLine)
    , m_startTime(startTime)
    , m_source(source ? source : QAudioTrackSource::instance())
{
    const auto s = audioTrackScaled;
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);
    setTitle(kvlTr("Audio Track"));
    setObjectName(QStringLiteral("QDialogGetAudioTrackPath"));

    m_layout = new QVBoxLayout;
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(s(5));
    m_fileButton = new QClearableButton(this);
    m_fileButton->setObjectName(QStringLiteral("QClickableLabel"));
    m_fileButton->setTexts(kvlTr("Edit"), kvlTr("Empty"));
    m_fileButton->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_nameEdit = new QLineEdit(this);
    m_durationField = new QTimeEditingWidget(this);
    m_startField = new QTimeEditingWidget(this);
    m_endField = new QTimeEditingWidget(this);
    m_layout->addWidget(addPropertyRow(kvlTr("Audio track path"), m_fileButton));
    m_layout->addWidget(addPropertyRow(kvlTr("Name"), m_nameEdit));
    m_layout->addWidget(addPropertyRow(kvlTr("Duration"), m_durationField));
    m_layout->addWidget(addPropertyRow(kvlTr("Start time"), m_startField));
    m_layout->addWidget(addPropertyRow(kvlTr("End time"), m_endField));
    setContentLayout(m_layout);

    // updateFields starts by disconnecting and ends by connecting again, so this first round
    // leaves one set of connections and shows the empty state.
    createConnect();
    updateFields();
}

QDialogGetAudioTrackPath::~QDialogGetAudioTrackPath()
{
    // A block the caller did not take goes with the dialog.
    deleteBlock();
}

// Builds one titled line of the form. The fixed label width makes the fields of all rows start at
// the same x position. The field moves from the dialog to the row, which then owns it.
QWidget *QDialogGetAudioTrackPath::addPropertyRow(const QString &title, QWidget *field)
{
    const auto s = audioTrackScaled;
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("QWidgetPropertiesItem"));
    row->setFixedHeight(s(25));
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(s(10), 0, s(10), 0);
    rowLayout->setSpacing(0);
    rowLayout->setAlignment(Qt::AlignVCenter);
    auto *label = new QLabel(title, row);
    label->setContentsMargins(s(5), 0, 0, 0);
    label->setFixedWidth(s(150));
    label->setFixedHeight(s(22));
    rowLayout->addWidget(label);
    field->setParent(row);
    rowLayout->addWidget(field);
    return row;
}

// After this the destructor and reject find nothing to delete. Raising the serial makes a length
// report still under way go unheeded, so the dialog no longer touches a block it has given away.
CTimeLineBlock *QDialogGetAudioTrackPath::takeBlock()
{
    CTimeLineBlock *block = m_block;
    m_block = nullptr;
    m_loaded = false;
    ++m_blockSerial;
    return block;
}

void QDialogGetAudioTrackPath::createConnect()
{
    qDebug() << "QDialogGetAudioTrackPath::createConnect()";
    m_fileConnection =
        connect(m_fileButton, &QClearableButton::clicked, this, &QDialogGetAudioTrackPath::onPathTriggerPressed);
    m_clearConnection = connect(m_fileButton, &QClearableButton::clickedClear, this,
                                &QDialogGetAudioTrackPath::onPathTriggerClearPressed);
    // The field reports a typed time as KVLTime; it is taken as it is, so
    // that no start time is lost to the day limit of QTime.
    m_startConnection = connect(m_startField, &QTimeEditingWidget::timeChanged, this,
                                [this](KVLTime time) { setStartTimeFromField(time); });
}

// Needs the handles stored by createConnect; connecting again without dropping them first would
// run each slot twice per signal.
void QDialogGetAudioTrackPath::disconnectAll()
{
    qDebug() << "QDialogGetAudioTrackPath::disconnectAll()";
    disconnect(m_fileConnection);
    disconnect(m_clearConnection);
    disconnect(m_startConnection);
}

void QDialogGetAudioTrackPath::updateFields()
{
    // The mutex is not recursive: a field signal leading back into this method on the same thread
    // would block forever. That is why the connections are dropped and the time fields silenced
    // before any value is set.
    QMutexLocker locker(&m_mutex);
    disconnectAll();
    // The time fields announce every setTime; nothing may come back here.
    const QSignalBlocker startBlocker(m_startField);
    const QSignalBlocker durationBlocker(m_durationField);
    const QSignalBlocker endBlocker(m_endField);
    // Both conditions are needed, because a block whose length is still awaited exists already but
    // has no duration to show. Until then the form looks empty and its fields stay disabled.
    if (m_block && m_loaded) {
        m_nameEdit->setText(m_block->name());
        m_nameEdit->setEnabled(true);
        m_durationField->setTime(m_block->duration());
        m_startField->setTime(m_block->startTime());
        m_startField->setEnabled(true);
        m_endField->setTime(m_block->endTime());
    } else {
        m_nameEdit->clear();
        m_nameEdit->setEnabled(false);
        m_startField->setTime(KVLTime());
        m_durationField->setTime(KVLTime());
        m_endField->setTime(KVLTime());
        m_startField->setEnabled(false);
    }
    m_durationField->setEnabled(false);
    m_endField->setEnabled(false);
    m_fileButton->setFilled(m_loaded);
    createConnect();
}

QString QDialogGetAudioTrackPath::askAudioFilePath()
{
    return QFileDialog::getOpenFileName(this, tr("Open Audio Track"), QString(), tr("Audio track (*.mp3 *.wav)"));
}

void QDialogGetAudioTrackPath::onPathTriggerPressed()
{
    const QString path = askAudioFilePath();
    if (path.isEmpty())
        return;
    // The refresh afterwards also covers a failed load, where the previous block is already gone
    // and its values must leave the fields.
    loadTrack(path);
    updateFields();
}

void QDialogGetAudioTrackPath::setLoadingState(bool loading)
{
    // Only what depends on the file waits for it: Cancel and Escape keep
    // working while a file is being opened.
    m_fileButton->setEnabled(!loading);
    // The end of loading alone does not open these fields; after a failure or a clear m_loaded is
    // false and they stay disabled.
    m_nameEdit->setEnabled(!loading && m_loaded);
    m_startField->setEnabled(!loading && m_loaded);
    if (QPushButton *ok = buttonBox() ? buttonBox()->button(QDialogButtonBox::Ok) : nullptr)
        ok->setEnabled(!loading);
}

void QDialogGetAudioTrackPath::loadTrack(const QString &path)
{
    setLoadingState(true);
    // The earlier block goes before the new one is requested, so a failed load leaves no block
    // rather than the old one.
    deleteBlock();
    m_loaded = false;
    m_block = m_source ? m_source->createAudioBlock(m_timeLine, path) : nullptr;
    if (!m_block) {
        setLoadingState(false);
        return;
    }
    m_block->setStartTime(m_startTime);
    m_block->setName(QFileInfo(path).fileName());
    // The callback keeps its own copy of the number. On a fresh dialog the first load ends up with
    // serial 2; a second load raises it to 3 in deleteBlock and to 4 here, so a late report
    // carrying 2 is dropped.
    const quint64 serial = ++m_blockSerial;
    const bool watched = m_source->watchDuration(m_block, this, [this, serial](int lengthMs) {
        if (serial != m_blockSerial)
            return;
        m_knownDuration = lengthMs;
        onAudioTrackLoaded();
    });
    if (!watched) {
        // Without an audio file the length never comes: drop the block.
        deleteBlock();
        setLoadingState(false);
    }
}

void QDialogGetAudioTrackPath::onAudioTrackLoaded()
{
    m_loaded = true;
    if (m_block) {
        // The length is added to a zero time, and a negative length counts as 0.
        m_block->setDuration(KVLTime().addMsecs(qMax(0, m_knownDuration)));
        alignStartToTick();
    }
    setLoadingState(false);
    updateFields();
}

// Converts the start to ticks and back, so the block begins exactly on a tick. It runs once the
// length is known and again after each edit of the start.
void QDialogGetAudioTrackPath::alignStartToTick()
{
    if (m_block)
        m_block->setStartTime(KVLTime(m_block->startTime().toTicks()));
}

void QDialogGetAudioTrackPath::onPathTriggerClearPressed()
{
    // Deleting the block also outdates its pending length report, so the file cannot reappear
    // after it was cleared.
    deleteBlock();
    setLoadingState(false);
    updateFields();
}

void QDialogGetAudioTrackPath::setStartTimeFromField(const KVLTime &time)
{
    if (!m_block)
        return;
    m_block->setStartTime(time);
    alignStartToTick();
    // Writes the aligned start back into the field, which may differ from what was typed, and
    // refreshes the end time with it.
    updateFields();
}

void QDialogGetAudioTrackPath::onStartTimeEdited(QTime time)
{
    setStartTimeFromField(KVLTime(time));
}

// Can be called with no block, since deleting null does nothing. The pointer is reset at once so
// that later calls, including the one in the destructor, do not delete it twice.
void QDialogGetAudioTrackPath::deleteBlock()
{
    delete m_block;
    m_block = nullptr;
    m_loaded = false;
    ++m_blockSerial;
}

void QDialogGetAudioTrackPath::accept()
{
    // Ok is off while a file is opening; a block without its length is no result.
    if (isLoading())
        return;
    // An emptied name field keeps the name the block already has, which is the file name at first.
    if (m_block && !m_nameEdit->text().isEmpty())
        m_block->setName(m_nameEdit->text());
    QDialog::accept();
}

void QDialogGetAudioTrackPath::reject()
{
    // Dropped here rather than in the destructor alone, so block() is null for a caller that looks
    // at the dialog after Cancel.
    deleteBlock();
    QDialog::reject();
}
