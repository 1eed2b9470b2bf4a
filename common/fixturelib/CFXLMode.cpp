#include "CFXLMode.h"

#include "CFXLChannel.h"
#include "CFXLPreset.h"
#include "CFXLReadBudget.h"
#include "CFXLXml.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"
#include "QtFXLFunctions.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {
const QString MODE_E_MODE = QStringLiteral("FXLMODE");
const QString MODE_E_CHANNEL = QStringLiteral("FXLCHANNEL");
const QString A_MODEINDEX = QStringLiteral("FXLMODEINDEX");
const QString A_NBCHANNEL = QStringLiteral("FXLNBCHANNEL");
} // namespace

CFXLMode::CFXLMode()
    : index(-1)
    , fixture(nullptr)
{
}

CFXLMode::CFXLMode(const CFXLMode *source)
    : CFXLMode()
{
    if (!source)
        return;
    fixture = source->fixture;
    index = source->index;
    QtFXLBuilder *builder = QtFXL::builder();
    for (const CFXLChannel *channel : source->channels) {
        CFXLChannel *copy = builder->createChannel(channel);
        copy->mode = this;
        channels.append(copy);
    }
}

CFXLMode::~CFXLMode()
{
    qDeleteAll(channels);
}

void CFXLMode::appendChannel(CFXLChannel *channel)
{
    channels.append(channel);
    channel->index = channels.size() - 1;
    channel->mode = this;
}

void CFXLMode::insertChannel(int position, CFXLChannel *channel)
{
    channels.insert(qBound(0, position, channels.size()), channel);
    for (int i = 0; i < channels.size(); ++i)
        channels.at(i)->index = i;
    channel->mode = this;
}

bool CFXLMode::read(QXmlStreamReader &xml, bool quickLoad)
{
    index = CFXLXml::has(xml, A_MODEINDEX) ? qint8(CFXLXml::integer(xml, A_MODEINDEX) & 0xFF) : qint8(-1);
    const int expected = CFXLXml::integer(xml, A_NBCHANNEL);
    QtFXLBuilder *builder = QtFXL::builder();
    int n = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (CFXLXml::isStart(xml, MODE_E_CHANNEL)) {
            if (!CFXLReadBudget::check(xml, n + 1, CFXLReadBudget::MaxChannelsPerMode, "Too many channels in a mode")
                || !CFXLReadBudget::takeChannel(xml))
                return false;
            CFXLChannel *channel = builder->createChannel();
            channel->index = n;
            channel->mode = this;
            if (quickLoad || channel->read(xml))
                channels.append(channel);
            else
                delete channel;
            ++n;
        } else if (CFXLXml::isEnd(xml, MODE_E_MODE)) {
            break;
        }
        if (xml.hasError())
            return false;
    }
    if (xml.hasError())
        return false;
    if (!quickLoad)
        inheritFinePresets(xml);
    if (xml.hasError())
        return false;
    return channels.size() == expected;
}

void CFXLMode::inheritFinePresets(QXmlStreamReader &xml)
{
    QtFXLBuilder *builder = QtFXL::builder();
    for (CFXLChannel *fine : channels) {
        if (!fine->lsb || fine->getNumberOfPresets() > 0)
            continue;
        const CFXLChannel *coarse = getChannel(fine->partnerIndex);
        if (!coarse || coarse == fine)
            continue;
        for (const QList<CFXLPreset *> &range : coarse->presets) {
            if (!CFXLReadBudget::takePresets(xml, range.size()))
                return;
            QList<CFXLPreset *> copies;
            for (const CFXLPreset *preset : range) {
                CFXLPreset *copy = builder->createPreset(preset);
                copy->channel = fine;
                copies.append(copy);
            }
            fine->presets.append(copies);
        }
    }
}

void CFXLMode::write(QXmlStreamWriter &xml) const
{
    xml.writeStartElement(MODE_E_MODE);
    if (index >= 0)
        writeIntAttribute(xml, A_MODEINDEX, index);
    writeIntAttribute(xml, A_NBCHANNEL, channels.size());
    for (const CFXLChannel *channel : channels)
        channel->write(xml);
    xml.writeEndElement();
}
