#pragma once

#include "QKvlRuntimeModule.h"

#include <memory>

class CMediaVideoReader;

// The module that holds the reader of real video files, loaded on the first
// request for a reader (see QKvlRuntimeModule).
class CMediaVideoReaderModule : public QKvlRuntimeModule
{
public:
    // The module file, as the build names it beside the programs.
    static QString fileName();

    explicit CMediaVideoReaderModule(const QStringList &searchPaths = defaultSearchPaths());

    // The module the media effects use.
    static CMediaVideoReaderModule *shared();

    // A new reader; null when the module cannot be loaded.
    std::unique_ptr<CMediaVideoReader> createReader();
};
