/*
 * Paints a touch button with its icon, swatch, dot and caption, and turns left-button presses into
 * on and off states of the control. updateFromControl re-reads the whole control, while
 * updateValue reads just the on state; both go through setOn, which keeps m_on and refreshes the
 * icon tint. updateIcon prepares the pixmap, its position and m_iconRect in advance and paintEvent
 * draws from them, so updateIcon has to run after a change of path, tint or size.
 */
#include "QTouchButtonControlWidget.h"

#include "CTouchControl.h"
#include "QKvlStyle.h"
#include "QTouchStyle.h"
#include "QTouchToMouseEventFilter.h"
#include "TouchIconLoader.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

QTouchButtonControlWidget::QTouchButtonControlWidget(CTouchControl *control, QTouchPageWidget *page)
    : QTouchControlWidget(control, page)
{
    setObjectName(QStringLiteral("QTouchButtonControlWidget"));
    m_toggle = control && control->buttonMode() != 0;
    m_on = control && control->value() > 0.0f;
    setAttribute(Qt::WA_AcceptTouchEvents);
    installEventFilter(QTouchToMouseEventFilter::instance());
    // Virtual calls made by the base constructor do not reach this class, so the icon, the on
    // colour and this class's text metrics are first set up here.
    updateFromControl();
}

// Falls back to the touch style when the control has no highlight colour. paintEvent uses the
// result for the caption while the button is on.
void QTouchButtonControlWidget::readOnTextColor()
{
    m_onTextColor = control()->labelHighlightColor().isValid() ? control()->labelHighlightColor()
                                                               : QTouchStyle::instance()->color(7);
}

void QTouchButtonControlWidget::updateFromControl()
{
    QTouchControlWidget::updateFromControl();
    if (!control())
        return;
    m_toggle = control()->buttonMode() != 0;
    updateValue();
    if (control()->imageColor() != m_swatchColor) {
        m_swatchColor = control()->imageColor();
        setToolTip(caption());
    }
    updateIcon();
    readOnTextColor();
}

void QTouchButtonControlWidget::updateValue()
{
    // A null control leaves the last shown state in place.
    if (!control())
        return;
    // setOn is virtual, so signals are blocked in case an override emits: a state read from the
    // control must not look like a user's click.
    const QSignalBlocker blocker(this);
    setOn(control()->value() > 0.0f);
}

void QTouchButtonControlWidget::setOn(bool on)
{
    if (on == m_on)
        return;
    // m_on changes before updateIcon, because the default icon tint depends on it.
    m_on = on;
    updateIcon();
    update();
}

int QTouchButtonControlWidget::resizeMode() const
{
    return control() && control()->type() == CTouchControl::Button ? 4 : 0;
}

// Colour buttons get one line of 10 units. Otherwise the shown grid size decides: 1 cell wide
// gives three lines of 10 units, 2 by 1 gives two lines of 12, and 2 by 2 gives three lines of 12.
void QTouchButtonControlWidget::textMetrics(int &maxLines, int &units) const
{
    const int type = control() ? control()->type() : CTouchControl::Button;
    if (type == CTouchControl::ColorButton) {
        maxLines = 1;
        units = 10;
        return;
    }
    const QSize grid = shownGridSize();
    if (grid.width() < 2) {
        maxLines = 3;
        units = 10;
    } else {
        units = 12;
        maxLines = grid.height() == 1 ? 2 : 3;
    }
}

bool QTouchButtonControlWidget::isTextVisible() const
{
    if (!control())
        return true;
    if (control()->imageColor().isValid() || control()->type() == CTouchControl::ColorButton)
        return false;
    // With an icon path set, the caption appears only while the image could not be loaded.
    if (!control()->iconPath().isEmpty())
        return m_imageMissing;
    return true;
}

void QTouchButtonControlWidget::updateLayout(float zoom)
{
    QTouchControlWidget::updateLayout(zoom);
    if (m_swatchVisible) {
        // Narrows the caption equally on both sides, on top of the margin the base class has
        // already taken off.
        const int inset = int(QKvlStyle::scaledValue(5.0f * zoom));
        setTextRect(textRect().adjusted(inset, 0, -inset, 0));
    }
}

void QTouchButtonControlWidget::resizeEvent(QResizeEvent *event)
{
    QTouchControlWidget::resizeEvent(event);
    // The icon is fitted to the widget's rectangle, so a new size needs a new pixmap and position.
    updateIcon();
}

