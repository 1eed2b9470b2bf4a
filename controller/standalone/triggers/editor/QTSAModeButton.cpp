/*
 * Draws the tags once as pixmaps and then shows one of them as the button's icon, picked from the
 * mode and, for a condition, the check state. The picking is done in one place, which mode
 * changes, hover, mouse and check state changes all run through, so the picture follows the state.
 * Outside condition mode the button is made uncheckable, and the check state is put aside until
 * the condition mode returns.
 */
#include "QTSAModeButton.h"
#include "TriggerEditorSupport.h"

#include "QKvlStyle.h"
#include "QtKvlWord.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSignalBlocker>

#include <algorithm>

using TriggerEditor::scaled;
using TriggerEditor::word;

namespace {


enum class Shape { On, Hexagon, Do };

// One tag at logical width w and height h, drawn at the application's pixel
// ratio so that it stays sharp on high-density screens.
QPixmap drawTag(const QString &label, const QColor &fill, Shape shape, int w, int h, const QFont &font)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The pixmap is sized in device pixels but painted in logical ones: a width of 30 at ratio 1.5
    // gives 45 pixels. The minimum of 1 keeps the pixmap from being null, which could not be
    // painted on.
    QPixmap pm(qMax(1, qRound(w * ratio)), qMax(1, qRound(h * ratio)));
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);

    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    const qreal radius = scaled(3);
    const qreal hh = h / 2.0;
    QRectF textRect;
    switch (shape) {
    case Shape::On: {
        const qreal band = w - scaled(5); // T + C
        QPolygonF poly;
        // The last point cuts a notch into the left edge, its tip at half the height: for h = 18
        // at (9, 9). The rounded rectangle drawn next supplies the right-hand corners.
        poly << QPointF(0, 0) << QPointF(band, 0) << QPointF(band, h - 1) << QPointF(0, h - 1) << QPointF(hh, hh);
        p.drawPolygon(poly);
        p.drawRoundedRect(QRectF(w / 2.0, 0, w / 2.0, h - 1), radius, radius);
        textRect = QRectF(hh, 0, w - hh, h);
        break;
    }
    case Shape::Hexagon: {
        QPolygonF poly;
        poly << QPointF(hh, 0) << QPointF(w - hh, 0) << QPointF(w, hh) << QPointF(w - hh, h) << QPointF(hh, h)
             << QPointF(0, hh);
        p.drawPolygon(poly);
        textRect = QRectF(0, 0, w, h);
        break;
    }
    case Shape::Do: {
        QPolygonF poly;
        // The polygon starts at x = 5 so that its square left corners do not cover the rounded
        // ones of the rectangle drawn next.
        poly << QPointF(5, 0) << QPointF(w - hh, 0) << QPointF(w, hh) << QPointF(w - hh, h) << QPointF(5, h);
        p.drawPolygon(poly);
        p.drawRoundedRect(QRectF(0, 0, w / 2.0, h), radius, radius);
        textRect = QRectF(0, 0, w - hh, h);
        break;
    }
    }
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(textRect, Qt::AlignCenter, label);
    return pm;
}

} // namespace

QTSAModeButton::QTSAModeButton(QWidget *parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("QTSAModeButton"));
    setCheckable(true);
    setFlat(true);
    // The pixmaps must exist before the first applyMode, which copies one of them. The mode is
    // still EventMode then, so the button ends up uncheckable despite the call above.
    buildPixmaps();
    applyMode();
    setAttribute(Qt::WA_TranslucentBackground);
    // The tag is the whole button: no frame or panel in any state.
    setStyleSheet(QStringLiteral("QPushButton#QTSAModeButton { border: none; background: transparent; padding: 0px; }"));
}

