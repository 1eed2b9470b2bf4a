/*
 * Shows the responders of one universe as tiles, or a placeholder when there are none. setFixtures
 * stores the list and refresh fits the tiles to it by position, so a tile may show a different
 * responder afterwards. Clicks and import ticks from the tiles are passed on as signals that carry
 * the responder.
 */
#include "QtKvlRDMUniverseWidget.h"

#include "CRdmFixture.h"
#include "QtKvlRDMFixtureEmptyWidget.h"
#include "QtKvlRDMFixtureWidget.h"
#include "QtKvlWord.h"

#include <QLayout>

QtKvlRDMUniverseWidget::QtKvlRDMUniverseWidget(QWidget *parent)
    : QWidgetFoldableList(parent, true)
{
    setObjectName(QStringLiteral("QtKvlRDMUniverseWidget"));
}

void QtKvlRDMUniverseWidget::setFixtures(const QList<CRdmFixture *> &list)
{
    fixtures = list;
    refresh();
}

void QtKvlRDMUniverseWidget::refresh()
{
    // The index counts from 0 and the title from 1, so index 0 reads as input 1.
    setTitle(QtKvlWord::tr(QStringLiteral("Input")) + QLatin1Char(' ') + QString::number(universeIndex + 1));
    QLayout *layout = contentWidget()->layout();
    if (fixtures.isEmpty()) {
        if (!empty) {
            empty = new QtKvlRDMFixtureEmptyWidget(contentWidget());
            layout->addWidget(empty);
        }
        empty->show();
    } else if (empty) {
        layout->removeWidget(empty);
        empty->hide();
        empty->deleteLater();
        empty = nullptr;
    }
    // Surplus tiles go from the end: with five tiles and three responders the last two are
    // removed, and the first three are filled again below.
    while (fixtureTiles.size() > fixtures.size()) {
        QtKvlRDMFixtureWidget *tile = fixtureTiles.takeLast();
        // A queued click on a tile on its way out reaches no responder.
        tile->setFixture(nullptr);
        layout->removeWidget(tile);
        tile->hide();
        tile->deleteLater();
    }
    while (fixtureTiles.size() < fixtures.size()) {
        auto *tile = new QtKvlRDMFixtureWidget(contentWidget());
        connect(tile, &QAbstractButton::clicked, this, &QtKvlRDMUniverseWidget::onFixtureSelected);
        connect(tile, &QtKvlRDMFixtureWidget::toggleImportFixture, this,
                &QtKvlRDMUniverseWidget::onToggleImportFixture);
        layout->addWidget(tile);
        fixtureTiles.append(tile);
    }
    for (int i = 0; i < fixtureTiles.size(); ++i) {
        QtKvlRDMFixtureWidget *tile = fixtureTiles.at(i);
        // The universe and the responder are set before refresh, which builds the address text
        // from both.
        tile->setShowUniverse(showUniverse);
        tile->setFixture(fixtures.at(i));
        tile->setSelected(selected && fixtures.at(i) == selected);
        tile->refresh();
        tile->show();
    }
}

void QtKvlRDMUniverseWidget::markSelected(CRdmFixture *fixture)
{
    selected = fixture;
    // Compares pointers only; null unmarks all the tiles.
    for (QtKvlRDMFixtureWidget *tile : qAsConst(fixtureTiles))
        tile->setSelected(fixture && tile->fixture() == fixture);
}

void QtKvlRDMUniverseWidget::onFixtureSelected()
{
    // sender() is null when the slot is called directly rather than by a signal; nothing is
    // emitted then.
    auto *tile = qobject_cast<QtKvlRDMFixtureWidget *>(sender());
    if (tile)
        emit fixtureSelected(tile->fixture());
}

void QtKvlRDMUniverseWidget::onToggleImportFixture(CRdmFixture *pRdmFixture, bool)
{
    // The checked state can be dropped here, because the tile has already stored it in the
    // responder.
    emit fixtureChecked(pRdmFixture);
}
