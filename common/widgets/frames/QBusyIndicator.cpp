/*
 * Paints a busy overlay from three cached layers: the picture grabbed from the parent, the
 * composed picture with veil and message lines, and twelve spinner frames over that. start() or
 * setMessage() grabs, shows the widget and runs the timer; each tick turns the angle and repaints
 * the spinner's square. A change of text, size or background clears m_composedValid, and the next
 * paintEvent() calls compose(), which also drops the spinner frames. stop() hides the overlay and
 * frees all three layers.
 */
#include "QBusyIndicator.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include "QKvlStyle.h"

namespace {
int busyIndicatorScaled(int v)
{
    return QKvlStyle::instance() ? int(QKvlStyle::instance()->scaled(v)) : v;
}
} // namespace

QBusyIndicator::QBusyIndicator(QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
    , m_size(busyIndicatorScaled(80))
{
    setObjectName(QStringLiteral("QBusyIndicator"));
    setAutoFillBackground(false);
    // Promises that paintEvent() fills every pixel, so Qt need not paint the parent beneath at
    // each spinner step.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_timer, &QTimer::timeout, this, &QBusyIndicator::perform);
    hide();
}

QBusyIndicator::~QBusyIndicator()
{
    m_timer->stop();
}

bool QBusyIndicator::isRunning() const
{
    return m_timer->isActive();
}

// The text offset and the spinner's place both depend on this, so the picture is composed again;
// the same holds for setSpinnerSize(), whose value is taken as given, without scaling.
void QBusyIndicator::setTextCentered(bool centered)
{
    m_textCentered = centered;
    messagesChanged();
}

void QBusyIndicator::setSpinnerSize(int pixels)
{
    m_size = pixels;
    messagesChanged();
}

void QBusyIndicator::grabParent()
{
    m_grabPending = false;
    QWidget *p = parentWidget();
    if (!p)
        return;
    // What lies under the indicator (which may cover part of its parent
    // only), drawn back at its place behind the veil. The indicator itself
    // is transparent and draws nothing meanwhile (opaque, it would keep what
    // lies under it from being drawn), and widgets whose owner holds their
    // updates while busy are drawn all the same (held, they would come out
    // blank).
    QList<QWidget *> held;
    // Updates are held down a whole subtree, so only the topmost held widgets are switched on, and
    // off again below.
    if (!p->updatesEnabled())
        held.append(p);
    else
        for (QWidget *child : p->findChildren<QWidget *>())
            if (child != this && child->window() == window() && !child->updatesEnabled()
                && child->parentWidget()->updatesEnabled())
                held.append(child);
    for (QWidget *widget : qAsConst(held))
        widget->setUpdatesEnabled(true);
    // geometry() is in the parent's coordinates, as grab() needs. An overlay at (50, 40) of
    // 200x100 in a parent 180 wide and 300 high gives 130x100 at (50, 40).
    const QRect under = geometry().intersected(p->rect());
    // grab() renders this widget too if it is shown; the flag makes paintEvent() leave at once.
    m_grabbing = true;
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_background = p->grab(under.isEmpty() ? p->rect() : under);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    m_grabbing = false;
    for (int i = held.size() - 1; i >= 0; --i)
        held.at(i)->setUpdatesEnabled(false);
    m_composedValid = false;
    update();
}

void QBusyIndicator::grabParentLater()
{
    // A run of resize events ends in one grab.
    if (m_grabPending)
        return;
    m_grabPending = true;
    QTimer::singleShot(0, this, [this] {
        // stop() or a direct grabParent() may have cleared the flag since the call was queued.
        if (m_grabPending && isVisible())
            grabParent();
        m_grabPending = false;
    });
}

void QBusyIndicator::messagesChanged()
{
    m_composedValid = false;
    update();
}

void QBusyIndicator::start(const QString &message)
{
    if (!m_timer->isActive())
        m_timer->start(100);
    grabParent();
    m_messages.append(message);
    messagesChanged();
    show();
    raise();
    // Lets the overlay be painted before the caller goes on to block the thread. Other pending
    // events run here too, so slots may be entered before start() returns.
    QCoreApplication::processEvents();
}

void QBusyIndicator::setMessage(const QString &message)
{
    if (!m_timer->isActive()) {
        m_timer->start(100);
        grabParent();
    }
    // Replaces the oldest line, the one drawn highest; newer lines stay.
    if (m_messages.isEmpty())
        m_messages.append(message);
    else
        m_messages[0] = message;
    messagesChanged();
    show();
    QCoreApplication::processEvents();
}

void QBusyIndicator::addMessage(const QString &message)
{
    m_messages.append(message);
    // The fifth line pushes out the oldest: a, b, c, d and then e leave b, c, d, e.
    if (m_messages.size() == 5)
        m_messages.removeFirst();
    messagesChanged();
}

void QBusyIndicator::setMessages(const QStringList &lines)
{
    if (lines == m_messages)
        return;
    m_messages = lines;
    messagesChanged();
}

void QBusyIndicator::stop()
{
    m_messages.clear();
    m_timer->stop();
    hide();
    m_grabPending = false;
    m_background = QPixmap();
    m_composed = QPixmap();
    m_composedValid = false;
    m_spinnerFrames.clear();
    QCoreApplication::processEvents();
}

void QBusyIndicator::perform()
{
    m_angle = (m_angle + 30) % 360;
    update(spinnerRect());
}

// For n = 80 with no scaling: e is 39.5, the outer radius 39, the spoke 39 - 15 = 24 long and
// int(5.52) = 5 wide, its corner radius 2 and its left edge -2.
QBusyIndicator::SpinnerGeometry QBusyIndicator::spinnerGeometry(int n)
{
    SpinnerGeometry g;
    const double e = (n - 1) * 0.5;
    g.outerRadius = int(e);
    g.spokeLength = g.outerRadius - int(e * 0.38);
    g.spokeWidth = int(g.spokeLength * (n > busyIndicatorScaled(32) ? 0.23 : 0.35));
    g.cornerRadius = g.spokeWidth / 2;
    g.left = int(-g.spokeWidth * 0.5);
    return g;
}

QRect QBusyIndicator::spinnerRect() const
{
    const SpinnerGeometry geo = spinnerGeometry(m_size);
    QPoint c = rect().center();
    if (m_textCentered)
        c.ry() += m_size / 2;
    // The spokes' far corners, and a pixel of antialiasing around them.
    const int reach = geo.outerRadius + geo.spokeWidth / 2 + 2;
    // The side is odd, so that center() gives back c exactly; paintSpinner() relies on it. A size
    // of 80 gives a reach of 39 + 2 + 2 = 43 and a square of 87.
    return QRect(c.x() - reach, c.y() - reach, 2 * reach + 1, 2 * reach + 1);
}

void QBusyIndicator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_composedValid = false;
    if (isVisible() && isRunning())
        grabParentLater();
}

void QBusyIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Started before its window was shown (or at another size): the
    // picture is taken again now that it shows.
    if (isRunning() && m_background.size() != size() * devicePixelRatioF())
        grabParentLater();
}

void QBusyIndicator::compose()
{
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels with the ratio set, so the drawing below uses the widget's own
    // coordinates and stays sharp on scaled screens.
    m_composed = QPixmap((QSizeF(size()) * ratio).toSize());
    m_composed.setDevicePixelRatio(ratio);
    QPainter painter(&m_composed);
    const QRect r = rect();
    const QPoint c = r.center();
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    // The picture as it was taken: a part not yet covered by a new picture
    // (the indicator has grown) shows the window's colour.
    painter.fillRect(r, window);
    painter.drawPixmap(QPoint(0, 0), m_background);
    QColor veil = window;
    veil.setAlpha(190);
    painter.fillRect(r, veil);

    const QColor textColor = QGuiApplication::palette().color(QPalette::WindowText);
    QFont font = painter.font();
    font.setPixelSize(busyIndicatorScaled(15));
    painter.setFont(font);
    const int g = busyIndicatorScaled(14);
    const int s = busyIndicatorScaled(10);
    const int d = m_textCentered ? 0 : m_size / 2;
    const QFontMetrics metrics(font);
    for (int i = 0; i < m_messages.size(); ++i) {
        // Newest line first: it sits nearest the spinner, and the older ones go upwards.
        const QString &line = m_messages.at(m_messages.size() - 1 - i);
        QRect b = metrics.boundingRect(r, Qt::TextWordWrap | Qt::TextExpandTabs | Qt::AlignTop | Qt::AlignHCenter,
                                       line);
        QColor pen = textColor;
        // Older lines fade: 255, 195, 135, 75, 15, then 0.
        pen.setAlpha(qMax(0, 255 - 60 * i));
        painter.setPen(pen);
        b.translate(0, c.y() - i * (b.height() + s) - d - g - b.height());
        painter.drawText(b, Qt::TextWordWrap | Qt::AlignHCenter, line);
    }
    m_composedValid = true;
    m_spinnerFrames.clear();
}

