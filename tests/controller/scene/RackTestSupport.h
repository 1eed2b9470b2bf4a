#pragma once

// A block rack kind for the tests: a fixed colour per slot parity, read and
// written with its beams, registered under a rack type code.

#include "CBlockRack.h"
#include "CBlockRackRegistry.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

class TestColourRack : public CBlockRack
{
public:
    explicit TestColourRack(CTimeLineBlockArchi *block)
        : CBlockRack(block)
    {
    }
    TestColourRack(const TestColourRack &other, CTimeLineBlockArchi *block)
        : CBlockRack(other, block)
        , level(other.level)
        , length(other.length)
    {
    }

    int rackType() const override { return 2; }
    QString displayName() const override { return QStringLiteral("PIXEL FX"); }
    bool isEffect() const override { return true; }
    bool hasTargets() const override { return true; }
    KVLTime durationTime() const override { return KVLTime(0, 0, length); }
    int duration() const override { return length; }
    void setDuration(const KVLTime &time) override { length = qMax(40, time.totalMsecs()); }

    // Red rises with the content tick; green tells the slots apart.
    QKvlColor colorAt(int tick, CFixtureBeam *, int slot) const override
    {
        QKvlColor c;
        c.clear();
        c.setComponent(0, float((tick % 50) / 50.0 * level));
        c.setComponent(1, slot % 2 ? 1.0f : 0.0f);
        c.setComponent(2, 0.25f);
        return c;
    }
    float valueAt(int group, int feature, int) const override
    {
        return group == -1 && feature == 2 ? level : -1.0f;
    }

    bool loadContent(QXmlStreamReader &reader) override
    {
        level = reader.attributes().value(QLatin1String("LEVEL")).toFloat();
        bool ok = true;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isEndElement() && reader.name() == QLatin1String("KVLRACK"))
                break;
            if (reader.isStartElement() && reader.name() == QLatin1String("KVLTLBEAMS"))
                ok = loadBeams(reader) && ok;
            else if (reader.isStartElement())
                reader.skipCurrentElement();
        }
        return ok;
    }
    bool saveContent(QXmlStreamWriter &writer) override
    {
        writer.writeAttribute(QStringLiteral("LEVEL"), QString::number(double(level)));
        return saveBeams(writer);
    }

    static void registerKind()
    {
        CBlockRackRegistry::registerKind(
            2, [](CTimeLineBlockArchi *block) -> CBlockRack * { return new TestColourRack(block); },
            [](const CBlockRack &source, CTimeLineBlockArchi *block) -> CBlockRack * {
                return new TestColourRack(static_cast<const TestColourRack &>(source), block);
            });
    }

    float level = 1.0f;
    int length = 2000;
};
