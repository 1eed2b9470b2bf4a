#pragma once

#include <QString>

namespace com3d2 {

// Where this user's programs of one login learn the names of their link
// segments. The segments live in the machine-wide /dev/shm, where anybody
// may create a name first; their real names carry a token that only this
// user can read: it is announced in a file of the user's runtime folder
// (XDG_RUNTIME_DIR, which must be a folder of this user closed to others),
// named after the link's key prefix and the login ("Com3D2_Link.d0").
//
// While a link opens, it holds the announcement's lock: it reuses the token
// announced when a program of it is running (its settings segment is held),
// else it announces a fresh one, so that every new run of the link gets
// names nobody has seen. The lock is held until the link's settings segment
// is open, so that a second program starting at the same moment finds it.
class CLinkAnnouncement
{
public:
    // The login is the display name as segmentKey() takes it.
    explicit CLinkAnnouncement(const QString &display);
    ~CLinkAnnouncement();
    CLinkAnnouncement(const CLinkAnnouncement &) = delete;
    CLinkAnnouncement &operator=(const CLinkAnnouncement &) = delete;

    // Opens (creating it, mode 0600) and locks the announcement; false with
    // the reason in refusal() when the runtime folder or the file is not
    // this user's alone.
    bool open();
    void close();
    QString refusal() const { return refusalText; }
    QString path() const { return filePath; }

    // The token announced ("" when none or not one); needs open().
    QString announced() const;
    // Replaces the announced token; needs open().
    bool announce(const QString &token);

    // 128 random bits from the system's generator, in hexadecimal.
    static QString freshToken();
    static bool isToken(const QString &text);
    // The token the login's announcement holds now, read under its lock;
    // "" when there is none.
    static QString currentToken(const QString &display);

    // The runtime folder, checked: a folder owned by this user and closed
    // to everybody else; "" with the reason in why otherwise.
    static QString runtimeFolder(QString *why = nullptr);
    // The file of a login's announcement in a runtime folder.
    static QString announcementPath(const QString &folder, const QString &display);

private:
    QString login;
    QString filePath;
    QString refusalText;
    int fd = -1;
};

} // namespace com3d2
