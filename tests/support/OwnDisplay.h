#pragma once

#include <QProcess>
#include <QString>

namespace testsupport {

// An X display of the test's own (Xvfb, its number picked by the server),
// with the window manager when asked for and installed; both end with the
// object. What a test reads back from it shows only that test's windows,
// whatever else the suite runs at the same time. Usable before the
// application object exists (a test that runs its own windows on it sets
// DISPLAY before creating its QApplication).
class OwnDisplay
{
public:
    OwnDisplay() = default;
    OwnDisplay(const OwnDisplay &) = delete;
    OwnDisplay &operator=(const OwnDisplay &) = delete;
    ~OwnDisplay();

    // False when there is no Xvfb or it did not start.
    bool start(bool withWindowManager);
    // ":<number>", empty until started.
    QString name() const { return m_name; }
    QProcess &server() { return m_server; }

private:
    QProcess m_server;
    QProcess m_windowManager;
    QString m_name;
};

} // namespace testsupport
