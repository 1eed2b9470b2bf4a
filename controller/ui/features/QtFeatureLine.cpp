#include "QtFeatureLine.h"

#include "CBlockRackWithFeature.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLPreset.h"
#include "CFeatureGroup.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineKeyPoint.h"
#include "EditSubLineCommand.h"
#include "KvlUndoStack.h"
#include "QDialogControlColor.h"
#include "QDialogControlPanTilt.h"
#include "QDialogControlPresets.h"
#include "QTimerLocker.h"
#include "QtAutomation.h"
#include "QtFeatureGroup.h"
#include "QtFeatureLineSlider.h"
#include "QtFeatureManager.h"
#include "ReplaceKeyPointsCommand.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QWheelEvent>

#include <cmath>

namespace {

// The key point's level replaced, its kind (and preset) kept.
void featureLineSetLevel(CTimeLineKeyPoint &key, float level)
{
    if (key.kind() == CTimeLineKeyValue::PresetValue) {
        key.setPresetValue(key.preset(), level);
        return;
    }
    QVector<float> data = key.data();
    if (data.isEmpty())
        data.append(level);
    else
        data[0] = level;
    key.setRaw(data, key.kind() == CTimeLineKeyValue::Default ? int(CTimeLineKeyValue::Number) : key.kind());
}

QPolygonF featureLineArrow(const QRectF &r, bool pointingRight)
{
    const double w = r.width();
    if (pointingRight)
        return QPolygonF({QPointF(r.x() + w / 4, r.y()), QPointF(r.x() + 3 * w / 4, r.y() + r.height() / 2),
                          QPointF(r.x() + w / 4, r.bottom())});
    return QPolygonF(
        {QPointF(r.x(), r.y() + w / 4), QPointF(r.right(), r.y() + w / 4), QPointF(r.x() + w / 2, r.y() + 3 * w / 4)});
}

} // namespace

QtFeatureLine::QtFeatureLine(QtFeatureManager *manager, CTimeLineAutomationArchi *feature, QtFeatureGroup *group)
    : m_manager(manager)
    , m_group(group)
    , m_feature(feature)
{
    m_rowHeight = float(manager->metric(7));
    m_expandHeight = 3.0f * float(manager->metric(7));
    m_headerWidth = float(manager->metric(1));
    m_buttonSize = float(manager->metric(4));
    m_arrowSize = float(manager->metric(5));
    m_margin = float(manager->metric(6));
    m_slider = new QtFeatureLineSlider(manager, this);
    m_slider->setShown(false);
    m_envelope = new QtAutomation(manager, this, true, true);
    applyStyle();
    m_envelope->setEditable(true);
    updateFromFeature();
}

QtFeatureLine::~QtFeatureLine()
{
    delete m_slider;
    delete m_envelope;
}

int QtFeatureLine::featureKind() const
{
    return m_feature ? m_feature->kind() : -1;
}

void QtFeatureLine::applyStyle()
{
    QtAutomationStyle s;
    s.fillColor = m_manager->color(42);
    s.selectedFillColor = m_manager->color(43);
    s.outlineColor = m_manager->color(12);
    s.selectedOutlineColor = m_manager->color(12);
    s.markerShape = QtAutomationStyle::MarkerCircle;
    s.extraColor = Qt::red;
    s.transition = 0;
    s.markerSize = float(m_manager->metric(22));
    s.markerPenWidth = float(m_manager->metric(23));
    s.curveWidth = float(m_manager->metric(24));
    s.curveBorder = float(m_manager->metric(25));
    switch (featureKind()) {
    case ColourFeature:
        s.outlineColor = m_manager->color(6);
        s.selectedOutlineColor = m_manager->color(7);
        s.curveWidth = float(m_manager->metric(5) / 2.0);
        Q_FALLTHROUGH();
    case PanTiltFeature:
        s.markerSize = float(m_manager->metric(5));
        s.markerShape = QtAutomationStyle::MarkerSquare;
        m_envelope->setPresetBandVisible(false);
        m_envelope->setValueRange(0.5, 0.5);
        m_envelope->setValuesShown(false);
        break;
    case DimmerFeature:
        m_envelope->setValueRange(0.0, 1.0);
        break;
    case ChannelFeature:
        m_envelope->setPresetBandVisible(true);
        m_envelope->setValueRange(0.0, 1.0);
        break;
    default:
        break;
    }
    m_envelope->setDefaultValue(-1.0);
    m_envelope->setLinkEntryExit(true, m_feature && m_feature->linkPoints());
    m_envelope->setDoubleClickDeletes(false);
    m_envelope->setStyle(s);
    m_envelope->setMargins(s.markerSize / 2.0f, s.markerSize / 2.0f);
    m_envelope->setPresetBandHeight(m_rowHeight);
}

