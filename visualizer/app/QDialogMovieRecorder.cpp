/*
 * Keeps a list of camera stops and moves the engine's camera through them, for viewing or into an
 * AVI file. Row n of the table model stands for entry n of m_cameras, so adding, removing or
 * moving a stop has to change both. Playing and recording exclude each other and share one timer:
 * timerUpdate advances the tour by a tick and, when recording, then grabs the 3D view and hands
 * the frame to the writer. A recording ends through stopRecording, whether the tour is complete,
 * an error came or the dialog closes.
 */
#include "QDialogMovieRecorder.h"

#include "CEngineSettings.h"
#include "KVLTime.h"
#include "QAviVideoWriter.h"
#include "QCameraItemModel.h"
#include "QDialogItemSettings.h"
#include "QTimeDelegate.h"
#include "QtKvlWord.h"
#include "Vsca2_MainWindow.h"
#include "Vsca2_Style.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QStandardItem>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>

namespace {
QString recorderTr(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text), 0, -1, false);
}

// Stops are timed in ticks of 40 ms, 25 a second. The writer is opened with the same rate, so one
// frame per tick plays back at the speed of the tour.
constexpr int recorderTickMs = 40;
constexpr int recorderPlayGlyph = 59835;
constexpr int recorderStopGlyph = 59857;

KVLTime recorderTime(int ticks)
{
    return KVLTime(0, 0, 0).addMsecs(ticks * recorderTickMs);
}

// An angle difference brought into -pi to pi: the shortest way round.
float recorderShortest(float delta)
{
    const float turn = float(2.0 * M_PI);
    // fmod keeps the sign and leaves less than one turn, so a single correction is enough. In
    // degrees, going from 350 to 10 gives -340, which becomes +20.
    delta = std::fmod(delta, turn);
    if (delta > float(M_PI))
        delta -= turn;
    else if (delta < -float(M_PI))
        delta += turn;
    return delta;
}

CCamera *recorderCamera()
{
    return CEngineSettings::instance().camera();
}

// A frame of the 3D view stretched to the movie's size, when the view was
// resized while recording. Drawn with a smooth painter rather than
// QImage::scaled: Qt 5.15's smooth scaler splits large pictures over the
// global thread pool and waits for the parts on a semaphore on this stack,
// and the parts' late wake-up can write into the stack frame that follows.
QImage movieFrameOfSize(const QImage &frame, const QSize &size)
{
    QImage out(size, frame.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Source mode copies the pixels with their alpha instead of blending them over the black fill.
    // The whole frame is mapped onto the whole target, so a changed aspect ratio shows as
    // distortion.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRectF(QPointF(), QSizeF(size)), frame, QRectF(frame.rect()));
    painter.end();
    return out;
}
} // namespace

