#pragma once

#include "QWidgetFoldableList.h"

#include <QList>

class CRdmFixture;
class QtKvlRDMFixtureEmptyWidget;
class QtKvlRDMFixtureWidget;

// The titled, foldable list of the responders of one universe: a tile per
// responder, or one "No RDM fixture found" tile. Tiles are reused across
// refreshes; only the difference is created or deleted.
class QtKvlRDMUniverseWidget : public QWidgetFoldableList
{
    Q_OBJECT

public:
    explicit QtKvlRDMUniverseWidget(QWidget *parent = nullptr);

    void setUniverseIndex(int index) { universeIndex = index; }
    int universe() const { return universeIndex; }
    void setShowUniverse(int universe) { showUniverse = universe; }
    void setFixtures(const QList<CRdmFixture *> &list);
    void refresh();
    // Marks the tile of that responder (none for null) as the selected one.
    void markSelected(CRdmFixture *fixture);
    const QList<QtKvlRDMFixtureWidget *> &tiles() const { return fixtureTiles; }
    QtKvlRDMFixtureEmptyWidget *emptyTile() const { return empty; }

signals:
    void fixtureSelected(CRdmFixture *pRdmFixture);
    void fixtureChecked(CRdmFixture *pRdmFixture);

public slots:
    void onFixtureSelected();
    void onToggleImportFixture(CRdmFixture *pRdmFixture, bool bSelected);

private:
    int universeIndex = -1;
    int showUniverse = 0;
    QList<CRdmFixture *> fixtures;
    CRdmFixture *selected = nullptr;
    QList<QtKvlRDMFixtureWidget *> fixtureTiles;
    QtKvlRDMFixtureEmptyWidget *empty = nullptr;
};
