/*
 * Shows one C2DFrameItem on the plan and turns mouse input into resizing, rotating and editing the
 * points of a custom outline. updateFromModel copies the model's look in; setSize writes the size
 * back, and fitLabelToText also writes the position. The geometry is held unrotated with its top
 * left at or near 0,0: baseOutline is the shape, polygon the wanted box and scaledOutline the
 * shape fitted into that box. frameTransform adds pos_ and angle, and drawing, hit tests and point
 * editing all go through it, so a change to any of these must refresh the outlines that depend on
 * it.
 */
#include "QView2DItemFrame.h"

#include "C2DFrameItem.h"
#include "CRessourceManager.h"
#include "QtKvlWord.h"
#include "QView2DSelectionTool.h"
#include "QView2DWidget.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>

#include <climits>

// The size is in logical pixels, and an empty one means the SVG's own default size. An invalid
// colour leaves the picture as drawn.
QPixmap renderSvgPixmap(const QString &path, const QColor &colour, const QSize &size)
{
    QSvgRenderer renderer(path);
    const QSize natural = size.isEmpty() ? renderer.defaultSize() : size;
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The pixmap is made in device pixels: a size of 20 x 20 at ratio 1.5 gives 30 x 30 pixels,
    // which still count as 20 x 20 once the ratio is set below.
    QPixmap pixmap(QSize(qRound(natural.width() * ratio), qRound(natural.height() * ratio)));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    if (colour.isValid()) {
        // SourceIn keeps the alpha of what was rendered and replaces its colour, so the glyph is
        // tinted and its transparent ground stays transparent.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), colour);
    }
    // The painter must finish before the pixmap is changed and returned. The ratio comes last so
    // that the rendering and the fill above work in plain device pixels.
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// The model must not be null here, since updateFromModel reads it without a check.
QView2DItemFrame::QView2DItemFrame(C2DFrameItem *frame, QView2DWidget *widget)
    : QView2DItem(widget)
    , model(frame)
{
    flagBits = Movable | Selectable | Transformable;
    handlesFit = true;
    textOption.setAlignment(Qt::AlignCenter);
    textOption.setWrapMode(QTextOption::NoWrap);
    updateFromModel();
    updateOutlines();
}

QView2DItemFrame::~QView2DItemFrame() = default;

int QView2DItemFrame::frameKind() const
{
    return model ? model->kind() : 0;
}

quint16 QView2DItemFrame::transformFlagsValue() const
{
    return model ? model->transformFlags() : 0;
}

// Run at construction and again on each refresh from the model. The order matters: the picture's
// ratio must be known before setSize, and the font, text and position before fitLabelToText.
void QView2DItemFrame::updateFromModel()
{
    const int kind = model->kind();
    const char *word = kind == C2DFrameItem::Label ? "Label" : (kind == C2DFrameItem::Image ? "Image" : "frame");
    text = QtKvlWord::tr(QString::fromLatin1(word)) + QStringLiteral(": ") + model->displayedName();
    layer_ = model->layer();
    // The picture is looked up again only when its path changes; its size sets the ratio that
    // setSize and resizeByHandle hold image frames to.
    if (model->mediaPath() != imagePath) {
        imagePath = model->mediaPath();
        CRessourceManager *resources = CRessourceManager::instance();
        QPixmap *picture = (!imagePath.isEmpty() && resources)
                               ? resources->ressourcePixmap(CRessourceManager::Images, imagePath)
                               : nullptr;
        if (picture && !picture->isNull() && picture->height() > 0) {
            imageSize = QSizeF(picture->size());
            imageAspect = imageSize.width() / imageSize.height();
        }
    }
    normalColor = model->borderColor();
    // A selected frame shows its border at full opacity, even where the model's colour is
    // translucent.
    selectedColor = model->borderColor();
    selectedColor.setAlpha(255);
    fillColor = model->backColor();
    cornerRadius = model->cornerRoundness();
    // A rectangle is rebuilt from its bounding box so that the corner radius can be applied; the
    // other kinds use the model's outline as it is. Both are moved so that the box's whole-number
    // top left is 0,0.
    if (kind == C2DFrameItem::Rectangle) {
        QPainterPath rounded;
        const QRectF box = model->outline().boundingRect();
        rounded.addRoundedRect(box, cornerRadius, cornerRadius, Qt::AbsoluteSize);
        rounded.translate(-box.toAlignedRect().topLeft());
        if (rounded != baseOutline)
            baseOutline = rounded;
    } else {
        setBaseOutline(model->outline());
    }
    borderWidth = model->borderThickness();
    labelText = model->text();
    const QString family = model->fontFamily();
    font = QFont(family);
    const QStringList styles = QFontDatabase().styles(family);
    // A style the family does not have falls back to the family's first one; when the family lists
    // none, the font keeps its default style.
    const QString style = styles.contains(model->fontStyle()) ? model->fontStyle() : styles.value(0);
    if (!style.isEmpty())
        font.setStyleName(style);
    // QFont accepts only point sizes above 0, hence the lower bound.
    font.setPointSize(qMax(1, model->fontSize()));
    font.setUnderline(model->isUnderline());
    font.setStrikeOut(model->isStrikeOut());
    textColor = model->textColor();
    // A picture whose size is unknown keeps its box's own ratio.
    if (imageSize.isEmpty() && model->size().height() > 0 && model->size().width() > 0)
        imageAspect = double(model->size().width()) / model->size().height();
    setPosition(model->position().toPoint());
    setSize(model->size().width(), model->size().height());
    setRotation(model->angle());
    // Needed although setSize updates the outlines too: setSize returns early when the size is
    // unchanged, while baseOutline may have been replaced above.
    updateOutlines();
    fitLabelToText();
    // Taken after the label fit, which may itself have changed the model's size.
    sizeAtRefresh = model->size();
}

void QView2DItemFrame::setBaseOutline(const QPainterPath &path)
{
    if (path == baseOutline)
        return;
    baseOutline = path.translated(-path.boundingRect().toAlignedRect().topLeft());
}

// Maps item coordinates to the plan. QTransform applies the last call first: a point is turned
// about the box centre, then moved by pos_. With a 100 x 50 box at (10, 20) and an angle of 90,
// the corner (0, 0) becomes (-50, -25) from the centre, turns to (25, -50), and lands at (85, -5).
QTransform QView2DItemFrame::frameTransform() const
{
    const QPointF c = scaledOutline.boundingRect().center();
    QTransform t;
    t.translate(pos_.x(), pos_.y());
    t.translate(c.x(), c.y());
    t.rotate(angle);
    t.translate(-c.x(), -c.y());
    return t;
}

void QView2DItemFrame::updateOutlines()
{
    const QRectF o = baseOutline.boundingRect();
    const QRectF b = polygon.boundingRect();
    QTransform t;
    t.scale(b.width() / qMax(o.width(), 1.0), b.height() / qMax(o.height(), 1.0));
    t.translate(b.left() - o.left(), b.top() - o.top());
    scaledOutline = t.map(baseOutline);
    updateHitOutline();
}

void QView2DItemFrame::updateHitOutline()
{
    // The grab margin is divided by the zoom so that it stays the same width on screen; at scale 2
    // it is half as many plan units. A zoom change therefore makes hitOutline stale until
    // scaleChanged runs.
    const float r = float(handleHitRadius) / float(widget_->scale());
    const QRectF box = scaledOutline.boundingRect().adjusted(-r, -r, r, r);
    hitOutline = QPainterPath();
    hitOutline.addPolygon(frameTransform().map(QPolygonF(box)));
    hitOutline.closeSubpath();
}

// Also stores the size in the model, unless it equals frameSize, when nothing is done at all.
void QView2DItemFrame::setSize(int w, int h)
{
    if (QSize(w, h) == frameSize)
        return;
    // An image keeps its ratio: a changed width decides the height, otherwise a changed height
    // decides the width. With ratio 2 and a current size of 100 x 50, a call with 200 x 150 gives
    // 200 x 100.
    if (model->kind() == C2DFrameItem::Image && imageAspect > 0) {
        if (w != frameSize.width())
            h = int(w / imageAspect);
        else if (h != frameSize.height())
            w = int(h * imageAspect);
    }
    // The corners run top left, top right, bottom right, bottom left; resizeByHandle indexes them
    // in this order.
    polygon = QPolygonF({QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)});
    rect_ = polygon.boundingRect();
    outline = QPainterPath();
    outline.addRect(rect_);
    updateOutlines();
    frameSize = QSize(w, h);
    model->setSize(frameSize);
}

