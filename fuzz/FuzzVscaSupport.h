#pragma once

// Set-up shared by the visualizer's fuzz targets: the Qt application of the
// fuzz run, the visualizer's core builder (fixtures become scene objects)
// and a profile library of its own. No host is installed: nothing is asked,
// no file is chosen.

#include "FuzzShowSupport.h"

#include "CMeshAssimpModel.h"
#include "CVscaProject.h"
#include "CVscaProjectDocument.h"
#include "QtVsca_KvlCoreBuilder.h"

namespace trovafuzz {

inline void initialiseVisualizer(int *argc, char ***argv)
{
    initialiseShow(argc, argv);
    QtVsca_KvlCoreBuilder::install();
    // A model that imports longer than this is refused: the fuzzer's own
    // time-out then only catches the readers around it.
    CMeshAssimpModel::setImportBounds(256 * 1024 * 1024, 2000);
}

// Reads the bytes as a project of that kind ("vsca2" or "vscas") into a
// fresh current project and, when they read, writes it again.
inline int readProjectOnce(const uint8_t *data, size_t size, const QString &suffix)
{
    if (size > 1024 * 1024)
        return PassedOver;
    auto *project = new CVscaProject();
    CVscaProject::setCurrent(project);
    if (CVscaProjectDocument::read(project, bytesOf(data, size), suffix, nullptr)) {
        QByteArray bytes;
        CVscaProjectDocument::write(project, bytes, QStringLiteral("2.0.1"));
    }
    CVscaProject::destroyCurrent();
    return 0;
}

} // namespace trovafuzz
