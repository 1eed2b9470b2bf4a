/*
 * Provides a concrete timeline block that can be written to XML and read back without the
 * controller. Timing, fades, loop settings and link travel as attributes of one element, while the
 * base class handles the sub-lines nested in it. Reading and writing use the same attribute names,
 * so a change to one side needs the same change on the other.
 */
#pragma once

// A timeline block for the tests: the base block plus what the controller's
// block class adds (its content length and its own attributes).

#include "CTimeLine.h"
#include "CTimeLineAutomation.h"
#include "CTimeLineBlock.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

// A block with a fixed content length and a small element of its own, as
// the controller's block writes one, around the base's sub-line list.
class TestBlock : public CTimeLineBlock
{
public:
    explicit TestBlock(CTimeLine *timeLine = nullptr, int content = 2000)
        : CTimeLineBlock(timeLine)
        , m_content(content)
    {
    }
    TestBlock(const TestBlock &other)
        : CTimeLineBlock(other)
        , m_content(other.m_content)
    {
    }
    // Deletes the automations held in the inherited list, so two blocks must not hold the same
    // automation.
    ~TestBlock() override { qDeleteAll(m_automations); }

    int contentDuration() const override { return m_content; }
    int rackType() const override { return 1; }

    bool loadAttributes(QXmlStreamReader &reader) override
    {
        // The attributes are taken first because the reader drops them once it moves on to the
        // child elements. A missing or unreadable number reads as 0, and a missing flag as false.
        const QXmlStreamAttributes a = reader.attributes();
        setUuid(a.value(QLatin1String("KVLUID")).toString());
        setName(a.value(QLatin1String("KVLTLNAME")).toString());
        setStartTime(KVLTime(a.value(QLatin1String("KVLTLSTARTTIME")).toInt()));
        setDuration(KVLTime(a.value(QLatin1String("KVLTLDURATION")).toInt()));
        setFadeIn(KVLTime(a.value(QLatin1String("KVLTLFADEIN")).toInt()));
        setFadeOut(KVLTime(a.value(QLatin1String("KVLTLFADEOUT")).toInt()));
        setRackPosition(KVLTime(a.value(QLatin1String("KVLTLRACKPOSITION")).toInt()));
        setLoopCount(a.value(QLatin1String("KVLTLLOOP")).toFloat());
        setCustomLoop(a.value(QLatin1String("KVLTLCUSTOMLOOP")).toInt() != 0);
        setLink(a.value(QLatin1String("KVLTLLINK")).toInt() != 0);
        bool ok = true;
        while (reader.readNextStartElement()) {
            // The loader stands before "&& ok" so that it runs even after an earlier list failed.
            // Skipping it would leave the reader inside that element.
            if (reader.name() == QLatin1String("KVLTLSUBLINES"))
                ok = loadSubLines(reader) && ok;
            else
                reader.skipCurrentElement();
        }
        return ok && !reader.hasError();
    }

    bool save(QXmlStreamWriter &writer) const override
    {
        writer.writeStartElement(QStringLiteral("KVLTLBLOCK"));
        writer.writeAttribute(QStringLiteral("KVLUID"), getUuid());
        writer.writeAttribute(QStringLiteral("KVLTLNAME"), name());
        writer.writeAttribute(QStringLiteral("KVLTLSTARTTIME"), QString::number(startTime().toTicks()));
        writer.writeAttribute(QStringLiteral("KVLTLDURATION"), QString::number(duration().toTicks()));
        writer.writeAttribute(QStringLiteral("KVLTLFADEIN"), QString::number(fadeIn().toTicks()));
        writer.writeAttribute(QStringLiteral("KVLTLFADEOUT"), QString::number(fadeOut().toTicks()));
        writer.writeAttribute(QStringLiteral("KVLTLRACKPOSITION"), QString::number(rackPosition().toTicks()));
        writer.writeAttribute(QStringLiteral("KVLTLLOOP"), QString::number(m_loopCount));
        writer.writeAttribute(QStringLiteral("KVLTLCUSTOMLOOP"), customLoop() ? QStringLiteral("1") : QStringLiteral("0"));
        writer.writeAttribute(QStringLiteral("KVLTLLINK"), link() ? QStringLiteral("1") : QStringLiteral("0"));
        // Sub-lines come after the last attribute, since the writer accepts attributes only
        // straight after the start tag.
        saveSubLines(writer);
        writer.writeEndElement();
        return true;
    }

    // Not written by save(): a block that is read back keeps the length its constructor received.
    int m_content;
};
