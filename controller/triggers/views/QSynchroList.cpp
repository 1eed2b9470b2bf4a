/*
 * Draws a table of areas against controllers and turns clicks in it into undoable page edits.
 * setSynchroData stores the lists, and recomputeGeometry derives from them the column widths and
 * row heights that painting, hit testing and cellCenter share. A press and release in one cell
 * lead through switchCell to setPageSync, which pushes the edit commands. Sync states are not
 * stored here but read from the device pages during rebuild, so a page changed elsewhere shows
 * only once the cached picture is marked stale. The areas and devices are held as plain pointers
 * and must outlive their use in the grid.
 */
#include "QSynchroList.h"

#include "CArea.h"
#include "CSAControllerDevice.h"
#include "CSADevice.h"
#include "CSADevicePage.h"
#include "EditConfigDevicePageCommand.h"
#include "KvlUndoStack.h"
#include "QBorderlessMessageBox.h"
#include "QKvlStyle.h"
#include "TriggerViewStyle.h"
#include "TriggerViewServices.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace
{
QFont semiBold(const QFont &base)
{
    QFont font = base;
    font.setWeight(QFont::DemiBold);
    return font;
}

QPixmap areaDot(const QColor &color, int side)
{
    QPixmap dot(side, side);
    dot.fill(Qt::transparent);
    QPainter p(&dot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color.darker(125), 1));
    p.setBrush(color);
    // The half-pixel inset keeps the 1-pixel outline inside the pixmap: with side 12 the ellipse
    // runs from 0.5 to 11.5 and its pen from 0 to 12.
    p.drawEllipse(QRectF(0.5, 0.5, side - 1, side - 1));
    return dot;
}
} // namespace

QSynchroList::QSynchroList(QWidget *parent)
    : QWidget(parent)
{
    setStyleSheet(QStringLiteral("QWidget{ border: none; }"));
    const int mark = triggerviewstyle::scaled(12);
    if (QKvlStyle *style = QKvlStyle::instance()) {
        const QIcon toggle = style->toggleIcon(33, 34, true);
        m_onMark = toggle.pixmap(QSize(mark, mark), QIcon::Selected, QIcon::On);
        m_offMark = toggle.pixmap(QSize(mark, mark), QIcon::Normal, QIcon::Off);
        m_blockedMark = style->tintedIcon(35, QColor(QStringLiteral("#DA1E48")))
                            .pixmap(QSize(mark, mark), QIcon::Normal, QIcon::Off);
    }
    // The gray test also catches an icon that came out without its red tint, or fully transparent,
    // which a null check would miss.
    if (m_blockedMark.isNull() || m_blockedMark.toImage().allGray()) {
        // Without a glyph for the mark, a red cross tells the cell apart.
        m_blockedMark = QPixmap(mark, mark);
        m_blockedMark.fill(Qt::transparent);
        QPainter p(&m_blockedMark);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(QStringLiteral("#DA1E48")), 2));
        p.drawLine(2, 2, mark - 2, mark - 2);
        p.drawLine(mark - 2, 2, 2, mark - 2);
    }
    // Called from the constructor, so this version runs even when a subclass overrides
    // setupLayout().
    setupLayout();
}