QDialogMovieRecorder::QDialogMovieRecorder(QWidget *parent)
    : QDialogBorderless(parent)
{
    setTitle(recorderTr("Movie recorder"));
    // With another kind of parent, or a window without views, there is no source: tours still
    // play, but OnPressRecord refuses.
    if (auto *window = qobject_cast<Vsca2_MainWindow *>(parent))
        m_source = window->views().value(0);
    auto *column = new QVBoxLayout();
    column->setSpacing(0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setIconSize(QSize(16, 16));
    column->addWidget(m_toolBar);
    m_tree = new QTreeView(this);
    m_model = new QCameraItemModel(this);
    m_tree->setModel(m_model);
    m_tree->setColumnWidth(0, 100);
    m_tree->setColumnWidth(1, 120);
    m_tree->setColumnWidth(2, 120);
    m_tree->setAlternatingRowColors(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->header()->setStretchLastSection(true);
    m_tree->setItemDelegateForColumn(1, new QTimeDelegate(m_tree));
    m_tree->setItemDelegateForColumn(2, new QTimeDelegate(m_tree));
    column->addWidget(m_tree);

    struct
    {
        const char *text;
        int glyph;
        void (QDialogMovieRecorder::*slot)();
    } const actions[] = {{"Add an camera", 59789, &QDialogMovieRecorder::OnPressAdd},
                         {"Delete an camera", 59809, &QDialogMovieRecorder::OnPressDelete},
                         {"Move up", 59860, &QDialogMovieRecorder::OnPressMoveUp},
                         {"Move down", 59812, &QDialogMovieRecorder::OnPressMoveDown},
                         {"Settings", 59852, &QDialogMovieRecorder::OnItemSettings},
                         {"Play/Stop", recorderPlayGlyph, &QDialogMovieRecorder::OnPressPlay},
                         {"Record video...", 59841, &QDialogMovieRecorder::OnPressRecord}};
    Vsca2_Style *style = Vsca2_Style::instance();
    for (const auto &a : actions) {
        auto *action = new QAction(recorderTr(a.text), this);
        if (style)
            action->setIcon(*style->icon(a.glyph));
        connect(action, &QAction::triggered, this, a.slot);
        m_toolBar->addAction(action);
        m_actions << action;
    }
    // These are positions in the table above; a change of its order has to be followed here.
    m_play = m_actions.at(5);
    m_record = m_actions.at(6);
    m_record->setCheckable(true);

    connect(m_tree->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &QDialogMovieRecorder::OnCurrentCameraChanged);
    connect(m_model, &QStandardItemModel::itemChanged, this, &QDialogMovieRecorder::OnItemChanged);
    connect(&m_timer, &QTimer::timeout, this, &QDialogMovieRecorder::timerUpdate);
    setContentLayout(column);
    setFixedSize(400, 400);
}

QDialogMovieRecorder::~QDialogMovieRecorder()
{
    m_timer.stop();
    // The movie has to be finished while the writer still exists. stopRecording deletes it and
    // clears m_writer, so the delete below then does nothing.
    if (m_recording)
        stopRecording();
    delete m_writer;
}

void QDialogMovieRecorder::done(int result)
{
    // Closing while recording finishes the movie first.
    if (m_recording)
        stopRecording();
    m_timer.stop();
    QDialogBorderless::done(result);
}

QString QDialogMovieRecorder::askMovieFile()
{
    return QFileDialog::getSaveFileName(this, recorderTr("Save as..."), QDir::homePath(), QStringLiteral("AVI (*.avi)"));
}

void QDialogMovieRecorder::reportError(const QString &text)
{
    QMessageBox::warning(this, recorderTr("Movie recorder"), text);
}

bool QDialogMovieRecorder::askItemSettings(int &fadeTicks, int &holdTicks)
{
    QDialogItemSettings dialog(recorderTime(fadeTicks), recorderTime(holdTicks));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The division drops the remainder: 1,010 ms becomes 25 ticks, which is shown as 1,000 ms the
    // next time. On a cancel both arguments stay untouched.
    fadeTicks = dialog.fadeTime().totalMsecs() / recorderTickMs;
    holdTicks = dialog.holdTime().totalMsecs() / recorderTickMs;
    return true;
}

void QDialogMovieRecorder::appendRow(const SCameraItem &item)
{
    // While this is set, OnItemChanged ignores the model's signals, so rows filled by the code are
    // not written back as the user's edits.
    m_filling = true;
    auto *name = new QStandardItem();
    name->setData(item.name, Qt::EditRole);
    auto *fade = new QStandardItem();
    fade->setData(QVariant::fromValue(recorderTime(item.fadeTicks)), Qt::EditRole);
    auto *hold = new QStandardItem();
    hold->setData(QVariant::fromValue(recorderTime(item.holdTicks)), Qt::EditRole);
    m_model->appendRow({name, fade, hold});
    m_filling = false;
}

void QDialogMovieRecorder::rebuildRows()
{
    // Taken first, because removing the rows loses the current index.
    const int row = currentRow();
    m_filling = true;
    m_model->removeRows(0, m_model->rowCount());
    // Cleared before the loop, as appendRow sets and clears the flag itself.
    m_filling = false;
    for (const SCameraItem &item : m_cameras)
        appendRow(item);
    if (row >= 0 && row < m_cameras.size())
        makeCurrent(row);
}

int QDialogMovieRecorder::currentRow() const
{
    const QModelIndex current = m_tree->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Selecting a row is more than a highlight: through OnCurrentCameraChanged, a change of row also
// moves the camera to that stop, unless a tour is running.
void QDialogMovieRecorder::makeCurrent(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    m_tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void QDialogMovieRecorder::OnPressAdd()
{
    SCameraItem item;
    // The number comes from the count, so names can repeat: with three stops, deleting the first
    // makes the next one "Camera 3" again. Stops are found by row, not by name.
    item.name = QStringLiteral("Camera %1").arg(m_cameras.size() + 1);
    if (CCamera *camera = recorderCamera())
        item.state = camera->state();
    // One second each at 25 ticks a second.
    item.fadeTicks = 25;
    item.holdTicks = 25;
    // The entry must be in the list before its row becomes current, since OnCurrentCameraChanged
    // reads the state from the list by row number.
    m_cameras.append(item);
    appendRow(item);
    makeCurrent(m_cameras.size() - 1);
}

void QDialogMovieRecorder::OnPressDelete()
{
    const int row = currentRow();
    if (row < 0 || row >= m_cameras.size())
        return;
    m_cameras.removeAt(row);
    m_filling = true;
    m_model->removeRow(row);
    m_filling = false;
}

void QDialogMovieRecorder::OnPressMoveUp()
{
    const int row = currentRow();
    if (row <= 0 || row >= m_cameras.size())
        return;
    m_cameras.swapItemsAt(row, row - 1);
    m_filling = true;
    // The row is taken out before it is inserted. With A B C and row 2, taking C leaves A B, and
    // inserting at 1 gives A C B, the same order as the swapped list.
    m_model->insertRow(row - 1, m_model->takeRow(row));
    m_filling = false;
    makeCurrent(row - 1);
}

void QDialogMovieRecorder::OnPressMoveDown()
{
    const int row = currentRow();
    if (row < 0 || row + 1 >= m_cameras.size())
        return;
    m_cameras.swapItemsAt(row, row + 1);
    m_filling = true;
    // Once the row is out, its lower neighbour has moved up to its place, so row + 1 lies behind
    // that neighbour. With A B C and row 0, B C becomes B A C.
    m_model->insertRow(row + 1, m_model->takeRow(row));
    m_filling = false;
    makeCurrent(row + 1);
}

void QDialogMovieRecorder::OnItemChanged(QStandardItem *item)
{
    if (m_filling || !item || item->row() < 0 || item->row() >= m_cameras.size())
        return;
    SCameraItem &entry = m_cameras[item->row()];
    const QVariant value = item->data(Qt::EditRole);
    // A value that is no KVLTime counts as 0 ticks; the name column does not use the result.
    const int ticks = value.canConvert<KVLTime>() ? value.value<KVLTime>().totalMsecs() / recorderTickMs : 0;
    switch (item->column()) {
    case 0:
        entry.name = item->text();
        break;
    case 1:
        entry.fadeTicks = qMax(0, ticks);
        break;
    case 2:
        entry.holdTicks = qMax(0, ticks);
        break;
    default:
        break;
    }
}

void QDialogMovieRecorder::OnCurrentCameraChanged(const QModelIndex &index)
{
    // During a tour timerUpdate places the camera and makeCurrent only marks the stop. Without
    // this check, each change of stop would jump straight to the new camera instead of fading to
    // it.
    if (m_playing || m_recording || !index.isValid() || index.row() >= m_cameras.size())
        return;
    if (CCamera *camera = recorderCamera())
        camera->setState(m_cameras.at(index.row()).state);
}

void QDialogMovieRecorder::OnItemSettings()
{
    const QModelIndexList rows = m_tree->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // The last row of the selection supplies the times the dialog starts with; the answer then
    // goes to all selected rows.
    const int last = rows.last().row();
    if (last < 0 || last >= m_cameras.size())
        return;
    int fade = m_cameras.at(last).fadeTicks;
    int hold = m_cameras.at(last).holdTicks;
    if (!askItemSettings(fade, hold))
        return;
    for (const QModelIndex &index : rows) {
        if (index.row() < m_cameras.size()) {
            m_cameras[index.row()].fadeTicks = fade;
            m_cameras[index.row()].holdTicks = hold;
        }
    }
    // Must follow the loop, because rebuilding the rows invalidates the indexes in rows. It also
    // reduces the selection to the current row.
    rebuildRows();
}

void QDialogMovieRecorder::setBusyLook(bool busy, QAction *keep)
{
    // The action in keep stays enabled while busy, so that the user can stop what it started. The
    // others and the tree are locked, which keeps the list unchanged under a running tour.
    for (QAction *action : m_actions)
        action->setEnabled(!busy || action == keep);
    m_tree->setEnabled(!busy);
}

// Needs at least one stop; both callers ask for two. They also set their running flag first, so
// selecting row 0 here does not move the camera.
void QDialogMovieRecorder::startTour()
{
    makeCurrent(0);
    m_tick = 0;
    m_index = 0;
    // Gives the fade to the second stop a starting point even when the first has no hold time and
    // is left at the first tick.
    m_fadeStart = m_cameras.first().state;
    // The tour starts at camera 0's hold, without a fade into it.
    m_tick += m_cameras.first().fadeTicks;
}

void QDialogMovieRecorder::OnPressPlay()
{
    if (m_cameras.size() < 2 || m_recording)
        return;
    Vsca2_Style *style = Vsca2_Style::instance();
    if (!m_playing) {
        m_playing = true;
        startTour();
        if (style)
            m_play->setIcon(*style->icon(recorderStopGlyph));
        setBusyLook(true, m_play);
        m_timer.start(recorderTickMs);
    } else {
        // A played tour starts over after its last stop, so it runs until this second press.
        m_playing = false;
        if (style)
            m_play->setIcon(*style->icon(recorderPlayGlyph));
        setBusyLook(false, nullptr);
        m_timer.stop();
    }
}

void QDialogMovieRecorder::OnPressRecord()
{
    if (m_cameras.size() < 2 || m_playing) {
        // The action is checkable, so the click has already flipped its mark. Each way out that
        // does not start a recording has to set the mark right again.
        m_record->setChecked(m_recording);
        return;
    }
    if (m_recording) {
        stopRecording();
        return;
    }
    // No tour is running yet, so this change of row also moves the camera to the first stop.
    makeCurrent(0);
    const QString file = askMovieFile();
    if (file.isEmpty()) {
        m_record->setChecked(false);
        return;
    }
    QWidget *source = m_source.data();
    // Measured with the same grab that later takes the frames, so the size is in device pixels
    // like theirs.
    m_movieSize = source ? source->grab().size() : QSize();
    if (m_movieSize.isEmpty()) {
        m_record->setChecked(false);
        reportError(recorderTr("There is no 3D view to record."));
        return;
    }
    auto *writer = new QAviVideoWriter(file, m_movieSize, 25, QStringLiteral("MJPG"));
    if (!writer->open()) {
        m_record->setChecked(false);
        reportError(recorderTr("The movie cannot be recorded:") + QLatin1Char('\n') + writer->errorString());
        delete writer;
        return;
    }
    // The recording state is set only after the file is open, so the failures above have nothing
    // to undo.
    m_writer = writer;
    m_recording = true;
    m_finished = false;
    m_framesRecorded = 0;
    startTour();
    setBusyLook(true, m_record);
    m_record->setChecked(true);
    m_timer.start(recorderTickMs);
}

void QDialogMovieRecorder::stopRecording()
{
    // Flag and timer go first: the message box below runs an event loop, in which another tick
    // would otherwise go on recording.
    m_recording = false;
    m_timer.stop();
    if (Vsca2_Style *style = Vsca2_Style::instance())
        m_play->setIcon(*style->icon(recorderPlayGlyph));
    setBusyLook(false, nullptr);
    m_record->setChecked(false);
    QAviVideoWriter *writer = m_writer;
    // The member is cleared before the writer is closed and deleted, so code run from the message
    // box finds no writer. A writer that is no longer open is just deleted.
    m_writer = nullptr;
    if (writer && writer->isOpen() && !writer->close()) {
        writer->cancel();
        reportError(recorderTr("The movie could not be finished:") + QLatin1Char('\n') + writer->errorString());
    }
    delete writer;
}

SCameraState QDialogMovieRecorder::interpolate(const SCameraState &from, const SCameraState &to, int tick,
                                               int fadeTicks)
{
    // A stop without a fade is reached at once; this also avoids a division by zero.
    if (fadeTicks <= 0)
        return to;
    // At tick 10 of 25, f is 0.4: in degrees, a yaw going from 350 to 10 stands at 358. Results
    // are not brought back into one turn, so later ticks pass 360.
    const float f = float(tick) / float(fadeTicks);
    SCameraState s;
    s.offset = from.offset + (to.offset - from.offset) * f;
    s.pitch = from.pitch + recorderShortest(to.pitch - from.pitch) * f;
    s.yaw = from.yaw + recorderShortest(to.yaw - from.yaw) * f;
    return s;
}

void QDialogMovieRecorder::timerUpdate()
{
    if (m_cameras.isEmpty() || (!m_playing && !m_recording))
        return;
    if (m_index >= m_cameras.size())
        m_index = 0;
    const SCameraItem &entry = m_cameras.at(m_index);
    CCamera *camera = recorderCamera();
    // With a fade of 25 and a hold of 25, ticks 1 to 24 fade, 25 to 50 hold, and 51 moves on to
    // the next stop and restarts the count.
    ++m_tick;
    const int t = m_tick;
    if (t < entry.fadeTicks) {
        if (camera)
            camera->setState(interpolate(m_fadeStart, entry.state, t, entry.fadeTicks));
    } else if (t > entry.fadeTicks + entry.holdTicks) {
        ++m_index;
        if (m_index >= m_cameras.size()) {
            m_index = 0;
            // The movie does not end here: it goes on through the fade from the last stop back to
            // the first, so that it can be shown in a loop.
            if (m_recording)
                m_finished = true;
        }
        m_tick = 0;
        makeCurrent(m_index);
    } else {
        // Remembered while holding, as the point from which the next stop's fade starts.
        m_fadeStart = entry.state;
        if (camera)
            camera->setState(entry.state);
        // Back at the first stop, the recording ends before another frame is grabbed, since the
        // movie already opened with this view.
        if (m_finished && m_recording) {
            stopRecording();
            return;
        }
    }
    // Comes after the camera was placed, so the frame shows this tick's position. The tick that
    // changes stops records a frame too, with the camera still at the old one.
    if (m_recording && m_writer) {
        QWidget *source = m_source.data();
        if (!source) {
            // Stopped before the message is shown, or the timer would fire again while the box is
            // open.
            stopRecording();
            reportError(recorderTr("The 3D view is gone: the recording has stopped."));
            return;
        }
        QImage frame = source->grab().toImage();
        // The writer was opened for one size, so a view resized since then is stretched to it.
        if (frame.size() != m_movieSize)
            frame = movieFrameOfSize(frame, m_movieSize);
        // A frame that fails while the writer stays open is left out and not counted, and the
        // recording goes on.
        if (m_writer->addFrame(frame, "JPG", -1)) {
            ++m_framesRecorded;
        } else if (!m_writer->isOpen()) {
            // The movie could not be written: nothing is left half-done.
            const QString why = m_writer->errorString();
            // This deletes the writer, which is why its error text was copied first.
            stopRecording();
            reportError(recorderTr("The recording has stopped:") + QLatin1Char('\n') + why);
        }
    }
}
