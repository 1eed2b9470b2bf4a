/*
 * Paints one universe of byte levels in two layers: a cached image with the cell numbers, row
 * labels and grid lines, and over it the bars and values, drawn on each paint. Whatever changes
 * the look of the first layer drops the cached image, and the next paint builds it again. Levels
 * come in through setValues, which copies them and asks for a repaint only on a change. The mouse
 * handlers turn a point into a channel with cellAt, which counts from 1, while cellRect, the
 * stored values and valueChanged count from 0. An edit runs from editChannel through the line
 * editor to onValueEditingFinished, which reports it once.
 */
#include "QControlLevelsGrid.h"

#include "CDmxAddr.h"
#include "CFXLChannel.h"
#include "CFixture.h"
#include "CLedPixelAddr.h"
#include "CShow.h"
#include "PatchStyle.h"
#include "QKvlIntEdit.h"
#include "QTimerLocker.h"
#include "QtFXLFunctions.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QToolTip>
#include <QWindow>

#include <cstring>

namespace {

// Decimal texts of the byte values, made once: a refresh formats nothing.
const QString &levelsGridNumber(int value)
{
    // Filled on the first call and not changed after that, so the returned references stay valid.
    static const QVector<QString> texts = [] {
        QVector<QString> all;
        for (int i = 0; i < 256; ++i)
            all.append(QString::number(i));
        return all;
    }();
    // The clamp keeps the index inside the 256 texts: -5 gives "0" and 300 gives "255".
    return texts.at(qBound(0, value, 255));
}

QColor levelsGridAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

// Where the application keeps its widget windows raster-only (no GL driver
// loaded for them), the window the grid shows in is made able to show GL
// content before the window system knows it. A window that exists already
// keeps its kind.
//
// Not through winId(): that makes the window native, and a native child
// makes its parent (the main window) give every child it has and gets
// from then on a window of its own, made at once with the raster kind: the
// next levels window would come up blank.
void levelsGridPrepareWindow(QWidget *grid)
{
    // The surface belongs to the top-level window, not to the grid, so that is the one to prepare.
    QWidget *top = grid->window();
    if (!QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets) || top->testAttribute(Qt::WA_WState_Created))
        return;
    if (QWindow *handle = top->windowHandle()) {
        // Made already (raster, as the attribute asked), not yet created.
        if (handle->surfaceType() == QSurface::RasterSurface)
            handle->setSurfaceType(QSurface::RasterGLSurface);
        // A handle of any other surface type is left as it is; the window is still created later
        // by the normal show.
        return;
    }
    // The attribute is application-wide. It is lifted just while this one window is made and put
    // back at once, so that windows made later are raster-only again.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, false);
    top->createWinId();
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, true);
}

} // namespace

QControlLevelsGrid::QControlLevelsGrid(QWidget *parent, int kind, int style)
    : QOpenGLWidget(parent)
    , m_kind(kind)
    , m_style(style)
    , m_cellWidth(PatchStyle::scaled(22))
    , m_cellHeight(PatchStyle::scaled(15))
{
    // Without tracking, move events come only while a button is down and the cell under the
    // pointer would not light up.
    setMouseTracking(true);
    m_editor = new QKvlIntEdit(this);
    m_editor->setRange(0, 255);
    m_editor->setValue(0);
    m_editor->setAlignment(Qt::AlignCenter);
    m_editor->setFixedWidth(PatchStyle::scaled(50));
    m_editor->hide();
    // QLineEdit emits this on Enter and on loss of focus, so the slot has to cope with a second
    // call for one edit.
    connect(m_editor, &QLineEdit::editingFinished, this, &QControlLevelsGrid::onValueEditingFinished);
    // The order matters from here: initAppearance divides by the row count to get the columns, and
    // updateFixedSize needs the columns.
    m_rows = 32;
    initAppearance();
    updateFixedSize();
    // A grid without a parent is its own window: made ready when shown.
    if (parent)
        levelsGridPrepareWindow(this);
}