void QSynchroList::setupLayout()
{
    auto *layout = new QHBoxLayout(this);
    layout->addStretch(2);
    setMinimumHeight(1 + triggerviewstyle::scaled(27) + triggerviewstyle::scaled(20));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void QSynchroList::setSynchroData(const QList<CArea *> &rows, const QList<CSAControllerDevice *> &columns,
                                  const QList<CSAControllerDevice *> &blocked, int typeId)
{
    m_rows = rows;
    m_columns = columns;
    m_blocked = blocked;
    m_typeId = typeId;
    m_modelName = deviceModelNameAlt(typeId);
    static const int glyphs[] = {126, 127, 128, 124, 125, 123};
    const int family = deviceFamilyOfType(typeId);
    QKvlStyle *style = QKvlStyle::instance();
    // A family outside 0 to 5 has no entry in the table; the icon stays null and rebuild() leaves
    // its place blank.
    m_headerIcon = (style && family >= 0 && family < 6) ? style->icon(glyphs[family], false) : QIcon();
    recomputeGeometry();
}

bool QSynchroList::isBlocked(const CSAControllerDevice *device) const
{
    // The cast only matches the list's element type; the pointer is compared, not written through.
    return m_blocked.contains(const_cast<CSAControllerDevice *>(device));
}

bool QSynchroList::synchroState(const CSAControllerDevice *device, const CArea *area)
{
    // False stands both for "no page" and for "some page not synced", so callers that must tell
    // them apart check pagesOfObject() first. Two pages with one synced count as off.
    const QList<CSADevicePage *> pages = device->pagesOfObject(area);
    if (pages.isEmpty())
        return false;
    for (const CSADevicePage *page : pages) {
        if (!page->isSync())
            return false;
    }
    return true;
}

void QSynchroList::recomputeGeometry()
{
    const QFontMetrics header(semiBold(font()));
    const QFontMetrics regular(font());
    const int margin = triggerviewstyle::scaled(8);
    const int mark = triggerviewstyle::scaled(12);
    const int cap = triggerviewstyle::scaled(120);
    int widest = header.horizontalAdvance(m_modelName);
    for (const CArea *area : qAsConst(m_rows))
        widest = qMax(widest, header.horizontalAdvance(area->getName()));
    m_columnWidths.clear();
    // Three margins: before the icon, between icon and text, and after the text. If scaled() left
    // numbers unchanged, a widest name of 90 would give 24 + 90 + 12 = 126, the next column 12 +
    // 16 = 28, and a controller name of 150 would be held to 120 + 16 = 136.
    m_columnWidths << 3 * margin + qMin(widest, cap) + mark << mark + 2 * margin;
    for (const CSAControllerDevice *device : qAsConst(m_columns))
        m_columnWidths << qMin(header.horizontalAdvance(device->name()), cap) + 2 * margin;
    m_rowHeights.clear();
    m_rowHeights << triggerviewstyle::scaled(20);
    for (int i = 0; i < m_rows.size(); ++i)
        m_rowHeights << qMax(mark, regular.height()) + 2 * margin;
    int w = 0;
    int h = 0;
    for (int cw : qAsConst(m_columnWidths))
        w += cw;
    for (int rh : qAsConst(m_rowHeights))
        h += rh;
    // The full grid size as minimum is what makes an enclosing scroll area show scroll bars
    // instead of squeezing the cells.
    setMinimumSize(w, h);
    m_stale = true;
    update();
}

int QSynchroList::columnAt(int x) const
{
    if (m_columnWidths.isEmpty())
        return -1;
    // Starts after the names column, and the strict comparisons leave the borders to no cell. With
    // widths 126, 28 and 136 the borders lie at 126, 154 and 290: x = 140 gives 0, x = 200 gives 1
    // and x = 154 gives -1.
    int left = m_columnWidths[0];
    for (int i = 1; i < m_columnWidths.size(); ++i) {
        const int right = left + m_columnWidths[i];
        if (x > left && x < right)
            return i - 1;
        left = right;
    }
    return -1;
}

int QSynchroList::rowAt(int y) const
{
    if (m_rowHeights.isEmpty())
        return -1;
    int top = m_rowHeights[0];
    for (int i = 1; i < m_rowHeights.size(); ++i) {
        const int bottom = top + m_rowHeights[i];
        if (y > top && y < bottom)
            return i - 1;
        top = bottom;
    }
    return -1;
}

QPoint QSynchroList::cellCenter(int row, int column) const
{
    // Columns and rows are numbered one below their place in the size lists, hence the + 1. With
    // widths 126 and 28, column 0 has its centre at 126 + 14 = 140, which columnAt() maps back to
    // 0.
    int x = 0;
    for (int i = 0; i < column + 1 && i < m_columnWidths.size(); ++i)
        x += m_columnWidths[i];
    int y = 0;
    for (int i = 0; i < row + 1 && i < m_rowHeights.size(); ++i)
        y += m_rowHeights[i];
    return QPoint(x + m_columnWidths.value(column + 1) / 2, y + m_rowHeights.value(row + 1) / 2);
}

void QSynchroList::mousePressEvent(QMouseEvent *event)
{
    m_pressedRow = rowAt(event->pos().y());
    m_pressedColumn = columnAt(event->pos().x());
    m_stale = true;
    update();
}

void QSynchroList::mouseReleaseEvent(QMouseEvent *event)
{
    const int row = rowAt(event->pos().y());
    const int column = columnAt(event->pos().x());
    const int pressedRow = m_pressedRow;
    const int pressedColumn = m_pressedColumn;
    // Forgotten before switchCell() hands control to a message box or the undo commands, so a
    // release without a new press finds -1 and switches nothing. Releasing outside the pressed
    // cell cancels the click.
    m_pressedRow = -1;
    m_pressedColumn = -1;
    if (pressedRow >= 0 && pressedColumn >= 0 && row == pressedRow && column == pressedColumn)
        switchCell(row, column);
    m_stale = true;
    update();
}

// Qt sends this in place of the second press. Treating it as a press lets two fast clicks switch a
// cell twice.
void QSynchroList::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_stale = true;
    mousePressEvent(event);
}

