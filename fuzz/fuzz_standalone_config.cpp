// The stand-alone part of projects: a configuration element and variable
// elements. Any input must read without fault, and what the program writes
// must read back and write the same bytes again.

#include "FuzzStandAloneSupport.h"

#include <QByteArray>
#include <QList>

#include <cstdlib>

namespace {

using trovafuzz::FuzzStandAloneRead;
using trovafuzz::fuzzStandAloneRead;
using trovafuzz::fuzzStandAloneWrite;

QList<QByteArray> fuzzStandAloneSeeds()
{
    // A document in another encoding with an unpaired surrogate in a name
    // (it once read, then wrote empty names: the program reads it with
    // U+FFFD in its place).
    const QByteArray utf7("<?xml version=\"1.0\" encoding=\"UTF7\"?><KVLVARIABLE KVLTLNAME=\"v+2AA-x\"/>");
    return {fuzzStandAloneWrite(trovafuzz::fuzzStandAloneSample()), utf7};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    trovafuzz::initialiseQt(argc, argv);
    if (trovafuzz::seedFolder())
        trovafuzz::writeSeedsAndExit("standalone_config", trovafuzz::seedsOf(fuzzStandAloneSeeds()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return trovafuzz::PassedOver;
    const FuzzStandAloneRead first = fuzzStandAloneRead(trovafuzz::bytesOf(data, size));
    const QByteArray written = fuzzStandAloneWrite(first);
    const FuzzStandAloneRead second = fuzzStandAloneRead(written);
    if (fuzzStandAloneWrite(second) != written)
        std::abort(); // what the program wrote does not read back the same
    return 0;
}
