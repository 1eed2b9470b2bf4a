#pragma once

#include <QProcess>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A display of the test's own: an Xvfb server that picks a free display
// number itself and, when asked and installed, the openbox window manager on
// it, managing windows by the time start() returns. Both end with the object.
// Needs no QCoreApplication, so a test may start it before its QApplication
// and run its windows on it.
class OwnDisplay
{
public:
    OwnDisplay() = default;
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay &) = delete;
    OwnDisplay &operator=(const OwnDisplay &) = delete;

    // False when there is no Xvfb or it did not start; a missing or failing
    // window manager leaves the display without one (see windowManaged()).
    bool start(bool withWindowManager, const QSize &screen = QSize(1280, 1024));
    // start(), and once started, this process's display: the windows of the
    // QApplication made after it show there, through xcb.
    bool startForThisProcess(bool withWindowManager, const QSize &screen = QSize(1280, 1024));
    // Whether the window manager runs and manages the display's windows.
    bool windowManaged() const { return m_managed; }

    QProcess server;
    QProcess windowManager;
    // ":<number>", for DISPLAY.
    QString name;

private:
    bool startWindowManager();

    QTemporaryDir m_home;
    bool m_managed = false;
};

} // namespace testsupport
