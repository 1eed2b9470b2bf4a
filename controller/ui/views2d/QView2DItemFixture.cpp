/*
 * Groups a fixture's beam items into one plan item that is turned and dimmed as a whole.
 * Construction adds the beams through addBeam, which grows rect_, then takes the angle from the
 * model. draw sets the position and the rotation on the painter, and the beams paint in the
 * fixture's coordinates.
 */
#include "QView2DItemFixture.h"

#include "CFixture.h"
#include "QView2DItemFixtureBeam.h"
#include "QView2DWidget.h"

#include <QPainter>

QView2DItemFixture::QView2DItemFixture(CFixture *fixture, QView2DWidget *widget)
    : QView2DItemFixture(fixture, widget, true)
{
}

QView2DItemFixture::QView2DItemFixture(CFixture *fixture, QView2DWidget *widget, bool withBeams)
    : QView2DItem(widget)
    , model(fixture)
{
    if (withBeams)
        buildBeams();
    angle = fixture ? double(fixture->getAngle()) : 0.0;
    updateBounds();
}

void QView2DItemFixture::buildBeams()
{
    if (!model)
        return;
    for (CFixtureBeam *beam : model->getBeams())
        addBeam(new QView2DItemFixtureBeam(this, beam));
}

void QView2DItemFixture::addBeam(QView2DItemFixtureBeam *beam)
{
    appendChild(beam);
    rect_ = rect_.united(beam->rect().translated(beam->position() - position()));
    outline = QPainterPath();
    outline.addRect(rect_);
}

QList<QView2DItemFixtureBeam *> QView2DItemFixture::beamItems() const
{
    QList<QView2DItemFixtureBeam *> result;
    // The cast is unchecked, so every child must be a beam item.
    for (QView2DItem *child : childItems)
        result.append(static_cast<QView2DItemFixtureBeam *>(child));
    return result;
}

void QView2DItemFixture::resetRotation()
{
    angle = 0;
    if (model)
        model->setAngle(0);
    updateBounds();
}

void QView2DItemFixture::applyItemTransform(QPainter *painter) const
{
    // The last call acts first on a point: it is moved by pos_, then turned about pc. With pos_
    // (100, 50) and rect_ 40 by 20 from the origin, pc is (120, 60), where the fixture's centre
    // stays at any angle.
    const QPointF pc = QPointF(pos_) + rect_.center();
    painter->translate(pc);
    painter->rotate(angle);
    painter->translate(-pc);
    painter->translate(QPointF(pos_));
}

QTransform QView2DItemFixture::itemTransform() const
{
    const QPointF pc = QPointF(pos_) + rect_.center();
    QTransform t;
    t.translate(pc.x(), pc.y());
    t.rotate(angle);
    t.translate(-pc.x(), -pc.y());
    t.translate(pos_.x(), pos_.y());
    return t;
}

void QView2DItemFixture::drawBeams(QPainter *painter)
{
    // Selected beams come last, so that neighbours do not cover their wider outlines.
    for (QView2DItem *child : qAsConst(childItems))
        if (!child->isSelected())
            child->draw(painter);
    for (QView2DItem *child : qAsConst(childItems))
        if (child->isSelected())
            child->draw(painter);
}

void QView2DItemFixture::draw(QPainter *painter)
{
    // Thousands of fixtures are drawn in a paint: only the opacity and the
    // transform change, and they are put back (the beams leave the rest of
    // the painter's state as they found it).
    const qreal opacityBefore = painter->opacity();
    const QTransform transformBefore = painter->transform();
    // A disabled fixture is dimmed only while the widget is not playing. Below full opacity, beams
    // scale picture and label directly instead of using kept copies.
    painter->setOpacity(enabled || widget_->isPlaying() ? 1.0 : 0.3);
    applyItemTransform(painter);
    drawBeams(painter);
    painter->setTransform(transformBefore);
    painter->setOpacity(opacityBefore);
}
