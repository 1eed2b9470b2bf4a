#pragma once

#include <QString>

// Where the fixture-profile library lies. The profile library registers its
// locator here at start-up, so that the core can offer that folder in its
// dialogs without depending on the profile library.
class QKvlLibraryPath
{
public:
    using Provider = QString (*)();
    static void setProvider(Provider provider);
    // The library folder, or an empty text while no provider is registered.
    static QString get();

private:
    QKvlLibraryPath() = delete;
};
