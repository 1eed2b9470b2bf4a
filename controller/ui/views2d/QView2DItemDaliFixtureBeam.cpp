/*
 * Supplies the badge drawIconBeam lays over the beam picture: the constructor fetches the glyph
 * once, and paintIcon draws it whenever the 80 by 80 label picture is made anew.
 */
#include "QView2DItemDaliFixtureBeam.h"

#include "QKvlStyle.h"
#include "QView2DItemFixture.h"

#include <QPainter>

QView2DItemDaliFixtureBeam::QView2DItemDaliFixtureBeam(QView2DItemFixture *fixture, CFixtureBeam *beam)
    : QView2DItemFixtureBeam(fixture, beam)
{
    const int side = int(QKvlStyle::scaledValue(70));
    icon = badgeGlyph(177, QColor(), QSize(side, side));
}

QView2DItemDaliFixtureBeam::~QView2DItemDaliFixtureBeam() = default;

void QView2DItemDaliFixtureBeam::paintIcon(QPainter &painter)
{
    const QRect box(5, 5, 70, 70);
    if (!icon.isNull()) {
        painter.drawPixmap(box, icon);
        return;
    }
    // Without a glyph, text in a 54 by 30 frame (70 less 16, 70 less 40) stands in.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(labelColor, 4));
    painter.drawRoundedRect(box.adjusted(8, 20, -8, -20), 6, 6);
    QFont font = painter.font();
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("DALI"));
}