// Moves the item on the plan without writing to the model. Only the hit outline depends on pos_,
// so scaledOutline is left alone.
void QView2DItemFrame::setPosition(const QPoint &p)
{
    if (p == pos_)
        return;
    pos_ = p;
    updateHitOutline();
}

void QView2DItemFrame::setRotation(double degrees)
{
    if (degrees == angle)
        return;
    angle = degrees;
    updateHitOutline();
}

void QView2DItemFrame::setSelected(bool on)
{
    // Deselecting is possible even for a frame that is not selectable. The equality test keeps a
    // frame from being added to the widget's selection twice.
    if (on == selected || (on && !(flagBits & Selectable)))
        return;
    setOwnSelected(on);
    model->setSelected(on);
    if (on)
        widget_->addSelectedFrame(this);
    else
        widget_->removeSelectedFrame(this);
}

// The box corners in widget pixels, clockwise from the top left before rotation. handleAt derives
// its handle numbers from this order.
QList<QPointF> QView2DItemFrame::screenCorners() const
{
    const QRectF box = scaledOutline.boundingRect();
    const QTransform t = frameTransform() * widget_->viewTransform();
    return {t.map(box.topLeft()), t.map(box.topRight()), t.map(box.bottomRight()), t.map(box.bottomLeft())};
}

