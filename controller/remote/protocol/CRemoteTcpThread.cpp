/*
 * Creates the request server object inside run(), so that it belongs to this thread, and releases
 * a semaphore that lets waitUntilReady() return once the object exists.
 */
#include "CRemoteTcpThread.h"

#include "CRemoteTcpObject.h"
#include "QtKvlRemoteProtocolManager.h"

#include <QHostAddress>

CRemoteTcpThread::CRemoteTcpThread(QtKvlRemoteProtocolManager *manager) : m_manager(manager)
{
    qRegisterMetaType<QHostAddress>("QHostAddress");
}

void CRemoteTcpThread::waitUntilReady()
{
    m_ready.acquire();
}

void CRemoteTcpThread::run()
{
    {
        CRemoteTcpObject server(m_manager);
        m_server = &server;
        m_ready.release();
        exec();
        m_server = nullptr;
    }
}
