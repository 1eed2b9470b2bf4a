/*
 * Draws a month into a cached pixmap and turns mouse positions back into dates. m_date is both the
 * selected day and the choice of the month shown, so selecting a day of a neighbouring month also
 * turns the page. The mouse handlers change m_date or the pressed flags, mark the picture stale
 * and call update; paintEvent then rebuilds it if needed and copies it to the screen. rebuild also
 * stores the header areas that the mouse handlers test, so these match what was last drawn.
 */
#include "QCalendarGrid.h"

#include "QKvlStyle.h"
#include "TriggerViewStyle.h"
#include "TriggerViewServices.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace
{
// True for a null image and for one whose pixels are all fully transparent; a single pixel with
// some alpha ends the search.
bool isBlank(const QImage &image)
{
    if (image.isNull())
        return true;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

// Without a style the result is a null image, which QPainter::drawImage skips, so the calendar
// still paints, just without arrows.
QImage arrowImage(int glyph, const QColor &color)
{
    QKvlStyle *style = QKvlStyle::instance();
    if (!style)
        return QImage();
    QImage image = style->iconImage(glyph, color);
    // An icon set without the left arrow gets the right one mirrored.
    if (glyph == 13 && isBlank(image))
        image = style->iconImage(12, color).mirrored(true, false);
    return image;
}
} // namespace

QCalendarGrid::QCalendarGrid(QWidget *parent)
    : QWidget(parent)
{
    setStyleSheet(QStringLiteral("QWidget{ border: none; }"));
    setupLayout();
    // No stale mark is needed here: m_picture is still a null pixmap, whose size differs from the
    // widget's, and that makes the first paintEvent rebuild.
    setDate(QDate::currentDate());
}

void QCalendarGrid::setupLayout()
{
    auto *layout = new QHBoxLayout(this);
    layout->addStretch(2);
    // Seven columns of 34 by a 30 weekday row, six day rows of 44 and a 27 title: 238 by 321
    // before scaling. The 30 and 27 must agree with weekdayRowHeight and titleHeight.
    setMinimumSize(7 * triggerviewstyle::scaled(34), triggerviewstyle::scaled(30) + 6 * triggerviewstyle::scaled(44) + triggerviewstyle::scaled(27));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void QCalendarGrid::setDate(const QDate &date)
{
    // A caller that wants the change to be seen has to call refresh afterwards; the mouse handlers
    // set m_stale and call update themselves.
    m_date = date;
}

void QCalendarGrid::setDevice(CSAControllerDevice *device)
{
    m_device = device;
    m_stale = true;
    update();
}

void QCalendarGrid::refresh()
{
    m_stale = true;
    update();
}

void QCalendarGrid::OnUpdateView()
{
    refresh();
}

int QCalendarGrid::titleHeight() const
{
    return triggerviewstyle::scaled(27);
}

int QCalendarGrid::weekdayRowHeight() const
{
    return triggerviewstyle::scaled(30);
}

double QCalendarGrid::columnWidth() const
{
    return width() / 7.0;
}

double QCalendarGrid::rowHeight() const
{
    // What the title and weekday rows leave is shared by six weeks: (321 - 30 - 27) / 6 = 44 at
    // the unscaled minimum height. The fraction is kept so that the rows fill the widget without a
    // remainder.
    return (height() - weekdayRowHeight() - titleHeight()) / 6.0;
}

QDate QCalendarGrid::cellDate(int cell) const
{
    const QDate first(m_date.year(), m_date.month(), 1);
    // dayOfWeek runs from 1 for Monday to 7 for Sunday. If the 1st is a Wednesday (3), cell 0 is
    // the 1st minus 2 days, a Monday, and cell 2 is the 1st. In the worst case, a Sunday, the 1st
    // is in cell 6 and a 31st in cell 36, so 42 cells always suffice.
    return first.addDays(cell + 1 - first.dayOfWeek());
}

bool QCalendarGrid::inShownMonth(int cell) const
{
    const QDate date = cellDate(cell);
    return date.year() == m_date.year() && date.month() == m_date.month();
}

QDate QCalendarGrid::dateAt(const QPointF &point) const
{
    const QDate first(m_date.year(), m_date.month(), 1);
    const double rh = rowHeight();
    const double cw = columnWidth();
    // The checks avoid a division by zero in a widget too small to have day rows or columns.
    const int row = rh > 0 ? int(point.y() / rh) : 0;
    const int column = cw > 0 ? int(point.x() / cw) : 0;
    // The same calculation as in cellDate with row * 7 + column as the cell; the two must change
    // together, or a click would select another day than the one drawn.
    return first.addDays(row * 7 + column - first.dayOfWeek() + 1);
}

void QCalendarGrid::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    const QPointF pos = event->localPos();
    if (pos.y() > titleHeight()) {
        // The date is worked out before setDate, because dateAt reads the month from m_date.
        // dateAt counts from the top of the day area, hence the two heights taken off.
        const QDate date = dateAt(QPointF(pos.x(), pos.y() - weekdayRowHeight() - titleHeight()));
        setDate(date);
        emit dateClicked(date);
    } else {
        // A press in the title row only arms an area, which also tints a pressed arrow; the month
        // changes on release.
        for (int i = 0; i < 3; ++i) {
            if (m_headerAreas[i].contains(pos.toPoint()))
                m_pressed[i] = true;
        }
    }
    m_stale = true;
    update();
}

void QCalendarGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF pos = event->localPos();
    if (pos.y() <= titleHeight()) {
        for (int i = 0; i < 3; ++i) {
            // An arrow acts only if press and release both fall on it, so dragging off cancels.
            // The title, area 1, can match too but changes nothing.
            if (!m_headerAreas[i].contains(pos.toPoint()) || !m_pressed[i])
                continue;
            // Moving from the 1st makes the new selection the 1st of the neighbouring month,
            // whatever day was selected.
            const QDate first(m_date.year(), m_date.month(), 1);
            if (i == 0)
                setDate(first.addMonths(-1));
            else if (i == 2)
                setDate(first.addMonths(1));
            break;
        }
    }
    m_stale = true;
    // All flags are cleared wherever the release happened, so an abandoned press cannot count for
    // a later release.
    for (bool &pressed : m_pressed)
        pressed = false;
    QWidget::mouseReleaseEvent(event);
    update();
}

void QCalendarGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPointF pos = event->localPos();
    // dateDoubleClicked goes out before the dateClicked that mousePressEvent emits below. In the
    // title row that call arms the arrow again, so fast clicking keeps turning months.
    if (pos.y() > titleHeight())
        emit dateDoubleClicked(dateAt(QPointF(pos.x(), pos.y() - weekdayRowHeight() - titleHeight())));
    m_stale = true;
    // The base handling takes the event as a further press.
    mousePressEvent(event);
}

void QCalendarGrid::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    if (!qFuzzyCompare(m_picture.devicePixelRatioF(), ratio))
        m_stale = true;
    // The pixmap is measured in device pixels: a 300 by 400 widget at ratio 2 needs 600 by 800.
    if (m_stale || m_picture.size() != size() * ratio)
        rebuild();
    QPainter painter(this);
    painter.drawPixmap(QRect(0, 0, width(), height()), m_picture);
}

void QCalendarGrid::rebuild()
{
    m_stale = false;
    ++m_rebuilds;
    const qreal ratio = devicePixelRatioF();
    m_picture = QPixmap(size() * ratio);
    // Set before painting, so that everything below can draw in widget coordinates at any ratio.
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(triggerviewstyle::color(0));

    QPainter painter(&m_picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(triggerviewstyle::scaled(10));
    font.setBold(true);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int th = titleHeight();
    const int wh = weekdayRowHeight();
    const double cw = columnWidth();
    const double rh = rowHeight();

    // Title and arrows.
    const QString title = m_date.toString(QStringLiteral("MMMM yyyy")).toUpper();
    const int boxWidth = metrics.horizontalAdvance(title) + triggerviewstyle::scaled(10);
    const int boxHeight = qMin(wh, metrics.height());
    const QRect titleBox((width() - boxWidth) / 2, (th - boxHeight) / 2, boxWidth, boxHeight);
    painter.setPen(triggerviewstyle::color(8));
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, title);
    const int arrow = triggerviewstyle::scaled(12);
    // Each arrow is centred between the title and the widget's edge. With a width of 238 and a
    // title box of 100 at scale 1, the box starts at 69, the left arrow at 69 / 2 - 6 = 28 and the
    // right one at 169 + 34 - 6 = 197.
    m_headerAreas[0] = QRect(titleBox.left() / 2 - triggerviewstyle::scaled(6), (th - arrow) / 2, arrow, arrow);
    m_headerAreas[1] = titleBox;
    // Not QRect::right(), which is one less than left plus width.
    const int right = titleBox.left() + titleBox.width();
    m_headerAreas[2] = QRect(right + (width() - right) / 2 - triggerviewstyle::scaled(6), (th - arrow) / 2, arrow, arrow);
    const QColor pressedTint(QStringLiteral("#2D8CEB"));
    const QColor normalTint(QStringLiteral("#555555"));
    painter.drawImage(m_headerAreas[0], arrowImage(13, m_pressed[0] ? pressedTint : normalTint));
    painter.drawImage(m_headerAreas[2], arrowImage(12, m_pressed[2] ? pressedTint : normalTint));

    // Weekday names.
    static const char *const dayNames[] = {QT_TR_NOOP("Monday"), QT_TR_NOOP("Tuesday"), QT_TR_NOOP("Wednesday"),
                                           QT_TR_NOOP("Thursday"), QT_TR_NOOP("Friday"), QT_TR_NOOP("Saturday"),
                                           QT_TR_NOOP("Sunday")};
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(triggerviewstyle::color(36));
        painter.drawRect(QRectF(i * cw, th, cw - triggerviewstyle::scaled(1), wh - triggerviewstyle::scaled(1)));
        // Translated first and shortened afterwards, so translators see whole names and the row
        // shows their first three letters.
        const QString name = tr(dayNames[i]).left(3);
        const int w = qMin(int(qRound(cw)), metrics.horizontalAdvance(name));
        const int h = qMin(wh, metrics.height());
        painter.setPen(triggerviewstyle::color(8));
        painter.drawText(QRectF(i * cw + (cw - w) / 2, th + (wh - h) / 2.0, w, h), Qt::AlignCenter, name);
    }

    // Day cells and their markers.
    const TriggerViewServices &services = triggerViewServices();
    for (int k = 0; k < 42; ++k) {
        const int r = k / 7;
        const int c = k % 7;
        const QDate date = cellDate(k);
        const bool inMonth = inShownMonth(k);
        const bool selected = date == m_date;
        const double top = th + wh + r * rh;
        painter.setPen(Qt::NoPen);
        painter.setBrush(triggerviewstyle::color(selected ? 3 : 49));
        // Each cell is drawn one scaled unit smaller than its place; the background shows through
        // as grid lines.
        painter.drawRect(QRectF(c * cw, top, cw - triggerviewstyle::scaled(1), rh - triggerviewstyle::scaled(1)));
        const QString day = QString::number(date.day());
        const int w = qMin(int(qRound(cw)), metrics.horizontalAdvance(day));
        const int h = qMin(wh, metrics.height());
        // The selected day is m_date and therefore always in the shown month, so testing the month
        // first never hides the selection.
        painter.setPen(triggerviewstyle::color(!inMonth ? 10 : (selected ? 11 : 8)));
        painter.drawText(QRectF((cw - w) / 2 + c * cw, top + (rh / 2 - h) / 2, w, h), Qt::AlignCenter, day);
        // Asked once per cell, 42 times per rebuild, which is a cost the cached picture spares
        // ordinary repaints.
        if (!services.rulesOnDate(m_device, date).isEmpty()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(triggerviewstyle::color(!inMonth ? 8 : (selected ? 0 : 11)));
            const double radius = triggerviewstyle::scaled(3);
            // The number is centred a quarter of the way down the cell and the dot three quarters:
            // at 11 and 33 in a row of 44.
            painter.drawEllipse(QPointF(c * cw + cw / 2, top + 0.75 * rh), radius, radius);
        }
    }
}
