/*
 * Holds the installed access in a QPointer, so instance() turns null by itself once that object is
 * deleted.
 */
#include "QDaliBusAccess.h"

#include <QPointer>

namespace {
QPointer<QDaliBusAccess> &daliBusAccessInstalled()
{
    // Built on first use, so start-up order does not matter.
    static QPointer<QDaliBusAccess> installed;
    return installed;
}
} // namespace

QDaliBusAccess::QDaliBusAccess(QObject *parent)
    : QObject(parent)
{
}

QDaliBusAccess::~QDaliBusAccess() = default;

QDaliBusAccess *QDaliBusAccess::instance()
{
    return daliBusAccessInstalled().data();
}

void QDaliBusAccess::setInstance(QDaliBusAccess *access)
{
    daliBusAccessInstalled() = access;
}
