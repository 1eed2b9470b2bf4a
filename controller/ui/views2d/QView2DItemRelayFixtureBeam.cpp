/*
 * Paints the relay badge over a beam, from one of two icons made once at construction, or as a
 * drawn switch when there is no icon.
 */
#include "QView2DItemRelayFixtureBeam.h"

#include <QPainter>

QView2DItemRelayFixtureBeam::QView2DItemRelayFixtureBeam(QView2DItemFixture *fixture, CFixtureBeam *beam)
    : QView2DItemFixtureBeam(fixture, beam)
    , blackIcon(badgeGlyph(212, Qt::black, QSize(50, 50)))
    , whiteIcon(badgeGlyph(212, Qt::white, QSize(50, 50)))
{
}

QView2DItemRelayFixtureBeam::~QView2DItemRelayFixtureBeam() = default;

void QView2DItemRelayFixtureBeam::paintIcon(QPainter &painter)
{
    // Only exact white gives the white badge; any other label colour gives the black one. The
    // choice is kept for badgeIsWhite, which therefore reports the last painting.
    whiteBadge = labelColor == QColor(Qt::white);
    const QPixmap &icon = whiteBadge ? whiteIcon : blackIcon;
    const QRect box(15, 15, 50, 50);
    if (!icon.isNull()) {
        painter.drawPixmap(box, icon);
        return;
    }
    // A switch drawn in the badge colour when the style has no icon font.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(whiteBadge ? Qt::white : Qt::black, 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(20, 45), QPointF(33, 45));
    painter.drawLine(QPointF(33, 45), QPointF(55, 28));
    painter.drawEllipse(QPointF(33, 45), 3, 3);
    painter.drawLine(QPointF(47, 45), QPointF(60, 45));
}
