#pragma once

#include "CBlockRack.h"

class CEffect;
class QEffectParameter;

// Base of the block racks that play an effect (pixel, mapping and position
// effect racks). It owns the effect, keeps the effect's element count equal
// to the rack's target count, registers the effect's media file with the
// resource manager, and reads and writes the effect inside the rack element.
//
// The effect racks are registered with CBlockRackRegistry by
// registerRackKinds(), which the program calls once at start-up.
class CBlockRackWithEffect : public CBlockRack
{
public:
    // A new rack taking the effect over unchanged (no media registration).
    CBlockRackWithEffect(CTimeLineBlockArchi *block, CEffect *effect);
    // A copy: the other's selection and target count and a clone of its
    // effect, whose media file is registered.
    CBlockRackWithEffect(const CBlockRackWithEffect &other, CTimeLineBlockArchi *block);
    ~CBlockRackWithEffect() override;

    CEffect *effect() const { return m_effect; }
    // Does not delete a previous effect.
    void setEffect(CEffect *effect) { m_effect = effect; }

    // A new effect of the same kind with the same parameter values, duration
    // and element count; its computation runs. Null for a null effect or a
    // kind the catalogue cannot make.
    static CEffect *cloneEffect(const CEffect *effect);
    // The text of the effect's first media-file parameter, or an empty text.
    QString mediaPath() const;
    // Reads the effect's duration and parameters from its EFFECT element;
    // the effect is left suspended.
    virtual bool loadEffect(CEffect *effect, QXmlStreamReader &reader);

    // CRack
    KVLTime durationTime() const override;
    int duration() const override;
    void setDuration(const KVLTime &time) override;
    bool loadContent(QXmlStreamReader &reader) override;
    bool saveContent(QXmlStreamWriter &writer) override;

    // CBlockRack
    bool isEffect() const override { return true; }
    void setMediaCounted(bool counted) override;
    void update() override;
    bool loadLegacyEffect(QXmlStreamReader &reader) override;

    // Registers rack codes 2, 3 and 4 and the rack-for-effect function.
    static void registerRackKinds();
    // Resource kind of a media path: 2 (videos) for the extensions "avi",
    // "mp4", "mov" and "webm" (exact case), else 0 (images).
    static int mediaKindOf(const QString &path);
    // Moves one use of an effect's media file in the media register from
    // one file to another (a broken link fixed, the media copied beside a
    // saved project), so that an archive holds the file the effect shows.
    // Not under the engine lock: the register reads the files.
    static void moveMediaUse(const QString &from, const QString &to);

protected:
    // The effect-rack part of update(): element count = target count, unless
    // this is a mapping rack.
    void updateEffectResolution();

private:
    // One use of the effect's current media file (under its form before
    // packing), taken by a copy or a read and let go of when the rack goes
    // or reads another effect. A new rack's effect has no file yet: the
    // choice in the effect's settings registers it.
    void registerMedia();
    void unregisterMedia();

    CEffect *m_effect;
    bool m_mediaCounted = true;
};
