#pragma once

#include <QList>

class CEffect;
class CEffectParticle;
class QPainter;

// The live particles of one colour effect, owned by the list. Particles are
// held by pointer so that removing one from the middle copies no other.
class CEffectParticleList
{
public:
    CEffectParticleList() = default;
    ~CEffectParticleList();

    CEffectParticleList(const CEffectParticleList &) = delete;
    CEffectParticleList &operator=(const CEffectParticleList &) = delete;

    // The owning effect, whose grid bounds every added particle.
    void setEffect(CEffect *effect) { m_effect = effect; }
    CEffect *effect() const { return m_effect; }
    // Appends a copy bounded by the owning effect's grid.
    void add(const CEffectParticle &particle);
    // Advances every particle; drops those outside or faded out.
    void step();
    void draw(QPainter &painter) const;
    void clear();

    int size() const { return m_particles.size(); }
    const CEffectParticle &at(int i) const { return *m_particles.at(i); }

private:
    CEffect *m_effect = nullptr;
    QList<CEffectParticle *> m_particles;
};
