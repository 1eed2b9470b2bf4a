#pragma once

#include "QTrovaPro2ProgramHost.h"

#include <QMetaObject>
#include <QString>

class TrovaPro2UpdateCheck;

// The controller's services to its main window: the engine tick, the outputs
// and the visualizer follow the project the window opens, a new project
// forgets the LED-pixel profile choices of the one before; the update
// check and the brand are the program's.
class TrovaPro2ProgramHost : public QTrovaPro2ProgramHost
{
public:
    TrovaPro2ProgramHost();
    ~TrovaPro2ProgramHost() override;

    // The hardware output's device changes reach the window (its messages
    // go through TrovaPro2::tellUser).
    void attachWindow(QTrovaPro2MainWindow *window) override;
    void releaseProject() override;
    CShowArchi *createProject() override;
    // Through CTrovaShowLoader, as the command line imports one.
    bool importLegacyShow(CShowArchi *project, const QString &path, QString *error) override;
    void publishFixturePositions() override;
    void activateProject(CShowArchi *project) override;
    bool isHardwareBusy() const override;
    bool checkForUpdate(bool silent, bool force) override;
    QString brandCode() const override;

    // What the program keeps per project goes (the LED-pixel profiles
    // chosen for the buses).
    static void resetProjectState();

    // Not owned; it must outlive the window (null: no update check). The
    // installer's download then shows its progress over the window; once
    // the download dialog has accepted the checked file, offerInstaller.
    void setUpdateCheck(TrovaPro2UpdateCheck *check);

    // A downloaded, checked installer: the window asks whether to quit now
    // to install it (and, when the project is modified, whether to save).
    // Only when it may quit does the file become the program's pending
    // process, started after shut-down, and the program quits; otherwise
    // nothing is queued (the file stays where it was downloaded).
    void offerInstaller(const QString &path);

protected:
    // Ends the event loop (the program then shuts down).
    virtual void quitProgram();

private:
    TrovaPro2UpdateCheck *updateCheck = nullptr;
    QMetaObject::Connection installerConnection;
    QTrovaPro2MainWindow *window = nullptr;
};
