#include "QKvlSplashScreen.h"

#include "QKvlStyle.h"

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QtMath>

QKvlSplashScreen::QKvlSplashScreen(int aboutMode, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_aboutMode(aboutMode)
{
    setObjectName(QStringLiteral("QKvlSplashScreen"));
    setModal(true);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_TranslucentBackground, true);
}

QKvlSplashScreen::~QKvlSplashScreen() = default;

void QKvlSplashScreen::setPixmap(const QPixmap &picture)
{
    m_picture = picture;
    m_picture.setDevicePixelRatio(devicePixelRatioF());
    const double scale = QKvlStyle::scaledValue(1.0f, true);
    const int w = qRound(qRound(picture.width() * scale) * 0.5);
    const int h = qRound(qRound(picture.height() * scale) * 0.5);
    setFixedSize(qMax(1, w), qMax(1, h));
}

void QKvlSplashScreen::setMessage(const QString &text)
{
    m_message = text;
    update();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void QKvlSplashScreen::done(int result)
{
    Q_UNUSED(result)
    if (m_fade)
        return;
    m_fade = new QPropertyAnimation(this, "windowOpacity", this);
    m_fade->setDuration(1000);
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
    connect(m_fade, &QPropertyAnimation::finished, this, &QKvlSplashScreen::onAnimationDone);
    m_fade->start();
}

void QKvlSplashScreen::onAnimationDone()
{
    m_closing = true;
    QDialog::done(QDialog::Accepted);
    close();
}

void QKvlSplashScreen::mousePressEvent(QMouseEvent *event)
{
    if (m_aboutMode != 0 && qFuzzyCompare(windowOpacity(), 1.0))
        accept();
    event->accept();
}

void QKvlSplashScreen::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void QKvlSplashScreen::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void QKvlSplashScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_picture);
    QFont title(QStringLiteral("Open Sans"));
    title.setPixelSize(qMax(12, height() / 9));
    title.setWeight(QFont::DemiBold);
    painter.setFont(title);
    painter.setPen(QColor(211, 206, 244));
    painter.drawText(QRect(0, height() / 8, width(), height() / 4), Qt::AlignCenter, QApplication::applicationDisplayName());
    QFont small(QStringLiteral("Open Sans"));
    small.setPixelSize(11);
    painter.setFont(small);
    painter.setPen(QColor(255, 255, 255));
    const QStringList lines = {m_message, versionText, thirdLine};
    int y = height() - 14 - 16 * 3;
    for (const QString &line : lines) {
        painter.drawText(QRect(12, y, width() - 24, 16), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += 16;
    }
}

void QKvlSplashScreen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QWidget *owner = parentWidget();
    QRect area;
    if (owner && owner->isVisible())
        area = QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->geometry();
    if (area.isValid())
        move(area.center().x() - width() / 2, area.center().y() - height() / 2);
}