void QView2DItemFrame::scaleChanged()
{
    const QList<QPointF> k = screenCorners();
    // Handles are offered only while the box's diagonal on screen exceeds three hit radii; on a
    // smaller frame they would crowd each other.
    handlesFit = QLineF(k.at(0), k.at(2)).length() > 3.0 * handleHitRadius;
    updateHitOutline();
}

// Returns 0 for no handle, 1 to 4 for the resize corners and 6 to 9 for the rotate spots, both
// from the top left clockwise. Resizing is tested first, so it wins where the two overlap. With
// two or more frames selected there are no handles.
int QView2DItemFrame::handleAt(const QPoint &p)
{
    if (!(flagBits & Transformable) || widget_->selectedFrames().size() >= 2 || !handlesFit)
        return 0;
    const QPointF at = widget_->viewTransform().map(QPointF(p));
    const QList<QPointF> k = screenCorners();
    auto within = [&at, this](const QPointF &c) { return QLineF(at, c).length() <= handleHitRadius; };
    const quint16 f = transformFlagsValue();
    if (f & C2DFrameItemSettings::Resizable)
        for (int i = 0; i < 4; ++i)
            if (within(k.at(i)))
                return i + 1;
    if (f & C2DFrameItemSettings::Rotatable) {
        auto unit = [](const QPointF &v) {
            const double l = std::hypot(v.x(), v.y());
            return l > 0 ? v / l : QPointF();
        };
        const QPointF u = unit(k.at(3) - k.at(0));
        const QPointF v = unit(k.at(1) - k.at(0));
        // The rotate spots lie 10 pixels diagonally outside the corners. u points down the left
        // side and v along the top, both taken from the mapped corners, so the spots follow the
        // frame's rotation. For an unrotated corner at (100, 100) the first spot is centred near
        // (93, 93).
        const QPointF out[4] = {unit(-u - v), unit(v - u), unit(u + v), unit(u - v)};
        for (int i = 0; i < 4; ++i)
            if (within(k.at(i) + out[i] * 10))
                return i + 6;
    }
    return 0;
}

// The pointer's direction from the frame's centre in degrees, clockwise from straight up, between
// -180 and 180: right of the centre is 90, left is -90. The centre itself gives 0.
double QView2DItemFrame::pointerAngle(const QPoint &p) const
{
    const QPointF v = QPointF(p) - (QPointF(pos_) + scaledOutline.boundingRect().center());
    const double l = std::hypot(v.x(), v.y());
    if (l <= 0)
        return 0;
    const QPointF u = v / l;
    // acos yields 0 to 180 without a side, so the sign is taken from x below. The bound keeps a
    // rounding error from leaving acos's domain.
    float phi = float(qRadiansToDegrees(std::acos(qBound(-1.0, -u.y(), 1.0))));
    if (u.x() < 0)
        phi = -phi;
    return phi;
}

double QView2DItemFrame::snappedTurn(double degrees)
{
    // Cuts towards zero to a multiple of 45, without rounding to the nearest: 100 gives 90, 44
    // gives 0 and -50 gives -45.
    return double((int(degrees) / 45) * 45);
}

void QView2DItemFrame::setHandleCursor(int h)
{
    if (h == 1 || h == 3) {
        widget_->setCursor(Qt::SizeFDiagCursor);
    } else if (h == 2 || h == 4) {
        widget_->setCursor(Qt::SizeBDiagCursor);
    } else if (h >= 6 && h <= 9) {
        const QPixmap picture = QView2DSelectionTool::rotateCursorPixmap(h - 6, angle, widget_->devicePixelRatioF());
        // A hot spot of -1, -1 makes Qt use the centre of the picture.
        widget_->setCursor(QCursor(picture, -1, -1));
    } else {
        widget_->setCursor(widget_->toolsMode() < QView2DWidget::ModeFrameRect ? Qt::SizeAllCursor : Qt::CrossCursor);
    }
}

