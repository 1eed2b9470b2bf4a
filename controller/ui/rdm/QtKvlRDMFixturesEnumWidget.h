#pragma once

#include <QList>
#include <QWidget>

class CRdmFixture;
class OutputConfigDevice;
class QVBoxLayout;
class QtKvlRDMUniverseWidget;

// The scrolling list of the RDM dialog: one universe list per DMX port of
// the chosen device, with the responders the last discovery found on it.
class QtKvlRDMFixturesEnumWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QtKvlRDMFixturesEnumWidget(QWidget *parent = nullptr);

    // A different device clears the selection.
    void setDevice(OutputConfigDevice *device);
    void refresh();
    CRdmFixture *selectedFixture() const { return selected; }
    void setSelectedFixture(CRdmFixture *fixture);
    const QList<QtKvlRDMUniverseWidget *> &universeWidgets() const { return universes; }

signals:
    void fixtureSelected(CRdmFixture *fixture);
    void fixtureChecked(CRdmFixture *fixture);

public slots:
    void onFixtureSelected(CRdmFixture *fixture);
    void onFixtureChecked(CRdmFixture *fixture);

private:
    OutputConfigDevice *device = nullptr;
    CRdmFixture *selected = nullptr;
    QVBoxLayout *column;
    QList<QtKvlRDMUniverseWidget *> universes;
};
