/*
 * Draws one scene button in two parts: a cached picture of body, icons and texts, and a progress
 * bar painted over it at each paint event. Setters compare the new value with the old and ask for
 * a repaint only when something visible changes and the button is in view. A change of scene,
 * duration text, check state or size drops the cached picture, and the next paint event makes it
 * again. Mouse presses and the owner's refresh share setChecked, which signals every call.
 */
#include "QSceneGridItem.h"

#include "CSAConfigScene.h"
#include "CScene.h"
#include "QKvlStyle.h"
#include "SceneIcons.h"

#include <QFontMetrics>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

int gridUnits(float value)
{
    return int(QKvlStyle::scaledValue(value));
}

// The button's glyphs, rendered once per glyph and colour (GUI thread only).
const QImage &gridGlyph(int glyph, const QColor &color)
{
    static QHash<quint64, QImage> cache;
    // Glyph number in the upper 32 bits, ARGB colour in the lower: glyph 70 in #555555 gives
    // 0x46FF555555, so no two pairs share a key.
    const quint64 key = (quint64(quint32(glyph)) << 32) | color.rgba();
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, SceneIcons::image(glyph, color));
    return it.value();
}

} // namespace

QSceneGridItem::QSceneGridItem(CSAConfigScene *entry, QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_Hover, true);
    updateSize();
    setScene(entry);
}

void QSceneGridItem::updateSize()
{
    setFixedSize(gridUnits(100), gridUnits(50));
}

// Formats the text only when the milliseconds differ from the last ones or there is no text yet,
// and otherwise returns the stored text. It records the new milliseconds at once, so the caller
// must put the result into m_duration; if it did not, the next call would return the old text.
QString QSceneGridItem::durationOf(const CSAConfigScene *entry)
{
    const KVLTime duration = entry ? entry->sceneDuration() : KVLTime(0);
    if (duration.totalMsecs() != m_durationMsecs || m_duration.isEmpty()) {
        m_durationMsecs = duration.totalMsecs();
        return duration.toString(false);
    }
    return m_duration;
}

void QSceneGridItem::setScene(CSAConfigScene *entry)
{
    m_entry = entry;
    m_progress = 0.0f;
    CScene *scene = entry ? entry->scene() : nullptr;
    m_name = scene ? scene->getName() : QString();
    m_kind = entry ? entry->sceneKind() : 0;
    // No earlier duration may count as a match here, so the text is made anew for the new entry.
    m_durationMsecs = -1;
    m_duration = durationOf(entry);
    invalidateLayer();
}

// The bar keeps 5 units free on each side; with a unit of one pixel, a button 100 wide has a bar
// of 100 - 1 - 10 = 89 pixels.
int QSceneGridItem::barWidth() const
{
    return contentsRect().width() - 1 - gridUnits(10);
}

// Progress is clamped to 0..1 and the result cut to whole pixels: 0.5 of 89 pixels fills 44, and
// 1.7 fills 89.
int QSceneGridItem::filledWidth(float progress) const
{
    return int(float(std::max(0, barWidth())) * std::min(1.0f, std::max(0.0f, progress)));
}

// Reads the duration again on each call, since it can change while the entry stays the same. A new
// text is part of the cached picture, so that case redraws everything. Otherwise the filled pixels
// decide: on an 89 pixel bar, 0.500 and 0.505 both fill 44 and nothing is repainted.
void QSceneGridItem::setProgress(float progress)
{
    const QString text = durationOf(m_entry);
    if (text != m_duration) {
        m_duration = text;
        m_progress = progress;
        invalidateLayer();
        return;
    }
    if (progress == m_progress)
        return;
    // Only a change the bar shows is painted: most refreshes of a long
    // scene move it by less than a pixel.
    const bool shows = filledWidth(progress) != filledWidth(m_progress);
    m_progress = progress;
    if (shows && m_checked)
        repaintIfShown();
}

// The flag only picks the colour of the filled part, which is drawn for a checked button alone.
void QSceneGridItem::setFadeIn(bool fadeIn)
{
    if (fadeIn == m_fadeIn)
        return;
    m_fadeIn = fadeIn;
    if (m_checked)
        repaintIfShown();
}

// Dropping the picture before the new state is stored works because update() only schedules the
// painting, which then sees the new state. The signal goes out even when the state stays the same,
// so code that mirrors a state must block it.
void QSceneGridItem::setChecked(bool checked)
{
    if (checked != m_checked)
        invalidateLayer();
    m_checked = checked;
    emit checkStateChanged(checked);
}

void QSceneGridItem::invalidateLayer()
{
    m_layer = QPixmap();
    repaintIfShown();
}

void QSceneGridItem::setInView(bool inView)
{
    // What changed while it was out of view shows as it comes back.
    if (inView && !m_inView)
        update();
    m_inView = inView;
}