void QSynchroList::setPageSync(const QList<CSAControllerDevice *> &devices, const CArea *area, bool on,
                               bool onlyState, bool stateWanted)
{
    // The whole list is gathered before the first command is pushed, so the edits cannot influence
    // which devices pass the filter.
    QList<QPair<CSADevicePage *, bool>> changes;
    for (CSAControllerDevice *device : devices) {
        if (onlyState && synchroState(device, area) != stateWanted)
            continue;
        for (CSADevicePage *page : device->pagesOfObject(area))
            changes.append({page, on});
    }
    // Leaving before the macro begins avoids an empty undo step, for example when no page is
    // linked to the area.
    if (changes.isEmpty())
        return;
    // One click is one undo step, however many pages it switches.
    QObject *view = m_updateTarget ? m_updateTarget.data() : parentWidget();
    beginUndoMacro(tr("Edit page"));
    for (const auto &change : qAsConst(changes)) {
        // The command takes a full set of settings, so the current ones are read first and only
        // sync is replaced.
        CSADevicePageSettings settings;
        change.first->getSettings(settings);
        settings.sync = change.second;
        pushUndoCommand(new EditConfigDevicePageCommand(change.first, settings, nullptr, view));
    }
    endUndoMacro();
}

void QSynchroList::switchCell(int row, int column)
{
    CArea *area = m_rows.value(row);
    if (!area)
        return;
    if (column == 0) {
        // Controllers without a page for the area do not count. With A on, B off and C unlinked,
        // all is false: A is filtered out as already on, B's pages are switched on and C adds
        // nothing. Only when every linked controller is on does the click switch them off.
        bool all = true;
        for (const CSAControllerDevice *device : qAsConst(m_columns)) {
            if (!device->pagesOfObject(area).isEmpty() && !synchroState(device, area))
                all = false;
        }
        setPageSync(m_columns, area, !all, true, all);
        return;
    }
    CSAControllerDevice *device = m_columns.value(column - 1);
    if (!device)
        return;
    if (isBlocked(device)) {
        QString message = tr("This device cannot use scene synchronization");
        if (triggerViewServices().blockReason(device) == 2)
            message += QStringLiteral(". ") + tr("It currently holds more than 50 scenes per zone") + QStringLiteral(".");
        else
            message += QStringLiteral(".");
        QBorderlessMessageBox::information(this, tr("Synchro"), message);
        return;
    }
    setPageSync({device}, area, !synchroState(device, area), false, false);
}

void QSynchroList::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    // The picture is measured in device pixels: a 400 x 200 widget at ratio 1.5 needs 600 x 300. A
    // resize or a move to a screen with another ratio therefore also causes a rebuild.
    if (m_stale || !qFuzzyCompare(m_picture.devicePixelRatioF(), ratio) || m_picture.size() != size() * ratio)
        rebuild();
    QPainter painter(this);
    painter.drawPixmap(rect(), m_picture);
}

