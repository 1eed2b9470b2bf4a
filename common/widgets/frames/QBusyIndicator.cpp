#include "QBusyIndicator.h"

#include <QCoreApplication>
#include <QGuiApplication>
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

void QBusyIndicator::grabParent()
{
    // What lies under the indicator (which may cover part of its parent
    // only), drawn back at its place behind the veil.
    if (QWidget *p = parentWidget()) {
        const QRect under = geometry().intersected(p->rect());
        m_background = p->grab(under.isEmpty() ? p->rect() : under);
    }
}

void QBusyIndicator::start(const QString &message)
{
    if (!m_timer->isActive())
        m_timer->start(100);
    grabParent();
    m_messages.append(message);
    show();
    raise();
    QCoreApplication::processEvents();
}

void QBusyIndicator::setMessage(const QString &message)
{
    if (!m_timer->isActive()) {
        m_timer->start(100);
        grabParent();
    }
    if (m_messages.isEmpty())
        m_messages.append(message);
    else
        m_messages[0] = message;
    show();
    QCoreApplication::processEvents();
}

void QBusyIndicator::addMessage(const QString &message)
{
    m_messages.append(message);
    if (m_messages.size() == 5)
        m_messages.removeFirst();
}

void QBusyIndicator::stop()
{
    m_messages.clear();
    m_timer->stop();
    hide();
    QCoreApplication::processEvents();
}

void QBusyIndicator::perform()
{
    m_angle = (m_angle + 30) % 360;
    update();
}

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

void QBusyIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r = rect();
    const QPoint c = r.center();
    painter.drawPixmap(r, m_background);
    QColor veil = QGuiApplication::palette().color(QPalette::Window);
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
        const QString &line = m_messages.at(m_messages.size() - 1 - i);
        QRect b = metrics.boundingRect(r, Qt::TextWordWrap | Qt::TextExpandTabs | Qt::AlignTop | Qt::AlignHCenter,
                                       line);
        QColor pen = textColor;
        pen.setAlpha(qMax(0, 255 - 60 * i));
        painter.setPen(pen);
        b.translate(0, c.y() - i * (b.height() + s) - d - g - b.height());
        painter.drawText(b, Qt::TextWordWrap | Qt::AlignHCenter, line);
    }

    painter.setRenderHint(QPainter::Antialiasing);
    const SpinnerGeometry geo = spinnerGeometry(m_size);
    if (m_textCentered)
        painter.translate(0, m_size / 2);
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