void QTSAModeButton::buildPixmaps()
{
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics fm(font);
    const int h = scaled(18);
    const int pad = scaled(5);
    // A font set in points reports a pixel size of -1; the line height stands in for it.
    const int pixelSize = font.pixelSize() > 0 ? font.pixelSize() : fm.height();
    const int c = h - pixelSize;
    const int minWidth = scaled(30);

    auto label = [](const char *text) { return QtKvlWord::tr(QString::fromLatin1(text)).toUpper(); };
    const QString on = label("ON");
    const QString yes = label("IF");
    const QString no = label("IF NOT");
    const QString act = label("DO");

    // With h = 18, a font of 12 pixels and a pad of 5, c is 6: a text 20 wide gives a tag of 20 +
    // 6 + 5 = 31. The hexagons add the pad twice, as both their ends are pointed.
    m_onPixmap = drawTag(on, QColor(QStringLiteral("#2D8CEB")), Shape::On, fm.horizontalAdvance(on) + c + pad, h, font);
    m_ifPixmap = drawTag(yes, QColor(QStringLiteral("#75B71A")), Shape::Hexagon,
                         std::max(fm.horizontalAdvance(yes) + c + 2 * pad, minWidth), h, font);
    m_ifNotPixmap = drawTag(no, QColor(QStringLiteral("#DA1E48")), Shape::Hexagon,
                            std::max(fm.horizontalAdvance(no) + c + 2 * pad, minWidth), h, font);
    m_doPixmap = drawTag(act, QColor(QStringLiteral("#2D8CEB")), Shape::Do,
                         std::max(fm.horizontalAdvance(act) + c + pad, minWidth), h, font);
}

void QTSAModeButton::setMode(int mode)
{
    m_mode = mode;
    applyMode();
}

void QTSAModeButton::applyMode()
{
    switch (m_mode) {
    case EventMode:
        m_current = m_onPixmap;
        makeUncheckable();
        break;
    case ConditionMode:
        if (!isCheckable()) {
            // Clearing checkability forgets the check state: bring back the
            // one the condition had before.
            setCheckable(true);
            // Restoring the state is no click, so toggled must not be sent. setChecked still calls
            // checkStateSet, which comes back into applyMode; the button is checkable by then, so
            // this branch is not entered again.
            const QSignalBlocker block(this);
            setChecked(m_heldChecked);
        }
        m_current = isChecked() ? m_ifPixmap : m_ifNotPixmap;
        break;
    case ActionMode:
        m_current = m_doPixmap;
        makeUncheckable();
        break;
    default:
        m_current = QPixmap();
        break;
    }
    setIcon(QIcon(m_current));
    // Pixmap width and height are in device pixels and the icon size in logical ones: 45 pixels at
    // ratio 1.5 give 30 again.
    const qreal ratio = m_current.isNull() ? 1.0 : m_current.devicePixelRatio();
    setIconSize(m_current.isNull() ? QSize() : QSize(qRound(m_current.width() / ratio), qRound(m_current.height() / ratio)));
    update();
}

// The early return protects the held state: an uncheckable button reports unchecked, so going from
// event to action mode would otherwise overwrite a held "IF" with "IF NOT".
void QTSAModeButton::makeUncheckable()
{
    if (!isCheckable())
        return;
    m_heldChecked = isChecked();
    setCheckable(false);
}

bool QTSAModeButton::event(QEvent *e)
{
    const bool result = QPushButton::event(e);
    if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave)
        applyMode();
    return result;
}

void QTSAModeButton::mousePressEvent(QMouseEvent *e)
{
    QAbstractButton::mousePressEvent(e);
    applyMode();
}

void QTSAModeButton::mouseReleaseEvent(QMouseEvent *e)
{
    QAbstractButton::mouseReleaseEvent(e);
    // The base class flips the check state during the release, so the tag is picked after it.
    applyMode();
}

void QTSAModeButton::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Space) {
        // Ignoring the event passes it on to the parent widget instead of swallowing it.
        e->ignore();
        return;
    }
    QPushButton::keyPressEvent(e);
}

// Qt calls this from setChecked too, so a state set by code changes the tag as a click does.
void QTSAModeButton::checkStateSet()
{
    QPushButton::checkStateSet();
    applyMode();
}