void QBusyIndicator::paintSpinner(QPainter &painter) const
{
    const QColor textColor = QGuiApplication::palette().color(QPalette::WindowText);
    painter.setRenderHint(QPainter::Antialiasing);
    const SpinnerGeometry geo = spinnerGeometry(m_size);
    const QPoint c = spinnerRect().center();
    // The spoke at m_angle is opaque and each one behind it a twelfth fainter, which makes the
    // tail.
    for (int j = 0; j < 12; ++j) {
        QColor spoke = textColor;
        spoke.setAlphaF(1.0 - j / 12.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(spoke);
        painter.save();
        painter.translate(c);
        painter.rotate(m_angle - 30 * j);
        painter.drawRoundedRect(QRectF(geo.left, -geo.outerRadius, geo.spokeWidth, geo.spokeLength),
                                geo.cornerRadius, geo.cornerRadius, Qt::AbsoluteSize);
        painter.restore();
    }
}

void QBusyIndicator::paintEvent(QPaintEvent *event)
{
    // Taking the picture of what lies under it: nothing of its own.
    if (m_grabbing)
        return;
    // The size test also catches a new pixel ratio, as on a move to another screen, which need not
    // bring a resize.
    if (!m_composedValid || m_composed.size() != (QSizeF(size()) * devicePixelRatioF()).toSize())
        compose();
    QPainter painter(this);
    const QRect dirty = event->rect();
    const QRect spinner = spinnerRect();
    const qreal ratio = m_composed.devicePixelRatio();
    // A step repaints the spinner's square alone: its frame covers it.
    if (!spinner.contains(dirty))
        painter.drawPixmap(QRectF(dirty), m_composed,
                           QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio));
    if (dirty.intersects(spinner))
        painter.drawPixmap(spinner.topLeft(), spinnerFrame());
}

// The reference points into m_spinnerFrames and holds until compose() or stop() clears the list.
const QPixmap &QBusyIndicator::spinnerFrame()
{
    // The twelve positions of the spinner, each drawn once over the
    // composed picture.
    const int step = (m_angle / 30) % 12;
    if (m_spinnerFrames.size() != 12)
        m_spinnerFrames = QVector<QPixmap>(12);
    QPixmap &frame = m_spinnerFrames[step];
    if (frame.isNull()) {
        const QRect spinner = spinnerRect();
        const qreal ratio = m_composed.devicePixelRatio();
        frame = QPixmap((QSizeF(spinner.size()) * ratio).toSize());
        frame.setDevicePixelRatio(ratio);
        QPainter painter(&frame);
        painter.drawPixmap(QRectF(QPointF(0, 0), QSizeF(spinner.size())), m_composed,
                           QRectF(QPointF(spinner.topLeft()) * ratio, QSizeF(spinner.size()) * ratio));
        // paintSpinner() draws in overlay coordinates; the shift brings the spinner's square to
        // the frame's origin.
        painter.translate(-spinner.topLeft());
        paintSpinner(painter);
    }
    return frame;
}