void QView2DItemFrame::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->pos();
    pressPoint = p - pos_;
    pressed = true;
    activeHandle = handleAt(p);
    // Points can be grabbed only on a selected custom frame with the left button. A draggedPoint
    // of -1 means that none is held.
    if (event->button() == Qt::LeftButton && selected && frameKind() == C2DFrameItem::Custom && draggedPoint == -1) {
        const int i = pointAt(p);
        if (i >= 0)
            widget_->setCursor(Qt::ClosedHandCursor);
        draggedPoint = i;
    }
    if (activeHandle > 4) {
        // Both angles are kept so that dragHandle turns the frame by the pointer's movement, and
        // the frame does not jump to the pointer at the first move.
        angleAtPress = angle;
        pointerAngleAtPress = pointerAngle(p);
    }
    if (activeHandle != 0 || draggedPoint != -1)
        event->accept();
}

void QView2DItemFrame::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->pos();
    // Brings handlesFit and the hit outline up to the current zoom before the tests below use
    // them.
    scaleChanged();
    if (frameKind() == C2DFrameItem::Custom) {
        // A held point takes precedence over a handle grabbed by the same press.
        if (draggedPoint >= 0) {
            widget_->setCursor(Qt::ClosedHandCursor);
            movePoint(p);
            event->accept();
            widget_->update();
            return;
        }
        if (pointAt(p) >= 0) {
            widget_->setCursor(Qt::OpenHandCursor);
            event->accept();
            widget_->update();
            return;
        }
    }
    if (event->buttons() != Qt::NoButton) {
        // A drag that began on neither a handle nor a point only repaints here, and the event is
        // not accepted.
        if (activeHandle == 0) {
            widget_->update();
            return;
        }
        setHandleCursor(activeHandle);
        dragHandle(p, activeHandle);
        pressPoint = p;
        event->accept();
        widget_->update();
        return;
    }
    if (!isSelected() || !(flagBits & Movable)) {
        widget_->update();
        return;
    }
    const int h = handleAt(p);
    setHandleCursor(h);
    if (h != 0)
        event->accept();
    widget_->update();
}

void QView2DItemFrame::mouseReleaseEvent(QMouseEvent *event)
{
    pressed = false;
    if (event->button() == Qt::LeftButton && selected && frameKind() == C2DFrameItem::Custom && draggedPoint >= 0) {
        if (pointAt(event->pos()) >= 0)
            widget_->setCursor(Qt::OpenHandCursor);
        // movePoint does not report its steps, so a whole point drag is reported once, here at the
        // release.
        widget_->emitFramePathModified(this);
        draggedPoint = -1;
    }
    if (activeHandle != 0)
        event->accept();
    activeHandle = 0;
}

bool QView2DItemFrame::dragHandle(const QPoint &p, int h)
{
    if (h >= 1 && h <= 4) {
        resizeByHandle(p, h);
    } else if (h >= 5 && (transformFlagsValue() & C2DFrameItemSettings::Rotatable)) {
        // Pressed at 30 with the frame at 10 and now at 75, the pointer gives 55; with Shift held
        // that becomes 45, as the frame's resulting angle is snapped and not the movement. The
        // angle is not wrapped: crossing from 170 to -170 changes it by -340, which looks the same
        // as +20.
        const double a = pointerAngle(p) + angleAtPress - pointerAngleAtPress;
        const bool shift = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
        angle = shift ? snappedTurn(a) : a;
    }
    rect_ = polygon.boundingRect();
    // A resize from the left or the top leaves the polygon starting away from 0,0. That offset
    // goes into pos_ and out of the polygon: a left edge at -30 moves pos_ by -30 and the polygon
    // by +30. After a rotation the offset is zero.
    const QPoint d = rect_.topLeft().toPoint();
    pos_ += d;
    polygon.translate(-QPointF(d));
    rect_ = polygon.boundingRect();
    outline = QPainterPath();
    outline.addRect(rect_);
    updateOutlines();
    return true;
}