void QSceneGridItem::repaintIfShown()
{
    // A button scrolled out of view is painted with its state of the time
    // it comes back into view.
    if (m_inView)
        update();
}

void QSceneGridItem::mousePressEvent(QMouseEvent *event)
{
    // Compares all held buttons, so a left press while another button is down does not toggle.
    if (event->buttons() == Qt::LeftButton)
        setChecked(!m_checked);
    update();
}

void QSceneGridItem::enterEvent(QEvent *event)
{
    m_hover = true;
    update();
    QWidget::enterEvent(event);
}

void QSceneGridItem::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QWidget::leaveEvent(event);
}

void QSceneGridItem::resizeEvent(QResizeEvent *event)
{
    m_layer = QPixmap();
    QWidget::resizeEvent(event);
}

void QSceneGridItem::paintLayer(QPainter &painter) const
{
    const QColor white(Qt::white);
    const QColor body = m_checked ? playingBodyColor() : idleBodyColor();
    const QColor outline = m_checked ? playingBodyColor() : QColor(QStringLiteral("#B9B9B9"));
    const QColor iconColor = m_checked ? white : QColor(QStringLiteral("#555555"));
    const QColor nameColor = m_checked ? white : QColor(QStringLiteral("#555555"));
    const QColor durationColor = m_checked ? white : QColor(QStringLiteral("#777777"));

    // One pixel less on the right and bottom keeps the outline inside the widget.
    const QRect bodyRect = contentsRect().adjusted(0, 0, -1, -1);
    painter.setPen(QPen(outline, QKvlStyle::scaledValue(1)));
    painter.setBrush(body);
    const qreal radius = QKvlStyle::scaledValue(3);
    painter.drawRoundedRect(bodyRect, radius, radius);

    const int icon = gridUnits(12);
    const QImage &kindIcon = gridGlyph(m_kind == 0 ? 70 : 76, iconColor);
    if (!kindIcon.isNull())
        painter.drawImage(QRect(gridUnits(5), gridUnits(5), icon, icon), kindIcon);

    const QFont font = QWidget::font();
    painter.setFont(font);
    const QFontMetrics metrics(font);
    painter.setPen(nameColor);
    const QString name = metrics.elidedText(m_name, Qt::ElideRight, bodyRect.width() - gridUnits(10));
    const QRect nameRect(gridUnits(20), gridUnits(6), bodyRect.width() - gridUnits(25), gridUnits(11));
    painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, name);

    painter.setPen(durationColor);
    const QRect durationRect(gridUnits(5), gridUnits(28), bodyRect.width() - gridUnits(50), gridUnits(9));
    painter.drawText(durationRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, m_duration);

    const int loop = gridUnits(14);
    const QImage &loopIcon = gridGlyph(142, iconColor);
    if (!loopIcon.isNull()) {
        // The loop icon follows the end of the duration text, so it moves when that text gets
        // longer.
        const int loopLeft = durationRect.left() + metrics.horizontalAdvance(m_duration) + gridUnits(5);
        painter.drawImage(QRect(loopLeft, durationRect.top() - gridUnits(1), loop, loop), loopIcon);
    }
}

void QSceneGridItem::paintEvent(QPaintEvent *)
{
    // The body, icons and texts change with the entry and the check state
    // only: drawn once into a picture, which each refresh reuses.
    const qreal ratio = devicePixelRatioF();
    // The picture is kept in device pixels: a button of 100 x 50 at a ratio of 2 needs 200 x 100.
    // A move to a screen with another ratio therefore makes it anew.
    if (m_layer.isNull() || m_layer.size() != size() * ratio) {
        m_layer = QPixmap(size() * ratio);
        m_layer.setDevicePixelRatio(ratio);
        m_layer.fill(Qt::transparent);
        // This painter ends with the block, before the picture it paints on is drawn to the
        // widget.
        QPainter layer(&m_layer);
        layer.setRenderHint(QPainter::Antialiasing, true);
        paintLayer(layer);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_layer);
    painter.setRenderHint(QPainter::Antialiasing, true);

    const QColor white(Qt::white);
    m_progressRect = QRect(gridUnits(5), gridUnits(42), barWidth(), gridUnits(3));
    if (m_checked) {
        const int filled = filledWidth(m_progress);
        if (filled > 0)
            painter.fillRect(QRect(m_progressRect.topLeft(), QSize(filled, m_progressRect.height())),
                             m_fadeIn ? fadeInColor() : playColor());
    } else {
        // An unchecked button shows an empty bar whatever its progress, which is why setProgress
        // asks for no repaint then.
        painter.fillRect(m_progressRect, white);
    }
    painter.setPen(QPen(white, QKvlStyle::scaledValue(1)));
    painter.setBrush(Qt::NoBrush);
    const qreal barRadius = QKvlStyle::scaledValue(1);
    painter.drawRoundedRect(m_progressRect, barRadius, barRadius);
}
