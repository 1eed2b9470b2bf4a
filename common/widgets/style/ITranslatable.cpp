/*
 * Keeps one list of live objects that constructor and destructor maintain, and walks it to
 * retranslate them all.
 */
#include "ITranslatable.h"

#include <QVector>

namespace {
// Function-local static: the list exists before the first registration, even one made during
// static initialisation.
QVector<ITranslatable *> &translatableRegistry()
{
    static QVector<ITranslatable *> registry;
    return registry;
}
} // namespace

ITranslatable::ITranslatable()
{
    translatableRegistry().append(this);
}

ITranslatable::~ITranslatable()
{
    QVector<ITranslatable *> &registry = translatableRegistry();
    const int index = registry.indexOf(this);
    if (index >= 0)
        registry.remove(index);
}

int ITranslatable::retranslateAll()
{
    QVector<ITranslatable *> &registry = translatableRegistry();
    for (int i = 0; i < registry.size(); ++i)
        registry.at(i)->retranslate();
    return registry.size();
}
