/*
 * Turns a fader's target into a colour mode and draws the slider to suit it. updateFromControl()
 * chooses m_colorMode first, then updateSliderLayout() reads it for the sizes and
 * applyTargetGradient() for the groove. The caption has two sources: showLevel() puts in the
 * percentage on press and movement, and the event filter brings back the device caption on mouse
 * release.
 */
#include "QTrovaPro2TouchFaderControlWidget.h"

#include "CTouchControl.h"
#include "ColorKindInfo.h"
#include "ITouchDesigner.h"
#include "QKvlColor.h"
#include "QKvlSlider.h"
#include "QKvlStyle.h"
#include "QTouchStyle.h"

#include <QEvent>
#include <QLinearGradient>

QTrovaPro2TouchFaderControlWidget::QTrovaPro2TouchFaderControlWidget(CTouchControl *control, QTouchPageWidget *page)
    : QTouchFaderControlWidget(control, page)
{
    setTextPosition(2);
    setTextLineUnits(14);
    slider()->installEventFilter(this);
    // The caption shows the level while the fader moves.
    slider()->setValueToolTipVisible(false);
}

bool QTrovaPro2TouchFaderControlWidget::isMinimalistic() const
{
    const int theme = ITouchDesigner::currentTheme();
    return theme == 1 || theme == 3;
}

void QTrovaPro2TouchFaderControlWidget::showLevel()
{
    if (!control())
        return;
    // The value is a fraction, so 0.456 becomes 45.6 and is shown as "46 %".
    setCaption(QStringLiteral("%1 %").arg(qRound(control()->value() * 100.0f)));
    update();
}

void QTrovaPro2TouchFaderControlWidget::onValueChanging(float value)
{
    QTouchFaderControlWidget::onValueChanging(value);
    showLevel();
}

void QTrovaPro2TouchFaderControlWidget::onPressed()
{
    QTouchFaderControlWidget::onPressed();
    showLevel();
}

bool QTrovaPro2TouchFaderControlWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The release is caught on the slider itself, which is why the constructor installs this
    // object as its event filter.
    if (watched == slider() && event->type() == QEvent::MouseButtonRelease) {
        setCaption(ITouchDesigner::deviceCaption(control()));
        update();
    }
    // False passes the event on, so the slider still handles its own release.
    return false;
}

void QTrovaPro2TouchFaderControlWidget::updateFromControl()
{
    if (!ITouchDesigner::currentDevice() || !control())
        return;
    QTouchFaderControlWidget::updateFromControl();
    const int target = control()->target();
    const int theme = ITouchDesigner::currentTheme();
    QColor track;
    switch (target) {
    case 12:
    case 13:
        m_colorMode = SolidTrack;
        track = theme == 0 || theme == 1 ? QColor(Qt::white) : QColor(Qt::black);
        break;
    case 14:
        m_colorMode = HueGradient;
        break;
    case 15:
        m_colorMode = SaturationGradient;
        break;
    case 16:
        m_colorMode = TemperatureGradient;
        break;
    case 17:
    case 18:
    case 19: {
        m_colorMode = SolidTrack;
        static const Qt::GlobalColor primaries[] = {Qt::red, Qt::green, Qt::blue};
        // The control's own colour wins when it is valid. Otherwise the target picks the primary:
        // 18 - 17 = 1 gives green. The case labels keep the index within 0 to 2.
        track = control()->color().isValid() ? control()->color() : QColor(primaries[target - 17]);
        break;
    }
    case 20:
        m_colorMode = SolidTrack;
        // Without an extra colour id the track colour stays invalid, and the fill colours are then
        // not touched below.
        if (control()->extraColorId() >= 1)
            track = colorKindInfo(control()->extraColorId()).color.toQColor();
        break;
    default:
        m_colorMode = Plain;
        break;
    }
    if (track.isValid())
        slider()->setFillColors(track, QColor(), QColor());
    setCaption(ITouchDesigner::deviceCaption(control()));
    slider()->setGrooveColors(QColor(Qt::transparent), QTouchStyle::instance()->color(3));
    // Needs the m_colorMode chosen above, since the layout gives a solid track other fill and
    // handle sizes than the remaining modes.
    updateSliderLayout();
    applyTargetGradient(m_colorMode);
}

