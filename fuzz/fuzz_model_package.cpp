// Model packages (".3d2") as the program opens them; what opens is written
// again and must read back the same.

#include "FuzzVscaSupport.h"

#include "CModelPackage.h"

#include <cstdlib>
#include <memory>

namespace {

QList<QByteArray> packageSeeds()
{
    CModelPackage package(QStringLiteral("/seed.3d2"));
    package.addEntry(QStringLiteral("/a/base.dae"), QByteArray("<COLLADA/>"));
    package.addEntry(QStringLiteral("/a/head.dae"), QByteArray(300, 'h'));
    // Compressed because the target passes its input unchanged to fromData, which takes the
    // qCompress form of content().
    return {qCompress(package.content(), 9)};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    trovafuzz::initialiseVisualizer(argc, argv);
    if (trovafuzz::seedFolder())
        trovafuzz::writeSeedsAndExit("model_package", trovafuzz::seedsOf(packageSeeds()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Bounds the compressed input only; what it expands to can be far larger.
    if (size > 4 * 1024 * 1024)
        return trovafuzz::PassedOver;
    std::unique_ptr<CModelPackage> package(
        CModelPackage::fromData(QStringLiteral("/input.3d2"), trovafuzz::bytesOf(data, size)));
    if (!package)
        return 0;
    // Level 1 is enough, since the comparison below is of uncompressed content. The two paths
    // differ, so content that depended on the path would abort here.
    std::unique_ptr<CModelPackage> again(
        CModelPackage::fromData(QStringLiteral("/again.3d2"), qCompress(package->content(), 1)));
    // Failing to reopen counts as a finding too, and testing it first keeps the null pointer from
    // being dereferenced.
    if (!again || again->content() != package->content())
        std::abort();
    return 0;
}
