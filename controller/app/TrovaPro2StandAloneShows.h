#pragma once

#include "QtKvlStandAloneShowWriter.h"
#include "QtKvlVariableManager.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class CSAControllerDevice;
class CSADevice;
class Frlk_Device;
class QAction;
class QDialogDeviceWizard;
class QTrovaPro2MainWindow;
class QtKvlStandAlonePageView;

// The program's one stand-alone show writer and the device wizard as the
// hardware output manager reaches them (through the program's output host):
// writing shows, testing a device's memory, reading a stored project back
// into the main window (which asks to save a modified project first), and
// creating, refreshing and showing the wizard. Also puts the device-import
// action into the main window, and the writer's progress and results (and
// the reasons the output manager refuses an operation) on the result line
// of the window's stand-alone page view. Without a main window (tests) the
// wizard is shown on its own and read projects are not opened.
class TrovaPro2StandAloneShows : public QObject
{
    Q_OBJECT

public:
    explicit TrovaPro2StandAloneShows(QTrovaPro2MainWindow *window = nullptr, QObject *parent = nullptr);
    ~TrovaPro2StandAloneShows() override;

    // Made once after the hardware output runs: registered with the
    // program's output host and the window's Tools menu.
    static void install(QTrovaPro2MainWindow *window);
    // Before the hardware output goes: an open wizard is closed.
    static void uninstall();
    static TrovaPro2StandAloneShows *instance();

    QtKvlStandAloneShowWriter &writer() { return showWriter; }
    QAction *importAction() const { return importDevicesAction; }

    bool writeShow(const QMap<CSAControllerDevice *, QString> &devices, int mode, const QString &path);
    bool testMemory(CSADevice *device, Frlk_Device *hardware);
    bool readProject(CSADevice *device, Frlk_Device *hardware);
    // The result line of the window's page view (none without one).
    void showResult(const QString &text);

    QDialogDeviceWizard *wizard() const;
    void refreshWizard();
    int createWizard(bool doNotDetect, bool autoConnect);
    void discardWizard();
    void showWizard();

protected:
    // Tells when a new wizard comes up on the screen.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QtKvlStandAlonePageView *pageView() const;
    // After a read opened the project: the controllers of it that stand for
    // the device read and are inactive, and where to make them active; empty
    // when there are none.
    static QString inactiveControllersNote(Frlk_Device *hardware);

    QPointer<QTrovaPro2MainWindow> window;
    QtKvlVariableManager tokens;
    QtKvlStandAloneShowWriter showWriter;
    QPointer<QDialogDeviceWizard> newWizard;
    // The new wizard that waited for the open message boxes (once each),
    // and whether it still waits.
    QPointer<QDialogDeviceWizard> waitedForMessages;
    bool waitingForMessages = false;
    QAction *importDevicesAction = nullptr;
    // The device a read runs on, and whether it opened its project.
    Frlk_Device *readFrom = nullptr;
    bool projectRead = false;
};
