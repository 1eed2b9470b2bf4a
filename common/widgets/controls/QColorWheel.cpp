/*
 * Draws a round colour picker in three styles, HSV, RGB and a classic disc with a brightness ring,
 * and edits either one colour or a from/to range. Shapes and gradients are computed once per size
 * and then used both for painting and for hit testing. In the HSV and RGB styles, moving the mouse
 * without a button picks a zone number, and a press and the following drag act on that zone, so
 * hovering, pressing and dragging must agree on the numbers. HSV and RGB edits end in setColors()
 * and classic ones in classicEdit(); both refresh the gradients and emit colorChanging, while
 * colorChanged follows when the button is released or the colour dialog is accepted.
 */
#include "QColorWheel.h"

#include <QActionGroup>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QScreen>
#include <QtMath>

#include "KvlMapValue.h"
#include "QTooltipLabel.h"

// These flags mark that the next mouse move comes from warp() putting the cursor back, not from
// the user. They are static, so all wheels share them.
bool QColorWheel::s_hsvWarp = false;
bool QColorWheel::s_rgbWarp = false;

namespace {
QPainterPath colorWheelRing(const QPointF &c, double inner, double outer)
{
    QPainterPath path;
    path.addEllipse(c, outer, outer);
    path.addEllipse(c, inner, inner);
    // With the odd-even rule the inner ellipse becomes a hole, so contains() is false there as
    // well.
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

QPainterPath colorWheelDisc(const QPointF &c, double r)
{
    QPainterPath path;
    path.addEllipse(c, r, r);
    return path;
}

QPainterPath colorWheelPie(const QRectF &rect, double start, double sweep)
{
    // Angles are in degrees, counterclockwise from three o'clock as in QPainterPath::arcTo(); a
    // negative sweep runs clockwise.
    QPainterPath path(rect.center());
    path.arcTo(rect, start, sweep);
    path.closeSubpath();
    return path;
}

int colorWheelWrap(int hue)
{
    // The C++ remainder keeps the sign of its left side, so -30 stays -30 and needs the added 360
    // to become 330; 365 becomes 5.
    hue %= 360;
    return hue < 0 ? hue + 360 : hue;
}

const QImage &colorWheelClassicPicture()
{
    // Loaded on first use and shared by all wheels. If loading fails the image is null, which
    // buildGeometry() checks for.
    static const QImage picture(QStringLiteral(":/Graphics/colorWheelClassic"));
    return picture;
}

QColor colorWheelHsv(int h, int s, int v)
{
    // QColor::fromHsv() gives an invalid colour for arguments out of range, so they are clamped
    // first. A hue of -1, which QColor reports for greys, becomes 0 here.
    return QColor::fromHsv(qBound(0, h, 359), qBound(0, s, 255), qBound(0, v, 255));
}
} // namespace

QColorWheel::QColorWheel(QWidget *parent, int radius, bool showCentre) : QControlPopup(parent)
{
    m_range = RangeColor(QColor(), QColor());
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::PointingHandCursor);
    m_radius = radius;
    m_showCentre = showCentre;
    // The size must be set before buildGeometry(), which takes its measures from the widget's
    // rectangle. The odd side length gives the wheel a middle pixel: radius 100 makes 201 pixels
    // with the centre at 100.
    setFixedSize(2 * radius + 1, 2 * radius + 1);
    buildGeometry();
    // The black set through buildGeometry() does not reach an invalid `to`: setColors() compares
    // red, green and blue, and an invalid QColor reads as 0, 0, 0 too. A valid black is therefore
    // assigned here.
    m_range = RangeColor(QColor(Qt::black), QColor(Qt::black));
    updateClassicCursor();
    updateGradients();
    update();
}

QColorWheel::QColorWheel(QWidget *parent) : QControlPopup(parent)
{
    // This constructor sets no size and builds no shapes; setControlSize() does both when given a
    // radius other than the current one.
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
}

QColorWheel::~QColorWheel()
{
    if (m_colorDialog) {
        // Disconnecting first keeps signals sent while the dialog is torn down from reaching a
        // wheel that is itself being destroyed.
        disconnect(m_colorDialog, nullptr, this, nullptr);
        delete m_colorDialog.data();
    }
}

double QColorWheel::angleDegrees(const QPoint &pos) const
{
    const double a = angleAt(pos);
    // NaN stands for a position without a direction. It is reported as 360, which the HSV handlers
    // then fold to 0.
    return qIsNaN(a) ? 360.0 : qRadiansToDegrees(a);
}

void QColorWheel::setColors(const QColor &toColor, const QColor &fromColor, uchar kindOfChange)
{
    QColor &to = m_range.to;
    // `to` is replaced only if its RGB differs, because QColor can store a hue that RGB cannot
    // show. If `to` is HSV 200, 0, 128 and the same grey arrives as RGB 128, 128, 128, the stored
    // hue of 200 survives.
    if (to.red() != toColor.red() || to.green() != toColor.green() || to.blue() != toColor.blue())
        to = toColor;
    // Outside range mode, or when an invalid colour is passed, both ends become the same colour.
    // Callers pass QColor() to collapse a range on purpose.
    m_range.from = (fromColor.isValid() && rangeMode()) ? fromColor : m_range.to;
    updateClassicCursor();
    updateGradients();
    update();
    // The kind tells listeners what was edited: 1 hue, 2 saturation, 3 value, 4 to 6 red, green
    // and blue, and 0 for a change not tied to one of these.
    emit colorChanging(m_range, kindOfChange);
}

void QColorWheel::setColor(const QColor &color)
{
    // Unlike setColors() this emits nothing and sets both ends, so a caller can load a colour
    // without getting it back as an edit.
    m_range = RangeColor(color, color);
    updateClassicCursor();
    updateGradients();
    update();
}

void QColorWheel::setControlType(int type)
{
    // Type 0 is HSV, 1 is RGB and 2 is classic; classic falls back to HSV where it is not allowed.
    if (type == 2 && !m_classicAllowed)
        type = 0;
    m_controlType = type;
    // updateClassicCursor() does nothing in the other styles, so the marker position may be out of
    // date when classic is switched on.
    if (type == 2)
        updateClassicCursor();
    emit controlTypeChanged();
}

void QColorWheel::setControlSize(int newRadius)
{
    if (newRadius == m_radius)
        return;
    // The colours are kept aside because both clearGeometry() and buildGeometry() set the wheel to
    // black. The gradients are rebuilt after they are put back.
    const RangeColor saved = m_range;
    clearGeometry();
    m_radius = newRadius;
    setFixedSize(2 * newRadius + 1, 2 * newRadius + 1);
    buildGeometry();
    m_range = saved;
    updateClassicCursor();
    updateGradients();
    emit controlSizeChanged(width() / 2);
}

void QColorWheel::popupAt(const QPoint &globalPos)
{
    showPopup(globalPos, true);
}

void QColorWheel::setRangeMode(bool range)
{
    QControlPopup::setRangeMode(range);
}

