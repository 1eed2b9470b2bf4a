#pragma once

#include "CRdmFixture.h"

#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QVector>

#include <atomic>

class Frlk_DmxUniverse;

// Outcome of a discovery pass: 0 none, 1 the discovery of at least one
// universe failed.
enum eRmdEnumError : qint32 { RdmEnumNoError = 0, RdmEnumDiscoveryFailed = 1 };

Q_DECLARE_METATYPE(eRmdEnumError)
Q_DECLARE_METATYPE(QList<CRdmFixture *>)

// The RDM discovery thread: one pass over a list of universes through the
// hardware-access library (blocking there), one CRdmFixture per responder,
// each matched to a profile of the cloud library. The fixtures reach the
// GUI thread only in the lists of the end signals, emitted there.
class QtKvlRDMFixturesEnumerator : public QThread
{
    Q_OBJECT

public:
    explicit QtKvlRDMFixturesEnumerator(QObject *parent = nullptr);
    // Stops a running pass and waits for the thread; deletes the results.
    ~QtKvlRDMFixturesEnumerator() override;

    void setFullDiscovery(bool full) { fullDiscovery = full; }
    bool isFullDiscovery() const { return fullDiscovery; }
    eRmdEnumError error() const { return eRmdEnumError(errorValue.load()); }
    // Why the last failing universe failed (the library's text).
    QString errorText() const;

    // Starts a pass over these universes unless one runs (a caller that
    // comes while a pass runs waits until it has ended).
    void enumerate(const QVector<Frlk_DmxUniverse *> &list);
    // Ends a running pass at once (the library's discovery is aborted) and
    // waits for the thread; the pass's results are dropped, and its end
    // signals carry an empty list.
    void stopAndWait();
    // Deletes the results, newest first.
    void clearFixtures();
    const QList<CRdmFixture *> &results() const { return fixtures; }

    // The local library's profile a responder names by its manufacturer
    // label and model description: "<manufacturer>/<model>.fxl2" below
    // the library (letter case aside), as a key relative to it; empty when
    // there is no such file. The texts come from the line: each must be one
    // plain name (no separators, no "." or "..", at most 120 characters).
    static QString localProfileKey(const QString &manufacturer, const QString &model);

signals:
    void endFixturesEnumerator(QList<CRdmFixture *> fixturesList);
    void endFixturesEnumerator(QList<CRdmFixture *> fixturesList, eRmdEnumError error);

protected:
    void run() override;

private slots:
    void onFinished();

private:
    void matchProfile(CRdmFixture *fixture);

    QVector<Frlk_DmxUniverse *> universeList;
    QList<CRdmFixture *> fixtures;
    bool fullDiscovery = true;
    std::atomic<int> errorValue{RdmEnumNoError};
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> dropResults{false};
    mutable QMutex textLock;
    QString lastErrorText;
    QMutex lock;
};