QControlLevelsGrid::~QControlLevelsGrid() = default;

int QControlLevelsGrid::channelCountOf(int kind)
{
    switch (kind) {
    case DmxKind:
        return 512;
    case LedPixelKind:
        return 1536;
    default:
        return 0;
    }
}

// Sets the colours, zeroes the levels and works out the columns. With 32 rows, 512 channels give
// 16 columns and 1536 give 48; a kind without channels gives none.
void QControlLevelsGrid::initAppearance()
{
    m_valuesReceived = false;
    m_highlightColor = PatchStyle::color(12);
    m_backgroundColor = PatchStyle::color(14);
    m_gridColor = levelsGridAlpha(PatchStyle::color(1), 100);
    m_textColor = PatchStyle::color(8);
    m_barColor = levelsGridAlpha(PatchStyle::color(3), 150);
    // With a size given, fill also resizes the vector, so this is where the storage gets its
    // length.
    m_values.fill(0, channelCountOf(m_kind));
    m_columns = m_values.size() / m_rows;
    dropBackground();
}

// The labels take two cell widths. Cells of 22 by 15 in 16 columns and 32 rows give 44 + 352 = 396
// by 479; the missing pixel puts the closing line at y 480 outside the widget.
void QControlLevelsGrid::updateFixedSize()
{
    setFixedSize(labelColumnWidth() + m_columns * m_cellWidth, m_rows * m_cellHeight - 1);
}

void QControlLevelsGrid::setValues(const QByteArray &bytes)
{
    setValues(reinterpret_cast<const quint8 *>(bytes.constData()), bytes.size());
}

void QControlLevelsGrid::setValues(const quint8 *bytes, int count)
{
    // A negative count becomes 0 and a long one is cut to the grid's own size, so the copy cannot
    // run past the storage.
    const int n = qMin(qMax(count, 0), m_values.size());
    // The grid is painted again only when a value changed (or the first
    // values came).
    const bool same = m_valuesReceived && (!bytes || n == 0 || std::memcmp(m_values.constData(), bytes, size_t(n)) == 0);
    if (bytes && n > 0)
        std::memcpy(m_values.data(), bytes, size_t(n));
    // Set even when the call brought no bytes: from now on drawValues draws, and equal bytes count
    // as no change.
    m_valuesReceived = true;
    if (!same)
        update();
}

// The full channel count is read, so the buffer must hold at least that many bytes.
void QControlLevelsGrid::setValuesFromUniverse(const quint8 *buffer)
{
    if (!buffer)
        return;
    setValues(buffer, m_values.size());
}

// The numbers are part of the cached image, so it has to go. The switch also decides whether
// drawValues writes the level into a cell.
void QControlLevelsGrid::setShowAddresses(bool show)
{
    m_showAddresses = show;
    dropBackground();
    update();
}

// At least one pixel each way, because cellAt divides by both sizes.
void QControlLevelsGrid::setCellSize(int width, int height)
{
    m_cellWidth = qMax(1, width);
    m_cellHeight = qMax(1, height);
    dropBackground();
    updateFixedSize();
    update();
}

// Spreads the same channels over another number of rows: 16 rows turn 512 channels into 32
// columns.
void QControlLevelsGrid::setRowCount(int rows)
{
    m_rows = qMax(1, rows);
    m_columns = m_values.size() / m_rows;
    dropBackground();
    updateFixedSize();
    update();
}