void QColorWheel::buildGeometry()
{
    // Gradients turn around the exact middle, 100.5 for a side of 201, while the shapes use the
    // middle pixel, 100.
    const QPointF gc(width() / 2.0, height() / 2.0);
    m_hueGradient = QConicalGradient(gc, 0);
    m_arcGradient = QConicalGradient(gc, 0);
    m_rgbGradient = QConicalGradient(gc, 0);
    m_classicRingGradient = QConicalGradient(gc, -90);
    m_classicRingGradient.setColorAt(0, Qt::white);
    m_classicRingGradient.setColorAt(1, Qt::black);

    const int W = rect().adjusted(0, 0, -1, -1).width();
    const int w = rect().width();
    const QPointF c = rect().center();
    const QPoint ci = rect().center();

    // Classic.
    const int e = W / 8;
    const QRect slot(ci.x() - 5, rect().bottom() - (e + 2), 10, e + 2);
    m_classicSlot = QPainterPath();
    m_classicSlot.addRect(QRectF(slot).adjusted(1, 0, -1, 0));
    QPainterPath slotPath;
    slotPath.addRect(slot);
    m_classicRing = colorWheelRing(c, 3 * e, 4 * e).subtracted(slotPath);
    m_classicDisc = colorWheelDisc(c, 3 * e - 5);
    m_discRadius = int(m_classicDisc.boundingRect().width() / 2);
    const QRectF discBox = m_classicDisc.boundingRect();
    m_classicImage = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_classicImage.fill(Qt::transparent);
    {
        // The picture is scaled and drawn into an image once here, so painting just copies it. The
        // inner block ends the painter before the image is used elsewhere.
        QPainter p(&m_classicImage);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QImage &picture = colorWheelClassicPicture();
        if (!picture.isNull()) {
            const QImage scaledPicture =
                picture.scaled(discBox.size().toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            p.drawImage(discBox.topLeft(), scaledPicture);
        }
    }

    // HSV.
    const int u = W / 6;
    m_hueRing = colorWheelRing(c, 2 * u + 4, W / 2);
    m_stepRing = colorWheelRing(c, 2 * u - 4, 2 * u + 4);
    const QPainterPath arcRing = colorWheelRing(c, u, 2 * u - 9);
    QPainterPath rightCut, leftCut;
    // Each cut covers one half of the arc ring plus 3 pixels beyond the centre line. Taking away
    // the right one leaves saturation on the left, taking away the left one leaves value on the
    // right, with a 6 pixel gap between them.
    rightCut.addRect(QRectF(ci.x() - 3, ci.y() - 2 * u + 3, 2 * u, 4 * u - 6));
    leftCut.addRect(QRectF(ci.x() - 2 * u + 3, ci.y() - 2 * u + 3, 2 * u, 4 * u - 6));
    m_saturationArc = arcRing.subtracted(rightCut);
    m_valueArc = arcRing.subtracted(leftCut);
    m_hsvCentre = colorWheelDisc(c, u - 5);
    m_hueGradient.setStops({});
    // The stops lie at hue / 360 and the gradient starts at three o'clock, so a hue in degrees is
    // also its angle on the wheel. Hit testing and markers rely on this.
    m_hueGradient.setColorAt(0, Qt::red);
    m_hueGradient.setColorAt(1.0 / 6, Qt::yellow);
    m_hueGradient.setColorAt(1.0 / 3, Qt::green);
    m_hueGradient.setColorAt(0.5, Qt::cyan);
    m_hueGradient.setColorAt(2.0 / 3, Qt::blue);
    m_hueGradient.setColorAt(5.0 / 6, Qt::magenta);
    m_hueGradient.setColorAt(1, Qt::red);
    m_hsvImage = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_hsvImage.fill(Qt::transparent);
    {
        QPainter p(&m_hsvImage);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(88, 88, 88, 190), 1));
        p.setBrush(m_hueGradient);
        p.drawPath(m_hueRing);
        QConicalGradient steps(gc, 0);
        const QColor sectors[6] = {Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta, Qt::red};
        steps.setColorAt(1.0 / 12 - 0.001, Qt::red);
        // Two stops of one colour bound each sector, the second 0.001 short of the next sector,
        // which gives hard edges. For i = 0 yellow fills 30 to 90 degrees; red takes the rest
        // around 0. mouseReleaseEvent() snaps hues at the same borders.
        for (int i = 0; i < 5; ++i) {
            steps.setColorAt((2 * i + 1) / 12.0, sectors[i]);
            steps.setColorAt((2 * i + 3) / 12.0 - 0.001, sectors[i]);
        }
        steps.setColorAt(11.0 / 12, Qt::red);
        p.setPen(Qt::NoPen);
        p.setBrush(steps);
        p.drawPath(m_stepRing);
    }

    // RGB.
    const int q = w / 4;
    m_rgbRing = colorWheelRing(c, q + 4, w / 2);
    const QRectF r(rect());
    // Each component has 120 degrees, less one at either end as a gap: red goes from 89 down to
    // -29, green from 91 to 209 and blue from 211 to 329.
    m_redArc = m_rgbRing.intersected(colorWheelPie(r, 89, -118));
    m_greenArc = m_rgbRing.intersected(colorWheelPie(r, 91, 118));
    m_blueArc = m_rgbRing.intersected(colorWheelPie(r, 211, 118));
    m_rgbCentre = colorWheelDisc(c, q - 5);

    setColors(QColor(Qt::black), QColor(), 0);

    const QRectF slotBox = m_classicSlot.boundingRect();
    // The upper corners of the slot give the angles where brightness begins and ends. For radius
    // 100 they are about 273 on the right and 267 on the left.
    m_slotRightAngle = angleDegrees(slotBox.topRight().toPoint());
    m_slotLeftAngle = angleDegrees(slotBox.topLeft().toPoint());
    updateClassicCursor();
    updateGradients();
}

void QColorWheel::updateGradients()
{
    const QColor &to = m_range.to;
    int h = to.hsvHue(), s = to.hsvSaturation();
    // A grey has hue -1, which is no angle and no valid argument, so red at full saturation stands
    // in for it.
    if (h < 0) {
        h = 0;
        s = 255;
    }
    // Starting at the top and running counterclockwise, the first half colours the saturation arc,
    // from the full hue down to white, and the second half the value arc, from black up to the
    // colour. The stops at 0.499 and 0.501 make a sharp change at the bottom.
    m_arcGradient.setAngle(90);
    m_arcGradient.setStops({});
    m_arcGradient.setColorAt(0, colorWheelHsv(h, 255, 255));
    m_arcGradient.setColorAt(0.499, Qt::white);
    m_arcGradient.setColorAt(0.501, Qt::black);
    m_arcGradient.setColorAt(1, colorWheelHsv(h, s, 255));
    const int r = to.red(), g = to.green(), b = to.blue();
    // The start at -30 degrees matches the red arc. Each third shows what the colour would become
    // if one component ran from 0 to 255 and the other two stayed as they are, so the stops must
    // be rebuilt whenever the colour changes.
    m_rgbGradient.setAngle(-30);
    m_rgbGradient.setStops({});
    m_rgbGradient.setColorAt(0, QColor(0, g, b));
    m_rgbGradient.setColorAt(1.0 / 3 - 0.001, QColor(255, g, b));
    m_rgbGradient.setColorAt(1.0 / 3, QColor(r, 0, b));
    m_rgbGradient.setColorAt(2.0 / 3 - 0.001, QColor(r, 255, b));
    m_rgbGradient.setColorAt(2.0 / 3, QColor(r, g, 0));
    m_rgbGradient.setColorAt(0.999, QColor(r, g, 255));
    m_classicRingGradient.setAngle(-90);
    m_classicRingGradient.setStops({});
    m_classicRingGradient.setColorAt(0, QColor::fromHsv(qMax(0, to.hsvHue()), to.hsvSaturation(), 255));
    m_classicRingGradient.setColorAt(1, Qt::black);
}

