// Time triggers in their two stored forms: the comma text of projects and
// the packed bytes of stand-alone shows. Any input must read without fault,
// and what the program writes back must read as the same trigger.

#include "FuzzQtSupport.h"

#include "CTimeTrigger.h"

#include <cstdlib>

namespace {

QList<QByteArray> triggerSeeds()
{
    QList<QByteArray> seeds;
    CTimeTrigger everyDay;
    seeds << "T" + everyDay.toString().toUtf8();
    CTimeTrigger once;
    once.setModes(CTimeTrigger::TimeOnce, CTimeTrigger::DateRange);
    once.setTime(20, 30);
    once.setFirstDate(12, 24);
    once.setSecondDate(1, 6);
    seeds << "T" + once.toString().toUtf8();
    CTimeTrigger sun;
    sun.setModes(CTimeTrigger::TimeSun, CTimeTrigger::DateOnce);
    sun.setSunFlag(1);
    sun.setSecondTime(0, 45);
    seeds << "T" + sun.toString().toUtf8();
    for (const CTimeTrigger &t : {everyDay, once, sun}) {
        uint8_t packed[CTimeTrigger::MaxPackedSize];
        const int n = t.toBytes(packed, sizeof(packed));
        seeds << "B" + QByteArray(reinterpret_cast<const char *>(packed), n);
    }
    return seeds;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    trovafuzz::initialiseQt(argc, argv);
    if (trovafuzz::seedFolder())
        trovafuzz::writeSeedsAndExit("time_trigger", trovafuzz::seedsOf(triggerSeeds()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // First byte: 'B' the packed form, anything else the text form.
    if (size < 1 || size > 4096)
        return trovafuzz::PassedOver;
    CTimeTrigger trigger;
    if (data[0] == 'B')
        trigger = CTimeTrigger(data + 1, int(size - 1));
    else
        trigger = CTimeTrigger(QString::fromUtf8(trovafuzz::bytesOf(data + 1, size - 1)));
    const QString text = trigger.toString();
    if (CTimeTrigger(text) != trigger || CTimeTrigger(text).toString() != text)
        std::abort(); // the text form does not keep the trigger
    uint8_t packed[CTimeTrigger::MaxPackedSize];
    const int n = trigger.toBytes(packed, sizeof(packed));
    if (n <= 0 || n > CTimeTrigger::MaxPackedSize)
        std::abort();
    if (CTimeTrigger(packed, n).toBytes(packed, sizeof(packed)) != n)
        std::abort();
    int hour = 0, minute = 0;
    trigger.getTime(hour, minute);
    return 0;
}
