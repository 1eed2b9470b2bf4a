#pragma once

#include "CLedPixelProfileAssignment.h"
#include "CSpiDriverProfile.h"

#include "Frlk_LedPixelTypesAndConstants.h"

#include <QList>
#include <QString>

class QXmlStreamReader;
class QXmlStreamWriter;

// The LED-pixel driver profiles: the built-in list (the library's presets,
// then the rows of ":/SPIDrivers.json") and one assignment per LED-pixel bus,
// saved with the project. Turns a bus's profile into the library's output
// configuration. One instance, used on the GUI thread only.
class CLedPixelProfileManager
{
public:
    // Most profiles a profile file may bring, and its largest size.
    static constexpr int MaxFileProfiles = 1024;
    static constexpr qint64 MaxFileSize = 1024 * 1024;
    // Most assignments a project section may bring.
    static constexpr int MaxAssignments = 4096;

    CLedPixelProfileManager();
    ~CLedPixelProfileManager();

    CLedPixelProfileManager(const CLedPixelProfileManager &) = delete;
    CLedPixelProfileManager &operator=(const CLedPixelProfileManager &) = delete;

    static CLedPixelProfileManager *instance();

    // The library's presets, the built-in file's rows and the user file's,
    // in that order: the constructor runs it; a later call makes the list
    // anew. The result is the user file's step.
    bool loadBuiltinProfiles();
    // The bus's profile; creates the assignment (first built-in profile) when
    // missing. Valid until the assignment list changes.
    const CSpiDriverProfile &profileFor(int bus);
    // The bus's profile, the first built-in one when it has none, without
    // assigning it (what a view shows; the project stays as it is).
    const CSpiDriverProfile &profileOf(int bus) const;
    void setProfile(int bus, const CSpiDriverProfile &profile);
    Frlk_LedPixelTypesAndConstants::OutputConfig outputConfig(int bus, int channelCount);

    int builtinProfileCount() const { return builtin.size(); }
    const CSpiDriverProfile &builtinProfile(int index) const;
    int findBuiltinProfile(const CSpiDriverProfile &profile, bool matchName) const;
    int findBuiltinProfileByName(const QString &name) const;
    int countProfilesWithProtocol(int protocol) const;
    const QList<CLedPixelProfileAssignment> &assignments() const { return assigned; }
    // The list as it was (an undone edit puts it back whole).
    void setAssignments(const QList<CLedPixelProfileAssignment> &assignments) { assigned = assignments; }
    // Forgets every bus's profile (a project is closed: its choices go).
    void clearAssignments() { assigned.clear(); }

    bool loadUserProfiles(QXmlStreamReader *reader);
    bool saveUserProfiles(QXmlStreamWriter *writer) const;
    bool loadProfileFile(const QString &path, bool user);
    bool saveProfileFile(const QString &path) const;
    void setUserProfilePath(const QString &path) { userProfilePath = path; }

    static CSpiDriverProfile profileFromPreset(int driver);
    static bool isTimedDriver(int driver);
    static QString driverName(int driver);
    static QString protocolName(int protocol);
    static QString colorOrderName(int order);
    static int driverCountForProtocol(int protocol);
    static int driverForProtocol(int protocol, int n);
    static int presetColorOrder(int driver);
    static quint32 presetBaudrate(int driver);
    static quint32 presetBit0HighTime(int driver);
    static quint32 presetBit1HighTime(int driver);
    static quint32 presetBitTime(int driver);
    static quint32 presetResetTime(int driver);

private:
    QString userProfilePath;
    QList<CLedPixelProfileAssignment> assigned;
    QList<CSpiDriverProfile> builtin;
};