int QtFeatureLine::currentTick() const
{
    return m_manager->targetCurrentTime().toTicks();
}

int QtFeatureLine::contentTicks() const
{
    return m_blockDuration.toTicks();
}

CFXLPreset *QtFeatureLine::presetAtTick(int tick) const
{
    return m_feature ? m_feature->presetAt(double(tick)) : nullptr;
}

bool QtFeatureLine::setFeature(CTimeLineAutomationArchi *feature)
{
    if (feature == m_feature)
        return false;
    m_feature = feature;
    m_envelope->clearPoints();
    applyStyle();
    updateFromFeature();
    m_dirty = true;
    return true;
}

void QtFeatureLine::setShown(bool shown)
{
    if (shown != m_shown)
        m_dirty = true;
    m_shown = shown;
}

void QtFeatureLine::setLabel(const QString &label)
{
    if (label != m_label)
        m_dirty = true;
    m_label = label;
}

bool QtFeatureLine::updateFromFeature()
{
    if (m_pressedInside)
        return false;
    if (!m_feature) {
        if (m_envelope->pointCount() > 0)
            m_dirty = true;
        m_envelope->clearPoints();
        m_collapsed = true;
        m_expandable = false;
        setLabel(QStringLiteral("Empty"));
        m_slider->setShown(false);
        return m_dirty;
    }
    const int kind = featureKind();
    m_expandable = kind == DimmerFeature || kind == ChannelFeature;
    if (m_expandable) {
        const bool collapsed = m_feature->isFolded();
        if (collapsed != m_collapsed)
            m_dirty = true;
        m_collapsed = collapsed;
        m_envelope->setCollapsed(m_collapsed);
        m_envelope->setValuesShown(!m_collapsed);
    } else {
        m_collapsed = false;
    }
    // The content the key points lie on: one pass of the block's content.
    m_blockDuration = m_manager->targetDuration();
    const double d = double(qMax(1, m_blockDuration.toTicks()));
    const QList<CTimeLineKeyPoint *> &keys = m_feature->keyPoints();
    while (m_envelope->pointCount() > keys.size())
        m_envelope->removePoint(m_envelope->pointCount() - 1);
    CFXLPreset *previous = nullptr;
    for (int j = 0; j < keys.size(); ++j) {
        const CTimeLineKeyPoint *key = keys.at(j);
        const double position = double(key->position()) / d;
        const bool levels = kind == DimmerFeature || kind == ChannelFeature;
        const double value = levels ? double(key->firstValue()) : 0.5;
        if (j >= m_envelope->pointCount())
            m_envelope->insertPoint(position, value);
        m_envelope->setPointPosition(j, position);
        if (kind == ColourFeature) {
            const QColor c = key->color().mixToQColor();
            m_envelope->setPointColors(j, c, c, c.lighter(150));
        } else if (levels) {
            m_envelope->setPointValue(j, value);
            const QColor present = m_envelope->point(j).style.fillColor;
            m_envelope->setPointColors(j, present, QColor(90, 165, 235), QColor(177, 177, 177));
            CFXLPreset *preset = key->preset();
            if (kind == ChannelFeature && preset != previous) {
                m_envelope->setPointPreset(j, preset);
                m_envelope->setPointKind(j, preset ? 2 : 1);
                m_envelope->setPointTransition(j, CTimeLineKeyPoint::Hold);
            } else {
                m_envelope->setPointKind(j, 1);
                m_envelope->setPointPreset(j, preset);
                m_envelope->setPointTransition(j, key->transition());
            }
            previous = preset;
        }
    }
    m_envelope->setLinkEntryExit(true, m_feature->linkPoints());
    const bool sliderShown = m_expandable && !m_collapsed && m_shown;
    if (m_slider->setShown(sliderShown))
        m_dirty = true;
    if (sliderShown && m_manager->isEditable() && m_pressedZone != SliderZone) {
        const int t = currentTick();
        m_slider->setValue(qMax(0.0f, m_feature->valueAt(double(t))));
        if (CFXLPreset *preset = presetAtTick(t))
            m_slider->setRange(preset->dmxStart, preset->dmxEnd);
        else
            m_slider->setRange(0, 100);
    }
    if (m_envelope->isDirty())
        m_dirty = true;
    return m_dirty;
}