// Computes the new box in the frame's unrotated coordinates while the corner opposite the dragged
// one stays in place on the plan. It updates polygon and frameSize; dragHandle then moves the
// offset into pos_ and refreshes the outlines.
void QView2DItemFrame::resizeByHandle(const QPoint &pointer, int h)
{
    if (!(transformFlagsValue() & C2DFrameItemSettings::Resizable))
        return;
    const QPoint p = widget_->snapToGrid(QPointF(pointer));
    int minW = 12;
    int minH = 12;
    const bool picture = frameKind() == C2DFrameItem::Image;
    const double a = imageAspect > 0 ? imageAspect : 1.0;
    // A landscape picture has its minimum sizes scaled by its ratio: with ratio 2 they are 24 and
    // 6. The height is worked out from the width further down, so the smallest result is 24 x 12.
    if (picture && imageSize.width() > imageSize.height()) {
        minW = int(12 * a);
        minH = int(12 / a);
    }
    const int k = h - 1;
    // The opposite corner is two steps on: dragging 0 (top left) holds 2 (bottom right).
    const int f = (k + 2) % 4;
    const QPointF centre = polygon.boundingRect().center();
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotate(angle);
    turn.translate(-centre.x(), -centre.y());
    const QPolygonF seen = turn.map(polygon);
    // The pointer is turned back by the frame's angle, so its distances to the fixed corner are
    // the width and height. With that corner at (0, 0) and the pointer at (80, 45), the box
    // becomes 80 x 45.
    const QPointF local = turn.inverted().map(QPointF(p - pos_));
    const QPointF fixed = polygon.at(f);
    // Corners 0 tl, 1 tr, 2 br, 3 bl: the dragged corner's x side and y side.
    const bool draggedRight = k == 1 || k == 2;
    const bool draggedBottom = k == 2 || k == 3;
    double w = std::trunc(std::abs(local.x() - fixed.x()));
    double hgt = std::trunc(std::abs(local.y() - fixed.y()));
    const bool crossedX = draggedRight ? local.x() < fixed.x() : local.x() > fixed.x();
    const bool crossedY = draggedBottom ? local.y() < fixed.y() : local.y() > fixed.y();
    // Dragging past the fixed corner stops at the minimum size; the frame is not mirrored.
    if (crossedX)
        w = minW;
    if (crossedY)
        hgt = minH;
    w = qMax(w, double(minW));
    hgt = qMax(hgt, double(minH));
    if (picture) {
        // The picture's longer side leads and the other follows from the ratio: a width of 80 at
        // ratio 2 gives a height of 40, whatever the pointer's height was.
        if (imageSize.width() >= imageSize.height())
            hgt = std::trunc(w / a);
        else
            w = std::trunc(hgt * a);
    }
    const double left = draggedRight ? fixed.x() : fixed.x() - w;
    const double top = draggedBottom ? fixed.y() : fixed.y() - hgt;
    QRectF r(left, top, w, hgt);
    r = QRectF(r.toAlignedRect());
    QPolygonF corners({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
    // Keep the fixed corner where the user sees it.
    const QPointF c2 = corners.boundingRect().center();
    QTransform turn2;
    turn2.translate(c2.x(), c2.y());
    turn2.rotate(angle);
    turn2.translate(-c2.x(), -c2.y());
    QPolygonF shown = turn2.map(corners);
    // A new size moves the centre of rotation, which would make the fixed corner drift on a
    // rotated frame. The shift puts that corner back where it was seen before.
    const QPointF shift = seen.at(f) - shown.at(f);
    shown.translate(shift);
    const QPointF c3 = shown.boundingRect().center();
    QTransform back;
    back.translate(c3.x(), c3.y());
    back.rotate(-angle);
    back.translate(-c3.x(), -c3.y());
    // frameTransform will turn the box about its own new centre, so the shown shape is turned back
    // about that same centre to get the unrotated polygon.
    polygon = back.map(shown);
    // The frame in the show keeps its size until the plan records the
    // gesture at the release: that edit is what undo takes back.
    frameSize = polygon.boundingRect().toAlignedRect().size();
}

void QView2DItemFrame::moveBy(double dx, double dy)
{
    // The model's flags decide here, not flagBits, and MoveLocked overrides Movable.
    const quint16 f = transformFlagsValue();
    if (!(f & C2DFrameItemSettings::Movable) || (f & C2DFrameItemSettings::MoveLocked))
        return;
    // int cuts the fraction: from x 10, a dx of 0.6 stays at 10 and one of -0.6 gives 9.
    setPosition(QPoint(int(pos_.x() + dx), int(pos_.y() + dy)));
}

// One plan point for each path element. A closed outline therefore repeats its first point at the
// end: a triangle gives four entries. The indices match those of pointAt and draggedPoint.
QVector<QPointF> QView2DItemFrame::outlinePoints() const
{
    const QPainterPath planPath = frameTransform().map(scaledOutline);
    QVector<QPointF> points;
    for (int i = 0; i < planPath.elementCount(); ++i)
        points.append(QPointF(planPath.elementAt(i)));
    return points;
}

// Neighbouring equal points are merged, so the result can have fewer elements than the list.
// Closing adds a line back to the start unless the last point is already there. An empty list
// gives an empty path.
QPainterPath QView2DItemFrame::pathFromPoints(const QVector<QPointF> &points) const
{
    QPainterPath path;
    QVector<QPointF> merged;
    for (const QPointF &p : points)
        if (merged.isEmpty() || merged.last() != p)
            merged.append(p);
    if (merged.isEmpty())
        return path;
    path.moveTo(merged.first());
    for (int i = 1; i < merged.size(); ++i)
        path.lineTo(merged.at(i));
    path.closeSubpath();
    return path;
}

// Compares in widget pixels, so the reach is the same at any zoom. Of several points in reach the
// nearest by Manhattan distance wins, and the lower index on a tie, so the start of a closed
// outline is found as 0. Returns -1 when none is in reach.
int QView2DItemFrame::pointAt(const QPoint &p) const
{
    const QTransform view = widget_->viewTransform();
    const QPointF at = view.map(QPointF(p));
    const QVector<QPointF> points = outlinePoints();
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i < points.size(); ++i) {
        const QPointF e = view.map(points.at(i));
        if (QLineF(e, at).length() > handleHitRadius)
            continue;
        const double m = (e - at).manhattanLength();
        if (best == -1 || m < bestDistance) {
            best = i;
            bestDistance = m;
        }
    }
    return best;
}

QView2DItemFrame::EdgePoint QView2DItemFrame::nearestEdgePoint(const QPoint &p) const
{
    const QVector<QPointF> points = outlinePoints();
    const int n = points.size();
    EdgePoint result;
    int bestM = -1;
    for (int i = 0; i < n; ++i) {
        const QPointF a = points.at(i).toPoint();
        const QPointF b = points.at(i + 1 < n ? i + 1 : 0).toPoint();
        const QPointF d = b - a;
        const double length = std::hypot(d.x(), d.y());
        const QPointF w = length > 0 ? d / length : QPointF();
        // The length along the edge at which the pointer projects onto it; a projection beyond
        // either end rules the edge out. For the edge (0, 0) to (100, 0) and the pointer (30, 8),
        // t is 30, the foot is (30, 0) and the distance 8.
        const double t = QPointF::dotProduct(QPointF(p) - a, w);
        if (t < 0 || t > length)
            continue;
        const QPoint q = (a + w * t).toPoint();
        const int m = (q - p).manhattanLength();
        // An edge more than 50 plan units away does not count, and of two equally near edges the
        // later one is taken. insertPoint reads a negative first as no edge found.
        if (m > 50 || (bestM != -1 && m > bestM))
            continue;
        bestM = m;
        result.point = q;
        result.first = i;
        result.second = i + 1 < n ? i + 1 : 0;
    }
    return result;
}

void QView2DItemFrame::insertPoint(const QPoint &p)
{
    EdgePoint edge = nearestEdgePoint(p);
    if (edge.first < 0)
        return;
    const QPoint q = widget_->snapToGrid(QPointF(edge.point));
    QVector<QPointF> points;
    for (const QPointF &e : outlinePoints())
        points.append(QPointF(e.toPoint()));
    // Inserting after the edge's first end puts the new point between its two ends: for the edge
    // from 1 to 2 it becomes point 2 and the old one moves to 3.
    points.insert(edge.first + 1, QPointF(q));
    applyOutline(pathFromPoints(points));
    widget_->emitFramePathModified(this);
}

void QView2DItemFrame::removePoint(const QPoint &p)
{
    int i = pointAt(p);
    if (i < 0)
        return;
    QVector<QPointF> points;
    for (const QPointF &e : outlinePoints())
        points.append(QPointF(e.toPoint()));
    // The closing element repeats the first point: the two are one point,
    // so removing either removes both.
    const bool closed = points.size() > 1 && points.first() == points.last();
    if (closed && i == points.size() - 1)
        i = 0;
    // With the repeat gone, pathFromPoints closes the shape at whichever point is now first: A B C
    // D A without A becomes B C D B.
    if (closed)
        points.removeLast();
    points.remove(i);
    applyOutline(pathFromPoints(points));
    widget_->emitFramePathModified(this);
}

void QView2DItemFrame::movePoint(const QPoint &pointer)
{
    if (draggedPoint < 0)
        return;
    const QPoint p = widget_->snapToGrid(QPointF(pointer));
    QVector<QPointF> points;
    for (const QPointF &e : outlinePoints())
        points.append(QPointF(e.toPoint()));
    if (draggedPoint >= points.size())
        return;
    const int n = points.size();
    points[draggedPoint] = QPointF(p);
    const QPainterPath rebuilt = pathFromPoints(points);
    // A step that would lose a point is ignored, for example when the dragged point lands on its
    // neighbour and the two are merged; draggedPoint would then index a different point.
    if (rebuilt.elementCount() < n)
        return;
    // applyOutline casts the box's sides to int, so a box too large for that is refused first.
    const QRectF box = frameTransform().inverted().map(rebuilt).boundingRect();
    if (box.width() > double(INT_MAX) || box.height() > double(INT_MAX))
        return;
    applyOutline(rebuilt);
}

void QView2DItemFrame::applyOutline(const QPainterPath &planOutline)
{
    const QPainterPath local = frameTransform().inverted().map(planOutline);
    const QRectF b = local.boundingRect();
    // This must come before the outlines are assigned: setSize runs updateOutlines, which
    // stretches the old shape into the new box and would overwrite the new scaledOutline. It also
    // stores the new size in the model.
    setSize(int(b.width()), int(b.height()));
    baseOutline = local;
    scaledOutline = local;
    // The box's top left moves into pos_ and out of both outlines, so they start near 0,0 again: a
    // point pulled to x -20 moves pos_ by -20 and the outlines by +20.
    const QPoint shift = b.topLeft().toPoint();
    pos_ += shift;
    scaledOutline.translate(-QPointF(shift));
    baseOutline.translate(-QPointF(shift));
    updateHitOutline();
}

// Lays text out for vertical writing, one column for each line. Lines are padded with spaces to
// the longest, so the character at a column and row is joined[column * longest + row]: "AB" and
// "C" give "ABC " with 2 lines and longest 2. Empty text gives no lines.
QView2DItemFrame::TextGrid QView2DItemFrame::verticalTextGrid(const QString &value)
{
    TextGrid grid;
    QStringList lines;
    QString current;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        const bool last = i == value.size() - 1;
        if (c == QLatin1Char('\n')) {
            lines.append(current);
            current.clear();
            // A newline at the very end opens one more, empty line, which would otherwise be lost.
            if (last)
                lines.append(QString());
            continue;
        }
        current.append(c);
        if (last) {
            lines.append(current);
            current.clear();
        }
    }
    for (const QString &line : qAsConst(lines))
        grid.longest = qMax(grid.longest, line.size());
    grid.lines = lines.size();
    for (const QString &line : qAsConst(lines))
        grid.joined += line.leftJustified(grid.longest, QLatin1Char(' '));
    return grid;
}

