/*
 * Stacks three pages under one tab bar and keeps a single page visible. A change of tab runs
 * through onTabChanged into showTab, which switches the visibility and then refreshes the page
 * just shown, so a page is brought up to date when it comes into view. The General page's two
 * signals are passed on unchanged to whoever holds the panel.
 */
#include "QtKvlRDMFixtureInfoWidget.h"

#include "QKvlStyle.h"
#include "QtKvlRDMCommandsTab.h"
#include "QtKvlRDMFixtureGeneralTab.h"
#include "QtKvlRDMSensorsTab.h"
#include "QtKvlWord.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

QtKvlRDMFixtureInfoWidget::QtKvlRDMFixtureInfoWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("TabBarParent"));
    holder->setFixedHeight(int(QKvlStyle::scaledValue(26)));
    auto *holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    tabs = new QTabBar(holder);
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    tabs->addTab(QtKvlWord::tr(QStringLiteral("General")));
    tabs->addTab(QtKvlWord::tr(QStringLiteral("Sensors")));
    tabs->addTab(QtKvlWord::tr(QStringLiteral("Commands")));
    // Hidden rather than removed, so that index 2 still stands for the Commands page in showTab.
    tabs->setTabVisible(2, false);
    holderLayout->addWidget(tabs);
    holderLayout->addStretch(1);
    layout->addWidget(holder);
    general = new QtKvlRDMFixtureGeneralTab(this);
    commands = new QtKvlRDMCommandsTab(this);
    sensors = new QtKvlRDMSensorsTab(this);
    layout->addWidget(general, 1);
    layout->addWidget(commands, 1);
    layout->addWidget(sensors, 1);
    connect(tabs, &QTabBar::currentChanged, this, &QtKvlRDMFixtureInfoWidget::onTabChanged);
    connect(general, &QtKvlRDMFixtureGeneralTab::fxlProfileChanged, this,
            &QtKvlRDMFixtureInfoWidget::fxlProfileChanged);
    connect(general, &QtKvlRDMFixtureGeneralTab::addressChanged, this, &QtKvlRDMFixtureInfoWidget::addressChanged);
    // Comes last because showTab uses the bar and all three pages.
    showTab(0);
}

void QtKvlRDMFixtureInfoWidget::setFixture(CRdmFixture *fixture)
{
    // Both pages get the responder even when hidden; the Sensors page reads its sensors right
    // away.
    general->setFixture(fixture);
    sensors->setFixture(fixture);
}

void QtKvlRDMFixtureInfoWidget::onTabChanged(int index)
{
    tabIndex = index;
    showTab(index);
}

void QtKvlRDMFixtureInfoWidget::showTab(int index)
{
    {
        // Without the blocker, setCurrentIndex would emit currentChanged, and onTabChanged would
        // call showTab a second time and refresh the page twice.
        const QSignalBlocker block(tabs);
        tabs->setCurrentIndex(index);
    }
    general->setVisible(index == 0);
    sensors->setVisible(index == 1);
    commands->setVisible(index == 2);
    if (index == 0)
        general->refresh();
    else if (index == 1)
        sensors->refresh();
    else
        commands->refresh();
}