// The reverse of cellRect, but counted from 1. With 22 by 15 cells and 16 columns, the point (70,
// 20) is column (70 - 44) / 22 = 1 and row 1, so channel 1 + 16 + 1 = 18.
int QControlLevelsGrid::cellAt(const QPoint &point) const
{
    if (point.x() < labelColumnWidth() || m_values.isEmpty())
        return -1;
    const int column = (point.x() - labelColumnWidth()) / m_cellWidth;
    const int row = qMax(0, point.y()) / m_cellHeight;
    // Worked out in 64 bits, so that a far-off point cannot overflow before the clamp.
    const qint64 channel = qint64(column) + qint64(row) * m_columns + 1;
    return int(qBound<qint64>(1, channel, m_values.size()));
}

// Index 17 with 16 columns of 22 by 15 cells is column 1, row 1, so its corner is (66, 15).
// Without columns the rectangle is null, which avoids a division by zero.
QRect QControlLevelsGrid::cellRect(int index) const
{
    if (m_columns <= 0)
        return QRect();
    return QRect(labelColumnWidth() + m_cellWidth * (index % m_columns), m_cellHeight * (index / m_columns),
                 m_cellWidth, m_cellHeight);
}

QRect QControlLevelsGrid::labelRect(int row) const
{
    return QRect(0, m_cellHeight * row, labelColumnWidth(), m_cellHeight);
}

// Row 1 of 16 columns reads "17-32".
QString QControlLevelsGrid::rowLabel(int row) const
{
    return QStringLiteral("%1-%2").arg(row * m_columns + 1).arg(row * m_columns + m_columns);
}

// Uses the same inset and mapping as drawValues, on a cell at the origin, since the width does not
// depend on the place. QRect's right edge is inclusive, hence the + 1; 0 is set apart because
// drawValues draws no bar for it.
int QControlLevelsGrid::barWidth(int value) const
{
    const int inset = PatchStyle::scaled(2);
    const QRect inner = QRect(0, 0, m_cellWidth, m_cellHeight).adjusted(inset, inset, -inset, -inset);
    const int right = int(mapValue(value, 0, 255, inner.left(), inner.right()));
    return value <= 0 ? 0 : right - inner.left() + 1;
}

