/*
 * Keeps a row of exclusive buttons in step with a project's zones and reports what the user asks
 * for. refresh() rebuilds two parallel lists, zones and buttons, and the other methods go from one
 * to the other by index. The current zone changes by a click, by setCurrentArea() or by a rebuild,
 * each of which emits currentAreaChanged() only on a real change. Double clicks and context menus
 * reach the row through an event filter on the buttons.
 */
#include "QTrovaPro2ZoneBar.h"

#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include "CArea.h"
#include "CShowArchi.h"
#include "QKvlStyle.h"
#include "QtKvlWord.h"

namespace {
QString zoneBarTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

// Before a style exists the value is used unscaled.
int zoneBarScaled(int v)
{
    return QKvlStyle::instance() ? int(QKvlStyle::instance()->scaled(v)) : v;
}
} // namespace

QTrovaPro2ZoneBar::QTrovaPro2ZoneBar(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_group(new QButtonGroup(this))
    , m_add(new QToolButton(this))
{
    setObjectName(QStringLiteral("QTrovaPro2ZoneBar"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(zoneBarScaled(4));
    m_group->setExclusive(true);
    m_add->setObjectName(QStringLiteral("ZoneAddButton"));
    m_add->setText(QStringLiteral("+"));
    m_add->setToolTip(zoneBarTr("Add zone"));
    m_add->setFixedHeight(zoneBarScaled(24));
    m_layout->addWidget(m_add);
    m_layout->addStretch(1);
    connect(m_add, &QToolButton::clicked, this, &QTrovaPro2ZoneBar::addRequested);
    // buttonClicked() comes from clicks, not from setChecked(), so refresh() and setCurrentArea()
    // can check a button without coming back here and emit the signal themselves.
    connect(m_group, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
            [this](QAbstractButton *button) {
                const int i = m_buttons.indexOf(static_cast<QPushButton *>(button));
                CArea *area = m_areas.value(i, nullptr);
                // A click on the button that is already down changes nothing and stays silent.
                if (area && area != m_current) {
                    m_current = area;
                    emit currentAreaChanged(area);
                }
            });
}

QTrovaPro2ZoneBar::~QTrovaPro2ZoneBar() = default;

void QTrovaPro2ZoneBar::setProject(CShowArchi *project)
{
    m_project = project;
    // Forgets the old project's zone, so refresh() starts from null: a project with zones gets its
    // first one as current, and the signal is sent.
    m_current = nullptr;
    refresh();
}

void QTrovaPro2ZoneBar::refresh()
{
    for (QPushButton *button : qAsConst(m_buttons)) {
        m_group->removeButton(button);
        delete button;
    }
    m_buttons.clear();
    m_areas.clear();
    // This zone may be gone from the project by now; the pointer is only compared below, not
    // followed.
    CArea *previous = m_current;
    if (m_project) {
        for (int i = 0; i < m_project->getNumberOfAreas(); ++i) {
            // Null zones are left out, so a button's index can differ from the project's: zones A,
            // null, B give A at 0 and B at 1.
            if (CArea *area = m_project->getArea(i))
                m_areas.append(area);
        }
    }
    for (int i = 0; i < m_areas.size(); ++i) {
        CArea *area = m_areas.at(i);
        auto *button = new QPushButton(area->getName(), this);
        button->setObjectName(QStringLiteral("ZoneButton"));
        button->setCheckable(true);
        button->setMinimumWidth(zoneBarScaled(80));
        button->setFixedHeight(zoneBarScaled(24));
        button->setToolTip(area->getName());
        // A zone without a valid colour shows cyan.
        const QColor color = area->getColor().isValid() ? area->getColor() : QColor(Qt::cyan);
        // The zone's colour as a swatch before its name.
        QPixmap swatch(zoneBarScaled(10), zoneBarScaled(10));
        swatch.fill(color);
        button->setIcon(QIcon(swatch));
        button->installEventFilter(this);
        m_group->addButton(button, i);
        // Position i keeps the zones ahead of the add button and the stretch: with three zones
        // they take 0 to 2, the add button 3, the stretch 4.
        m_layout->insertWidget(i, button);
        // Appended in the order of m_areas, one button per zone. Every lookup between the two
        // lists rests on this.
        m_buttons.append(button);
    }
    m_current = m_areas.contains(previous) ? previous : m_areas.value(0, nullptr);
    if (QPushButton *button = buttonOf(m_current))
        button->setChecked(true);
    // Emitted last, so that receivers find the lists, the buttons and the current zone already in
    // place.
    if (m_current != previous)
        emit currentAreaChanged(m_current);
}

CArea *QTrovaPro2ZoneBar::currentArea() const
{
    return m_current;
}

void QTrovaPro2ZoneBar::setCurrentArea(CArea *area)
{
    // Also turns away null, since the list holds no null zone.
    if (!m_areas.contains(area) || area == m_current)
        return;
    m_current = area;
    if (QPushButton *button = buttonOf(area))
        button->setChecked(true);
    emit currentAreaChanged(area);
}

QPushButton *QTrovaPro2ZoneBar::buttonOf(CArea *area) const
{
    const int i = area ? m_areas.indexOf(area) : -1;
    return i >= 0 ? m_buttons.value(i, nullptr) : nullptr;
}

bool QTrovaPro2ZoneBar::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QPushButton *>(watched);
    const int i = button ? m_buttons.indexOf(button) : -1;
    if (i >= 0) {
        // The first click of the pair has already made the zone current. Returning true keeps the
        // second press from the button.
        if (event->type() == QEvent::MouseButtonDblClick) {
            emit editRequested(m_areas.at(i));
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            showZoneMenu(button, static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void QTrovaPro2ZoneBar::showZoneMenu(QPushButton *button, const QPoint &globalPos)
{
    const int i = m_buttons.indexOf(button);
    CArea *area = m_areas.value(i, nullptr);
    if (!area)
        return;
    QMenu menu(this);
    QAction *edit = menu.addAction(zoneBarTr("Edit zone") + QStringLiteral("..."));
    QAction *color = menu.addAction(zoneBarTr("Zone colour") + QStringLiteral("..."));
    QAction *remove = menu.addAction(zoneBarTr("Remove zone"));
    // The first zone lists every fixture: it stays.
    remove->setEnabled(i > 0);
    // Null when the menu is dismissed; it then equals none of the three actions and nothing is
    // emitted.
    QAction *chosen = menu.exec(globalPos);
    if (chosen == edit)
        emit editRequested(area);
    else if (chosen == color)
        emit colorRequested(area);
    else if (chosen == remove)
        emit removeRequested(area);
}
