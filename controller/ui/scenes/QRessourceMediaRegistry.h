#pragma once

#include "IMediaRegistry.h"

// Registers the files that the kit's media controls choose with the
// project's resource manager (CRessourceManager::instance), so that a
// project archive carries them.
class QRessourceMediaRegistry : public IMediaRegistry
{
public:
    ~QRessourceMediaRegistry() override;

    void addRessource(int kind, const QString &path) override;
    void removeRessource(int kind, const QString &path) override;
    QString displayName(const QString &path) const override;

    // Installs a process-wide registry (once).
    static void install();
};
