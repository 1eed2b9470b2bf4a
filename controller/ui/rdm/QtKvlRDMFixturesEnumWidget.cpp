/*
 * Keeps one universe list per DMX port of the chosen device and holds the one selection they
 * share. A click on a tile arrives through its universe list at onFixtureSelected, which marks the
 * responder in all lists before passing the signal on. setDevice only stores the device; refresh
 * then matches the lists to its ports and fills them from the manager.
 */
#include "QtKvlRDMFixturesEnumWidget.h"

#include "OutputConfigDevice.h"
#include "QWidgetFoldableList.h"
#include "QtKvlRDMManager.h"
#include "QtKvlRDMUniverseWidget.h"

#include <QVBoxLayout>

QtKvlRDMFixturesEnumWidget::QtKvlRDMFixturesEnumWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QWidgetEffectWindow"));
    column = QWidgetFoldableList::buildListColumn(this);
}

void QtKvlRDMFixturesEnumWidget::setDevice(OutputConfigDevice *configDevice)
{
    if (configDevice != device)
        setSelectedFixture(nullptr);
    device = configDevice;
}

void QtKvlRDMFixturesEnumWidget::setSelectedFixture(CRdmFixture *fixture)
{
    selected = fixture;
    // Each list is told, so the one that held the previous selection unmarks its tile.
    for (QtKvlRDMUniverseWidget *widget : qAsConst(universes))
        widget->markSelected(fixture);
}

void QtKvlRDMFixturesEnumWidget::refresh()
{
    // Other kinds of port are left out, so positions here count DMX ports only: with DMX, another
    // kind, DMX, the two lists get index 0 and 1.
    QList<const OutputConfigPort *> ports;
    if (device)
        for (int i = 0; i < device->universeCount(); ++i)
            if (const OutputConfigPort *port = device->universeAt(i))
                if (port->kind == OutputConfigPort::DmxPort)
                    ports.append(port);
    while (universes.size() > ports.size()) {
        QtKvlRDMUniverseWidget *widget = universes.takeLast();
        column->removeWidget(widget);
        widget->hide();
        // Deleted later because refresh can run inside a click signal that came from this very
        // widget.
        widget->deleteLater();
    }
    QtKvlRDMManager *rdm = QtKvlRDMManager::instance();
    for (int i = 0; i < ports.size(); ++i) {
        if (i == universes.size()) {
            auto *widget = new QtKvlRDMUniverseWidget(this);
            connect(widget, &QtKvlRDMUniverseWidget::fixtureSelected, this,
                    &QtKvlRDMFixturesEnumWidget::onFixtureSelected);
            connect(widget, &QtKvlRDMUniverseWidget::fixtureChecked, this,
                    &QtKvlRDMFixturesEnumWidget::onFixtureChecked);
            column->addWidget(widget);
            universes.append(widget);
        }
        QtKvlRDMUniverseWidget *widget = universes.at(i);
        widget->setShowUniverse(ports.at(i)->targetNumber() + 1);
        widget->setUniverseIndex(i);
        // Set before setFixtures, which rebuilds the tiles and marks them from this value.
        widget->markSelected(selected);
        widget->setFixtures(rdm ? rdm->fixtures(i) : QList<CRdmFixture *>());
        widget->show();
    }
}

void QtKvlRDMFixturesEnumWidget::onFixtureSelected(CRdmFixture *fixture)
{
    setSelectedFixture(fixture);
    emit fixtureSelected(fixture);
}

void QtKvlRDMFixturesEnumWidget::onFixtureChecked(CRdmFixture *fixture)
{
    emit fixtureChecked(fixture);
}
