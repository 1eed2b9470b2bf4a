/*
 * Shows the channels of one DMX universe as cells, draws the patched fixtures as blocks over them
 * and lets the user select and drag them. A drag changes the addresses in the show itself for the
 * time of the preview: tempUnpatch saves and clears them, tempPatch sets the trial ones and
 * tempRepatch puts the saved ones back. A drop puts them back first and then emits fixtureMoved,
 * so the lasting change is left to the receiver. The selection and the saved addresses are matched
 * by position and must keep the same order during a drag.
 */
#include "QControlPatch.h"

#include "CFixture.h"
#include "CShow.h"
#include "PatchLimits.h"
#include "PatchStyle.h"
#include "QControlUnpatchFixtureList.h"
#include "QTimerLocker.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QSet>
#include <QStyleOption>
#include <QToolTip>
#include <QVector>

#include <algorithm>

namespace {
// 32 columns by 16 rows make 512 cells.
constexpr int kPatchColumns = 32;
constexpr int kPatchRows = 16;
// The names of the two data formats tell the drags apart: rows from the unpatched list, and
// fixtures already in this grid. The fixtures themselves are not in the data.
const char *const kPatchUnpatchedKey = "UnPatchedFixture";
const char *const kPatchFixtureKey = "Fixture";
} // namespace

QControlPatch::QControlPatch(QWidget *parent)
    : QWidget(parent)
    , m_rubberBand(new QRubberBand(QRubberBand::Rectangle, this))
{
    m_rubberBand->hide();
    m_gridColor = PatchStyle::color(16);
    m_gridColor.setAlpha(50);
    m_textColor = PatchStyle::color(16);
    setAcceptDrops(true);
    // Comes last because it sizes the widget and paints the background with the colours set above.
    setCellSize(PatchStyle::scaled(16), PatchStyle::scaled(24));
}

QControlPatch::~QControlPatch() = default;

// Counts from 0, while the addresses in the show count universes from 1; hence the + 1 wherever
// the two meet.
void QControlPatch::setUniverse(int universe)
{
    m_universe = qMax(0, universe);
    // The universe difference sent with a drop is counted from this one.
    m_pressUniverse = m_universe;
}

// Sizes of 0 or less fall back to the defaults, so cellAt never divides by zero. The extra pixel
// of the fixed size leaves room for the closing line.
void QControlPatch::setCellSize(int width, int height)
{
    m_cellWidth = width > 0 ? width : PatchStyle::scaled(16);
    m_cellHeight = height > 0 ? height : PatchStyle::scaled(24);
    setFixedSize(kPatchColumns * m_cellWidth + PatchStyle::scaled(1),
                 kPatchRows * m_cellHeight + PatchStyle::scaled(1));
    // After setFixedSize, because the pixmap takes the widget's size.
    buildBackground();
    update();
}

void QControlPatch::setGridColor(const QColor &color)
{
    m_gridColor = color;
    buildBackground();
    update();
}

void QControlPatch::setTextColor(const QColor &color)
{
    m_textColor = color;
    buildBackground();
    update();
}

void QControlPatch::setDrawBorder(bool on)
{
    m_border = on;
    buildBackground();
    update();
}

void QControlPatch::clearSelection()
{
    m_selection.clear();
    emit selectionChanged(nullptr);
}

void QControlPatch::setUnpatchedSource(QControlUnpatchFixtureList *list)
{
    // Rows are accepted only from this list; without one, takeDroppedRows refuses them.
    m_unpatchedSource = list;
}

// Every point gives a cell, as points outside are clamped to the nearest edge. With cells of 16 by
// 24, the point (40, 30) is column 2, row 1, so cell 32 + 2 + 1 = 35.
int QControlPatch::cellAt(const QPoint &point) const
{
    const int column = qBound(0, point.x() / m_cellWidth, kPatchColumns - 1);
    const int row = qMax(0, point.y() / m_cellHeight);
    return qBound(1, row * kPatchColumns + column + 1, PatchLimits::DmxChannels);
}

