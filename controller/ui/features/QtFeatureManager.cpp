/*
 * Binds the feature editor to one timeline block and answers for that block's content: its
 * duration, its current time and the part the block plays. A block enters through setTargetBlock,
 * which sets block and rack together and then has zoomToFit recompute the played range. Setting
 * the content time goes the other way: it is written to the rack, then sceneTimeOf turns it into a
 * scene time for the cursor. The colour, metric and pixmap tables are filled here too, and the
 * pixmaps read the other two.
 */
#include "QtFeatureManager.h"

#include "CBlockRackWithFeature.h"
#include "CSceneArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "QGlobalIni.h"
#include "QKvlStyle.h"
#include "QtFeatureWidget.h"
#include "QtKvlWord.h"

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QString>

#include <cmath>

namespace {

const char *const FEATURE_MANAGER_PERCENT_KEY = "timeline/percents";

// Set by the constructor and cleared by the destructor, so it is null whenever no manager exists.
QtFeatureManager *featureManagerInstance = nullptr;

// Colour entry and the style colour it takes (when the style gives one).
const QList<QPair<int, int>> &featureManagerStyleColors()
{
    static const QList<QPair<int, int>> table = {
        {0, 0},   {1, 12},  {2, 81},  {3, 82},  {4, 83},  {5, 84},  {6, 1},   {7, 22},  {8, 21},  {9, 88},
        {10, 88}, {11, 88}, {12, 89}, {13, 14}, {14, 0},  {15, 89}, {16, 14}, {17, 0},  {18, 8},  {19, 11},
        {20, 8},  {21, 30}, {22, 85}, {23, 30}, {24, 81}, {30, 82}, {31, 83}, {32, 12}, {33, 14}, {34, 13},
        {35, 16}, {36, 18}, {37, 17}, {38, 86}, {39, 9},  {40, 18}, {41, 18}, {42, 8},  {43, 85}, {44, 8},
        {46, 66}, {47, 84}, {48, 84}, {49, 84}, {50, 32}, {51, 31}, {56, 91}, {57, 90}, {58, 85}, {59, 27},
        {60, 8},  {61, 85}, {62, 8},
    };
    return table;
}

// The edit button: a small pencil in the colour.
QPixmap featureManagerEditPixmap(double side, qreal ratio, const QColor &color)
{
    // At least one pixel, so a tiny side still gives a valid pixmap. A side of 12 at ratio 2 gives
    // 24 device pixels and a painter scale of 2, which lets the path below keep its 12-unit
    // coordinates.
    const int px = qMax(1, int(side * ratio));
    QPixmap pixmap(px, px);
    pixmap.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the pixmap before the
        // ratio is set and the pixmap is returned.
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(px / 12.0, px / 12.0);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        QPainterPath path;
        path.moveTo(2, 10);
        path.lineTo(2.6, 7.4);
        path.lineTo(8.4, 1.6);
        path.lineTo(10.4, 3.6);
        path.lineTo(4.6, 9.4);
        path.closeSubpath();
        p.drawPath(path);
    }
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

QtFeatureManager::QtFeatureManager()
{
    featureManagerInstance = this;
    setRoundsToTicks(true);
    // Runs in this constructor's body, so virtual calls made from it reach this class's
    // initColors, initMetrics and initPixmaps, not those of a further subclass.
    initialise();
    reloadSettings();
}

QtFeatureManager::~QtFeatureManager()
{
    // Another manager may have taken the pointer since; only the current holder clears it.
    if (featureManagerInstance == this)
        featureManagerInstance = nullptr;
}

QtFeatureManager *QtFeatureManager::instance()
{
    return featureManagerInstance;
}

QtFeatureManager *QtFeatureManager::createInstance()
{
    // The result of new is not stored here because the constructor puts itself into the pointer.
    if (!featureManagerInstance)
        new QtFeatureManager;
    return featureManagerInstance;
}

void QtFeatureManager::deleteInstance()
{
    delete featureManagerInstance;
    featureManagerInstance = nullptr;
}

bool QtFeatureManager::percentModeSetting()
{
    QGlobalIni settings;
    return settings.value(QString::fromLatin1(FEATURE_MANAGER_PERCENT_KEY), false).toBool();
}

void QtFeatureManager::setPercentMode(bool on)
{
    // Changes the live flag as well as the stored one; reloadSettings goes the opposite way, from
    // the settings to the flag.
    setValuesInPercent(on);
    QGlobalIni settings;
    settings.setValue(QString::fromLatin1(FEATURE_MANAGER_PERCENT_KEY), on);
}

void QtFeatureManager::reloadSettings()
{
    setValuesInPercent(percentModeSetting());
}

bool QtFeatureManager::setTargetBlock(CTimeLineBlockArchi *block)
{
    CTimeLineBlockArchi *previous = m_block;
    auto *rack = block ? dynamic_cast<CBlockRackWithFeature *>(block->rack()) : nullptr;
    // Block and rack are either both set or both null after this, and the other methods rely on
    // that pair. A null block, a rack of another class or a rack type other than 1 ends in the
    // cleared state.
    if (rack && rack->rackType() == 1) {
        m_block = block;
        m_rack = rack;
    } else {
        m_block = nullptr;
        m_rack = nullptr;
    }
    // Must come after the pair is updated, since zoomToFit reads both. The view is reset only when
    // the target really changed, so targeting the same block again passes false.
    zoomToFit(m_block != previous);
    updateScale();
    return m_block != nullptr;
}

KVLTime QtFeatureManager::targetDuration() const
{
    return m_rack ? m_rack->durationTime() : KVLTime(0);
}

int QtFeatureManager::targetLengthMsecs() const
{
    return m_rack ? m_rack->duration() : 0;
}

KVLTime QtFeatureManager::targetLength() const
{
    // The three-argument form takes milliseconds in its last place, while KVLTime(n) counts ticks.
    return KVLTime(0, 0, int(targetLengthMsecs()));
}

KVLTime QtFeatureManager::targetCurrentTime() const
{
    if (!m_rack)
        return KVLTime(0);
    // The rack's time is folded into one pass of the content. With a period of 100 ticks, 250
    // becomes 50, and -30 becomes 70 through the correction below, because % keeps the sign. The
    // minimum of 1 avoids a division by zero for empty content.
    const int period = qMax(1, m_rack->durationTime().toTicks());
    int tick = m_rack->currentTime().toTicks() % period;
    if (tick < 0)
        tick += period;
    return KVLTime(tick);
}

bool QtFeatureManager::isTargetPlaying() const
{
    return m_rack && m_rack->isPlaying();
}

QWidget *QtFeatureManager::targetWidget() const
{
    if (m_widget)
        return m_widget;
    return QtTimeLineGenericManager::targetWidget();
}

qint64 QtFeatureManager::sceneTimeOf(CTimeLineBlockArchi *block, int contentMsecs, int contentDurationMsecs)
{
    if (!block)
        return 0;
    const qint64 start = block->startTime().totalMsecs();
    const qint64 duration = block->duration().totalMsecs();
    const qint64 t = contentMsecs;
    if (block->customLoop()) {
        // The count as stored: a count of zero or less, or one so large
        // that a pass is shorter than a millisecond, has no usable length.
        const double count = double(block->CTimeLineBlock::loopCount());
        // Written as a negated comparison so that NaN is refused as well.
        if (!(count > 0.0) || !std::isfinite(count) || contentDurationMsecs <= 0)
            return start;
        const double length = std::trunc(double(duration) / count);
        if (!(length > 0.0) || !std::isfinite(length))
            return start;
        // The content is stretched or squeezed to fill one pass. A block starting at 2000 ms and
        // lasting 10000 ms with a count of 4 has passes of 2500 ms, so time 2500 of a 5000 ms
        // content lands at 2000 + 1250 = 3250.
        return qint64(std::trunc(double(t) / double(contentDurationMsecs) * length + double(start)));
    }
    const qint64 length = contentDurationMsecs;
    if (length <= 0)
        return start;
    // Here the content runs at its own speed, shifted by the rack position. With start 10000, rack
    // position 3000, time 1000 and length 4000 the first guess is 8000, before the block; rounding
    // the missing 2000 up to one whole length gives 12000.
    qint64 scene = start - block->rackPosition().totalMsecs() + t;
    // Whole repetitions up to the block's start at once, then at most one
    // more step, so no setting makes this spin.
    if (scene < start)
        scene += (start - scene + length - 1) / length * length;
    return scene;
}

void QtFeatureManager::setTargetCurrentTime(const KVLTime &time)
{
    if (!m_rack || !m_block)
        return;
    // The rack takes the time even when no scene can be reached; the cursor move is skipped if the
    // line is of another class or has no scene.
    m_rack->setCurrentTime(time);
    const qint64 scene = sceneTimeOf(m_block, time.totalMsecs(), m_rack->duration());
    auto *line = dynamic_cast<CTimeLineArchi *>(m_block->timeLine());
    if (CSceneArchi *owner = line ? line->scene() : nullptr)
        owner->setCurrentTime(KVLTime(0, 0, int(scene)));
}

void QtFeatureManager::setTargetDuration(const KVLTime &duration)
{
    if (m_rack)
        m_rack->setDuration(duration);
}

void QtFeatureManager::registerWidget(QWidget *widget)
{
    // A widget of another class turns into null, and that null is also what the base class gets.
    m_widget = qobject_cast<QtFeatureWidget *>(widget);
    QtTimeLineGenericManager::registerWidget(m_widget);
}

void QtFeatureManager::updateWidget(bool rebuild)
{
    if (m_widget)
        m_widget->updateView(rebuild);
}

QString QtFeatureManager::translate(const QString &text) const
{
    return QtKvlWord::tr(text);
}

void QtFeatureManager::zoomToFit(bool reset)
{
    if (!m_rack || !m_block) {
        m_playedFrom = KVLTime(0);
        m_playedTo = KVLTime(0);
    } else if (m_block->loopCount() <= 1.0f) {
        // With at most one pass, the range runs from the content step at the block's first tick to
        // the step at its last one, hence the - 1. The start can come out after the end when
        // playback wraps around the content; drawOverlay handles that order.
        const int last = qMax(0, m_block->duration().toTicks() - 1);
        m_playedFrom = KVLTime(m_block->rackStep(0));
        m_playedTo = KVLTime(m_block->rackStep(last));
    } else {
        // More than one pass counts as playing the whole content, so nothing gets shaded.
        m_playedFrom = KVLTime(0);
        m_playedTo = m_rack->durationTime();
    }
    QtTimeLineGenericManager::zoomToFit(reset);
}

void QtFeatureManager::initColors()
{
    // Order matters: the base table first, then the fixed colours, then the style's valid colours
    // over both. Entry 42, for example, is light grey until the style supplies its colour 8,
    // whereas 52 to 55 are not in the style table and keep the values set here.
    QtTimeLineGenericManager::initColors();
    m_colors[25] = QColor();
    for (int i = 26; i <= 29; ++i)
        m_colors[i] = QColor(Qt::transparent);
    m_colors[45] = QColor(Qt::transparent);
    m_colors[52] = QColor(0, 255, 0, 100).darker(200);
    m_colors[53] = QColor(0, 255, 0, 100);
    m_colors[54] = QColor(255, 0, 0, 100).darker(200);
    m_colors[55] = QColor(255, 0, 0, 100);
    // Without a style the plain tables stay, with the few the lines need.
    m_colors[42] = QColor(230, 230, 230);
    m_colors[43] = QColor(9, 128, 253);
    m_colors[58] = QColor(9, 128, 253);
    m_colors[1] = QColor(46, 46, 46);
    m_colors[19] = QColor(230, 230, 230);
    m_colors[18] = QColor(200, 200, 200);
    m_colors[22] = QColor(9, 128, 253);
    // Fold arrows, and the shade past the content end.
    m_colors[21] = QColor(160, 160, 160, 110);
    m_colors[62] = QColor(0, 0, 0);
    QKvlStyle *style = QKvlStyle::instance();
    if (!style)
        return;
    for (const auto &entry : featureManagerStyleColors()) {
        const QColor c = style->color(entry.second);
        if (c.isValid())
            m_colors[entry.first] = c;
    }
}

void QtFeatureManager::initMetrics()
{
    static const double base[MetricCount] = {
        1,  185, 10, 12, 20, 12, 6,  20, 2,  2,  2,  10, 1, 10, 22, 8, 5, 10, 5,  1,  1,  10, 8, 1, 3, 1,
        7,  42,  20, 0,  12, 1,  20, 10, 3,  10, 12, 11, 20, 12, 2, 2, 2, 12, 17, 10, 17, 20, 60, 10, 0,
    };
    m_metrics = QVector<double>(MetricCount, 0.0);
    for (int i = 0; i < MetricCount; ++i)
        m_metrics[i] = QKvlStyle::scaledValue(float(base[i]), false);
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // Grows with the screen ratio only once 0.75 * ratio exceeds 1: ratio 1 gives 7, ratio 2 gives
    // 10.5, both before scaling.
    m_metrics[26] = QKvlStyle::scaledValue(float(7.0 * qMax(1.0, 0.75 * ratio)), false);
    // Measured with the current font, so m_font has to be set before this runs.
    m_metrics[29] = QKvlStyle::scaledValue(5) + QFontMetricsF(m_font).horizontalAdvance(QStringLiteral("00h00m00s00"));
    // Copied after scaling, so both entries stay equal whatever the base table holds for 49.
    m_metrics[49] = m_metrics[21];
    m_metrics[50] = 0.0;
}

void QtFeatureManager::initPixmaps()
{
    QtTimeLineGenericManager::initPixmaps();
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // Reads the metric and colour tables, which therefore have to be filled first; the fallbacks
    // only cover missing entries.
    const double side = m_metrics.value(5, 12.0);
    const int tints[4] = {21, 23, 22, 24};
    for (int k = 0; k < 4; ++k)
        m_pixmaps[12 + k] = featureManagerEditPixmap(side, ratio, m_colors.value(tints[k], QColor(200, 200, 200)));
    const QString left = QStringLiteral(":/Icons/12_cursorBlockLeft");
    const QString right = QStringLiteral(":/Icons/12_cursorBlockRight");
    // A missing resource leaves the slot as it was instead of putting a null pixmap there.
    if (QFile::exists(left))
        m_pixmaps[17] = QPixmap(left);
    if (QFile::exists(right))
        m_pixmaps[18] = QPixmap(right);
}
