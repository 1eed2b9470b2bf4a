// Model files as the program imports them (the importer in its bounded
// child process, its reply read back here), and replies of that child read
// directly.

#include "FuzzVscaSupport.h"

#include "VscaResources.h"

#include <QFile>
#include <QVector3D>

#include <cstdlib>

#include <pthread.h>
// The replay program of the normal build has no sanitizer.
#ifndef TROVA_FUZZ_REPLAY
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// The import's child is bounded in memory and may die of it (the
// sanitizer's allocator ends a process that it cannot serve): that is the
// bound at work, not a finding, so the child writes no finding.
void quietChild()
{
#ifndef TROVA_FUZZ_REPLAY
    __sanitizer_set_death_callback(nullptr);
#endif
}

QList<QByteArray> modelSeeds()
{
    QList<QByteArray> seeds;
    for (const char *path : {":/models/par/base.dae", ":/models/movingHead/head.dae", ":/library/plane.dae"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly))
            seeds << file.readAll();
    }
    seeds << QByteArray("v -10 0 0\nv -8 1 0\nv -6 0 1\nf 1 2 3\n");
    CMeshAssimpModel model(seeds.first(), true);
    seeds << model.packModel();
    return seeds;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    trovafuzz::initialiseVisualizer(argc, argv);
    vscaInitResources();
    pthread_atfork(nullptr, nullptr, &quietChild);
    if (trovafuzz::seedFolder())
        trovafuzz::writeSeedsAndExit("model_import", trovafuzz::seedsOf(modelSeeds()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1024 * 1024)
        return trovafuzz::PassedOver;
    const QByteArray bytes = trovafuzz::bytesOf(data, size);
    // As a reply: what unpacks is walked as the renderer walks it.
    QVector3D lo;
    QVector3D hi;
    CMeshAssimpModel reply(QByteArray(), false);
    if (reply.unpackModel(bytes)) {
        reply.computeBounds(reply.rootNode(), QMatrix4x4(), lo, hi);
        CMeshAssimpModel again(QByteArray(), false);
        if (!again.unpackModel(reply.packModel()))
            std::abort();
    }
    // As a model file.
    CMeshAssimpModel model(bytes, true);
    model.computeBounds(model.rootNode(), QMatrix4x4(), lo, hi);
    return 0;
}
