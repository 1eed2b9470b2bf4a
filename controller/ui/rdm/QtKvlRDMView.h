/*
 * Declares the widget that joins a responder list and the panel of one responder: its slots take
 * in loading, selection and edit events, and its signals announce changes of selection, check,
 * profile and address. Those signals carry no argument, so a listener asks the widgets behind the
 * accessors for details.
 */
#pragma once

#include <QMutex>
#include <QWidget>

class CRdmFixture;
class QBusyIndicator;
class QtKvlRDMFixtureInfoWidget;
class QtKvlRDMFixturesEnumWidget;

// The body of the RDM dialog: the responder list, the panel of the
// selected responder (or a placeholder) and a busy indicator over both.
class QtKvlRDMView : public QWidget
{
    Q_OBJECT

public:
    explicit QtKvlRDMView(QWidget *parent = nullptr);

    void resetSelection();
    void refreshSelection();
    QtKvlRDMFixturesEnumWidget *fixtureList() const { return list; }
    QtKvlRDMFixtureInfoWidget *fixturePanel() const { return panel; }
    QWidget *placeholder() const { return empty; }
    QBusyIndicator *busyIndicator() const { return busy; }

signals:
    void fixtureSelectionChanged();
    void fixtureChecked();
    void fixtureProfileChanged();
    void fixtureAddressChanged();

public slots:
    // Overloaded, so a connect by member pointer has to pick one with qOverload.
    void onStartLoading();
    void onStartLoading(const QString &message);
    void onStopLoading();
    void onEndFixturesEnumeration();
    void onFixtureSelected(CRdmFixture *fixture);
    void onFixtureChecked(CRdmFixture *fixture);
    void onFxlProfileChanged();
    void onAddressChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QMutex busyLock;
    // No initialiser here: the constructor must set these pointers before an accessor is used.
    QBusyIndicator *busy;
    QtKvlRDMFixturesEnumWidget *list;
    QtKvlRDMFixtureInfoWidget *panel;
    QWidget *empty;
};
