#pragma once

#include <QString>

namespace testsupport {

// A network of the test process's own: a network namespace that holds
// nothing but its loopback interface, brought up. Entered from main()
// before the QApplication (and before any thread starts: threads made
// earlier stay outside), it lets the test's sockets take the protocols'
// standard ports on loopback addresses (127.0.0.2:6454, 127.0.3.3:5568...)
// without meeting another program's, and keeps what the test sends off the
// machine's networks. It needs the right to make a namespace: root, or
// unprivileged user namespaces; otherwise enter() is false and error()
// says why, and the process stays on the machine's network.
class OwnNetwork
{
public:
    static bool enter();
    static bool entered();
    static QString error();
};

} // namespace testsupport
