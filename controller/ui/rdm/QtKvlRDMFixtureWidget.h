#pragma once

#include "QWidgetFoldableListItem.h"

class CRdmFixture;
class QImageButton;

// The tile of one RDM responder in the list of its universe: its label and
// address, an identify button (the device's identify function) and the
// import tick of responders that can be imported.
class QtKvlRDMFixtureWidget : public QWidgetFoldableListItem
{
    Q_OBJECT

public:
    explicit QtKvlRDMFixtureWidget(QWidget *parent = nullptr);

    void setFixture(CRdmFixture *fixture);
    CRdmFixture *fixture() const { return shown; }
    void setShowUniverse(int universe) { showUniverse = universe; }
    void refresh();
    // The selected responder's tile is drawn in the pressed colours.
    void setSelected(bool selected);
    bool isSelected() const { return selectedTile; }
    QImageButton *identifyButton() const { return identify; }
    QImageButton *importButton() const { return importTick; }

signals:
    void toggleImportFixture(CRdmFixture *fixture, bool checked);

public slots:
    void onFixtureUpdate(CRdmFixture *fixture);
    void onImportChecked(bool checked);
    void onToggleOnOffFixture(bool on);

private:
    CRdmFixture *shown = nullptr;
    int showUniverse = -1;
    bool selectedTile = false;
    QColor plainTextColor;
    QImageButton *identify;
    QImageButton *importTick;
};
