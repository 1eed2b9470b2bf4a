#include "Frlk_FileManagerInterfaceBrowsable.h"

#include "Frlk_StandAloneBackend.h"

bool Frlk_FileManagerInterfaceBrowsable::checkFileSystem()
{
    m_listeners.notify([](CallBackOnProgress *l) { l->onFileReadingProgress(Frlk_WString(L"Checking the file system")); });
    const Frlk_ErrorCode code = backend()->checkFileSystem();
    return code == Frlk_Error_NoError || failWith(code, "Checking the file system");
}