void QColorWheel::updateClassicCursor()
{
    if (m_controlType != 2)
        return;
    const QColor &to = m_range.to;
    // Saturation is the distance from the centre and hue the angle. On a disc of radius 70 a
    // saturation of 51 puts the marker 14 pixels out.
    const double d = kvlMapValue(to.hsvSaturation(), 0, 255, 0, m_classicDisc.boundingRect().width() / 2);
    m_classicCursor = pointAt(to.hsvHue(), d);
}

void QColorWheel::clearGeometry()
{
    m_zone = 0;
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::PointingHandCursor);
    if (m_colorDialog)
        delete m_colorDialog.data();
    // This drops the current colours, so a caller that wants to keep them must save them first, as
    // setControlSize() does.
    m_range = RangeColor(QColor(Qt::black), QColor(Qt::black));
    updateClassicCursor();
    updateGradients();
    update();
    m_modeActions = nullptr;
    m_hueRing = m_stepRing = m_saturationArc = m_valueArc = m_hsvCentre = QPainterPath();
    m_rgbRing = m_redArc = m_greenArc = m_blueArc = m_rgbCentre = QPainterPath();
    m_classicDisc = m_classicRing = m_classicSlot = QPainterPath();
    m_hueGradient = m_arcGradient = m_rgbGradient = m_classicRingGradient = QConicalGradient();
}

QActionGroup *QColorWheel::modeActions()
{
    // Built on first use. The order Classic (if allowed), HSV, RGB and the text "Classic" are a
    // contract: contextMenuEvent() and OnContextMenu() turn positions into types by them.
    if (!m_modeActions) {
        m_modeActions = new QActionGroup(this);
        if (m_classicAllowed)
            m_modeActions->addAction(QStringLiteral("Classic"))->setCheckable(true);
        m_modeActions->addAction(QStringLiteral("HSV"))->setCheckable(true);
        m_modeActions->addAction(QStringLiteral("RGB"))->setCheckable(true);
        connect(m_modeActions, &QActionGroup::triggered, this, &QColorWheel::OnContextMenu);
    }
    return m_modeActions;
}

void QColorWheel::contextMenuEvent(QContextMenuEvent *event)
{
    if (isPopupMode())
        return;
    QActionGroup *group = modeActions();
    const QList<QAction *> actions = group->actions();
    const bool hasClassic = actions.first()->text() == QStringLiteral("Classic");
    int index = 0;
    // Type 0 is entry 1 if Classic leads the list and entry 0 if not; type 2 keeps index 0.
    if (m_controlType == 0)
        index = hasClassic ? 1 : 0;
    else if (m_controlType == 1)
        index = hasClassic ? 2 : 1;
    if (index < actions.size())
        actions.at(index)->setChecked(true);
    // The menu lives on the stack and only borrows the actions, which belong to the group and are
    // used again next time. exec() blocks, and a choice arrives in OnContextMenu() through the
    // group's signal.
    QMenu menu;
    menu.addActions(actions);
    menu.exec(event->globalPos());
}

void QColorWheel::OnContextMenu(QAction *action)
{
    const QList<QAction *> actions = modeActions()->actions();
    const bool hasClassic = actions.first()->text() == QStringLiteral("Classic");
    const int index = actions.indexOf(action);
    // With Classic in the list, entries 0, 1, 2 mean types 2, 0, 1; without it, entries 0, 1 mean
    // types 0, 1. The default of 1 covers RGB as the third entry.
    int type = 1;
    if (index == 0)
        type = hasClassic ? 2 : 0;
    else if (index == 1)
        type = hasClassic ? 0 : 1;
    m_controlType = type;
    if (type == 2)
        updateClassicCursor();
    emit controlTypeChanged();
    update();
}

void QColorWheel::computeCursorPositionFromColor(const QColor &color)
{
    setColors(color, QColor(), 0);
}

void QColorWheel::createColorDialog()
{
    if (m_colorDialog)
        return;
    m_colorDialog = new QColorDialog(m_range.to, this);
    // As a popup window the dialog closes when the user clicks outside it, which ends in
    // OncolorDialogClose() through finished.
    m_colorDialog->setWindowFlags(Qt::Popup);
    connect(m_colorDialog, &QColorDialog::currentColorChanged, this, &QColorWheel::computeCursorPositionFromColor);
    connect(m_colorDialog, &QColorDialog::colorSelected, this, &QColorWheel::computeCursorPositionFromColor);
    connect(m_colorDialog, &QDialog::finished, this, &QColorWheel::OncolorDialogClose);
}

void QColorWheel::releaseColorDialog()
{
    if (m_colorDialog)
        m_colorDialog->deleteLater();
    m_colorDialog = nullptr;
}

void QColorWheel::OncolorDialogClose(int result)
{
    // Changes made in the dialog have already gone out as colorChanging; colorChanged follows only
    // if it was accepted.
    if (result == QDialog::Accepted)
        emit colorChanged(RangeColor(QColor(), m_range.to));
    releaseColorDialog();
}

void QColorWheel::openDialogIfHidden()
{
    createColorDialog();
    // The first press of a double click may have opened the dialog already, and then it is left as
    // it is.
    if (!m_colorDialog->isVisible()) {
        m_colorDialog->setCurrentColor(m_range.to);
        m_colorDialog->show();
    }
}

int QColorWheel::saturationMarkerAngle(int saturation)
{
    // The angle falls as saturation rises: 0 lies at 260 degrees near the bottom, 128 at 179 and
    // 255 at 98 near the top.
    return 260 - int(kvlMapValue(saturation, 0, 255, 0, 162));
}

int QColorWheel::valueMarkerAngle(int value)
{
    const int x = int(kvlMapValue(value, 0, 255, 0, 160));
    // The arc passes three o'clock, so angles above 360 are folded back: value 0 lies at 280
    // degrees, 128 at 360, and 255 at 440 - 360 = 80.
    return x + 280 > 360 ? x - 80 : x + 280;
}

