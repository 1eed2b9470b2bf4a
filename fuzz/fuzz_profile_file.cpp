// Profile files (".fxl2", scrambled or plain XML) as the library reads them
// from disk. A profile that reads as valid must also read back from what
// the program writes for it.

#include "FuzzShowSupport.h"

#include "CFXLProfileFile.h"

#include <cstdlib>
#include <memory>

namespace {

QByteArray profileFuzzFile(const QString &relative)
{
    QFile file(trovafuzz::fuzzLibraryPath() + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QByteArray> profileSeeds()
{
    QList<QByteArray> seeds;
    for (int beams : {1, 4}) {
        std::unique_ptr<CFXLFixture> p(trovafuzz::fuzzProfile(QStringLiteral("Seed/Profile%1.fxl2").arg(beams), beams));
        const QString name = QStringLiteral("Seed/Profile%1.fxl2").arg(beams);
        if (p->saveFile(name))
            seeds << profileFuzzFile(name); // scrambled, as the program writes it
        seeds << p->toDocument(false);      // plain XML, also accepted
    }
    return seeds;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    trovafuzz::initialiseShow(argc, argv);
    if (trovafuzz::seedFolder())
        trovafuzz::writeSeedsAndExit("profile_file", trovafuzz::seedsOf(profileSeeds()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1024 * 1024)
        return trovafuzz::PassedOver;
    QDir().mkpath(trovafuzz::fuzzLibraryPath() + QStringLiteral("Fuzz"));
    QFile file(trovafuzz::fuzzLibraryPath() + QStringLiteral("Fuzz/Input.fxl2"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        return trovafuzz::PassedOver;
    file.close();
    std::unique_ptr<CFXLFixture> profile(QtFXL::builder()->createFixture(QStringLiteral("Fuzz/Input.fxl2"), false));
    if (!profile || !profile->isValid())
        return 0;
    (void)profile->getFeatureList();
    const QByteArray document = profile->toDocument(false);
    QFile again(trovafuzz::fuzzLibraryPath() + QStringLiteral("Fuzz/Again.fxl2"));
    if (!again.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    again.write(document);
    again.close();
    std::unique_ptr<CFXLFixture> reread(QtFXL::builder()->createFixture(QStringLiteral("Fuzz/Again.fxl2"), false));
    if (!reread || !reread->isValid())
        std::abort(); // the program cannot read back the profile it wrote
    // The name follows the file; all else must stay as written.
    QByteArray second = reread->toDocument(false);
    second.replace("Fuzz/Again.fxl2", "Fuzz/Input.fxl2");
    if (second != document)
        std::abort(); // a profile changes from one save and reload to the next
    return 0;
}
