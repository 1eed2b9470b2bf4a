/*
 * Holds heap copies of the particles, advances and prunes them, and paints them in the order they
 * were added, so later ones cover earlier ones.
 */
#include "CEffectParticleList.h"

#include "CEffectColor.h"
#include "CEffectParticle.h"

CEffectParticleList::~CEffectParticleList()
{
    clear();
}

void CEffectParticleList::add(const CEffectParticle &particle)
{
    auto *copy = new CEffectParticle(particle);
    // Without a colour effect as owner, the copy keeps the bounds it came with.
    if (auto *colour = qobject_cast<CEffectColor *>(m_effect)) {
        copy->boundWidth = int(colour->frameWidth());
        copy->boundHeight = int(colour->frameHeight());
    }
    m_particles.append(copy);
}

void CEffectParticleList::step()
{
    // The index stays put after a removal, because the next particle slides into the freed place.
    for (int i = 0; i < m_particles.size();) {
        CEffectParticle *p = m_particles.at(i);
        const float level = p->advance();
        if (p->isOutside() || level <= 0.0f) {
            delete p;
            m_particles.removeAt(i);
        } else {
            ++i;
        }
    }
}

void CEffectParticleList::draw(QPainter &painter) const
{
    for (const CEffectParticle *p : m_particles)
        p->draw(painter);
}

void CEffectParticleList::clear()
{
    qDeleteAll(m_particles);
    m_particles.clear();
}
