#include "QApplicationRemoteManager.h"

QApplicationRemoteManager::QApplicationRemoteManager(QObject *parent) : QObject(parent) {}

QApplicationRemoteManager::~QApplicationRemoteManager() = default;

void QApplicationRemoteManager::onReinitRemoteControls() {}

void QApplicationRemoteManager::onUpdateRemoteControls() {}
