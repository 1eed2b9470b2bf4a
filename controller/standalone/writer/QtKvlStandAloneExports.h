#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CFixture;
class CSAControllerDevice;
class CSATrigger;
class CShowArchi;

// The plain-text lists the user can hand to whoever programs the systems
// around a stand-alone installation: the scenes of a controller with the
// numbers the device knows them by, its trigger rules in words, and the DMX
// and DALI patch of the project. Every list is a framed table of centred
// columns drawn with "|" and "-". A base of the stand-alone manager; GUI
// thread, under QTimerLocker.
class QtKvlStandAloneExports
{
public:
    QtKvlStandAloneExports() = default;
    virtual ~QtKvlStandAloneExports();

    // Empty for a null controller or one without scene entries.
    QString sceneListText(const CSAControllerDevice *controller) const;
    // The automatic rules of the entries, then (native engine only) the
    // controller's active rules; empty when there is none.
    QString triggerListText(const CSAControllerDevice *controller) const;

    // The DMX patch of the show's patched DMX fixtures, by address (Address,
    // Name, Profile, Zone) or, with byZone alone, zone after zone (Zone,
    // Address, Name, Profile); byAddress wins. Fixtures sharing an address
    // are all listed, in patch order. Empty when none qualifies.
    static QString patchTableText(const CShowArchi *show, bool byAddress, bool byZone);
    // The DALI patch (Address, Name) of the addressed DALI fixtures, in
    // address order; empty when none qualifies.
    static QString patchText(const QList<CFixture *> &daliFixtures);

    // The text centred in width with spaces (the odd space to the right);
    // a longer text is cut to the width; control characters (line breaks,
    // tabs) and a surrogate left without its pair become spaces.
    static QString centredCell(const QString &text, int width);

    // The automatic rules of the entries of every page, owned by the caller.
    virtual QList<CSATrigger *> deviceSceneTriggers(const CSAControllerDevice *device, bool timeOnly) const = 0;

private:
    // Title frame, two newlines, then the header row and the rows framed.
    static QString framedTable(const QString &title, const QStringList &headers, const QList<QStringList> &rows);
};
