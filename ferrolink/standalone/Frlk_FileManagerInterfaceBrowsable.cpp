#include "Frlk_FileManagerInterfaceBrowsable.h"

#include "Frlk_StandAloneBackend.h"

bool Frlk_FileManagerInterfaceBrowsable::checkFileSystem()
{
    const Frlk_WString message(L"Checking the file system");
    m_listeners.notify([&](CallBackOnProgress *l) { l->onFileReadingProgress(message); });
    const Frlk_ErrorCode code = backend()->checkFileSystem();
    return code == Frlk_Error_NoError || failWith(code, "Checking the file system");
}
