#pragma once

#include <QString>

class QImage;
class QPixmap;

namespace testsupport {

// Pictures a test takes for a person to look at. They are kept only when
// TROVA_SCREENSHOT_DIR names a folder (written there under the name given);
// otherwise nothing is written, so that tests running side by side never
// write into a shared folder.
class TestScreenshots
{
public:
    // The folder pictures are kept in, or "" when none is asked for.
    static QString folder();
    // Keeps the picture as folder()/name; true when it was written or when
    // none is asked for, false when the folder could not take it.
    static bool keep(const QImage &picture, const QString &name);
    static bool keep(const QPixmap &picture, const QString &name);
};

} // namespace testsupport