int QColorWheel::redMarkerAngle(int red)
{
    // Red begins at -30 degrees and ends at 90. The negative angle is kept so that a sweep from a
    // smaller to a larger red stays positive.
    return int(kvlMapValue(red, 0, 255, 0, 120) - 30);
}

double QColorWheel::classicValueMarkerAngle(int value) const
{
    // Brightness falls counterclockwise from the right edge of the slot. With edges at 267 and
    // 273, value 255 gives 273, and value 0 gives 354 + 273 = 627, folded to 267.
    double a = kvlMapValue(255 - value, 0, 255, 0, 360 - (m_slotRightAngle - m_slotLeftAngle)) + m_slotRightAngle;
    if (a > 360)
        a -= 360;
    return a;
}

// --- interaction -----------------------------------------------------------

namespace {
int colorWheelSaturationAt(double a0)
{
    // Runs from 255 at 100 degrees to 0 at 262. Angles beyond these give results outside 0 to 255,
    // so callers clamp them.
    return int(255 - kvlMapValue(a0, 100, 262, 0, 255));
}

int colorWheelValueAt(double a0, double upperLimit)
{
    // The upper half of the scale starts again at 0 degrees: 270 gives 0, 0 gives 127 and 90 gives
    // 254. Dragging passes a limit of 180, so that a pointer at 120 degrees, past the top, gives
    // 296 and is clamped to the maximum instead of falling into the lower branch.
    if (a0 >= 0 && a0 <= upperLimit)
        return int(kvlMapValue(a0, 0, 90, 0, 127) + 127);
    return int(kvlMapValue(a0, 270, 360, 0, 127));
}

int colorWheelRedAt(double a)
{
    // Adding 30 moves the start of the red arc to 0: 330 degrees gives 0 and 0 degrees gives 63.
    double x = a + 30;
    if (x >= 360)
        x -= 360;
    return int(kvlMapValue(x, 0, 120, 0, 255));
}

int colorWheelGreenAt(double a)
{
    return int(kvlMapValue(a, 90, 210, 0, 255));
}

int colorWheelBlueAt(double a)
{
    return int(kvlMapValue(a, 210, 330, 0, 255));
}

// Shared hover rule of an arc: handles within 10 of a value, else the range.
int colorWheelArcZone(int x, int f, int t, int zoneF, int zoneT, int zoneRange, bool rangeMode,
                      Qt::CursorShape &cursor)
{
    const int dF = qAbs(x - f), dT = qAbs(x - t);
    // The comparison is strict, so if both ends are equal the `to` handle wins. With f = 50 and t
    // = 200, x = 55 picks `from`, 120 the range between them and 230 nothing.
    if (dF < dT && dF < 10) {
        cursor = Qt::PointingHandCursor;
        return zoneF;
    }
    if (dT < 10) {
        cursor = Qt::PointingHandCursor;
        return zoneT;
    }
    // Equal ends make the whole arc draggable as one value.
    if (f == t || (f < x && x < t)) {
        cursor = rangeMode ? Qt::ArrowCursor : Qt::SizeVerCursor;
        return zoneRange;
    }
    return 0;
}
} // namespace

void QColorWheel::hoverHsv(const QPoint &pos)
{
    // The zone chosen here decides what a later drag changes. 1, 2 and 3 move hue, saturation or
    // value of both ends; 4/5, 6/7 and 8/9 are the from/to handles of the same three.
    m_zone = 0;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    const double a = angleDegrees(pos);
    const double a0 = a >= 360 ? a - 360 : a;
    const QColor &F = m_range.from, &T = m_range.to;
    if (m_hueRing.contains(pos) || m_stepRing.contains(pos)) {
        const int hF = F.hsvHue(), hT = T.hsvHue();
        const double dF = qAbs(a0 - hF), dT = qAbs(a0 - hT);
        if (dT > dF && dF < 10) {
            m_zone = 4;
            cursor = Qt::PointingHandCursor;
        } else if (dT < 10) {
            m_zone = 5;
            cursor = Qt::PointingHandCursor;
        } else if (hF == hT) {
            // With equal hues in range mode the zone stays 0, so that a press on the ring can set
            // a new `to` there and open up the range.
            m_zone = rangeMode() ? 0 : 1;
        } else if ((hT > hF && hF <= a0 && a0 < hT) || (hT < hF && ((0 <= a0 && a0 < hT) || (hF <= a0 && a0 < 360)))) {
            // The span may cross 0 degrees: from 300 to 40 it holds both 350 and 20.
            m_zone = 1;
            cursor = Qt::SizeVerCursor;
        }
    } else if (m_saturationArc.contains(pos) && a0 > 91 && a0 < 269) {
        const int x = qBound(0, colorWheelSaturationAt(a0), 255);
        m_zone = colorWheelArcZone(x, F.hsvSaturation(), T.hsvSaturation(), 6, 7, 2, rangeMode(), cursor);
    } else if (m_valueArc.contains(pos) && ((a0 > 271 && a0 < 360) || (a0 > 0 && a0 < 89))) {
        const int x = qBound(0, colorWheelValueAt(a0, 90), 255);
        m_zone = colorWheelArcZone(x, F.value(), T.value(), 8, 9, 3, rangeMode(), cursor);
    }
    setCursor(cursor);
}

void QColorWheel::hoverRgb(const QPoint &pos)
{
    // Zones 10 to 12 move red, green or blue of both ends. 13 to 18 are the handles, from before
    // to, in the same order; pressRgb() and dragRgb() compute with this layout.
    m_zone = 0;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    const double a = angleDegrees(pos);
    const QColor &F = m_range.from, &T = m_range.to;
    if (m_redArc.contains(pos))
        m_zone = colorWheelArcZone(colorWheelRedAt(a), F.red(), T.red(), 13, 14, 10, rangeMode(), cursor);
    else if (m_greenArc.contains(pos))
        m_zone = colorWheelArcZone(colorWheelGreenAt(a), F.green(), T.green(), 15, 16, 11, rangeMode(), cursor);
    else if (m_blueArc.contains(pos))
        m_zone = colorWheelArcZone(colorWheelBlueAt(a), F.blue(), T.blue(), 17, 18, 12, rangeMode(), cursor);
    setCursor(cursor);
}

void QColorWheel::hoverClassic(const QPoint &pos)
{
    if (m_classicRing.contains(pos)) {
        // The classic style has its own meaning for the numbers: 3 is the brightness ring and 1
        // the disc.
        m_zone = 3;
        setCursor(Qt::PointingHandCursor);
    } else if (m_classicDisc.contains(pos)) {
        m_zone = 1;
        setCursor(Qt::PointingHandCursor);
    } else {
        setCursor(Qt::ArrowCursor);
    }
}

