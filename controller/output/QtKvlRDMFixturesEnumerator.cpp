#include "QtKvlRDMFixturesEnumerator.h"

#include "CFXLFixture.h"
#include "CRdmFixture.h"
#include "CShow.h"
#include "Frlk_DmxUniverse.h"
#include "Frlk_Rdm.h"
#include "Frlk_RdmFixture.h"
#include "QTimerLocker.h"
#include "QtCloudHelper.h"
#include "QtFXLPath.h"

#include <QDebug>
#include <QMutexLocker>
#include <QRegularExpression>

QtKvlRDMFixturesEnumerator::QtKvlRDMFixturesEnumerator(QObject *parent)
    : QThread(parent)
{
    qRegisterMetaType<eRmdEnumError>("eRmdEnumError");
    qRegisterMetaType<QList<CRdmFixture *>>("QList<CRdmFixture*>");
    connect(this, &QThread::finished, this, &QtKvlRDMFixturesEnumerator::onFinished, Qt::QueuedConnection);
}

QtKvlRDMFixturesEnumerator::~QtKvlRDMFixturesEnumerator()
{
    stopAndWait();
    clearFixtures();
}

QString QtKvlRDMFixturesEnumerator::errorText() const
{
    QMutexLocker locker(&textLock);
    return lastErrorText;
}

void QtKvlRDMFixturesEnumerator::enumerate(const QVector<Frlk_DmxUniverse *> &list)
{
    QMutexLocker locker(&lock);
    universeList = list;
    stopRequested = false;
    dropResults = false;
    if (!isRunning())
        start(QThread::InheritPriority);
}

void QtKvlRDMFixturesEnumerator::stopAndWait()
{
    if (!isRunning())
        return;
    dropResults = true;
    stopRequested = true;
    {
        // The universe list is only replaced under the lock, which the pass
        // holds; reading it here races with nothing but enumerate().
        for (Frlk_DmxUniverse *universe : universeList)
            if (universe && universe->getRdm())
                universe->getRdm()->abortDiscovery();
    }
    wait();
}

void QtKvlRDMFixturesEnumerator::clearFixtures()
{
    while (!fixtures.isEmpty())
        delete fixtures.takeLast();
}

void QtKvlRDMFixturesEnumerator::run()
{
    QMutexLocker locker(&lock);
    clearFixtures();
    for (Frlk_DmxUniverse *universe : universeList) {
        if (stopRequested)
            break;
        if (!universe)
            continue;
        Frlk_Rdm *rdm = universe->getRdm();
        universe->setIoMode(Frlk_DMXIO_Rdm);
        if (!rdm->rdmDiscovery(fullDiscovery)) {
            errorValue = RdmEnumDiscoveryFailed;
            QMutexLocker text(&textLock);
            lastErrorText = QString::fromStdString(Frlk_Object::lastErrorDescription());
            qDebug() << "QtKvlRDMFixturesEnumerator::run() discovery failed on universe"
                     << universe->getUniverseNumber() << lastErrorText;
            continue;
        }
        const int count = rdm->getFixtureCount();
        for (int i = 0; i < count && !stopRequested; ++i) {
            Frlk_RdmFixture *libraryFixture = rdm->getFixture(i);
            if (!libraryFixture)
                break;
            libraryFixture->updateAllFixtureInfos();
            auto *fixture = new CRdmFixture(libraryFixture, i, universe->getUniverseNumber());
            matchProfile(fixture);
            fixtures.append(fixture);
        }
    }
}

QString QtKvlRDMFixturesEnumerator::localProfileKey(const QString &manufacturer, const QString &model)
{
    static const QRegularExpression plainName(QStringLiteral("^[^/\\\\:*?\"<>|]{1,120}$"));
    for (const QString &part : {manufacturer, model}) {
        if (!plainName.match(part).hasMatch() || part.trimmed().isEmpty() || part == QLatin1String(".")
            || part == QLatin1String(".."))
            return QString();
    }
    const QString found = QtFXLPath::findInLibrary(manufacturer + QLatin1Char('/') + model + QStringLiteral(".fxl2"));
    return found.isEmpty() ? QString() : QtFXLPath::relativeToLibrary(found);
}

void QtKvlRDMFixturesEnumerator::matchProfile(CRdmFixture *fixture)
{
    // The local library first: a responder that names one of its profiles
    // (the demo's do) needs no cloud.
    const QString local = localProfileKey(fixture->manufacturer(), fixture->modelDescription());
    if (!local.isEmpty()) {
        fixture->setProfileKey(local);
        return;
    }
    QtCloudHelper *cloud = QtCloudHelper::instance();
    if (!cloud || stopRequested)
        return;
    bool found = false;
    const QList<sFixtureLibraryInfo> candidates =
        cloud->findProfiles(fixture->manufacturer(), fixture->modelDescription(), found);
    if (!found || candidates.isEmpty())
        return;
    if (candidates.size() == 1) {
        fixture->setProfileKey(candidates.first().sUid);
        return;
    }
    for (const sFixtureLibraryInfo &candidate : candidates) {
        if (stopRequested)
            return;
        const QString path = cloud->downloadProfile(candidate);
        if (path.isEmpty())
            continue;
        int modes = -1;
        {
            QTimerLocker guard(QStringLiteral("QtKvlRDMFixturesEnumerator::matchProfile"));
            if (CShow *show = currentShow())
                if (CFXLFixture *profile = show->getFXLFixture(path, 0))
                    modes = profile->modes.size();
        }
        if (modes == fixture->personalityCount()) {
            fixture->setProfileKey(candidate.sUid);
            return;
        }
    }
}

void QtKvlRDMFixturesEnumerator::onFinished()
{
    if (isRunning())
        return;
    QList<CRdmFixture *> list = fixtures;
    if (dropResults.exchange(false)) {
        clearFixtures();
        list.clear();
    }
    const eRmdEnumError code = error();
    emit endFixturesEnumerator(list, code);
    emit endFixturesEnumerator(list);
}
