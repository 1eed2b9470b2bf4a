/*
 * Declares the panel that hands one responder to its pages and shows them one at a time through a
 * tab bar.
 */
#pragma once

#include <QWidget>

class CRdmFixture;
class QTabBar;
class QtKvlRDMCommandsTab;
class QtKvlRDMFixtureGeneralTab;
class QtKvlRDMSensorsTab;

// The right-hand panel of the RDM dialog: the General and Sensors tabs of
// the selected responder.
class QtKvlRDMFixtureInfoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QtKvlRDMFixtureInfoWidget(QWidget *parent = nullptr);

    // The responder is passed on to the General and Sensors pages; the panel keeps no pointer of
    // its own.
    void setFixture(CRdmFixture *fixture);
    void showTab(int index);
    int currentTab() const { return tabIndex; }
    QTabBar *tabBar() const { return tabs; }
    QtKvlRDMFixtureGeneralTab *generalTab() const { return general; }
    QtKvlRDMSensorsTab *sensorsTab() const { return sensors; }

signals:
    void fxlProfileChanged();
    void addressChanged();

public slots:
    void onTabChanged(int index);

private:
    // Set by onTabChanged: 0 is General, 1 Sensors, 2 Commands.
    int tabIndex = 0;
    QTabBar *tabs;
    QtKvlRDMFixtureGeneralTab *general;
    QtKvlRDMCommandsTab *commands;
    QtKvlRDMSensorsTab *sensors;
};
