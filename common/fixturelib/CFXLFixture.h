#pragma once

#include "CFXLMode.h"
#include "CFXLPhysicalData.h"
#include "QKvlUuidManager.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QString>

class CFXLBeam;
class CFXLChannel;
class CFXLChannelPicture;
class CFXLMode;
class CFXLPreset;
class QXmlStreamReader;
class QXmlStreamWriter;

// A fixture profile: identity in the profile library, physical and lamp data,
// drawing, RDM identification, DMX modes and beams. Exactly one mode is
// current; selecting a mode rebuilds the data derived from it (which channels
// drive which beam, the presets of each beam, channel pictures, the presets
// acting on the whole fixture).
//
// Mode numbers given to queries are matched against the modes' stored indexes
// first, then taken as a position; a negative number means the current mode.
class CFXLFixture : public QKvlUuidManager
{
public:
    CFXLFixture();
    // Generation constructor: a new profile with the base's properties, for
    // generated matrix and strip profiles. Copies no list and no file name.
    explicit CFXLFixture(const CFXLFixture *base);
    // Loads a profile file: a name relative to the library folder, or a path.
    CFXLFixture(const QString &fileName, bool quickLoad);
    ~CFXLFixture() override;

    virtual void readIdentifiers(QXmlStreamReader &xml);
    virtual void writeIdentifiers(QXmlStreamWriter &xml);

    // Text of the last failure (load, parse, write); empty after a success.
    QString errorString() const { return m_error; }
    // A profile that holds at least one mode and met no error.
    bool isValid() const { return !modes.isEmpty() && m_error.isEmpty(); }

    // File name without folder and extension, lower case.
    QString getFileKey() const;
    bool isSameProfile(const CFXLFixture *other) const;

    // Modes and channels.
    CFXLMode *getMode(qint8 number = -1) const
    {
        if (number < 0)
            number = currentMode;
        for (CFXLMode *mode : modes) {
            if (mode->index == number)
                return mode;
        }
        return number >= 0 && number < modes.size() ? modes.at(number) : nullptr;
    }
    bool setMode(qint8 number);
    const QList<CFXLChannel *> &getChannels(qint8 number = -1) const;
    CFXLChannel *getChannel(int index, qint8 number = -1) const;
    int getNumberOfChannels(qint8 number = -1) const;
    bool isChannelInMode(const CFXLChannel *channel, qint8 number = -1) const;
    QList<CFXLBeam *> getBeams() const;
    CFXLBeam *getBeam(int index) const;
    int getNumberOfBeams(qint8 number = -1) const;

    // Capabilities of one beam, or of the whole current mode for a negative index.
    bool hasDimmer(int beamIndex) const;
    bool hasPanTilt(int beamIndex) const;
    bool hasStrobe(int beamIndex) const;
    bool hasColor(int beamIndex) const;

    QList<CFXLChannel *> getChannelsOfGroup(int group) const;
    QList<CFXLChannel *> getChannelsWithPresetType(int presetType) const;
    QList<int> getFeatureList() const;
    QList<CFXLPreset *> getChannelPresetsOfType(int presetType, const CFXLChannel *channel) const;
    CFXLPhysicalData getPhysicalData() const;
    void setPhysicalData(const CFXLPhysicalData &data);

    // The channel group (0 to 5, 6 for every other type) of a channel type.
    static int channelGroupOfType(int channelType);
    // Number of beams of the current beam list whose channels hold the channel.
    int countBeamsDrivenBy(const CFXLChannel *channel) const;

    // Rebuilds the data derived from the current mode.
    void rebuildModeData();

    // The library element, shared by profile files and projects.
    bool readLibrary(QXmlStreamReader &xml, bool quickLoad);
    bool writeLibrary(QXmlStreamWriter &xml, bool onlyCurrentMode);
    void readProperties(QXmlStreamReader &xml);
    void writeProperties(QXmlStreamWriter &xml);
    bool readModes(QXmlStreamReader &xml, bool quickLoad);
    void writeModes(QXmlStreamWriter &xml, bool onlyCurrentMode);

    // The whole profile document ("SHWFILE" root, library element), in UTF-8
    // with its declaration, not scrambled; empty when a text of the profile
    // holds characters that XML cannot hold.
    QByteArray toDocument(bool onlyCurrentMode);
    // Writes the scrambled profile file; a relative path is taken inside the
    // library folder. Replaces an existing file only once the new one is
    // complete. False with errorString() set when it fails.
    bool saveFile(const QString &path, bool onlyCurrentMode = false);
    // Re-reads the profile from its file; on any failure nothing changes.
    void reload();

    // Generated LED matrix and strip profiles, written into "_temp/".
    CFXLFixture *createMatrixProfile(unsigned width, unsigned height, unsigned wiring);
    CFXLFixture *createStripProfile(int pixelCount);
    // The (column, row) of every pixel of a grid in the given wiring order (1-16).
    static QList<QPoint> pixelOrder(unsigned rows, unsigned columns, unsigned order);

    bool perModeBeams;
    bool loadedFromFile;
    QString fileName;
    QString creator;
    QString libraryUid;
    qint8 currentMode;
    int sizeX;
    int sizeY;
    int sizeZ;
    int weight;
    int beamOpening;
    int beamOpening2;
    int panAmplitude;
    int tiltAmplitude;
    int panTime;
    int tiltTime;
    int lampPower;
    int lampLux;
    int lampLife;
    int lampTemperature;
    int drawType;
    bool invertPan;
    bool invertTilt;
    quint8 panCenter;
    quint8 tiltCenter;
    int fixtureFamily;
    int fixtureType;
    int beamType;
    QString icon;
    QString objectFile;
    QString objectFile2;
    QString lampType;
    QString lampReference;
    QColor color;
    int rdmManufacturerId;
    int rdmFixtureId;
    QString rdmManufacturerName;
    QString rdmFixtureName;
    QList<CFXLMode *> modes;
    QList<CFXLChannelPicture *> channelPictures;
    CFXLPreset *masterDimmerPreset;
    QList<CFXLBeam *> beams;
    QList<CFXLPreset *> globalPresets;
    QList<QPointF> beamPositions;

private:
    // False (and the reader's error raised) when one more beam is too many.
    bool takeDefaultBeam(QXmlStreamReader &xml);
    CFXLFixture(const CFXLFixture &) = delete;
    CFXLFixture &operator=(const CFXLFixture &) = delete;
    void setDefaults();
    void clearContent();
    void takeContentFrom(CFXLFixture &other);
    void loadFile(const QString &name, bool quickLoad);
    void appendDefaultBeam();
    bool currentModeHasPresetWhere(bool (*test)(const CFXLChannel *, const CFXLPreset *)) const;
    CFXLFixture *createPixelProfile(const QList<QPoint> &pixels, qint64 pixelCount, int fixtureKind,
                                    const QString &generatedName);

    void buildPerModeBeams(CFXLMode *mode);
    bool checkBeamLinks(QXmlStreamReader &xml);

    QString m_error;
    // Beams per channel, valid only while the beams are being analysed.
    QHash<const CFXLChannel *, int> m_beamCounts;
    bool m_beamCountsValid = false;
};
