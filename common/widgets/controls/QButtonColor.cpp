/*
 * Shows a colour as a cached swatch and runs the edits made to it. Two colours carry the state:
 * m_display is what is painted and follows a running edit, m_committed is the last accepted value.
 * Dialog and picker previews change only m_display; accepting copies it to m_committed, and
 * cancelling a dialog copies m_committed back. Code that alters the look sets m_dirty, and
 * paintEvent() then renders the pixmap again through paintSwatch(). The mouse handlers choose
 * between dialog and picker from m_pickerMode and m_dialogEnabled.
 */
#include "QButtonColor.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "QColorPicker.h"
#include "QDialogColorEditBase.h"
#include "QKvlStyle.h"
#include "QKvlWidgetHost.h"

namespace {
float buttonColorScaled(float v)
{
    return QKvlStyle::scaledValue(v, true);
}

// Falls back to plain grey while no style instance exists, so swatches can be painted without one.
QColor buttonColorStyle(int index)
{
    return QKvlStyle::instance() ? QKvlStyle::instance()->color(index) : QColor(Qt::gray);
}
} // namespace

QButtonColor::QButtonColor(QWidget *parent)
    : QAbstractButton(parent)
    , m_display(QColor(0, 0, 0, 255))
    , m_committed(QColor(0, 0, 0, 255))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    // The timer repeats, so onTimerTimeOut() has to stop it; otherwise another picker would open
    // at every interval.
    m_holdTimer.setSingleShot(false);
    connect(&m_holdTimer, &QTimer::timeout, this, &QButtonColor::onTimerTimeOut);
}

QButtonColor::~QButtonColor() = default;

// Sets both colours at once, which also ends any preview on the swatch. The early return compares
// with the committed colour only, so passing that colour again does nothing, even during a
// preview.
void QButtonColor::setColor(const QKvlColor &color, bool notify)
{
    if (m_committed == color)
        return;
    if (notify) {
        // Both overloads are emitted before the members change, so a slot that calls color() still
        // reads the old value.
        const QKvlColor old = m_committed;
        emit colorChanged(color);
        emit colorChanged(old, color);
    }
    m_dirty = true;
    m_display = color;
    m_committed = color;
    update();
}

// Only marks the cache stale; the new mode shows at the next paint, which refresh() can schedule.
void QButtonColor::setPaintMode(int mode)
{
    if (m_paintMode != mode) {
        m_paintMode = mode;
        m_dirty = true;
    }
}

void QButtonColor::setHighlighted(bool highlighted)
{
    if (m_highlighted != highlighted) {
        m_highlighted = highlighted;
        m_dirty = true;
    }
}

void QButtonColor::setPickerMode(bool picker, bool delayed)
{
    m_pickerMode = picker;
    m_delayedPicker = delayed;
}

void QButtonColor::refresh()
{
    m_dirty = true;
    update();
}

