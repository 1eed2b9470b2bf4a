/*
 * Shows a frameless splash window that stays on top, with a picture and one line of status text.
 * The setters store the picture and the text, and paintEvent() draws both from those members.
 * setMessage() paints at once, so progress shows even while the caller keeps the event loop
 * waiting.
 */
#include "QTrovaPro2SplashScreen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>

#include "QKvlStyle.h"

QTrovaPro2SplashScreen::QTrovaPro2SplashScreen(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("QTrovaPro2SplashScreen"));
    setPixmap(QPixmap());
}

QTrovaPro2SplashScreen::~QTrovaPro2SplashScreen() = default;

void QTrovaPro2SplashScreen::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    // A null pixmap still gives the window a size, 600 by 340 before scaling, and paintEvent()
    // then fills it with the palette's window colour.
    const QSize natural = pixmap.isNull() ? QSize(600, 340) : pixmap.size();
    setFixedSize(int(QKvlStyle::scaledValue(float(natural.width()))),
                 int(QKvlStyle::scaledValue(float(natural.height()))));
    update();
}

void QTrovaPro2SplashScreen::setMessage(const QString &text)
{
    m_message = text;
    repaint();
    // Pending events are handled here for at most kEventTimeMs, so other slots and handlers can
    // run before setMessage() returns.
    QCoreApplication::processEvents(QEventLoop::AllEvents, kEventTimeMs);
}

void QTrovaPro2SplashScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (m_pixmap.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawPixmap(rect(), m_pixmap);
    QFont font = painter.font();
    font.setPixelSize(int(QKvlStyle::scaledValue(10.0f)));
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::Active, QPalette::Text));
    const int margin = int(QKvlStyle::scaledValue(25.0f));
    const int lineHeight = painter.fontMetrics().height();
    // At scale 1 with a height of 340 and a 15 pixel line, the text starts at y = 340 - 25 - 15 =
    // 300.
    const QRect line(margin, height() - margin - lineHeight, width() - 2 * margin, lineHeight);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, m_message);
}

void QTrovaPro2SplashScreen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the parent when it is visible, else on the screen.
    QRect area;
    if (QWidget *owner = parentWidget(); owner && owner->isVisible())
        area = QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->geometry();
    // With neither a visible parent nor a screen the rectangle stays invalid and the window is not
    // moved.
    if (area.isValid())
        move(area.center().x() - width() / 2, area.center().y() - height() / 2);
}