void QColorWheel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || event->modifiers() == Qt::AltModifier)
        return;
    const QPoint pos = event->pos();
    // Kept as the point drags are measured from, and to which warp() returns the cursor.
    m_pressPos = pos;
    if (isPopupMode()) {
        // In a popup, a click outside the circle or on a visible centre closes it.
        if (distanceFromCenter(pos) > m_radius || (m_showCentre && m_hsvCentre.contains(pos))) {
            closeAnimated();
            return;
        }
    }
    // The HSV centre is the hit area for the dialog in RGB style too. A press that opens the
    // dialog returns before setPressed(), so it starts no drag.
    if (m_hsvCentre.contains(pos) && m_controlType != 2) {
        createColorDialog();
        if (!m_colorDialog->isVisible()) {
            m_colorDialog->setCurrentColor(m_range.to);
            m_colorDialog->show();
            return;
        }
    }
    setPressed(true);
    if (m_controlType == 0)
        pressHsv(pos);
    else if (m_controlType == 1)
        pressRgb(pos);
    else if (m_controlType == 2)
        pressClassic(pos);
}

void QColorWheel::pressHsv(const QPoint &pos)
{
    const double a = angleDegrees(pos);
    const double a0 = a >= 360 ? a - 360 : a;
    const int p = int(a0);
    // Copies, not references, because setColors() changes m_range while the old colours are still
    // needed below.
    const QColor F = m_range.from, T = m_range.to;
    if (m_hueRing.contains(pos) || m_stepRing.contains(pos)) {
        if (rangeMode() && m_zone == 0) {
            // A saturation of at least 1 keeps the hue visible. With 0 each hue gives the same
            // RGB, and setColors() would not take over the new colour.
            setColors(colorWheelHsv(p, qBound(1, T.hsvSaturation(), 255), T.value()),
                      colorWheelHsv(qMax(0, F.hsvHue()), qBound(1, F.hsvSaturation(), 255), F.value()), 1);
            // The press has just created the `to` end here, so the drag goes on with its handle.
            m_zone = 5;
            setCursor(Qt::PointingHandCursor);
        }
        // This is the hue before the press. mouseReleaseEvent() compares it with the final one to
        // tell a click from a drag.
        m_pressHue = T.hsvHue();
        m_pressHueSet = true;
    } else if (m_saturationArc.contains(pos) && a0 > 91 && a0 < 269) {
        if (!rangeMode())
            return;
        const int x = qBound(0, colorWheelSaturationAt(a0), 255);
        // A press outside the range widens it to that point: with 50 to 200, pressing at 230 moves
        // `to`, at 30 it moves `from`, and at 120 nothing changes.
        if (x > T.hsvSaturation()) {
            setColors(colorWheelHsv(qMax(0, T.hsvHue()), x, T.value()), F, 2);
            m_zone = 7;
        } else if (x < F.hsvSaturation()) {
            setColors(T, colorWheelHsv(qMax(0, F.hsvHue()), x, F.value()), 2);
            m_zone = 6;
        } else {
            return;
        }
        setCursor(Qt::PointingHandCursor);
    } else if (m_valueArc.contains(pos)) {
        if (!rangeMode())
            return;
        const int x = qBound(0, colorWheelValueAt(a0, 90), 255);
        if (x > T.value()) {
            setColors(colorWheelHsv(qMax(0, T.hsvHue()), T.hsvSaturation(), x), F, 3);
            m_zone = 9;
        } else if (x < F.value()) {
            setColors(T, colorWheelHsv(qMax(0, F.hsvHue()), F.hsvSaturation(), x), 3);
            m_zone = 8;
        } else {
            return;
        }
        setCursor(Qt::PointingHandCursor);
    }
}

void QColorWheel::pressRgb(const QPoint &pos)
{
    if (!rangeMode())
        return;
    const double a = angleDegrees(pos);
    const int p = int(a);
    const QColor F = m_range.from, T = m_range.to;
    int comp = -1, x = 0;
    if (m_redArc.contains(pos)) {
        comp = 0;
        // Folds the red arc, which crosses 0 degrees: p = 350 becomes 20, which maps to 42.
        x = int(kvlMapValue(p + 30 < 360 ? p + 30 : p - 330, 0, 120, 0, 255));
    } else if (m_greenArc.contains(pos)) {
        comp = 1;
        x = int(kvlMapValue(p, 90, 210, 0, 255));
    } else if (m_blueArc.contains(pos)) {
        comp = 2;
        x = int(kvlMapValue(p, 210, 330, 0, 255));
    }
    if (comp < 0)
        return;
    const auto component = [comp](const QColor &c) { return comp == 0 ? c.red() : comp == 1 ? c.green() : c.blue(); };
    const auto withComponent = [comp](QColor c, int v) {
        v = qBound(0, v, 255);
        if (comp == 0)
            c.setRed(v);
        else if (comp == 1)
            c.setGreen(v);
        else
            c.setBlue(v);
        return c;
    };
    const uchar kind = uchar(4 + comp);
    if (x > component(T)) {
        setColors(withComponent(T, x), F, kind);
        m_zone = 14 + 2 * comp;
        setCursor(Qt::PointingHandCursor);
    }
    if (x < component(F)) {
        setColors(T, withComponent(F, x), kind);
        m_zone = 13 + 2 * comp;
        setCursor(Qt::PointingHandCursor);
    }
}

void QColorWheel::pressClassic(const QPoint &pos)
{
    if (distanceFromCenter(pos) > m_radius)
        return;
    const QColor &T = m_range.to;
    int h = qMax(0, T.hsvHue()), s = T.hsvSaturation(), v = T.value();
    double a = angleDegrees(pos);
    if (m_classicDisc.contains(pos)) {
        m_zone = 1;
        setCursor(Qt::PointingHandCursor);
        const double d = qBound(0.0, distanceFromCenter(pos), double(m_discRadius));
        // The centre has no direction: the hue stays as it is there.
        if (distanceFromCenter(pos) >= 1.0)
            h = colorWheelWrap(int(a < 0 ? a + 360 : a));
        s = int(kvlMapValue(d, 0, m_discRadius, 0, 255));
        // On a black colour the disc would have no visible effect, so brightness goes to full.
        if (v == 0)
            v = 255;
    } else if (m_classicRing.contains(pos)) {
        m_zone = 3;
        setCursor(Qt::PointingHandCursor);
        if (a > m_slotLeftAngle && a < m_slotRightAngle) {
            // Inside the slot there is no brightness to read, so the nearer extreme is taken.
            v = v > 127 ? 255 : 0;
        } else {
            // e is the angle travelled from the bright edge of the slot. With edges at 267 and
            // 273, a = 90 gives -183, then 177, half of the 354 degrees, so v becomes 127.
            double e = a - m_slotRightAngle;
            if (e < 0)
                e += 360;
            v = int(255 - kvlMapValue(e, 0, 360 - (m_slotRightAngle - m_slotLeftAngle), 0, 255));
        }
    }
    // A value of 0 is black for all hues and saturations, so 1 is the lowest one used.
    v = qMax(1, v);
    classicEdit(h, s, v);
    hoverClassic(pos);
}