// The reverse of cellAt for a cell counted from 1: cell 35 starts at (32, 24) with cells of 16 by
// 24.
QRect QControlPatch::cellRect(int cell) const
{
    return QRect(m_cellWidth * ((cell - 1) % kPatchColumns), m_cellHeight * ((cell - 1) / kPatchColumns), m_cellWidth,
                 m_cellHeight);
}

// One rectangle in the first cell's row, even where the span goes on in the next row. Cell 30 with
// 5 channels and 16 wide cells runs from x 464 to 544, past the 512 of a row; drawFixtures does
// the wrapping.
QRect QControlPatch::spanRect(int cell, int count) const
{
    QRect rect = cellRect(cell);
    rect.setWidth(m_cellWidth * count);
    return rect;
}

QRect QControlPatch::fixtureRect(CFixture *fixture) const
{
    // A fixture that reports no channels still gets one cell. The fixture must have an address,
    // which isShown checks.
    return spanRect(fixture->getAddress()->getAddress(), qMax(1, fixture->getNumberOfChannels()));
}

// Accepts null and fixtures without an address, so callers can pass whatever the show holds. It
// reads the present address, which during a drag may be a trial one.
bool QControlPatch::isShown(CFixture *fixture) const
{
    const CFixtureAddr *at = fixture ? fixture->getAddress() : nullptr;
    return at && fixture->getKind() == 0 && fixture->isPatched() && at->getKind() == CFixtureAddr::Dmx
           && at->getUniverse() == m_universe + 1;
}

// Makes no locker of its own: both callers make one first and use the returned fixture within its
// scope.
CFixture *QControlPatch::fixtureAtCell(int cell) const
{
    CShow *show = CShow::currentShow();
    if (!show)
        return nullptr;
    const CDmxAddr at(quint16(cell), quint8(m_universe + 1));
    CFixture *fixture = show->GetFixtureByAddress(&at);
    return fixture && fixture->getKind() == 0 ? fixture : nullptr;
}

// Draws everything that stays the same between repaints, above all the number in each cell, into a
// pixmap, so that painting copies one picture. It must run again after a change of size, colour,
// border or style.
void QControlPatch::buildBackground()
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    m_background = QPixmap(size() * ratio);
    m_background.setDevicePixelRatio(ratio);
    m_background.fill(Qt::transparent);
    QPainter painter(&m_background);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setPen(m_textColor);
    QFont font = painter.font();
    font.setPixelSize(PatchStyle::scaled(9));
    painter.setFont(font);
    for (int n = 1; n <= PatchLimits::DmxChannels; ++n)
        painter.drawText(cellRect(n), Qt::AlignCenter, QString::number(n));
    painter.setPen(m_gridColor);
    // drawRect draws its right and bottom lines one pixel beyond the rectangle, so it is made one
    // smaller to keep them inside.
    const QRect outline = rect().adjusted(0, 0, -1, -1);
    // The inner lines only; the outer edge belongs to the optional border.
    for (int i = 1; i < kPatchColumns; ++i)
        painter.drawLine(i * m_cellWidth, 0, i * m_cellWidth, outline.height());
    for (int i = 1; i < kPatchRows; ++i)
        painter.drawLine(0, i * m_cellHeight, outline.width(), i * m_cellHeight);
    if (m_border) {
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(outline);
    }
}

// The order of the layers counts: free target cells lie under the fixtures, conflicts over them,
// so that a conflict shows even on an occupied cell.
void QControlPatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, m_background);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 155, 196, 100));
    for (const QRect &r : qAsConst(m_freeRects))
        painter.drawRect(r);
    drawFixtures(&painter);
    // drawFixtures leaves a text pen behind, which would outline the conflict cells.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(196, 0, 0, 100));
    for (const QRect &r : qAsConst(m_conflictRects))
        painter.drawRect(r);
}