// Sizes a label's box to its text and writes a moved position back to the model. Other kinds are
// left unchanged.
void QView2DItemFrame::fitLabelToText()
{
    if (frameKind() != C2DFrameItem::Label)
        return;
    const QFontMetrics metrics(font);
    if (model->fontFlags() & C2DFrameItemSettings::VerticalText) {
        const TextGrid grid = verticalTextGrid(labelText);
        if (grid.longest <= 0 || grid.lines <= 0)
            return;
        int widest = 0;
        int tallest = 0;
        for (int col = 0; col < grid.lines; ++col) {
            int height = 0;
            for (int row = 0; row < grid.longest; ++row) {
                const QRect r = metrics.boundingRect(QRect(0, 0, 0, 0), Qt::AlignCenter | Qt::TextWrapAnywhere,
                                                     grid.joined.mid(col * grid.longest + row, 1));
                widest = qMax(widest, r.width());
                height += r.height();
            }
            tallest = qMax(tallest, height);
        }
        // Each column is as wide as the widest character, and the box as high as the tallest
        // column: two columns 10 wide with two cells 15 high each give 20 x 30. draw divides the
        // box by the same grid.
        setSize(widest * grid.lines, tallest);
    } else {
        const QRect r = metrics.boundingRect(QRect(0, 0, 0, 0), Qt::AlignCenter, labelText);
        const int oldWidth = frameSize.width();
        const int w = qMax(12, r.width());
        const int h = qMax(12, r.height());
        // The label keeps its centre when its width changes.
        if (oldWidth > 0 && oldWidth != w)
            setPosition(pos_ + QPoint((oldWidth - w) / 2, 0));
        // Neither side goes below 12, so an empty label can still be seen and grabbed. A label
        // shrinking from 100 to 60 wide has been moved right by 20 above.
        setSize(w, h);
    }
    // The frame is where the label is drawn: the next refresh from it (a
    // rebuilt plan, the tick's move check) keeps the label there.
    if (model->position().toPoint() != pos_)
        model->setPosition(pos_);
}

