/*
 * Passes media paths on to the resource manager while one exists and drops them otherwise; the
 * display name it gives is empty for every path.
 */
#include "QRessourceMediaRegistry.h"

#include "CRessourceManager.h"

QRessourceMediaRegistry::~QRessourceMediaRegistry() = default;

void QRessourceMediaRegistry::addRessource(int kind, const QString &path)
{
    if (CRessourceManager *manager = CRessourceManager::instance())
        manager->addRessource(kind, path);
}

void QRessourceMediaRegistry::removeRessource(int kind, const QString &path)
{
    if (CRessourceManager *manager = CRessourceManager::instance())
        manager->removeRessource(kind, path);
}

QString QRessourceMediaRegistry::displayName(const QString &) const
{
    return QString();
}

void QRessourceMediaRegistry::install()
{
    // Built on the first call; later calls hand over the same object again.
    static QRessourceMediaRegistry registry;
    IMediaRegistry::setInstance(&registry);
}
