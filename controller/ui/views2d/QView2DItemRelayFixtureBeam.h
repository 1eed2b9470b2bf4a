#pragma once

#include "QView2DItemFixtureBeam.h"

// A relay's beam: the beam picture with a relay badge, white on dark
// pictures and black on light ones.
class QView2DItemRelayFixtureBeam : public QView2DItemFixtureBeam
{
public:
    QView2DItemRelayFixtureBeam(QView2DItemFixture *fixture, CFixtureBeam *beam);
    ~QView2DItemRelayFixtureBeam() override;

    void draw(QPainter *painter) override { drawIconBeam(painter); }
    bool badgeIsWhite() const { return whiteBadge; }

protected:
    void paintIcon(QPainter &painter) override;

private:
    QPixmap blackIcon;
    QPixmap whiteIcon;
    bool whiteBadge = false;
};