void QControlLevelsGrid::buildBackground()
{
    // Built again when it was dropped or when the pixel ratio changed, as on a move to another
    // screen.
    const qreal ratio = devicePixelRatioF();
    if (!m_background.isNull() && qFuzzyCompare(m_background.devicePixelRatioF(), ratio))
        return;
    // The image has device pixels, while the ratio set on it lets all the drawing below use widget
    // coordinates.
    m_background = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    m_background.setDevicePixelRatio(ratio);
    m_background.fill(m_backgroundColor);
    QPainter painter(&m_background);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(m_textColor);
    QFont font = painter.font();
    font.setPixelSize(PatchStyle::scaled(8));
    painter.setFont(font);
    if (m_showAddresses) {
        for (int i = 0; i < m_values.size(); ++i)
            painter.drawText(cellRect(i), Qt::AlignCenter, QString::number(i + 1));
    }
    for (int r = 0; r < m_rows; ++r)
        painter.drawText(labelRect(r), Qt::AlignCenter, rowLabel(r));
    painter.setPen(QPen(m_gridColor, PatchStyle::scaled(1), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    for (int r = 0; r <= m_rows; ++r)
        painter.drawLine(0, r * m_cellHeight, width(), r * m_cellHeight);
    for (int c = 0; c <= m_columns; ++c) {
        const int x = labelColumnWidth() + c * m_cellWidth;
        painter.drawLine(x, 0, x, height());
    }
}

// Before the first values only the background shows, so a grid without data differs from one whose
// levels are all 0.
void QControlLevelsGrid::drawValues(QPainter &painter)
{
    if (!m_valuesReceived)
        return;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QPen textPen(m_textColor);
    painter.setPen(textPen);
    QFont font = painter.font();
    font.setPixelSize(PatchStyle::scaled(8));
    painter.setFont(font);
    const int inset = PatchStyle::scaled(2);
    for (int i = 0; i < m_values.size(); ++i) {
        const QRect cell = cellRect(i);
        // The highlighted cell grows by the inset on each side and shows its channel number in
        // place of its level; its row label gets a frame too.
        if (i + 1 == m_hoveredChannel) {
            const QRect grown = cell.adjusted(-inset, -inset, inset, inset);
            painter.fillRect(grown, m_highlightColor);
            painter.drawRect(grown);
            painter.drawText(grown, Qt::AlignCenter, QString::number(i + 1));
            painter.drawRect(labelRect(i / m_columns).adjusted(inset, inset, -inset, -inset));
            continue;
        }
        const int v = m_values.at(i);
        // A level of 0 leaves the cell as the background has it.
        if (v == 0)
            continue;
        const QRect inner = cell.adjusted(inset, inset, -inset, -inset);
        QRect bar = inner;
        bar.setRight(int(mapValue(v, 0, 255, inner.left(), inner.right())));
        painter.fillRect(bar, m_barColor);
        // With the addresses shown the cell already holds a number, and a second one would be
        // drawn over it.
        if (!m_showAddresses)
            painter.drawText(inner, Qt::AlignCenter, levelsGridNumber(v));
    }
}

// Shared by paintEvent and picture, so both draw the same layers.
void QControlLevelsGrid::paintAll(QPainter &painter)
{
    buildBackground();
    // Drawn into the widget's rectangle, so an image with more device pixels is fitted to the
    // logical size.
    painter.drawImage(rect(), m_background);
    drawValues(painter);
}

QImage QControlLevelsGrid::picture()
{
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintAll(painter);
    return image;
}

void QControlLevelsGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    painter.fillRect(rect(), Qt::white);
    QWidget::style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    paintAll(painter);
}

void QControlLevelsGrid::resizeEvent(QResizeEvent *event)
{
    // The cached image has the old size; buildBackground itself compares only the pixel ratio.
    dropBackground();
    QOpenGLWidget::resizeEvent(event);
}

// Looks up the fixture on the channel and names the channel within it. A fixture at address 101
// gives channel 105 the offset 4, shown as 5 when the fixture has no profile channel there.
QString QControlLevelsGrid::toolTipFor(int channel) const
{
    if (channel < 1)
        return QString();
    CShow *show = CShow::currentShow();
    CFixture *fixture = nullptr;
    QString text;
    if (show && (m_kind == DmxKind || m_kind == LedPixelKind)) {
        QTimerLocker locker(QStringLiteral("QControlLevelsGrid::event"));
        const quint16 address = quint16(channel);
        // The index counts from 0 and universes from 1; the initial index of -1 is clamped to
        // universe 1.
        const quint8 universe = quint8(qBound(1, m_universeIndex + 1, 255));
        if (m_kind == DmxKind) {
            const CDmxAddr at(address, universe);
            fixture = show->GetFixtureByAddress(&at);
        } else {
            const CLedPixelAddr at(address, universe);
            fixture = show->GetFixtureByAddress(&at);
        }
        if (fixture && fixture->getAddress()) {
            const int offset = channel - int(fixture->getAddress()->getAddress());
            CFXLChannel *profileChannel = fixture->getFXLChannel(offset);
            text = fixture->getDisplayName() + QLatin1Char('\n');
            if (profileChannel)
                text += QStringLiteral("%1: %2 (%3)")
                            .arg(tr("Channel"))
                            .arg(profileChannel->index + 1)
                            .arg(profileChannel->name);
            else
                text += QStringLiteral("%1: %2").arg(tr("Channel")).arg(offset + 1);
        }
    }
    // Also reached without a current show, so a real channel then reads as empty.
    if (!fixture)
        text = QStringLiteral("%1 %2: %3").arg(tr("Address")).arg(channel).arg(tr("Empty"));
    return text;
}

// The window has to be prepared before the base call, which may create it.
void QControlLevelsGrid::setVisible(bool visible)
{
    if (visible)
        levelsGridPrepareWindow(this);
    QOpenGLWidget::setVisible(visible);
}

bool QControlLevelsGrid::event(QEvent *event)
{
    // A new parent can mean another top-level window, which needs the same preparation. The event
    // still goes on to the base class below.
    if (event->type() == QEvent::ParentChange)
        levelsGridPrepareWindow(this);
    if (event->type() != QEvent::ToolTip)
        return QOpenGLWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    // Over the row labels no channel is named.
    const int channel = cellAt(help->pos());
    if (channel < 1) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(help->globalPos(), toolTipFor(channel), this);
    return true;
}

// A press on the grid closes an open editor. This comes before a double click opens it on another
// cell.
void QControlLevelsGrid::mousePressEvent(QMouseEvent *event)
{
    if (m_editor->isVisible())
        m_editor->hide();
    QOpenGLWidget::mousePressEvent(event);
}

void QControlLevelsGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QOpenGLWidget::mouseReleaseEvent(event);
}