void QTouchButtonControlWidget::updateIcon()
{
    if (!control())
        return;
    QTouchStyle *style = QTouchStyle::instance();
    // The control's own colour wins in both states; without one, the tint switches between two
    // style colours with m_on.
    const QColor tint = control()->color().isValid() ? control()->color() : style->color(m_on ? 7 : 4);
    const int inset = int(QKvlStyle::scaledValue(5.0f * pageZoom()));
    const QRect r = rect().adjusted(inset, inset, -inset, -inset);
    const QString path = control()->iconPath();
    // Loading is skipped while path, tint and rectangle are unchanged. m_iconLoaded forces the
    // first pass, when the remembered values are still defaults and could match by chance.
    if (m_iconLoaded && path == m_iconPathShown && tint == m_iconTintShown && r == m_iconRect)
        return;
    m_iconLoaded = true;
    m_iconPathShown = path;
    m_iconTintShown = tint;
    m_iconRect = r;
    if (path.isEmpty()) {
        m_icon = QPixmap();
        m_imageMissing = false;
        updateCaptionToolTip();
        return;
    }
    // The caption is normally hidden behind an icon, so the tool tip carries it.
    setToolTip(caption());
    QSize shown;
    m_icon = QPixmap();
    if (path.startsWith(QLatin1String(":/"))) {
        m_icon = TouchIconLoader::builtInIcon(path, tint, r.size(), devicePixelRatioF());
        // The pixmap is made for the device pixel ratio, so centring needs its logical size and
        // not its pixel count.
        shown = TouchIconLoader::logicalSize(m_icon);
    }
    // Reached for ordinary file paths and also when a resource path gave no icon. If this fails
    // too, m_imageMissing makes paintEvent show the text instead.
    if (m_icon.isNull()) {
        m_icon = TouchIconLoader::fileImage(path, r.size());
        shown = m_icon.size();
    }
    m_imageMissing = m_icon.isNull();
    m_iconPos = TouchIconLoader::centredPos(r, shown);
}

void QTouchButtonControlWidget::mousePressEvent(QMouseEvent *event)
{
    // Only momentary buttons act on the press; a toggle waits for the release, so one click
    // changes it once.
    if (control() && !isEditing() && event->button() == Qt::LeftButton && !m_toggle) {
        setOn(!m_on);
        control()->setStateBoolean(m_on);
        control()->stateEdited(0.0f);
    }
    QTouchControlWidget::mousePressEvent(event);
}

void QTouchButtonControlWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (control() && !isEditing() && event->button() == Qt::LeftButton) {
        if (m_toggle) {
            setOn(!m_on);
            control()->setStateBoolean(m_on);
        } else {
            // Sets off outright instead of flipping, so the button ends off even if updateValue
            // changed m_on while it was held. clicked goes out before the control's state is set
            // to false.
            setOn(false);
            emit clicked();
            control()->setStateBoolean(false);
        }
        control()->stateEdited(0.0f);
    }
    QTouchControlWidget::mouseReleaseEvent(event);
}

void QTouchButtonControlWidget::paintEvent(QPaintEvent *)
{
    if (!control())
        return;
    QTouchStyle *style = QTouchStyle::instance();
    const float zoom = pageZoom();
    const qreal radius = QKvlStyle::scaledValue(5.0f) * zoom;
    const int type = control()->type();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor base = control()->color().isValid() ? control()->color() : style->color(5);
    QColor fill = fillColor();
    // A colour button keeps a style colour here, since base may be the very colour its circle is
    // drawn in.
    if (m_on)
        fill = type == CTouchControl::ColorButton ? style->color(5) : base;
    if (m_swatchVisible)
        painter.setPen(Qt::NoPen);
    else
        painter.setPen(QPen(style->color(m_on ? 6 : 3), QKvlStyle::scaledValue(2.0f), Qt::SolidLine, Qt::SquareCap,
                            Qt::BevelJoin));
    painter.setBrush(fill);
    const QRectF frame(rect().adjusted(1, 1, -1, -1));
    painter.drawRoundedRect(frame, radius, radius, Qt::AbsoluteSize);
    // May leave a dotted pen in the painter, so the drawing steps below that use shapes set their
    // own pen.
    paintSelectionOutline(painter, frame, radius);
    if (m_swatchVisible) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(style->color(0));
        const qreal r = QKvlStyle::scaledValue(3.0f * zoom);
        painter.drawRoundedRect(QRectF(m_iconRect), r, r, Qt::AbsoluteSize);
    }
    if (m_statusDotVisible && control()->iconPath().isEmpty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(base);
        const int offset = int(QKvlStyle::scaledValue(11.0f * zoom));
        const int dot = qRound(QKvlStyle::scaledValue(3.0f * zoom));
        painter.drawEllipse(QPoint(width() - offset, height() - offset), dot, dot);
    }
    if (type == CTouchControl::ColorButton) {
        painter.setPen(QPen(style->color(0), 3, Qt::SolidLine));
        painter.setBrush(control()->color());
        const int r = qRound(QKvlStyle::scaledValue(22.0f * zoom));
        painter.drawEllipse(rect().center(), r, r);
    }
    // Covers the panel drawn above over the same rectangle; without a valid colour the panel stays
    // visible.
    if (m_swatchVisible && m_swatchColor.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_swatchColor);
        painter.drawRect(m_iconRect);
    }
    if (!m_icon.isNull()) {
        painter.drawPixmap(m_iconPos, m_icon);
    } else if (m_imageMissing) {
        QFont font = style->font(this);
        // QFont needs a pixel size above zero, which a very small zoom could round down to.
        font.setPixelSize(qMax(1, fontPixelSize()));
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignVCenter, tr("(Image missing)"));
    }
    if (isTextVisible())
        paintCaption(painter, m_on ? m_onTextColor : captionColor());
}