void QTrovaPro2TouchFaderControlWidget::applyTargetGradient(int mode)
{
    QLinearGradient gradient;
    switch (mode) {
    case HueGradient:
        // Six equal steps run through the hues from 360 degrees down to 0, so a position p shows
        // hue 360 * (1 - p): 2/6 gives 240, blue. Red stands at both ends because the hue circle
        // closes there.
        gradient.setColorAt(0.0, Qt::red);
        gradient.setColorAt(1.0 / 6.0, Qt::magenta);
        gradient.setColorAt(2.0 / 6.0, Qt::blue);
        gradient.setColorAt(0.5, Qt::cyan);
        gradient.setColorAt(4.0 / 6.0, Qt::green);
        gradient.setColorAt(5.0 / 6.0, Qt::yellow);
        gradient.setColorAt(1.0, Qt::red);
        break;
    case TemperatureGradient:
        gradient.setColorAt(0.0, QColor::fromRgb(QKvlColor::colorFromTemperature(2000)));
        gradient.setColorAt(0.28, QColor::fromRgb(0xfff0a6));
        gradient.setColorAt(0.6, Qt::white);
        gradient.setColorAt(1.0, QColor::fromRgb(QKvlColor::colorFromTemperature(10000)));
        break;
    case SaturationGradient:
        gradient.setColorAt(0.0, Qt::white);
        gradient.setColorAt(1.0, Qt::transparent);
        break;
    default:
        break;
    }
    // Done in every mode: for Plain and SolidTrack the gradient carries no stops of its own and
    // takes the place of one set for an earlier target.
    slider()->setGrooveGradient(gradient);
}

void QTrovaPro2TouchFaderControlWidget::updateSliderLayout()
{
    const float z = pageZoom();
    updateLayout(z);
    updateCaptionToolTip();
    auto sc = [z](float v) { return double(QKvlStyle::scaledValue(v * z, false)); };
    // A fader with equal sides counts as upright, since only a height below the width makes it
    // horizontal.
    const bool horizontal = shownGridSize().height() < shownGridSize().width();
    const bool minimal = isMinimalistic();
    // Sizes before zoom. In each set the track is the groove less its border on both sides (46 - 2
    // * 3 = 40, 33 - 2 * 2 = 29, 30 - 2 * 2 = 26) and the radius is about half the groove, so
    // change them together.
    double cross = 46;
    double radius = 23;
    double border = 3;
    double trackThickness = 40;
    double trackRadius = 23;
    if (horizontal) {
        cross = 33;
        radius = 16;
        border = 2;
        trackThickness = 29;
        trackRadius = 16;
    } else if (minimal) {
        cross = 30;
        radius = 15;
        border = 2;
        trackThickness = 26;
        trackRadius = 15;
    }
    slider()->setGrooveGeometry(sc(float(cross)), sc(float(radius)), sc(float(border)));
    const int fixed = int(QKvlStyle::scaledValue(float(cross) * z));
    if (horizontal) {
        // Lifts the fixed width an earlier upright layout may have left; otherwise the slider
        // could not stretch after the fader is resized to lie flat. The other branch does the same
        // for the height.
        slider()->setMinimumWidth(0);
        slider()->setMaximumWidth(QWIDGETSIZE_MAX);
        slider()->setFixedHeight(fixed);
    } else {
        slider()->setMinimumHeight(0);
        slider()->setMaximumHeight(QWIDGETSIZE_MAX);
        slider()->setFixedWidth(fixed);
    }
    // A solid track shows the level by its fill and gets a handle of size zero. The other modes
    // have no fill and depend on the handle.
    if (m_colorMode == SolidTrack) {
        slider()->setFillGeometry(sc(float(trackThickness)), sc(float(trackRadius)));
        slider()->setHandleGeometry(0.0, 0.0, 0.0, 0.0, 0.0, true);
    } else {
        slider()->setFillGeometry(0.0, 0.0);
        if (minimal)
            slider()->setHandleGeometry(sc(3), 0.0, 0.0, 0.0, 0.0, false);
        else
            slider()->setHandleGeometry(sc(5), 0.0, sc(3), 0.0, sc(14), false);
    }
    slider()->setGripGeometry(0.0, 0.0, 0.0);
}