// Renders a swatch without touching any button, so it also serves callers that only need the
// pixmap. An invalid colour gets the style's fill and a red diagonal. Otherwise modes 0 and 2 mark
// colours that have extra emitters, mode 1 prints the text, and any other mode shows the bare
// fill.
QPixmap QButtonColor::paintSwatch(const QKvlColor &color, int paintMode, const QSize &size, const QString &text,
                                  bool hovered, bool highlighted)
{
    float w = buttonColorScaled(1);
    const float m = buttonColorScaled(0);
    const float r = buttonColorScaled(2);
    if (hovered)
        w = buttonColorScaled(2);
    QColor border = buttonColorStyle(16);
    if (highlighted)
        border = buttonColorStyle(hovered ? 17 : 18);
    QKvlColor fill = QKvlColor(buttonColorStyle(0));
    if (color.isValid())
        fill = color;

    const QRectF R(0, 0, size.width(), size.height());
    // A pen stroke is centred on its path, so the rectangle is inset by half the pen width to keep
    // the border inside the pixmap; a width of 1 gives an inset of 0.5 plus m.
    const qreal d = w / 2 + m;
    const QRectF S = R.adjusted(d, d, -d, -d);
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The pixmap is allocated in device pixels but painted in logical ones: a 20 by 20 swatch at
    // ratio 2 gets 40 by 40 pixels, and the coordinates below stay within 20.
    QPixmap pixmap((R.size() * ratio).toSize());
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor display = fill.mixToQColor(false);
    painter.setPen(QPen(display, 0.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(QBrush(display, Qt::SolidPattern));
    painter.drawRoundedRect(S, r, r, Qt::AbsoluteSize);
    if (!color.isValid()) {
        painter.setPen(QPen(Qt::red, w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawLine(S.topLeft() + QPointF(r, r), S.bottomRight() + QPointF(-r, -r));
    } else if (paintMode == 0 || paintMode == 2) {
        if (color.hasExtraEmitters()) {
            const qreal x = S.left(), y = S.top(), sw = S.width(), sh = S.height();
            // White triangle in the bottom right corner. With S at (0.5, 0.5) and 19 by 19 in
            // size, the truncated corners are (10, 19), (19, 19) and (19, 10).
            QPainterPath path;
            path.moveTo(int(x + sw / 2), int(y + sh));
            path.lineTo(int(x + sw), int(y + sh));
            path.lineTo(int(x + sw), int(y + sh / 2));
            path.closeSubpath();
            const QBrush previous = painter.brush();
            painter.setBrush(Qt::white);
            painter.drawPath(path);
            painter.setBrush(previous);
        }
    } else if (paintMode == 1) {
        QFont font = painter.font();
        font.setBold(false);
        font.setPixelSize(int(buttonColorScaled(10)));
        painter.setFont(font);
        painter.setPen(QColor(QStringLiteral("#555555")));
        const QFontMetrics metrics(font);
        const int tw = metrics.horizontalAdvance(text);
        const int th = metrics.height();
        painter.drawText(QRectF(int((R.width() - tw) / 2), int((R.height() - th) / 2), tw, th), text,
                         QTextOption());
    }
    // The border is drawn last so that it lies over the fill, the marker and the text.
    painter.setPen(QPen(border, w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    const QRectF frame = highlighted ? S.adjusted(-1, -1, 1, 1) : S;
    painter.drawRoundedRect(frame, r, r, Qt::AbsoluteSize);
    return pixmap;
}

void QButtonColor::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // A pixmap rendered for another pixel ratio, for instance before a move to another screen,
    // must not be reused.
    if (m_cache.devicePixelRatioF() != devicePixelRatioF())
        m_dirty = true;
    // Comparing sizes in device pixels catches a resize, which does not set m_dirty itself.
    if (!m_dirty && m_cache.size() == (QSizeF(size()) * devicePixelRatioF()).toSize()) {
        painter.drawPixmap(QRect(0, 0, width(), height()), m_cache);
        return;
    }
    m_dirty = false;
    // Checked and explicitly highlighted buttons look the same, so either condition is enough.
    const bool highlighted = isChecked() || m_highlighted;
    m_cache = paintSwatch(m_display, m_paintMode, rect().size(), m_text, m_hovered, highlighted);
    painter.drawPixmap(rect(), m_cache);
}

void QButtonColor::mousePressEvent(QMouseEvent *event)
{
    QAbstractButton::mousePressEvent(event);
    // Sent on every press, with any mouse button and in any mode, and carries the committed colour
    // rather than a preview.
    emit buttonToggled(QKvlColor(m_committed));
    m_dirty = true;
    if (m_pickerMode && event->button() == Qt::LeftButton) {
        if (m_delayedPicker)
            m_holdTimer.start(200);
        else
            openPicker();
    }
}

void QButtonColor::mouseReleaseEvent(QMouseEvent *event)
{
    QAbstractButton::mouseReleaseEvent(event);
    m_dirty = true;
    // Letting go before the 200 ms are over cancels the delayed picker, so a short click does not
    // open it.
    if (m_holdTimer.isActive())
        m_holdTimer.stop();
    if (!m_pickerMode && m_dialogEnabled) {
        QDialogColorEditBase *dialog =
            QKvlWidgetHost::instance()->createColorDialog(this, m_dialogButtons, m_dialogMode, false);
        if (!dialog)
            return;
        // The dialog is non-modal and this method returns at once, so the dialog has to delete
        // itself when it closes.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The start colour is loaded before the signals are connected, so it cannot come back as
        // an edit.
        dialog->applyColor(m_committed);
        dialog->setModal(false);
        connect(dialog, &QDialogColorEditBase::colorEdited, this, &QButtonColor::onDialogColorChanging);
        connect(dialog, &QDialog::accepted, this, &QButtonColor::onDialogColorChanged);
        connect(dialog, &QDialog::rejected, this, &QButtonColor::onDialogColorCanceled);
        // Lets the owner end the edit by emitting closeDialog(), which commits the previewed
        // colour just as Ok does.
        connect(this, &QButtonColor::closeDialog, dialog, &QDialog::accept);
        dialog->show();
    }
}

void QButtonColor::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_dirty = true;
    // In picker mode a single press belongs to the picker, so the full dialog is reached by double
    // click. Its only button is Ok; dismissing the dialog any other way rejects it and restores
    // the committed colour.
    if (m_pickerMode && m_dialogEnabled) {
        QDialogColorEditBase *dialog =
            QKvlWidgetHost::instance()->createColorDialog(nullptr, QDialogButtonBox::Ok, m_dialogMode, false);
        if (!dialog)
            return;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setModal(false);
        dialog->applyColor(m_committed);
        // Edits preview on the swatch; Ok commits them.
        connect(dialog, &QDialogColorEditBase::colorEdited, this, &QButtonColor::onDialogColorChanging);
        connect(dialog, &QDialog::accepted, this, &QButtonColor::onDialogColorChanged);
        connect(dialog, &QDialog::rejected, this, &QButtonColor::onDialogColorCanceled);
        dialog->show();
        return;
    }
    QAbstractButton::mouseDoubleClickEvent(event);
}

void QButtonColor::onTimerTimeOut()
{
    m_holdTimer.stop();
    openPicker();
}

// Opens the pop-up centred on the button. The picker deletes itself on close, which resets the
// QPointer m_picker to null.
void QButtonColor::openPicker()
{
    auto *picker = new QColorPicker(-1, m_committed.toQColor(), false, this);
    m_picker = picker;
    connect(picker, &QColorPicker::colorChanging, this, &QButtonColor::onPickerColorChanging);
    connect(picker, &QColorPicker::colorChanged, this, &QButtonColor::onPickerColorChanged);
    picker->setFrameColors(buttonColorStyle(0), buttonColorStyle(1));
    picker->setFixedSize(int(buttonColorScaled(170)), int(buttonColorScaled(290)));
    picker->update();
    const QPoint g = mapToGlobal(QPoint(0, 0));
    int top;
    // Opens below the button when there is too little room above it. With a picker 290 high, a
    // button at y = 200 gets it underneath, and one at y = 500 gets it above, with its top at 210.
    if (g.y() < picker->height()) {
        // The side is read when the picker lays itself out. Qt delays the resize event of a hidden
        // widget until it is shown, so setting the side after setFixedSize() but before show() is
        // early enough.
        picker->setArrowSide(0);
        top = g.y() + height();
    } else {
        picker->setArrowSide(1);
        top = g.y() - picker->height();
    }
    const int left = g.x() + width() / 2 - picker->width() / 2;
    picker->move(left, top);
    picker->show();
}

void QButtonColor::enterEvent(QEvent *event)
{
    m_hovered = true;
    m_dirty = true;
    QAbstractButton::enterEvent(event);
    update();
}

void QButtonColor::leaveEvent(QEvent *event)
{
    m_hovered = false;
    m_dirty = true;
    QAbstractButton::leaveEvent(event);
    update();
}

// Qt calls this from setChecked(). The check state is baked into the cached pixmap as the
// highlight, so the cache goes stale with it.
void QButtonColor::checkStateSet()
{
    QAbstractButton::checkStateSet();
    m_dirty = true;
}

void QButtonColor::nextCheckState()
{
    QAbstractButton::nextCheckState();
    m_dirty = true;
}

// Preview step shared by dialog and picker. It leaves m_committed alone, so a cancel has a colour
// to return to, and repeated equal colours emit nothing.
void QButtonColor::onDialogColorChanging(QKvlColor color)
{
    if (m_display != color) {
        m_display = color;
        m_dirty = true;
        update();
        emit colorChanging(m_display);
    }
}

// Commits the preview. Accepting without an effective edit emits nothing.
void QButtonColor::onDialogColorChanged()
{
    if (m_committed != m_display) {
        // The two-colour signal needs the old value and so precedes the assignment; the one-colour
        // signal follows it, when color() already returns the new value.
        emit colorChanged(m_committed, m_display);
        m_committed = m_display;
        emit colorChanged(m_committed);
    }
}

void QButtonColor::onPickerColorChanging(int, QColor color)
{
    onDialogColorChanging(QKvlColor(color));
}

// Takes the final colour from the picker instead of relying on the last preview, and sets both
// members. The id is ignored because a button listens only to pickers it opened itself.
void QButtonColor::onPickerColorChanged(int, QColor color)
{
    const QKvlColor k(color);
    if (m_committed != k) {
        emit colorChanged(m_committed, k);
        emit colorChanged(k);
        m_committed = k;
        m_display = k;
        m_dirty = true;
        update();
    }
}

// Drops the preview. The signal is sent only if the swatch really had to change back.
void QButtonColor::onDialogColorCanceled()
{
    if (m_committed != m_display) {
        m_display = m_committed;
        m_dirty = true;
        update();
        emit colorChangeCanceled();
    }
}
