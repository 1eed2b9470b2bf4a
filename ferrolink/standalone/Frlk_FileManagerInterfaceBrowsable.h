#pragma once

#include "Frlk_FileManagerInterface.h"

// The file manager of a device whose memory card can be checked
// (interface 25).
class Frlk_FileManagerInterfaceBrowsable : public Frlk_FileManagerInterface
{
public:
    static constexpr int InterfaceType = Frlk_IT_FileManagerBrowsable;

    Frlk_FileManagerInterfaceBrowsable(Frlk_Device *device, const std::shared_ptr<Frlk_StandAloneBackend> &backend)
        : Frlk_FileManagerInterface(device, backend, InterfaceType)
    {
    }

    // True when the card's file system is sound; false with the error set
    // (130 for a failing card) otherwise.
    bool checkFileSystem();
    bool addFileCallBackProgress(CallBackOnProgress *listener) { return addCallBackOnProgress(listener); }
    bool removeFileCallBackProgress(CallBackOnProgress *listener) { return removeCallBackOnProgress(listener); }
};

template <>
struct Frlk_InterfaceOf<Frlk_IT_FileManagerBrowsable>
{
    using type = Frlk_FileManagerInterfaceBrowsable;
};
