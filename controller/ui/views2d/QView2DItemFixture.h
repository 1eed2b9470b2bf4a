#pragma once

#include "QView2DItem.h"

class CFixture;
class QView2DItemFixtureBeam;

// A patched fixture on the plan (kind 1); its children are its beam items in
// the order of the fixture's beams. The fixture is not owned.
class QView2DItemFixture : public QView2DItem
{
public:
    // Builds one beam item per beam of the fixture.
    QView2DItemFixture(CFixture *fixture, QView2DWidget *widget);
    // Without beam items (the DALI gear item adds its own).
    QView2DItemFixture(CFixture *fixture, QView2DWidget *widget, bool withBeams);

    int type() const override { return KindFixture; }
    void resetRotation() override;
    void draw(QPainter *painter) override;

    void addBeam(QView2DItemFixtureBeam *beam);
    void addBeamItem(QView2DItemFixtureBeam *beam) { addBeam(beam); }
    QList<QView2DItemFixtureBeam *> beamItems() const;
    CFixture *fixture() const { return model; }
    // From the fixture's drawing coordinates (its beams') to the plan's: the
    // transform applyItemTransform gives the painter.
    QTransform itemTransform() const;

protected:
    // The painter transform of the fixture's drawing (children in its coordinates).
    void applyItemTransform(QPainter *painter) const;
    void drawBeams(QPainter *painter);
    void buildBeams();

    CFixture *model;
};