void QView2DItemFrame::draw(QPainter *painter)
{
    painter->save();
    // The frame's transform applies first and the painter's own, from plan to widget, second.
    painter->setTransform(frameTransform() * painter->transform());
    painter->setRenderHint(QPainter::Antialiasing);
    const int kind = frameKind();
    const QRectF box = scaledOutline.boundingRect();
    if (kind == C2DFrameItem::Image) {
        CRessourceManager *resources = CRessourceManager::instance();
        // The picture is fetched at each paint and its pointer is not kept; without a picture
        // nothing is drawn inside the box.
        QPixmap *picture = (!imagePath.isEmpty() && resources)
                               ? resources->ressourcePixmap(CRessourceManager::Images, imagePath)
                               : nullptr;
        if (picture && !picture->isNull())
            painter->drawPixmap(box, *picture, QRectF(picture->rect()));
    } else if (kind == C2DFrameItem::Label) {
        painter->setFont(font);
        painter->setPen(textColor);
        if (model->fontFlags() & C2DFrameItemSettings::VerticalText) {
            const TextGrid grid = verticalTextGrid(labelText);
            const double columnWidth = grid.lines > 0 ? box.width() / grid.lines : 0;
            const double rowHeight = grid.longest > 0 ? box.height() / grid.longest : 0;
            for (int col = 0; col < grid.lines; ++col)
                for (int row = 0; row < grid.longest; ++row)
                    painter->drawText(QRectF(box.left() + col * columnWidth, box.top() + row * rowHeight, columnWidth,
                                             rowHeight),
                                      grid.joined.mid(col * grid.longest + row, 1), textOption);
        } else {
            painter->drawText(box, labelText, textOption);
        }
    } else {
        if (borderWidth > 0) {
            QPen pen(isSelected() ? selectedColor : normalColor, borderWidth);
            pen.setJoinStyle(Qt::MiterJoin);
            painter->setPen(pen);
            // The border lies inside the box.
            QTransform inset;
            // A pen is centred on its path, so the path is shrunk by half the border on each side.
            // For a 100 x 50 box and a border of 4 the scales are 0.96 and 0.92: the path spans 2
            // to 98 and 2 to 48, and the stroke reaches the box's edge. A box no larger than the
            // border is not scaled.
            const double b = borderWidth / 2.0;
            const double sx = box.width() > borderWidth ? (box.width() - borderWidth) / box.width() : 1.0;
            const double sy = box.height() > borderWidth ? (box.height() - borderWidth) / box.height() : 1.0;
            inset.translate(box.left() + b, box.top() + b);
            inset.scale(sx, sy);
            inset.translate(-box.left(), -box.top());
            painter->setBrush(fillColor);
            painter->drawPath(inset.map(scaledOutline));
        } else {
            painter->setPen(Qt::NoPen);
            painter->setBrush(fillColor);
            painter->drawPath(scaledOutline);
        }
    }
    painter->restore();
    // Hover and selection marks, in widget pixels.
    if (!(hovered || selected))
        return;
    painter->save();
    // Saved before the reset, as the marks are mapped to widget pixels by hand; lines and dots
    // then keep their size at any zoom.
    const QTransform view = painter->transform();
    painter->resetTransform();
    const QTransform t = frameTransform() * view;
    QPen dashed(selected ? QColor(0x2D, 0x8C, 0xEB) : QColor(Qt::gray), 1, Qt::DashLine);
    painter->setPen(dashed);
    painter->setBrush(Qt::NoBrush);
    painter->drawPolygon(t.map(QPolygonF(box)));
    // The dots mark the resize corners, so they follow the conditions under which handleAt offers
    // those.
    const bool dots = selected && handlesFit && widget_->selectedFrames().size() < 2
                      && (transformFlagsValue() & C2DFrameItemSettings::Resizable);
    if (dots) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0x2D, 0x8C, 0xEB));
        for (const QPointF &c : {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()})
            painter->drawEllipse(t.map(c), handleRadius, handleRadius);
    }
    if (selected && frameKind() == C2DFrameItem::Custom) {
        painter->setPen(QPen(Qt::white, 1));
        painter->setBrush(QColor(0x2D, 0x8C, 0xEB));
        const QPainterPath planPath = frameTransform().map(scaledOutline);
        // One dot for each path element, at the points pointAt can find.
        for (int i = 0; i < planPath.elementCount(); ++i)
            painter->drawEllipse(view.map(QPointF(planPath.elementAt(i))), 4, 4);
    }
    painter->restore();
}