void QColorWheel::classicEdit(int h, int s, int v)
{
    // Assigned directly rather than through setColors(), so a new hue or saturation is stored even
    // if the RGB result stays the same. In range mode `from` is left alone.
    m_range.to = colorWheelHsv(h, s, v);
    if (!rangeMode())
        m_range.from = m_range.to;
    updateClassicCursor();
    updateGradients();
    update();
    emit colorChanging(m_range, 0);
}

void QColorWheel::mouseMoveEvent(QMouseEvent *event)
{
    if (m_controlType == 0)
        dragHsv(event);
    else if (m_controlType == 1)
        dragRgb(event);
    else if (m_controlType == 2)
        dragClassic(event->pos());
}

void QColorWheel::showTip(const QColor &color, const QPoint &globalPos)
{
    QTooltipLabel::showText(QStringLiteral("RGB: %1 - %2 - %3")
                                .arg(color.red(), 3, 10, QLatin1Char('0'))
                                .arg(color.green(), 3, 10, QLatin1Char('0'))
                                .arg(color.blue(), 3, 10, QLatin1Char('0')),
                            globalPos, true);
}

void QColorWheel::dragHsv(QMouseEvent *event)
{
    // Swallows the move caused by warp(). Counted as a drag, it would undo the step just made.
    if (s_hsvWarp) {
        event->accept();
        s_hsvWarp = false;
        return;
    }
    const QPoint pos = event->pos();
    if (!isPressed()) {
        hoverHsv(pos);
        return;
    }
    const QColor &T = m_range.to, &F = m_range.from;
    int hT = qMax(0, T.hsvHue()), sT = T.hsvSaturation(), vT = T.value();
    int hF = qMax(0, F.hsvHue()), sF = F.hsvSaturation(), vF = F.value();
    const double a = angleDegrees(pos);
    const double a0 = a >= 360 ? a - 360 : a;
    uchar kind = 0;
    switch (m_zone) {
    case 1: {
        setCursor(Qt::BlankCursor);
        kind = 1;
        // The cursor returns to the press point after each step, so d is an increment, not the
        // whole distance. A move of one pixel gives 0 and does not warp, which lets it add up with
        // the next one.
        const int d = (pos.y() - m_pressPos.y()) / 2;
        if (d != 0) {
            hT = colorWheelWrap(hT + d);
            // Turning the hue of black shows nothing, so saturation and value are raised to full.
            // That changes more than the hue, hence kind 0.
            if (sT == 0 && vT == 0) {
                if (sF == 0)
                    sF = 255;
                if (vF == 0)
                    vF = 255;
                sT = vT = 255;
                kind = 0;
            }
            hF = colorWheelWrap(hF + d);
            warp(true);
        }
        break;
    }
    case 2:
    case 3: {
        setCursor(Qt::BlankCursor);
        // Moving up raises the value, one step per pixel. Both ends shift by the same amount, and
        // each is clamped by itself.
        const int d = m_pressPos.y() - pos.y();
        if (m_zone == 2) {
            sT = qBound(0, sT + d, 255);
            sF = qBound(0, sF + d, 255);
            kind = 2;
        } else {
            vT = qBound(0, vT + d, 255);
            vF = qBound(0, vF + d, 255);
            kind = 3;
        }
        warp(true);
        break;
    }
    case 4:
    case 5: {
        const bool fromHandle = m_zone == 4;
        // The references let one block serve both handles: whatever is written to the moved or
        // other side lands in the matching from or to variable.
        int &sMoved = fromHandle ? sF : sT, &vMoved = fromHandle ? vF : vT;
        int &sOther = fromHandle ? sT : sF, &vOther = fromHandle ? vT : vF;
        int &hMoved = fromHandle ? hF : hT, &hOther = fromHandle ? hT : hF;
        if (sMoved == 0 && vMoved == 0) {
            if (sOther == 0)
                sOther = 255;
            if (vOther == 0)
                vOther = 255;
            sMoved = vMoved = 255;
            kind = 0;
        } else {
            kind = 1;
        }
        // Equal hues move together, which keeps a single colour single.
        if (hF == hT)
            hOther = int(a0);
        hMoved = int(a0);
        showTip(colorWheelHsv(hMoved, sMoved, vMoved), event->globalPos());
        break;
    }
    case 6:
    case 7: {
        const int x = qBound(1, colorWheelSaturationAt(a0), 255);
        if (m_zone == 6) {
            if (sF == sT)
                sT = x;
            // `from` may not pass `to`: with `to` at 200, x = 230 gives 200. Ends that are equal
            // are moved together by the test above.
            sF = qMin(sT, x);
            showTip(colorWheelHsv(hF, sF, vF), event->globalPos());
        } else {
            if (sF == sT)
                sF = x;
            sT = qMax(sF, x);
            showTip(colorWheelHsv(hT, sT, vT), event->globalPos());
        }
        kind = 2;
        break;
    }
    case 8:
    case 9: {
        // The limit of 180 keeps the value at its maximum while the pointer overshoots the top of
        // the arc.
        const int x = qBound(1, colorWheelValueAt(a0, 180), 255);
        if (m_zone == 8) {
            if (vF == vT)
                vT = x;
            vF = qMin(vT, x);
            showTip(colorWheelHsv(hF, sF, vF), event->globalPos());
        } else {
            if (vF == vT)
                vF = x;
            vT = qMax(vF, x);
            showTip(colorWheelHsv(hT, sT, vT), event->globalPos());
        }
        kind = 3;
        break;
    }
    default:
        kind = 0;
        break;
    }
    setColors(colorWheelHsv(hT, sT, vT), colorWheelHsv(hF, sF, vF), kind);
}

void QColorWheel::dragRgb(QMouseEvent *event)
{
    if (s_rgbWarp) {
        event->accept();
        s_rgbWarp = false;
        return;
    }
    const QPoint pos = event->pos();
    if (!isPressed()) {
        hoverRgb(pos);
        return;
    }
    QColor T = m_range.to, F = m_range.from;
    int t[3] = {T.red(), T.green(), T.blue()};
    int f[3] = {F.red(), F.green(), F.blue()};
    const double a = angleDegrees(pos);
    uchar kind = 0;
    if (m_zone >= 10 && m_zone <= 12) {
        setCursor(Qt::BlankCursor);
        // Zones 10, 11 and 12 become index 0, 1 and 2 for red, green and blue.
        const int comp = m_zone - 10;
        const int d = (m_pressPos.y() - pos.y()) / 2;
        t[comp] = qBound(0, t[comp] + d, 255);
        f[comp] = qBound(0, f[comp] + d, 255);
        kind = uchar(4 + comp);
        warp(false);
    } else if (m_zone >= 13 && m_zone <= 18) {
        // Zone 16 gives 3 / 2 = 1, green, and the odd remainder marks the `to` handle.
        const int comp = (m_zone - 13) / 2;
        const bool fromHandle = (m_zone - 13) % 2 == 0;
        int x = 0;
        if (comp == 0) {
            double xa = a + 30;
            if (xa >= 120)
                xa -= 360;
            x = int(kvlMapValue(xa, 0, 120, 0, 255));
        } else if (comp == 1) {
            x = int(kvlMapValue(a, 90, 210, 0, 255));
        } else {
            x = int(kvlMapValue(a, 210, 330, 0, 255));
        }
        x = qBound(0, x, 255);
        if (fromHandle) {
            if (f[comp] == t[comp])
                t[comp] = x;
            f[comp] = qMin(t[comp], x);
            showTip(QColor(f[0], f[1], f[2]), event->globalPos());
        } else {
            if (f[comp] == t[comp])
                f[comp] = x;
            t[comp] = qMax(f[comp], x);
            showTip(QColor(t[0], t[1], t[2]), event->globalPos());
        }
        kind = uchar(4 + comp);
    }
    setColors(QColor(t[0], t[1], t[2]), QColor(f[0], f[1], f[2]), kind);
}