void QSynchroList::rebuild()
{
    m_stale = false;
    ++m_rebuilds;
    const qreal ratio = devicePixelRatioF();
    m_picture = QPixmap(size() * ratio);
    // Set before the painter opens, so that all drawing below uses the same logical coordinates as
    // the hit testing.
    m_picture.setDevicePixelRatio(ratio);
    QPainter p(&m_picture);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), triggerviewstyle::color(0));
    const int headerHeight = m_rowHeights.value(0);
    p.fillRect(QRect(0, 0, width(), headerHeight), triggerviewstyle::color(7));
    const int margin = triggerviewstyle::scaled(8);
    const int mark = triggerviewstyle::scaled(12);
    const int cap = triggerviewstyle::scaled(120);
    const QFont headerFont = semiBold(font());
    const QFont rowFont = font();
    const QPen gridPen(triggerviewstyle::color(1), 1);
    const QColor textColor = triggerviewstyle::color(8);
    QImage allIcon;
    if (QKvlStyle *style = QKvlStyle::instance())
        allIcon = style->iconImage(87, QColor(QStringLiteral("#555555")));

    int x = 0;
    for (int c = 0; c < m_columnWidths.size(); ++c) {
        const int cw = m_columnWidths[c];
        p.setPen(gridPen);
        p.drawLine(x + cw, 0, x + cw, height());
        int y = 0;
        for (int r = 0; r < m_rowHeights.size(); ++r) {
            const int rh = m_rowHeights[r];
            const QRect cell(x, y, cw, rh);
            const QRect markBox(cell.center().x() - mark / 2, cell.center().y() - mark / 2, mark, mark);
            p.setFont(r == 0 ? headerFont : rowFont);
            const QFontMetrics metrics(p.font());
            // Unchecked access relies on recomputeGeometry() having made one height more than
            // there are rows, and two widths more than there are controllers. Changing the lists
            // without it would break both lookups.
            CArea *area = r > 0 ? m_rows[r - 1] : nullptr;
            if (c == 0) {
                p.setPen(gridPen);
                // Drawn across the full width during the first column only, so each row line is
                // painted once.
                p.drawLine(0, y + rh, width(), y + rh);
                p.setPen(textColor);
                const QRect iconBox(x + margin, y + (rh - mark) / 2, mark, mark);
                const QRect textBox(iconBox.right() + 1 + margin, y, cw - (iconBox.right() + 1 + margin - x) - margin,
                                    rh);
                if (r == 0) {
                    if (!m_headerIcon.isNull())
                        p.drawPixmap(iconBox, m_headerIcon.pixmap(QSize(mark, mark)));
                    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, m_modelName);
                } else {
                    p.drawPixmap(iconBox, areaDot(area->getColor(), mark));
                    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, area->getName());
                }
            } else if (c == 1) {
                if (r == 0) {
                    p.drawImage(markBox, allIcon);
                } else {
                    // Follows the same rule as switchCell(): partly synced areas show the off
                    // mark, and a click there switches the rest on. An area without linked pages
                    // leaves the cell blank.
                    bool any = false;
                    bool all = true;
                    for (const CSAControllerDevice *device : qAsConst(m_columns)) {
                        if (device->pagesOfObject(area).isEmpty())
                            continue;
                        any = true;
                        all = all && synchroState(device, area);
                    }
                    if (any)
                        p.drawPixmap(markBox, all ? m_onMark : m_offMark);
                }
            } else {
                const CSAControllerDevice *device = m_columns[c - 2];
                p.setPen(textColor);
                if (r == 0) {
                    // Must use the header font and the cap that set the column width, or the
                    // shortened name would no longer fit between the margins.
                    const int w = qMin(metrics.horizontalAdvance(device->name()), cap);
                    p.drawText(cell, Qt::AlignCenter, metrics.elidedText(device->name(), Qt::ElideRight, w));
                } else if (!device->pagesOfObject(area).isEmpty()) {
                    // The blocked mark takes precedence over the actual sync state of the pages.
                    const QPixmap &shown = isBlocked(device) ? m_blockedMark
                                                             : (synchroState(device, area) ? m_onMark : m_offMark);
                    p.drawPixmap(markBox, shown);
                }
            }
            y += rh;
        }
        x += cw;
    }
}
