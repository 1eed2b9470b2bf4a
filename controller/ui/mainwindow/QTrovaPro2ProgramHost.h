#pragma once

#include <QString>

class CShowArchi;
class QTrovaPro2MainWindow;

// What the main window asks of the program. When it replaces the open
// project: the engine and the outputs let go of the old project before it is
// deleted, a new project is made with the program's classes, and the engine
// takes the new one once it is complete. Besides: whether a device operation
// runs, the update check and the brand. The program installs its own host; this one
// serves a window without engine (tests, tools).
class QTrovaPro2ProgramHost
{
public:
    virtual ~QTrovaPro2ProgramHost();

    // The window the host serves (it may connect the program's signals).
    virtual void attachWindow(QTrovaPro2MainWindow *window);

    // Nothing reads the current project after this (it is about to go).
    virtual void releaseProject();
    // A new, empty project, made through the core builder; it is the current
    // show. Whatever the program keeps per project is reset here.
    virtual CShowArchi *createProject();
    // A new project for the user to build on: createProject() with the
    // global zone, which lists every fixture and holds the scenes. Every
    // empty project (new, plain start, after a file that cannot be read) is
    // made here.
    CShowArchi *makeEmptyProject();
    // Reads a show of the previous generation (".shw") into the project
    // createProject() has just made (the current show). False, with the
    // reason, when it cannot be imported (a quit asked meanwhile ends it
    // too); this host has no importer. The window holds the process lock
    // around it.
    virtual bool importLegacyShow(CShowArchi *project, const QString &path, QString *error);
    // The project is complete: the engine and the outputs work on it.
    virtual void activateProject(CShowArchi *project);
    // Fixtures moved on the plan: the program tells the 3D visualizer.
    virtual void publishFixturePositions();
    // A device operation runs: the program must not quit now.
    virtual bool isHardwareBusy() const;
    // Looks for a newer release (silent: tell nothing but a newer release;
    // force: offer the latest even when it is not newer). False when the
    // program has no update check.
    virtual bool checkForUpdate(bool silent, bool force);
    // The brand code handed to online services (empty without a program).
    virtual QString brandCode() const;
};