void QColorWheel::dragClassic(const QPoint &pos)
{
    if (!isPressed())
        return;
    const QColor &T = m_range.to;
    int h = qMax(0, T.hsvHue()), s = T.hsvSaturation(), v = T.value();
    double a = angleDegrees(pos);
    if (a < 0)
        a += 360;
    if (m_zone == 1) {
        const double dist = distanceFromCenter(pos);
        // The centre has no direction: the hue stays as it is there.
        if (dist >= 1.0)
            h = colorWheelWrap(int(qMin(a, 359.0)));
        // The lower bound of 0.5 keeps some saturation at the very centre: on a disc of radius 70
        // it gives 1.
        const double d = qBound(0.5, dist, double(m_discRadius));
        s = int(kvlMapValue(d, 0, m_discRadius, 0, 255));
    } else if (m_zone == 3) {
        const double L = m_slotLeftAngle, R = m_slotRightAngle;
        // These two cases stop the drag at the slot. Without them, a bright value pulled back
        // across the right edge would jump to black, and a dark one pushed past the left edge
        // would jump to full.
        if (a < R && v >= 230) {
            v = 255;
        } else if (a > L && v <= 10) {
            v = 0;
        } else if (L < a && a < R) {
            v = v > 127 ? 255 : 0;
        } else {
            double e = a - R;
            if (e < 0)
                e += 360;
            if (e > 360)
                e -= 360;
            v = int(255 - kvlMapValue(e, 0, 360 - (R - L), 0, 255));
        }
    }
    v = qMax(1, v);
    classicEdit(h, s, v);
}

void QColorWheel::warp(bool hsv)
{
    if (hsv)
        s_hsvWarp = true;
    else
        s_rgbWarp = true;
    // clearFocus() leads to focusOutEvent(), which would end the drag; this flag holds it off
    // until the focus is back.
    m_inWarp = true;
    clearFocus();
    const QPoint global = mapToGlobal(m_pressPos);
    // The screen under the point is passed along for setups with several displays; without one the
    // plain call is used.
    QScreen *screen = QGuiApplication::screenAt(global);
    if (screen)
        QCursor::setPos(screen, global);
    else
        QCursor::setPos(global);
    setFocus();
    m_inWarp = false;
}

void QColorWheel::mouseReleaseEvent(QMouseEvent *event)
{
    QTooltipLabel::scheduleHide();
    const QPoint pos = event->pos();
    if (m_controlType == 0) {
        if (event->button() != Qt::LeftButton)
            return;
        const QColor T = m_range.to, F = m_range.from;
        // A click on the ring that did not change the hue snaps to the middle of its 60 degree
        // sector, so 45 becomes 60. The isPressed() test skips the release after a double click,
        // which sets no pressed state.
        if ((m_hueRing.contains(pos) || m_stepRing.contains(pos)) && !rangeMode() && m_pressHueSet &&
            m_pressHue == T.hsvHue() && isPressed()) {
            const int p = int(angleDegrees(pos)) % 360;
            // 0 also serves angles from 330 up, which none of the branches match.
            int snapped = 0;
            if (p < 30)
                snapped = 0;
            else if (p < 90)
                snapped = 60;
            else if (p < 150)
                snapped = 120;
            else if (p < 210)
                snapped = 180;
            else if (p < 270)
                snapped = 240;
            else if (p < 330)
                snapped = 300;
            const int sT = T.hsvSaturation() == 0 ? 255 : T.hsvSaturation();
            const int vT = T.value() == 0 ? 255 : T.value();
            const QColor newT = colorWheelHsv(snapped, sT, vT);
            const QColor second =
                F == T ? newT : colorWheelHsv(snapped, F.hsvSaturation(), F.value());
            setColors(newT, second, 0);
        }
        setPressed(false);
        hoverHsv(pos);
        emit colorChanged(rangeMode() ? m_range : RangeColor(QColor(), m_range.to));
    } else if (m_controlType == 1) {
        if (event->button() != Qt::LeftButton)
            return;
        setPressed(false);
        hoverRgb(pos);
        emit colorChanged(RangeColor(QColor(), m_range.to));
    } else if (m_controlType == 2) {
        if (event->buttons() == Qt::RightButton)
            return;
        setPressed(false);
        m_zone = 0;
        hoverClassic(pos);
        emit colorChanged(RangeColor(QColor(), m_range.to));
    }
}

void QColorWheel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->pos();
    const QColor T = m_range.to;
    const int hT = qMax(0, T.hsvHue());
    if (m_controlType == 0) {
        if (m_hsvCentre.contains(pos) && !isPopupMode()) {
            openDialogIfHidden();
            return;
        }
        // Outside the arcs the current hue goes to full saturation and value; on an arc only that
        // component does. The invalid second colour then collapses a range to one colour.
        QColor c = colorWheelHsv(hT, 255, 255);
        if (m_saturationArc.contains(pos))
            c = colorWheelHsv(hT, 255, T.value());
        else if (m_valueArc.contains(pos))
            c = colorWheelHsv(hT, T.hsvSaturation(), 255);
        setColors(c, QColor(), 0);
    } else if (m_controlType == 1) {
        if (m_hsvCentre.contains(pos) && !isPopupMode()) {
            openDialogIfHidden();
            return;
        }
        QColor c = T;
        if (m_redArc.contains(pos))
            c.setRed(255);
        else if (m_greenArc.contains(pos))
            c.setGreen(255);
        else if (m_blueArc.contains(pos))
            c.setBlue(255);
        else
            return;
        setColors(c, QColor(), 0);
    } else if (m_controlType == 2) {
        if (m_classicRing.contains(pos))
            classicEdit(hT, T.hsvSaturation(), 255);
        else if (m_classicDisc.contains(pos))
            classicEdit(hT, 255, T.value());
    }
}

void QColorWheel::focusOutEvent(QFocusEvent *event)
{
    // Losing focus ends a drag, except for the loss that warp() causes itself.
    if (!m_inWarp)
        setPressed(false);
    QControlPopup::focusOutEvent(event);
}

