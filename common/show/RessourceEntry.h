#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One media file registered with the resource manager (kinds Audios, Videos
// and Other). The content is read once, when the entry is made, so that an
// archive can be written later without the file being present any more.
struct RessourceEntry
{
    // Path under which the file was registered; also its table key. For a
    // file that came from an archive, the path that the manifest records.
    QString initialPath;
    // Copy in the temporary folder for an entry made from an archive; a null
    // string (not merely an empty one) for an entry read from its own path.
    QString extractedPath;
    QByteArray data;
    // Registrations not yet removed; entries made from an archive start at 0.
    qint32 useCount = 0;
    // Uses that an undo step keeps (holdRessource): not counted, so the next
    // archive leaves the file out, yet the entry and its content stay.
    qint32 heldCount = 0;
    // The file is larger than an entry can hold (2 GB, less for pictures):
    // its content is not held, and an archive that needs it is refused.
    bool tooLarge = false;
    // The file could not be read when its first use came (a broken link):
    // the entry only keeps the uses counted, so that each use let go of
    // later is one of its own and not another block's. Such an entry is not
    // shown as registered and never packed, until a later use finds the
    // file and reads it.
    bool unread = false;
    // Every spelling the file was counted under (cleaned), so that it is
    // still found under each one once a link on the way has gone.
    QStringList spellings;
};