void QControlPatch::drawFixtures(QPainter *painter)
{
    CShow *show = CShow::currentShow();
    if (!show)
        return;
    QTimerLocker locker(QStringLiteral("QControlPatch::drawFixtures"));
    // Blocks lie on whole pixels: sharp edges, and a universe full of
    // fixtures repaints well within a frame.
    painter->setRenderHint(QPainter::Antialiasing, false);
    QFont font = painter->font();
    font.setPixelSize(PatchStyle::scaled(9));
    painter->setFont(font);
    const QFontMetrics metrics(font);
    // The way from the block's middle line down to the text's baseline: an ascent of 9 and a
    // descent of 2 give 3.5 + 0.5 = 4 pixels.
    const qreal baseline = (metrics.ascent() - metrics.descent()) / 2.0 + 0.5;
    const QColor selectedPen = PatchStyle::color(25);
    const QColor normalPen = PatchStyle::color(27);
    const QColor selectedText = PatchStyle::color(31);
    const QColor normalText = PatchStyle::color(30);
    const int count = show->getNumberOfFixtures();
    for (int i = 0; i < count; ++i) {
        CFixture *fixture = show->GetFixtureByIndex(i);
        if (!isShown(fixture))
            continue;
        const bool selected = m_selection.contains(fixture);
        // While they are dragged from here, the coloured target cells stand for the selected
        // fixtures.
        if (selected && m_dragging)
            continue;
        // One pixel less on each side keeps the grid lines visible between neighbours.
        QRect block = fixtureRect(fixture).adjusted(1, 1, -1, -1);
        const QString label = metrics.elidedText(
            QStringLiteral("%1.%2").arg(fixture->getIndex()).arg(fixture->getName()), Qt::ElideRight,
            block.width() - 4);
        painter->setOpacity(selected ? 0.65 : 1.0);
        // Draws the whole block once for each row it touches, moved one row's width to the left
        // and one row down each time; the widget clips the rest. A block from x 465 to 542 in a
        // grid 512 wide comes back as -47 to 30 one row lower, and the next shift puts it left of
        // 0, which ends the loop.
        while (block.right() > 0) {
            // Filled, then outlined by four one-pixel fills: a block lies on
            // whole pixels, and fills cost a fraction of a stroked outline.
            const QColor outline = selected ? selectedPen : normalPen;
            painter->fillRect(block, selected ? normalPen : selectedPen);
            painter->fillRect(QRect(block.left(), block.top(), block.width(), 1), outline);
            painter->fillRect(QRect(block.left(), block.bottom(), block.width(), 1), outline);
            painter->fillRect(QRect(block.left(), block.top(), 1, block.height()), outline);
            painter->fillRect(QRect(block.right(), block.top(), 1, block.height()), outline);
            if (selected)
                painter->setOpacity(0.5);
            painter->setPen(selected ? selectedText : normalText);
            // Left-aligned and centred on the block's middle line.
            painter->drawText(QPointF(block.left() + 2, block.center().y() + baseline), label);
            block.translate(-kPatchColumns * m_cellWidth, m_cellHeight);
        }
    }
    // paintEvent goes on with this painter, so the conflict cells would otherwise take the last
    // fixture's opacity.
    painter->setOpacity(1.0);
}

bool QControlPatch::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        CFixture *fixture = nullptr;
        if (CShow::currentShow()) {
            QTimerLocker locker(QStringLiteral("QControlPatch::event"));
            fixture = fixtureAtCell(cellAt(help->pos()));
            if (fixture)
                QToolTip::showText(help->globalPos(), fixture->getDisplayName());
        }
        if (!fixture) {
            QToolTip::hideText();
            // An ignored help event is offered to the parent widget, which may have a tool tip of
            // its own.
            event->ignore();
        }
        return true;
    }
    // The pixmap holds what the style drew, so it is made again before the base class gets the
    // event.
    if (event->type() == QEvent::StyleChange) {
        buildBackground();
        update();
    }
    return QWidget::event(event);
}

// Keeps the selection in rising address order, so that first() and last() are the lowest and
// highest for previewMove and emitSelection. It reads through each address, so no selected fixture
// may lack one.
void QControlPatch::sortSelection()
{
    std::stable_sort(m_selection.begin(), m_selection.end(),
                     [](CFixture *a, CFixture *b) { return *a->getAddress() < *b->getAddress(); });
}

