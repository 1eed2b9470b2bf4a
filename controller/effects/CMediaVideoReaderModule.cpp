/*
 * Names the reader module's file and entry points for the base class and turns its create function
 * into owned readers.
 */
#include "CMediaVideoReaderModule.h"

#include "CMediaVideoReader.h"

QString CMediaVideoReaderModule::fileName()
{
    return QStringLiteral("libTrovaMediaOpenCv.so");
}

CMediaVideoReaderModule::CMediaVideoReaderModule(const QStringList &searchPaths)
    : QKvlRuntimeModule({fileName(), "trovaMediaVideoReaderInterfaceVersion", "trovaMediaVideoReaderCreate",
                         CMediaVideoReader::InterfaceVersion, QStringLiteral("a video reader module"),
                         QStringLiteral("CMediaVideoReaderModule")},
                        searchPaths)
{
}

CMediaVideoReaderModule *CMediaVideoReaderModule::shared()
{
    // Built on the first call and never deleted, so the pointer stays valid until the process
    // ends.
    static CMediaVideoReaderModule *module = new CMediaVideoReaderModule;
    return module;
}

std::unique_ptr<CMediaVideoReader> CMediaVideoReaderModule::createReader()
{
    // The cast must match the module's real function signature, as nothing checks it here.
    const auto create = reinterpret_cast<CMediaVideoReader *(*)()>(createFunction());
    if (!create)
        return nullptr;
    std::unique_ptr<CMediaVideoReader> reader(create());
    if (!reader)
        warn(QStringLiteral("the module could not create a reader"));
    return reader;
}