// Puts the editor at the point, moved back where it would stick out: in a grid 396 wide, a 50 wide
// editor asked for at x 380 goes to 346.
void QControlLevelsGrid::editChannel(int index, const QPoint &at)
{
    if (m_style != EditableStyle || index < 0 || index >= m_values.size())
        return;
    m_editedIndex = index;
    m_editor->setValue(m_values.at(index));
    QPoint place = at;
    if (place.x() + m_editor->width() > width())
        place.setX(width() - m_editor->width());
    if (place.y() + m_editor->height() > height())
        place.setY(height() - m_editor->height());
    m_editor->move(place);
    m_editor->selectAll();
    m_editor->show();
    m_editor->raise();
    m_editor->setFocus();
}

void QControlLevelsGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_style != EditableStyle)
        return;
    const int channel = cellAt(event->pos());
    if (channel < 1)
        return;
    // From the channel counted from 1 to the index counted from 0.
    editChannel(channel - 1, event->pos());
}

void QControlLevelsGrid::mouseMoveEvent(QMouseEvent *event)
{
    const int channel = cellAt(event->pos());
    // Moves within one cell cost no repaint. Over the labels the channel is -1, which takes the
    // highlight away.
    if (channel != m_hoveredChannel) {
        m_hoveredChannel = channel;
        update();
    }
}

void QControlLevelsGrid::leaveEvent(QEvent *event)
{
    m_hoveredChannel = -1;
    update();
    QOpenGLWidget::leaveEvent(event);
}

void QControlLevelsGrid::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_style != EditableStyle)
        return;
    const int channel = cellAt(event->pos());
    if (channel < 1)
        return;
    // editedIndex() names this cell while the menu is open.
    m_editedIndex = channel - 1;
    QMenu menu(this);
    QAction *reset = menu.addAction(tr("Reset value"));
    reset->setObjectName(QStringLiteral("ResetValueAction"));
    const int index = m_editedIndex;
    // The index is captured by value. The stored level is not touched here: the cell keeps its old
    // number until the owner sends new values.
    connect(reset, &QAction::triggered, this, [this, index] { emit valueChanged(index, 0); });
    menu.exec(event->globalPos());
    m_editedIndex = -1;
}

// Stores the typed level so that the cell shows it at once, then reports it. Without an edit in
// progress it just hides the editor.
void QControlLevelsGrid::onValueEditingFinished()
{
    if (m_editedIndex < 0 || m_editedIndex >= m_values.size()) {
        m_editor->hide();
        return;
    }
    // Kept in a local because the member is cleared before the editor is hidden, and hiding can
    // take the focus from it and call this slot again.
    const int index = m_editedIndex;
    const int value = qBound(0, m_editor->value(), 255);
    m_values[index] = quint8(value);
    // The editor reports the end of typing once more when it loses focus:
    // one edit is one change.
    m_editedIndex = -1;
    m_editor->hide();
    update();
    emit valueChanged(index, value);
}