// --- painting --------------------------------------------------------------

void QColorWheel::markerLine(QPainter &painter, double angle)
{
    const QPoint c = rect().center();
    const double t = qDegreesToRadians(angle);
    // The y part is subtracted because screen coordinates grow downwards. The line runs from the
    // centre to the rim; callers set a clip path so that only the part on their ring shows.
    painter.drawLine(c, QPoint(c.x() + int(m_radius * qCos(t)), c.y() - int(m_radius * qSin(t))));
}

void QColorWheel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (isPopupMode()) {
        // Wipes the translucent window before the wheel is drawn at its present scale. The two
        // translations keep the centre in place while it grows or shrinks.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillRect(rect(), QColor(0, 0, 0, 0));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        const QPointF centre = QRectF(rect()).center();
        painter.translate(centre);
        painter.scale(scale(), scale());
        painter.translate(-centre);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (m_controlType == 0)
        paintHsv(painter);
    else if (m_controlType == 1)
        paintRgb(painter);
    else if (m_controlType == 2)
        paintClassic(painter);
}

void QColorWheel::paintHsv(QPainter &painter)
{
    const QPoint c = rect().center();
    const QColor &F = m_range.from, &T = m_range.to;
    painter.drawImage(0, 0, m_hsvImage);
    if (m_showCentre) {
        // The radius equals that of the centre disc, so `from` sits in the middle and `to` reaches
        // exactly the edge.
        QRadialGradient centre(c, rect().width() / 6 - 5);
        centre.setColorAt(0, F);
        centre.setColorAt(1, T);
        painter.fillPath(m_hsvCentre, centre);
    }
    painter.setBrush(m_arcGradient);
    painter.drawPath(m_saturationArc);
    painter.drawPath(m_valueArc);
    painter.setBrush(Qt::NoBrush);
    const auto markerPen = [](const QColor &color, int width = 5) {
        return QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    };
    const QColor dark(50, 50, 50, 200);
    painter.save();
    painter.setClipPath(m_saturationArc);
    painter.setPen(markerPen(m_lightMarkers ? QColor(0, 0, 0, 200) : dark));
    markerLine(painter, saturationMarkerAngle(T.hsvSaturation()));
    painter.setClipPath(m_valueArc);
    painter.setPen(markerPen(m_lightMarkers ? QColor(180, 180, 180, 200) : dark));
    markerLine(painter, valueMarkerAngle(T.value()));
    painter.setClipPath(m_hueRing);
    painter.setPen(markerPen(m_lightMarkers ? QColor(255, 255, 255, 200) : dark));
    markerLine(painter, T.hsvHue());
    painter.restore();
    if (F == T)
        return;
    painter.save();
    painter.setClipPath(m_saturationArc);
    painter.setPen(markerPen(QColor(0, 0, 0, 200)));
    painter.setBrush(QColor(125, 125, 125, 150));
    const int saF = saturationMarkerAngle(F.hsvSaturation()), saT = saturationMarkerAngle(T.hsvSaturation());
    // drawPie() counts in sixteenths of a degree. Saturation angles fall as the value rises, so
    // the sweep is negative: 50 to 200 goes from 229 to 133 degrees, a sweep of -96.
    painter.drawPie(rect(), saF * 16, (saT - saF) * 16);
    markerLine(painter, saF);
    painter.setClipPath(m_valueArc);
    painter.setPen(markerPen(QColor(180, 180, 180, 200)));
    painter.setBrush(QColor(255, 255, 255, 150));
    const int vaF = valueMarkerAngle(F.value()), vaT = valueMarkerAngle(T.value());
    // The value arc crosses 0 degrees: 50 to 200 goes from 311 to 45, and -266 plus 360 gives the
    // real sweep of 94.
    int sweep = vaT - vaF;
    if (sweep < 0)
        sweep += 360;
    painter.drawPie(rect(), vaF * 16, sweep * 16);
    markerLine(painter, vaF);
    painter.setClipPath(m_hueRing);
    painter.setPen(markerPen(QColor(255, 255, 255, 200), 2));
    painter.setBrush(QColor(125, 125, 125, 150));
    sweep = T.hsvHue() - F.hsvHue();
    if (sweep < 0)
        sweep += 360;
    painter.drawPie(rect(), F.hsvHue() * 16, sweep * 16);
    markerLine(painter, F.hsvHue());
    painter.restore();
}

void QColorWheel::paintRgb(QPainter &painter)
{
    const QPoint c = rect().center();
    const QColor &F = m_range.from, &T = m_range.to;
    if (m_showCentre) {
        QRadialGradient centre(c, rect().width() / 4 - 5);
        centre.setColorAt(0, F);
        centre.setColorAt(1, T);
        painter.fillPath(m_rgbCentre, centre);
    }
    painter.setBrush(m_rgbGradient);
    painter.drawPath(m_redArc);
    painter.drawPath(m_greenArc);
    painter.drawPath(m_blueArc);
    painter.save();
    painter.setClipPath(m_rgbRing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(180, 180, 180, 200), 5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // These are the inverse of the angle-to-component functions, with arcs starting at -30, 90 and
    // 210. None of them wraps, so the pies below need no correction.
    const auto angles = [](const QColor &col, int out[3]) {
        out[0] = redMarkerAngle(col.red());
        out[1] = int(kvlMapValue(col.green(), 0, 255, 0, 120) + 90);
        out[2] = int(kvlMapValue(col.blue(), 0, 255, 0, 120) + 210);
    };
    int t[3], f[3];
    angles(T, t);
    angles(F, f);
    for (int i = 0; i < 3; ++i)
        markerLine(painter, t[i]);
    if (F != T) {
        for (int i = 0; i < 3; ++i)
            markerLine(painter, f[i]);
        painter.setBrush(QColor(255, 255, 255, 150));
        for (int i = 0; i < 3; ++i)
            painter.drawPie(rect(), f[i] * 16, (t[i] - f[i]) * 16);
    }
    painter.restore();
}

void QColorWheel::paintClassic(QPainter &painter)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, m_classicImage);
    painter.setBrush(m_classicRingGradient);
    painter.drawPath(m_classicRing);
    painter.setBrush(Qt::NoBrush);
    // The dot is drawn in the picked colour inside a light circle, so it can be told from the disc
    // behind it.
    painter.setPen(QPen(m_range.to, 5));
    painter.drawEllipse(QPointF(m_classicCursor), 2, 2);
    painter.setPen(QPen(QColor(250, 250, 250, 255), 3));
    painter.drawEllipse(QPointF(m_classicCursor), 6, 6);
    painter.save();
    painter.setClipPath(m_classicRing);
    painter.setPen(QPen(m_lightMarkers ? QColor(180, 180, 180, 200) : QColor(50, 50, 50, 200), 5, Qt::SolidLine,
                        Qt::SquareCap, Qt::BevelJoin));
    markerLine(painter, classicValueMarkerAngle(m_range.to.value()));
    painter.restore();
}
