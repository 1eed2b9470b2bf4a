/*
 * Turns one trigger action into a painted row of three columns: action, zone and time. The action
 * and zone texts are built once in the constructor, while relayout() recomputes the column
 * rectangles and the time texts and marks the cached picture stale. paintEvent() redraws that
 * picture only when it is stale or no longer fits the widget, and otherwise just copies it to the
 * screen. A change to the action's rule therefore shows only after another relayout().
 */
#include "QTimeTriggerListItem.h"

#include "CSAConfigScene.h"
#include "CSADevicePage.h"
#include "CSATimeTriggerText.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CScene.h"
#include "QKvlStyle.h"
#include "TriggerViewStyle.h"
#include "TriggerViewServices.h"

#include <QHBoxLayout>
#include <QPainter>

QTimeTriggerListItem::QTimeTriggerListItem(CSATriggerAction *action, const QDate &date, QWidget *parent)
    : QWidget(parent)
    , m_date(date)
    , m_action(action)
    , m_sceneEntry(action ? action->targetScene() : nullptr)
{
    auto *layout = new QHBoxLayout(this);
    layout->addStretch();
    // Set before relayout(), which derives the rectangles from the current height.
    setFixedHeight(40);
    relayout();
    buildActionTexts();
}

void QTimeTriggerListItem::buildActionTexts()
{
    if (!m_action)
        return;
    // An action without a page is shown under "General"; type 8 below replaces this text because
    // it stops the scenes of all zones.
    m_zoneText = m_action->page() ? m_action->page()->name() : tr("General");
    QString sceneName;
    if (m_sceneEntry && m_sceneEntry->scene())
        sceneName = m_sceneEntry->scene()->getName();
    // The two-argument arg() fills both places in one pass, so a scene name that itself contains
    // "%1" or "%2" is kept as it is. Without a scene the name is empty and only the verb and colon
    // remain.
    const QString pair = QStringLiteral("%1: %2");
    switch (m_action->type()) {
    case 0: m_actionText = pair.arg(tr("Start"), tr("Next scene")); break;
    case 1: m_actionText = pair.arg(tr("Start"), tr("Previous scene")); break;
    case 2: m_actionText = pair.arg(tr("Start"), tr("First scene")); break;
    case 3: m_actionText = pair.arg(tr("Start"), tr("Last scene")); break;
    case 4: m_actionText = pair.arg(tr("Start"), sceneName); break;
    case 5: m_actionText = pair.arg(tr("Resume"), sceneName); break;
    case 6: m_actionText = pair.arg(tr("Pause"), sceneName); break;
    case 7: m_actionText = pair.arg(tr("Stop"), sceneName); break;
    case 8:
        m_actionText = tr("Stop all scenes");
        m_zoneText = tr("All zones");
        break;
    case 9: m_actionText = tr("Start random scene"); break;
    case 41: m_actionText = pair.arg(tr("Restart"), sceneName); break;
    case 42: m_actionText = tr("Stop zone"); break;
    default: m_actionText.clear(); break;
    }
}

void QTimeTriggerListItem::relayout()
{
    m_stale = true;
    // With a width of 400, a height of 40 and a margin of 5, q is 100: the action column starts at
    // x 5, the zone at 105 and the time at 205 with double width. The inner height of 30 is split
    // into 15 for the main text and 15 for the sub text below it.
    const int m = triggerviewstyle::scaled(5);
    const int w = width();
    const int h = height();
    const int q = w / 4;
    m_actionArea = QRect(m, m, q, h - 2 * m);
    m_zoneArea = QRect(m_actionArea.left() + m_actionArea.width(), m_actionArea.top(), q, m_actionArea.height());
    m_timeArea = QRect(m_zoneArea.left() + m_zoneArea.width(), m_actionArea.top(), 2 * q, m_actionArea.height() / 2);
    m_subArea = QRect(m_timeArea.left(), m_actionArea.top() + m_actionArea.height() / 2, 2 * q, m_timeArea.height());
    // Cleared first, so that an action without an owner rule, event or time trigger shows no time
    // instead of the previous one.
    m_mainText.clear();
    m_subText.clear();
    CSATrigger *rule = m_action ? m_action->ownerTrigger() : nullptr;
    setToolTip(rule ? rule->name() : QString());
    CSATriggerCondition *event = rule ? rule->event() : nullptr;
    CTimeTrigger *trigger = event ? event->timeTrigger() : nullptr;
    if (trigger) {
        const TriggerViewServices &services = triggerViewServices();
        // The installed service is preferred because it also receives the date; the fallback
        // describes the trigger without it.
        if (services.timeTriggerText.isSet())
            services.timeTriggerText(trigger, m_mainText, m_subText, m_date);
        else
            CSATimeTriggerText::describe(*trigger, m_mainText, m_subText);
    }
    update();
}

void QTimeTriggerListItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void QTimeTriggerListItem::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    // The picture is kept in device pixels, so a move to a screen with another ratio makes it
    // unfit even at the same widget size. A row of 400 x 40 at ratio 2 needs a picture of 800 x
    // 80.
    const bool stale = m_stale || !qFuzzyCompare(m_picture.devicePixelRatioF(), ratio)
        || m_picture.size() != size() * ratio;
    if (stale) {
        m_stale = false;
        ++m_rebuilds;
        m_picture = QPixmap(size() * ratio);
        // Has to be set before painting starts, so that the drawing below can use the widget's
        // logical coordinates.
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::transparent);
        // Without an action the picture stays fully transparent.
        if (m_action) {
            QPainter p(&m_picture);
            p.setRenderHint(QPainter::Antialiasing);
            p.fillRect(QRect(QPoint(0, 0), size()), triggerviewstyle::color(49));
            p.setPen(triggerviewstyle::color(8));
            p.setBrush(Qt::transparent);
            QFont font = p.font();
            font.setPixelSize(triggerviewstyle::scaled(11));
            p.setFont(font);
            const QFontMetrics metrics(font);
            const QRect actionBox(m_actionArea.left(), (height() - metrics.height()) / 2, m_actionArea.width(),
                                  metrics.height());
            p.drawText(actionBox, Qt::AlignLeft | Qt::AlignVCenter,
                       metrics.elidedText(m_actionText, Qt::ElideRight, m_actionArea.width()));
            p.drawText(m_zoneArea, Qt::AlignCenter, metrics.elidedText(m_zoneText, Qt::ElideRight, m_zoneArea.width()));
            // With no sub text the main text is centred over the full inner height, otherwise it
            // keeps to the upper half.
            const QRect mainBox = m_subText.isEmpty()
                ? QRect(m_timeArea.left(), m_timeArea.top(), m_timeArea.width(), m_actionArea.height())
                : m_timeArea;
            p.drawText(mainBox, Qt::AlignCenter, metrics.elidedText(m_mainText, Qt::ElideRight, mainBox.width()));
            if (!m_subText.isEmpty()) {
                QFont small = font;
                small.setPixelSize(triggerviewstyle::scaled(10));
                small.setBold(false);
                p.setFont(small);
                const QFontMetrics smallMetrics(small);
                p.drawText(m_subArea, Qt::AlignCenter,
                           smallMetrics.elidedText(m_subText, Qt::ElideRight, m_subArea.width()));
            }
        }
    }
    QPainter painter(this);
    painter.drawPixmap(rect(), m_picture);
}