// Reports one fixture for the whole selection: the last, which after sorting has the highest
// address, or null for none.
void QControlPatch::emitSelection()
{
    emit selectionChanged(m_selection.isEmpty() ? nullptr : m_selection.last());
}

// A press on a fixture selects it, or toggles it with Ctrl; a press on an empty cell clears the
// selection and starts a rubber band. The position is kept because previewMove measures the move
// from it.
void QControlPatch::mousePressEvent(QMouseEvent *event)
{
    if (!CShow::currentShow())
        return;
    m_pressPos = event->pos();
    m_pressUniverse = m_universe;
    CFixture *fixture = nullptr;
    {
        QTimerLocker locker(QStringLiteral("QControlPatch::mousePressEvent"));
        fixture = fixtureAtCell(cellAt(event->pos()));
        if (fixture) {
            if (event->modifiers() & Qt::ControlModifier) {
                if (m_selection.contains(fixture))
                    m_selection.removeAll(fixture);
                else
                    m_selection.append(fixture);
            } else if (!m_selection.contains(fixture)) {
                m_selection = {fixture};
            }
            sortSelection();
        } else {
            m_selection.clear();
        }
    }
    // The locker's block has ended here, so connected slots do not run inside it.
    emitSelection();
    if (!fixture) {
        m_rubberBand->setGeometry(QRect(m_pressPos, QSize()));
        m_rubberBand->show();
        m_banding = true;
    }
    update();
}

void QControlPatch::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton)
        return;
    // While a button is held, the first move with a selection starts the drag. The banding flag
    // keeps a rubber band from turning into one.
    if (!m_selection.isEmpty() && !m_banding) {
        m_dragging = true;
        auto *data = new QMimeData;
        // The data is empty: the format name alone marks the drag, and the fixtures are taken from
        // the selection.
        data->setData(QLatin1String(kPatchFixtureKey), QByteArray());
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        // Returns only when the drag is over. The enter, move, leave and drop handlers below run
        // during this call when the pointer is over this grid.
        drag->exec(Qt::MoveAction);
        // Needed also when the drag was cancelled or dropped elsewhere, where finishMove does not
        // run; the selected blocks would stay hidden.
        m_dragging = false;
        update();
    } else if (m_banding) {
        // normalized() lets the band be pulled up or to the left of the press as well.
        m_rubberBand->setGeometry(QRect(m_pressPos, event->pos()).normalized());
    }
}

// Ends a rubber band by selecting the shown fixtures it caught. One channel cell whose centre lies
// in the band is enough, so a fixture that wraps into the next row can be caught by either part.
void QControlPatch::mouseReleaseEvent(QMouseEvent *)
{
    if (m_banding) {
        m_banding = false;
        m_selection.clear();
        const QRect band = m_rubberBand->geometry();
        m_rubberBand->hide();
        if (CShow *show = CShow::currentShow()) {
            QTimerLocker locker(QStringLiteral("QControlPatch::mouseReleaseEvent"));
            for (CFixture *fixture : *show->getFixtures()) {
                if (!isShown(fixture))
                    continue;
                const int first = fixture->getAddress()->getAddress();
                for (int i = 0; i < fixture->getNumberOfChannels() && first + i <= PatchLimits::DmxChannels; ++i) {
                    if (band.contains(cellRect(first + i).center())) {
                        m_selection.append(fixture);
                        break;
                    }
                }
            }
            sortSelection();
        }
        // An empty result needs no signal, because the press that began the band has already
        // reported the empty selection.
        if (!m_selection.isEmpty())
            emitSelection();
    }
    m_conflictRects.clear();
    update();
}

// The widget the drag began in, or null when it came from another application.
QObject *QControlPatch::dropSource(const QDropEvent *event) const
{
    return event->source();
}