float QtFeatureLine::height() const
{
    if (!m_feature || !m_expandable || m_collapsed)
        return m_rowHeight;
    return m_rowHeight + m_expandHeight;
}

void QtFeatureLine::setGeometry(const QRectF &rect)
{
    const QRectF r(rect.topLeft(), QSizeF(rect.width(), height()));
    if (r != m_rect) {
        m_rect = r;
        m_dirty = true;
    }
    const QRectF curve = zoneRect(CurveZone);
    const QRectF env(curve.left() + m_manager->timeToPosition(KVLTime(), true), curve.top(),
                     m_manager->timeToPosition(m_blockDuration, false), curve.height());
    if (env != m_envelope->rect()) {
        m_envelope->setRect(env);
        m_dirty = true;
    }
    m_slider->setRect(zoneRect(SliderZone));
}

QRectF QtFeatureLine::zoneRect(int zone) const
{
    const double x = m_rect.x(), y = m_rect.y(), w = m_rect.width(), h = m_rect.height();
    const double row = m_manager->metric(7);
    switch (zone) {
    case LineZone:
        return m_rect;
    case HeaderCellZone:
        return QRectF(x, y, m_headerWidth, row);
    case ArrowZone:
        return m_expandable ? QRectF(x, y, row, row) : QRectF();
    case LabelZone: {
        const double left = x + 2 * m_margin + m_arrowSize;
        return QRectF(left, y + (row - m_arrowSize) / 2.0, m_headerWidth - (left - x + 2 * m_margin),
                      m_manager->metric(3));
    }
    case EditButtonZone:
        return QRectF(x + m_headerWidth - m_buttonSize, y, m_buttonSize, m_buttonSize);
    case SliderZone:
        if (!m_feature || m_collapsed || !m_expandable)
            return QRectF();
        return QRectF(x + m_margin, y + m_rowHeight + (h - m_rowHeight) / 2.0 - m_rowHeight / 2.0,
                      m_headerWidth - 2 * m_margin, m_rowHeight);
    case CurveZone:
        return QRectF(x + m_headerWidth, y, w - m_headerWidth, h);
    case HeaderColumnZone:
        return QRectF(x, y, m_headerWidth, h);
    default:
        return QRectF();
    }
}

