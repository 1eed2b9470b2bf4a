#pragma once

#include <QString>

// The project's register of media files (the files a project archive must
// carry), as the media parameter control uses it. The program installs its
// resource manager behind this interface; without one nothing is registered.
class IMediaRegistry
{
public:
    enum Kind { Image = 0, Audio = 1, Video = 2 };

    virtual ~IMediaRegistry();

    virtual void addRessource(int kind, const QString &path) = 0;
    virtual void removeRessource(int kind, const QString &path) = 0;
    // Name of the file as shown to the user; empty to show the path itself.
    virtual QString displayName(const QString &path) const = 0;

    // The installed register, or null.
    static IMediaRegistry *instance();
    // Installs a register (not owned); null removes it.
    static void setInstance(IMediaRegistry *registry);
};