// Makes the list's selected rows the selection, leaving out those that are no longer in the show,
// are of another kind or are patched. When none is left, the old selection stays and the answer is
// false. The list's own order is kept, not sorted.
bool QControlPatch::takeDroppedRows(const QDropEvent *event)
{
    QControlUnpatchFixtureList *list = m_unpatchedSource;
    if (!list || dropSource(event) != list)
        return false;
    CShow *show = CShow::currentShow();
    QList<CFixture *> fixtures;
    for (CFixture *fixture : list->selectedFixtures()) {
        if (show && show->containsFixture(fixture) && fixture->getKind() == 0 && !fixture->isPatched())
            fixtures.append(fixture);
    }
    if (fixtures.isEmpty())
        return false;
    m_selection = fixtures;
    return true;
}

// The format name alone is not enough, since another grid of this class uses the same one: the
// drag must have begun in this widget.
bool QControlPatch::isOwnFixtureDrag(const QDropEvent *event) const
{
    return dropSource(event) == this && !m_selection.isEmpty();
}

void QControlPatch::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    const bool unpatched = data->hasFormat(QLatin1String(kPatchUnpatchedKey));
    const bool own = !unpatched && data->hasFormat(QLatin1String(kPatchFixtureKey));
    // takeDroppedRows also replaces the selection, so it is called only for a drag from the
    // unpatched list.
    if (!CShow::currentShow() || (unpatched && !takeDroppedRows(event)) || (own && !isOwnFixtureDrag(event))
        || (!unpatched && !own)) {
        event->ignore();
        return;
    }
    if (unpatched) {
        m_pressUniverse = m_universe;
        emitSelection();
    }
    // Together these two calls only fill the saved addresses: the fixtures are cleared and get
    // their addresses back at once. The saved ones are needed before dragMoveEvent, which clears
    // without saving.
    tempUnpatch(true);
    tempRepatch();
    dragMoveEvent(event);
    // Accepted even if the first cell was refused: after an ignored enter event Qt sends no moves,
    // and the pointer could not reach a free cell.
    event->accept();
}