void QtFeatureLine::draw(QPainter *painter, float dx, float dy)
{
    if (!m_feature || m_rect.isEmpty())
        return;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    if (!qFuzzyCompare(ratio, m_cache.devicePixelRatioF()))
        m_dirty = true;
    if (m_dirty || m_manager->isForceRepaint()) {
        m_cache = QPixmap((m_rect.size() * ratio).toSize());
        m_cache.setDevicePixelRatio(ratio);
        m_cache.fill(Qt::transparent);
        QPainter p(&m_cache);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        p.translate(-m_rect.topLeft());
        const QRectF curve = zoneRect(CurveZone);
        {
            p.save();
            p.setClipRect(curve);
            float offset = -float(qMax(0.0, curve.left() - m_envelope->rect().left()));
            m_envelope->draw(&p, curve, &offset);
            p.restore();
        }
        if (m_rubberBand) {
            QPen pen(m_manager->color(57), m_manager->metric(42), Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
            p.setPen(pen);
            p.setBrush(m_manager->color(56));
            const QPointF start(m_manager->timeToPosition(m_rubberStartTime, true) + curve.left(), m_rubberStart.y());
            p.drawRect(QRectF(start, m_rubberEnd).normalized());
        }
        p.fillRect(zoneRect(HeaderColumnZone), m_manager->color(12));
        if (m_expandable) {
            const QRectF zone = zoneRect(ArrowZone);
            const double side = m_arrowSize - 2;
            const QRectF a(zone.center().x() - side / 2, zone.center().y() - side / 2, side, side);
            p.setPen(Qt::NoPen);
            p.setBrush(m_manager->color(m_hoverZone == ArrowZone ? 22 : 21));
            p.drawPolygon(featureLineArrow(a, m_collapsed));
        }
        p.setPen(m_manager->color(18));
        p.setFont(m_manager->font());
        p.drawText(zoneRect(LabelZone), Qt::AlignLeft | Qt::AlignVCenter, m_label);
        p.setPen(QPen(m_manager->color(6), m_manager->metric(0), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const int button = m_pressedZone == EditButtonZone ? 14 : (m_hoverZone == EditButtonZone ? 13 : 12);
        const QPixmap pix = m_manager->pixmap(button);
        if (!pix.isNull()) {
            const QPointF c = zoneRect(EditButtonZone).center();
            p.drawPixmap(QPointF(c.x() - m_arrowSize / 2, c.y() - m_arrowSize / 2), pix);
        }
        m_slider->paint(&p, 0, 0);
        m_dirty = false;
    }
    painter->drawPixmap(m_rect.topLeft() - QPointF(dx, dy), m_cache);
}

void QtFeatureLine::clearActive()
{
    if (m_active || m_rubberBand)
        m_dirty = true;
    m_active = false;
    m_rubberBand = false;
}

bool QtFeatureLine::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = event->localPos();
    if (!m_rect.contains(p)) {
        clearActive();
        return false;
    }
    m_dirty = true;
    m_pressedInside = true;
    if (zoneRect(CurveZone).contains(p) && m_manager->isEditable()) {
        if (!m_envelope->rect().contains(p)) {
            clearActive();
            return false;
        }
        m_active = true;
        m_draggingEnvelope = true;
        const bool used = m_envelope->mousePressEvent(event);
        if (m_envelope->selection().isEmpty()) {
            m_rubberBand = true;
            m_rubberStart = m_rubberEnd = p;
            m_rubberStartTime = m_manager->positionToTime(p.x() - zoneRect(HeaderColumnZone).width(), true);
        } else {
            m_rubberBand = false;
            m_rubberStart = m_rubberEnd = QPointF(-1, -1);
            if (event->modifiers() == Qt::ShiftModifier)
                QApplication::setOverrideCursor(Qt::BlankCursor);
        }
        m_pressedZone = CurveZone;
        return used;
    }
    clearActive();
    if (zoneRect(HeaderCellZone).contains(p)) {
        if (zoneRect(ArrowZone).contains(p))
            m_pressedZone = ArrowZone;
        else if (zoneRect(EditButtonZone).contains(p))
            m_pressedZone = EditButtonZone;
        else
            m_pressedZone = HeaderCellZone;
    } else {
        m_slider->mousePressEvent(event);
        m_pressedZone = m_hoverZone;
        if (zoneRect(SliderZone).contains(p))
            m_pressedZone = SliderZone;
    }
    return true;
}

bool QtFeatureLine::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = event->localPos();
    const bool inside = m_rect.contains(p);
    if (!inside && !m_pressedInside) {
        if (m_hoverZone != NoZone || m_pressedZone != NoZone)
            m_dirty = true;
        m_hoverZone = NoZone;
        m_pressedZone = NoZone;
        m_slider->mouseMoveEvent(event);
        return false;
    }
    m_dirty = true;
    if (m_pressedInside) {
        if (m_rubberBand) {
            m_rubberEnd = p;
            return true;
        }
        if (m_draggingEnvelope) {
            m_hoverZone = CurveZone;
            return m_envelope->mouseMoveEvent(event);
        }
        if (m_pressedZone == SliderZone)
            return m_slider->mouseMoveEvent(event);
        if (m_pressedZone == ArrowZone || m_pressedZone == EditButtonZone || m_pressedZone == HeaderCellZone) {
            if (zoneRect(SliderZone).contains(p)) {
                m_hoverZone = SliderZone;
                return m_slider->mouseMoveEvent(event);
            }
            return true;
        }
        return true;
    }
    if (zoneRect(HeaderCellZone).contains(p)) {
        m_hoverZone = HeaderCellZone;
        if (zoneRect(ArrowZone).contains(p))
            m_hoverZone = ArrowZone;
        else if (zoneRect(EditButtonZone).contains(p))
            m_hoverZone = EditButtonZone;
        if (event->buttons() == Qt::NoButton && QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        return true;
    }
    if (zoneRect(SliderZone).contains(p)) {
        m_hoverZone = SliderZone;
        m_slider->mouseMoveEvent(event);
        return true;
    }
    m_hoverZone = NoZone;
    if (zoneRect(CurveZone).contains(p)) {
        m_hoverZone = CurveZone;
        if (event->buttons() == Qt::NoButton && QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        m_envelope->mouseMoveEvent(event);
    }
    return true;
}

void QtFeatureLine::applyRubberBand()
{
    const QRectF curve = zoneRect(CurveZone);
    const QPointF start(m_manager->timeToPosition(m_rubberStartTime, true) + curve.left(), m_rubberStart.y());
    const QRectF band = QRectF(start, m_rubberEnd).normalized().translated(-m_envelope->rect().topLeft());
    m_envelope->selectInRect(band);
}

bool QtFeatureLine::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF p = event->localPos();
    const bool began = m_pressedInside;
    m_pressedInside = false;
    bool acted = false;
    switch (m_pressedZone) {
    case ArrowZone:
        if (zoneRect(ArrowZone).contains(p) && m_feature) {
            m_feature->setFolded(!m_feature->isFolded());
            updateFromFeature();
            acted = true;
        }
        break;
    case EditButtonZone:
        if (zoneRect(EditButtonZone).contains(p)) {
            editAtCurrentTime();
            acted = true;
        }
        break;
    case SliderZone:
        m_slider->mouseReleaseEvent(event);
        break;
    case HeaderCellZone:
        break;
    default:
        if (m_draggingEnvelope)
            m_envelope->mouseReleaseEvent(event);
        break;
    }
    if (m_rubberBand && m_rubberEnd != m_rubberStart)
        applyRubberBand();
    m_rubberBand = false;
    m_rubberStart = m_rubberEnd = QPointF(-1, -1);
    m_rubberStartTime = KVLTime();
    m_dirty = true;
    m_hoverZone = NoZone;
    m_pressedZone = NoZone;
    m_draggingEnvelope = false;
    return began || acted;
}

bool QtFeatureLine::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPointF p = event->localPos();
    clearActive();
    if (!m_rect.contains(p))
        return false;
    if (zoneRect(HeaderColumnZone).contains(p)) {
        if (zoneRect(ArrowZone).contains(p)) {
            m_pressedZone = ArrowZone;
        } else if (zoneRect(EditButtonZone).contains(p)) {
            m_pressedZone = EditButtonZone;
        } else {
            m_pressedZone = HeaderCellZone;
            if (zoneRect(HeaderCellZone).contains(p) && m_expandable && m_feature) {
                m_feature->setFolded(!m_feature->isFolded());
                updateFromFeature();
            }
        }
        m_pressedInside = true;
        return true;
    }
    if (!m_manager->isEditable() || !m_envelope->rect().contains(p)) {
        m_pressedZone = CurveZone;
        return false;
    }
    m_active = true;
    m_dirty = true;
    return m_envelope->mouseDoubleClickEvent(event);
}

bool QtFeatureLine::wheelEvent(QWheelEvent *event)
{
    const QPointF p = event->position();
    if (!m_rect.contains(p))
        return false;
    m_dirty = true;
    if (zoneRect(CurveZone).contains(p) || !m_manager->isEditable() || !zoneRect(SliderZone).contains(p))
        return false;
    m_pressedInside = true;
    const bool used = m_slider->wheelEvent(event);
    m_pressedInside = false;
    return used;
}

bool QtFeatureLine::contextMenuEvent(QContextMenuEvent *event)
{
    m_pressedInside = false;
    const QPointF p = event->pos();
    if (zoneRect(CurveZone).contains(p))
        return curveContextMenuEvent(event);
    if (zoneRect(HeaderCellZone).contains(p))
        return headerContextMenuEvent(event);
    return false;
}

bool QtFeatureLine::curveContextMenuEvent(QContextMenuEvent *event)
{
    if (!m_active)
        return false;
    m_envelope->contextMenuEvent(event);
    return true;
}

bool QtFeatureLine::headerContextMenuEvent(QContextMenuEvent *)
{
    return false;
}

bool QtFeatureLine::keyPressEvent(QKeyEvent *event)
{
    if (!m_active)
        return false;
    const bool deletes = event->matches(QKeySequence::Delete) || event->matches(QKeySequence::Backspace)
                         || event->key() == Qt::Key_Backspace;
    if (!deletes)
        return m_envelope->keyPressEvent(event);
    if (m_envelope->selection().isEmpty() || !m_feature)
        return true;
    QList<CTimeLineKeyPoint> kept;
    for (int i = 0; i < m_feature->keyPoints().size(); ++i) {
        if (!m_envelope->selection().contains(i))
            kept.append(*m_feature->keyPoints().at(i));
    }
    m_envelope->clearSelection();
    pushUndoCommand(new ReplaceKeyPointsCommand(m_feature, kept, nullptr, m_manager->targetWidget()));
    return true;
}

void QtFeatureLine::editAtCurrentTime()
{
    if (!m_feature)
        return;
    const KVLTime now = m_manager->targetCurrentTime();
    const int t = now.toTicks();
    int index = -1;
    for (int i = 0; i < m_feature->keyPoints().size(); ++i) {
        if (int(std::trunc(m_feature->keyPoints().at(i)->position())) == t) {
            index = i;
            break;
        }
    }
    int kind = QtAutomation::EditRequested;
    if (index < 0) {
        // The point goes where the time lies along the content, both in
        // milliseconds.
        const double length = double(qMax(1, m_manager->targetLengthMsecs()));
        index = m_envelope->insertPoint(double(now.totalMsecs()) / length,
                                        qMax(0.0f, m_feature->valueAt(double(t))));
        kind = QtAutomation::PointAdded;
    }
    pointsEdited(m_envelope, kind, {index}, false);
}

void QtFeatureLine::setValueAtCurrentTime(float value, bool openDialog)
{
    if (!m_feature)
        return;
    const KVLTime now = m_manager->targetCurrentTime();
    const int t = now.toTicks();
    int index = -1;
    for (int i = 0; i < m_feature->keyPoints().size(); ++i) {
        if (qRound(m_feature->keyPoints().at(i)->position()) == t) {
            index = i;
            break;
        }
    }
    int kind;
    if (index >= 0) {
        m_envelope->setPointValue(index, value);
        kind = openDialog ? QtAutomation::EditRequested : QtAutomation::ValuesNudged;
    } else {
        const double length = double(qMax(1, m_manager->targetLengthMsecs()));
        index = m_envelope->insertPoint(double(now.totalMsecs()) / length, value);
        kind = QtAutomation::PointAdded;
    }
    pointsEdited(m_envelope, kind, {index}, !openDialog);
}

QPointF QtFeatureLine::snapPoint(QPointF point)
{
    const double curveLeft = zoneRect(CurveZone).left();
    const double envLeft = m_envelope->rect().left();
    KVLTime t = m_manager->positionToTime(envLeft + point.x() - curveLeft, true);
    if (m_manager->isSnapping())
        t = m_manager->snapToGrid(t, 0, -1);
    else if (m_manager->roundsToTicks())
        t = KVLTime(qMax(0, t.totalMsecs()) / KVLTime::TickMsecs);
    return QPointF(m_manager->timeToPosition(t, true) - envLeft + curveLeft, point.y());
}

void QtFeatureLine::linkToggled()
{
    if (!m_feature)
        return;
    CTimeLineAutomationState before;
    m_feature->readState(before);
    CTimeLineAutomationState after = before;
    after.linkPoints = !before.linkPoints;
    pushUndoCommand(new EditSubLineCommand(m_feature, before, after, nullptr, m_manager->targetWidget()));
}

QList<CTimeLineKeyPoint> QtFeatureLine::rebuild(const QList<CTimeLineKeyPoint> &saved, const QList<int> &indices,
                                                int kind, const CTimeLineKeyValue &value) const
{
    QList<CTimeLineKeyPoint> work = saved;
    const int fk = featureKind();
    const double ticks = double(contentTicks());
    for (int n = m_envelope->pointCount() - 1; n >= 0; --n) {
        if (!indices.contains(n))
            continue;
        const QtAutomationPoint point = m_envelope->point(n);
        CTimeLineKeyPoint key;
        if (kind == QtAutomation::PointAdded) {
            // Where the envelope put the point, in content ticks.
            key = CTimeLineKeyPoint(CTimeLineKeyValue(), float(std::round(point.position * ticks)), 0);
        } else {
            if (n >= work.size())
                continue;
            key = work.takeAt(n);
        }
        switch (kind) {
        case QtAutomation::PointAdded:
        case QtAutomation::EditRequested:
            key = CTimeLineKeyPoint(value, key.position(), key.transition());
            break;
        case QtAutomation::ValuesNudged:
            featureLineSetLevel(key, float(point.value));
            break;
        case QtAutomation::PointsMoved:
            key.setPosition(float(ticks * point.position));
            if (fk == DimmerFeature || fk == ChannelFeature)
                featureLineSetLevel(key, float(point.value));
            break;
        case QtAutomation::TransitionChanged:
            key.setTransition(point.style.transition);
            break;
        default:
            break;
        }
        if (kind != QtAutomation::PointsDeleted)
            work.insert(qBound(0, n, int(work.size())), key);
    }
    return work;
}

void QtFeatureLine::writeKeyPoints(const QList<CTimeLineKeyPoint> &keyPoints) const
{
    if (!m_feature)
        return;
    QTimerLocker locker(QStringLiteral("ReplaceKeyPoints"));
    while (m_feature->getNumberOfKeyPoints() > 0)
        ReplaceKeyPointsCommand::removeKeyPoint(m_feature, m_feature->getNumberOfKeyPoints() - 1);
    for (const CTimeLineKeyPoint &key : keyPoints)
        ReplaceKeyPointsCommand::addKeyPoint(m_feature, key);
}

void QtFeatureLine::preview(const QList<CTimeLineKeyPoint> &saved, const QList<int> &indices, int kind,
                            const CTimeLineKeyValue &value) const
{
    writeKeyPoints(rebuild(saved, indices, kind, value));
}

bool QtFeatureLine::chooseColour(const QList<CTimeLineKeyPoint> &saved, const QList<int> &indices, int kind,
                                 CTimeLineKeyValue *value)
{
    QDialogControlColor dialog(m_manager->targetWidget(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel, 0, true);
    QList<QKvlColor> colours = m_feature->colorsAt(double(currentTick()));
    if (!colours.isEmpty())
        dialog.setColors(colours);
    QObject::connect(&dialog, &QDialogControlColor::colorEdited, &dialog, [&](const QKvlColor &) {
        preview(saved, indices, kind, CTimeLineKeyValue(dialog.paletteColors()));
    });
    const bool accepted = dialog.exec() == QDialog::Accepted;
    writeKeyPoints(saved);
    if (!accepted)
        return false;
    QList<QKvlColor> valid;
    for (const QKvlColor &c : dialog.paletteColors()) {
        if (c.isValid())
            valid.append(c);
    }
    if (valid.isEmpty())
        return false;
    *value = valid.size() == 1 ? CTimeLineKeyValue(valid.first()) : CTimeLineKeyValue(valid);
    return true;
}

bool QtFeatureLine::choosePanTilt(const QList<CTimeLineKeyPoint> &saved, const QList<int> &indices, int kind,
                                  CTimeLineKeyValue *value)
{
    QDialogControlPanTilt dialog(m_manager->targetWidget());
    dialog.setPoint(m_feature->pointAt(double(currentTick())));
    QObject::connect(&dialog, &QDialogControlPanTilt::pointEdited, &dialog,
                     [&](QPointF point) { preview(saved, indices, kind, CTimeLineKeyValue(point)); });
    const bool accepted = dialog.exec() == QDialog::Accepted;
    writeKeyPoints(saved);
    const QPointF point = dialog.point();
    if (!accepted || point.x() < 0.0 || point.y() < 0.0)
        return false;
    *value = CTimeLineKeyValue(point);
    return true;
}

bool QtFeatureLine::chooseLevel(const QList<CTimeLineKeyPoint> &saved, const QList<int> &indices, int kind,
                                bool direct, CTimeLineKeyValue *value)
{
    const int t = currentTick();
    const float first = float(m_envelope->point(indices.first()).value);
    if (featureKind() == DimmerFeature) {
        const float level = kind == QtAutomation::EditRequested ? qMax(0.0f, m_feature->valueAt(double(t))) : first;
        *value = CTimeLineKeyValue(level);
        if (kind != QtAutomation::EditRequested)
            return true;
        QDialogControlPresets dialog(nullptr, presetAtTick(t), level, m_manager->targetWidget());
        QObject::connect(&dialog, &QDialogControlPresets::valuesEdited, &dialog, [&](CFXLPreset *, float v) {
            preview(saved, indices, kind, CTimeLineKeyValue(v));
        });
        const bool accepted = dialog.exec() == QDialog::Accepted;
        writeKeyPoints(saved);
        if (!accepted || dialog.value() < 0.0f)
            return false;
        *value = CTimeLineKeyValue(dialog.value());
        return true;
    }
    CFeatureGroup *group = m_group ? m_group->featureGroup() : nullptr;
    CFXLChannel *channel = group && group->profile() ? group->profile()->getChannel(m_feature->lineNumber()) : nullptr;
    CFXLPreset *preset = presetAtTick(t);
    if (direct && !m_collapsed) {
        if (preset) {
            *value = CTimeLineKeyValue(first, preset);
            return true;
        }
        if (channel && channel->getNumberOfPresets() == 1) {
            *value = CTimeLineKeyValue(first, channel->getPreset(0));
            return true;
        }
    }
    QDialogControlPresets dialog(channel, preset, qMax(0.0f, m_feature->valueAt(double(t))),
                                 m_manager->targetWidget());
    QObject::connect(&dialog, &QDialogControlPresets::valuesEdited, &dialog, [&](CFXLPreset *p, float v) {
        preview(saved, indices, kind, CTimeLineKeyValue(v, p));
    });
    const bool accepted = dialog.exec() == QDialog::Accepted;
    writeKeyPoints(saved);
    if (!accepted || !dialog.selectedPreset() || dialog.value() < 0.0f)
        return false;
    *value = CTimeLineKeyValue(dialog.value(), dialog.selectedPreset());
    return true;
}

void QtFeatureLine::pointsEdited(QtAutomation *automation, int kind, QList<int> indices, bool direct)
{
    Q_UNUSED(automation)
    if (indices.isEmpty() || !m_feature)
        return;
    m_pendingIndices = indices;
    QList<CTimeLineKeyPoint> saved;
    for (const CTimeLineKeyPoint *key : m_feature->keyPoints())
        saved.append(*key);
    CTimeLineKeyValue value;
    if (kind == QtAutomation::PointAdded || kind == QtAutomation::EditRequested) {
        bool chosen = false;
        switch (featureKind()) {
        case ColourFeature:
            chosen = chooseColour(saved, indices, kind, &value);
            break;
        case PanTiltFeature:
            chosen = choosePanTilt(saved, indices, kind, &value);
            break;
        case DimmerFeature:
        case ChannelFeature:
            chosen = chooseLevel(saved, indices, kind, direct, &value);
            break;
        default:
            break;
        }
        if (!chosen) {
            m_pendingIndices.clear();
            // The envelope shows the model again (an added point goes).
            m_pressedInside = false;
            updateFromFeature();
            m_dirty = true;
            return;
        }
    }
    const QList<CTimeLineKeyPoint> work = rebuild(saved, indices, kind, value);
    m_pendingIndices.clear();
    if (kind == QtAutomation::PointsDeleted)
        m_envelope->clearSelection();
    pushUndoCommand(new ReplaceKeyPointsCommand(m_feature, work, nullptr, m_manager->targetWidget()));
    m_pressedInside = false;
    updateFromFeature();
}
