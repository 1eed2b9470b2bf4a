/*
 * Offers three checkable view buttons with fixed ids, 0 for simulation, 1 for the editor and 2 for
 * stand-alone, and turns a click into a signal. A click goes through the button group to
 * switchView, which checks the button, recolours the icons and then emits the signal of that view.
 * Code may also call switchView directly, with the same effect.
 */
#include "QWidgetSwitchView.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

#include "QKvlStyle.h"
#include "QtKvlWord.h"

QWidgetSwitchView::QWidgetSwitchView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QWidgetSwitchView"));
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // Given more room than the buttons need, they keep together on the right.
    layout->addStretch(1);
    m_group = new QButtonGroup(this);
    const int s30 = int(QKvlStyle::scaledValue(30));
    const int s20 = int(QKvlStyle::scaledValue(20));
    auto make = [&](int id) {
        auto *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("SwitchViewButton"));
        button->setCheckable(true);
        button->setFixedSize(s30, s30);
        button->setIconSize(QSize(s20, s20));
        layout->addWidget(button);
        m_group->addButton(button, id);
        return button;
    };
    m_simulation = make(0);
    m_editor = make(1);
    m_standAlone = make(2);
    m_simulation->hide();
    m_editor->setChecked(true);
    setIcons(true, true, false);
    // idClicked comes from clicks, not from setChecked(), so the checks set above and in
    // switchView() do not call the slot again.
    connect(m_group, &QButtonGroup::idClicked, this, &QWidgetSwitchView::switchView);
}

QPushButton *QWidgetSwitchView::button(int id) const
{
    return qobject_cast<QPushButton *>(m_group->button(id));
}

void QWidgetSwitchView::setSimulationAvailable(bool available)
{
    m_simulation->setVisible(available);
    m_simulation->setToolTip(available ? QtKvlWord::tr(QStringLiteral("Simulation"), 0, -1, false) : QString());
}

bool QWidgetSwitchView::isSimulationAvailable() const
{
    // isVisible() would be false as long as the window itself is not shown; isHidden() tells only
    // whether this button was hidden.
    return !m_simulation->isHidden();
}

QColor QWidgetSwitchView::activeTint()
{
    return QColor(45, 140, 235, 255);
}

QColor QWidgetSwitchView::inactiveTint()
{
    return QColor(QStringLiteral("#555555"));
}

void QWidgetSwitchView::setIcons(bool simulation, bool editor, bool standAlone)
{
    QKvlStyle *style = QKvlStyle::instance();
    // Without a style the buttons keep the icons they have.
    if (!style)
        return;
    auto iconOf = [&](int glyph, bool active) {
        return QIcon(QPixmap::fromImage(style->iconImage(glyph, active ? activeTint() : inactiveTint())));
    };
    m_simulation->setIcon(iconOf(234, simulation));
    m_editor->setIcon(iconOf(233, editor));
    m_standAlone->setIcon(iconOf(235, standAlone));
}

void QWidgetSwitchView::switchView(int id)
{
    // The group is exclusive, so this also unchecks the previous button. A click has already done
    // it; a direct call has not.
    if (QAbstractButton *b = m_group->button(id))
        b->setChecked(true);
    if (id == 0) {
        setIcons(true, false, false);
        emit showSimulationView();
    } else if (id == 2) {
        setIcons(false, false, true);
        emit showStandAloneView();
    } else {
        setIcons(false, true, false);
        emit showEditorView();
    }
}