// Lays the selected fixtures one after another from the cell under the pointer. Either all of them
// fit and get trial addresses, or the drop is refused as a whole.
void QControlPatch::handleUnpatchedMove(QDragMoveEvent *event)
{
    CShow *show = CShow::currentShow();
    int cell = cellAt(event->pos());
    QList<CDmxAddr> collected;
    // Channels given to earlier fixtures of this same drop. Those are not in the show yet, so
    // IsAddressFree cannot know them. Indexed by channel from 1, hence the one extra entry.
    QVector<bool> used(PatchLimits::DmxChannels + 1, false);
    m_dropAllowed = false;
    {
        QTimerLocker locker(QStringLiteral("QControlPatch::dragMoveEvent"));
        for (CFixture *fixture : qAsConst(m_selection)) {
            const int c = qMax(1, fixture->getNumberOfChannels());
            // A fixture that would pass the end is pulled back to finish on the last channel: with
            // 512 channels, 6 channels at cell 510 start at 507. A fixture placed before it may
            // already hold those cells, and then the drop is refused.
            const int start = cell + c - 1 > PatchLimits::DmxChannels ? PatchLimits::DmxChannels + 1 - c : cell;
            const CDmxAddr at(quint16(qMax(0, start)), quint8(m_universe + 1));
            // A start below 1 means the fixture has more channels than the universe. The test
            // comes first and keeps the loop's index in range.
            bool free = start >= 1 && show && show->IsAddressFree(&at, c);
            for (int k = start; free && k < start + c; ++k)
                free = !used.at(k);
            if (!free) {
                m_freeRects.clear();
                event->ignore();
                update();
                return;
            }
            for (int k = start; k < start + c; ++k) {
                used[k] = true;
                m_freeRects.append(cellRect(k));
            }
            collected.append(at);
            cell = start + c;
        }
    }
    // Called after the block, because tempPatch makes a locker of its own.
    tempPatch(collected);
    m_dropAllowed = true;
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

// Works out the preview anew for each move: the coloured cells are cleared first, and the fixtures
// are taken off their trial addresses before the new ones are tried.
void QControlPatch::dragMoveEvent(QDragMoveEvent *event)
{
    const QMimeData *data = event->mimeData();
    m_freeRects.clear();
    m_conflictRects.clear();
    if (data->hasFormat(QLatin1String(kPatchUnpatchedKey))) {
        if (dropSource(event) != m_unpatchedSource.data()) {
            event->ignore();
            return;
        }
        // Clears the last trial addresses, so that the fixtures do not block themselves. Nothing
        // is saved here: the saved list would take over trial addresses and lose the real ones.
        tempUnpatch(false);
        handleUnpatchedMove(event);
    } else if (data->hasFormat(QLatin1String(kPatchFixtureKey)) && isOwnFixtureDrag(event)) {
        tempUnpatch(false);
        previewMove(cellAt(event->pos()));
        event->setDropAction(Qt::MoveAction);
        event->accept();
        update();
    } else {
        event->ignore();
    }
}

// Moves the whole selection by one distance, from the pressed cell to this one, and colours the
// target cells as free or in conflict. All fixtures shift equally, so the gaps between them stay.
void QControlPatch::previewMove(int cell)
{
    CShow *show = CShow::currentShow();
    // The sums below start from the real addresses, which dragMoveEvent has just cleared.
    tempRepatch();
    if (!show || m_selection.isEmpty())
        return;
    QList<CDmxAddr> collected;
    bool valid = true;
    {
        QTimerLocker locker(QStringLiteral("QControlPatch::previewMove"));
        int delta = cell - cellAt(m_pressPos);
        CFixture *first = m_selection.first();
        CFixture *last = m_selection.last();
        const int size = PatchLimits::DmxChannels;
        // Holds the group inside the universe. For fixtures at 5 and 20 and a move of -10, the
        // first allows only 1 - 5 = -4, so they go to 1 and 16.
        delta = qMax(delta, 1 - int(first->getAddress()->getAddress()));
        delta = qMin(delta, size + 1 - last->getNumberOfChannels() - int(last->getAddress()->getAddress()));
        for (CFixture *fixture : qAsConst(m_selection)) {
            const int address = fixture->getAddress()->getAddress();
            if (delta < 0)
                delta = qMax(delta, 1 - address);
            else
                delta = qMin(delta, size + 1 - fixture->getNumberOfChannels() - address);
        }
        // Kept for finishMove, which sends this limited distance and not the pointer's.
        m_delta = delta;
        // Channels of this universe taken by fixtures that do not move.
        QVector<bool> taken(size + 1, false);
        const QSet<CFixture *> moving(m_selection.begin(), m_selection.end());
        for (CFixture *fixture : *show->getFixtures()) {
            if (!isShown(fixture) || moving.contains(fixture))
                continue;
            const int a = fixture->getAddress()->getAddress();
            for (int k = a; k < a + fixture->getNumberOfChannels() && k <= size; ++k)
                taken[k] = true;
        }
        // One taken channel is enough to make the move invalid for the whole group; there is no
        // partial move.
        for (CFixture *fixture : qAsConst(m_selection)) {
            const int a = fixture->getAddress()->getAddress() + delta;
            for (int k = a; k < a + fixture->getNumberOfChannels(); ++k) {
                if (k < 1 || k > size || taken.at(k))
                    valid = false;
            }
        }
        for (CFixture *fixture : qAsConst(m_selection)) {
            const int a = fixture->getAddress()->getAddress() + delta;
            // The colour goes by the result for the group, so in a conflict the cells that are
            // free turn red too.
            for (int k = qMax(1, a); k < a + fixture->getNumberOfChannels() && k <= size; ++k)
                (valid ? m_freeRects : m_conflictRects).append(cellRect(k));
            if (valid)
                collected.append(CDmxAddr(quint16(a), quint8(m_universe + 1)));
        }
    }
    // After a conflict the list is empty and tempPatch does nothing, so the fixtures stay on the
    // real addresses set above.
    tempPatch(collected);
}

void QControlPatch::dragLeaveEvent(QDragLeaveEvent *event)
{
    // Leaving undoes the trial addresses; otherwise they would stay in the show after a cancelled
    // drag.
    tempRepatch();
    m_freeRects.clear();
    m_conflictRects.clear();
    m_dropAllowed = false;
    event->accept();
    update();
}

// Ends a drag of the grid's own fixtures. The addresses are put back first, so that whoever
// handles fixtureMoved finds the old ones and applies the distance to them. A conflict or a move
// by nothing emits no signal, but the event is accepted all the same.
void QControlPatch::finishMove(QDropEvent *event)
{
    tempRepatch();
    m_dragging = false;
    const int deltaUnivers = m_universe - m_pressUniverse;
    if (m_conflictRects.isEmpty() && (m_delta != 0 || deltaUnivers != 0))
        emit fixtureMoved(m_selection, m_delta, deltaUnivers);
    m_freeRects.clear();
    m_conflictRects.clear();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void QControlPatch::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (data->hasFormat(QLatin1String(kPatchUnpatchedKey)) && dropSource(event) == m_unpatchedSource.data()
        && m_unpatchedSource) {
        // The saved addresses go back before takeDroppedRows, which takes only rows that are not
        // patched at that moment.
        tempRepatch();
        // The last move must have found room, and the rows are checked once more, as the show may
        // have changed since.
        const bool allowed = m_dropAllowed && takeDroppedRows(event);
        int total = 0;
        for (CFixture *fixture : qAsConst(m_selection))
            total += qMax(1, fixture->getNumberOfChannels());
        // Pulls the start back until all the channels fit: 20 channels dropped on cell 505 of 512
        // start at 493. More channels than the universe holds give a start below 1, and no signal
        // is sent.
        const int address = qMin(cellAt(event->pos()), PatchLimits::DmxChannels + 1 - total);
        m_freeRects.clear();
        m_dropAllowed = false;
        // For rows from the list the second argument is the start address, not a distance as in
        // finishMove. A receiver has to tell the two cases apart.
        if (allowed && address >= 1)
            emit fixtureMoved(m_selection, address, m_universe - m_pressUniverse);
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else if (data->hasFormat(QLatin1String(kPatchFixtureKey)) && isOwnFixtureDrag(event)) {
        finishMove(event);
    } else {
        m_freeRects.clear();
        event->ignore();
    }
    update();
}

// Takes the selected fixtures off their addresses. With save set it first records the present
// ones, which must be the real ones, so this is done once, on entering. Each fixture needs an
// address to copy.
void QControlPatch::tempUnpatch(bool save)
{
    QTimerLocker locker(QStringLiteral("QControlPatch::p_moveFixtures_tempUnpatch"));
    if (save) {
        m_saved.clear();
        for (CFixture *fixture : qAsConst(m_selection))
            m_saved.append(CDmxAddr(*fixture->getAddress()));
    }
    const CDmxAddr none;
    for (CFixture *fixture : qAsConst(m_selection))
        fixture->setAddress(&none);
}

// Gives each fixture the address saved at the same position, so the selection must not be sorted
// or replaced between saving and this call. It can be called repeatedly, and does nothing when
// nothing was saved.
void QControlPatch::tempRepatch()
{
    QTimerLocker locker(QStringLiteral("QControlPatch::p_moveFixtures_tempRepatch"));
    for (int i = 0; i < m_selection.size() && i < m_saved.size(); ++i)
        m_selection.at(i)->setAddress(&m_saved.at(i));
}

// Sets the trial addresses, all or none. A list of another length, such as the empty one after a
// conflict, changes nothing.
void QControlPatch::tempPatch(const QList<CDmxAddr> &addresses)
{
    QTimerLocker locker(QStringLiteral("QControlPatch::p_moveFixtures_tempPatch"));
    if (addresses.size() != m_saved.size() || addresses.size() != m_selection.size())
        return;
    for (int i = 0; i < addresses.size(); ++i)
        m_selection.at(i)->setAddress(&addresses.at(i));
}
