#pragma once

#include "CFixtureParams.h"
#include "QKvlUuidManager.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QVector>

class CArea;
class CChannel;
class CFixtureAddr;
class CFixtureBeam;
class CFXLChannel;
class CFXLFixture;
class QXmlStreamReader;
class QXmlStreamWriter;

// Abstract base of every patched fixture: one instance of a profile placed in
// the show, with an address, a number and a name, a place and drawing on the
// 2D plan, its beams and its patched channels. The subclasses (DMX, LED pixel,
// and the programs' own kinds) build channels and beams from the profile,
// read and write the fixture element and compute output.
//
// The address object is a member of the subclass (each kind holds an address
// of its own kind); the profile belongs to the show's profile cache. Neither
// is deleted here. Channels and beams are owned.
class CFixture : public QKvlUuidManager
{
public:
    explicit CFixture(CFixtureAddr *address);
    ~CFixture() override;

    // "#index.name".
    virtual QString buildDisplayName() const;
    // Takes address number and universe when the address is of the fixture's
    // own kind; other kinds are ignored.
    virtual void setAddress(const CFixtureAddr *address) = 0;
    // The address has the fixture's kind, the fixture is patched and the
    // address lies in its channel range on its universe.
    virtual bool containsAddress(const CFixtureAddr *address) const = 0;
    virtual bool isPatched() const = 0;
    // 0 DMX and relay, 1 DALI, 2 LED pixel: the order of the patch.
    virtual int getKind() const = 0;
    // The fixture mixes colours (false here; DMX fixtures look at their
    // profile).
    virtual bool hasColourMixing() const;
    virtual void setParams(const CFixtureParams &params);
    virtual bool read(QXmlStreamReader *reader) = 0;
    virtual bool write(QXmlStreamWriter *writer) = 0;
    // Rebuilds the cached display texts.
    virtual void updateDisplayName();

    CFixtureAddr *getAddress() const { return address; }
    CFXLFixture *getFXLFixture() const { return profile; }

    int getNumberOfChannels() const;
    // Null outside the channel list.
    CChannel *getChannel(int index) const { return index >= 0 && index < channels.size() ? channels.at(index) : nullptr; }
    // The channel at an address of this fixture's range, or null.
    CChannel *getChannelAt(const CFixtureAddr *address) const;
    int indexOfChannel(CChannel *channel) const;
    const QVector<CChannel *> &getChannels() const { return channels; }
    CFXLChannel *getFXLChannel(int index) const;
    CFXLChannel *getFXLChannelAt(const CFixtureAddr *address) const;

    QList<CFixtureBeam *> &getBeams() { return beams; }
    const QList<CFixtureBeam *> &getBeams() const { return beams; }
    int getNumberOfBeams() const { return beams.size(); }
    // An index outside the list gives beam 0; null only without beams.
    CFixtureBeam *getBeam(int index) const;
    CFixtureBeam *getFirstBeam() const;
    // The beams driven by the profile channel of that index, in beam order.
    QList<CFixtureBeam *> getBeamsOfChannel(int channelIndex) const;

    quint32 getIndex() const { return index; }
    void setIndex(quint32 value);
    const QString &getName() const { return name; }
    void setName(const QString &value);
    // Rebuilt (updateDisplayName) when marked dirty.
    const QString &getDisplayName();
    // The description texts of the subclasses (several lines); the display
    // name when a subclass has none.
    const QString &getDescription();

    bool isPanInverted() const { return invertPan; }
    bool isTiltInverted() const { return invertTilt; }
    bool isPanTiltSwapped() const { return swapPanTilt; }
    void setInvertPan(bool on) { invertPan = on; }
    void setInvertTilt(bool on) { invertTilt = on; }
    void setSwapPanTilt(bool on) { swapPanTilt = on; }

    QPoint getPosition() const { return position; }
    void setPosition(const QPoint &value) { position = value; }
    bool isListChecked() const { return listChecked; }
    void setListChecked(bool on) { listChecked = on; }
    int getSize() const { return size; }
    void setSize(int value);
    int getShape() const { return shape; }
    void setShape(int value);
    float getAngle() const { return angle; }
    void setAngle(float value);
    quint8 getColorIndex() const { return colorIndex; }
    void setColorIndex(quint8 value) { colorIndex = value; }
    CArea *getArea() const { return area; }
    void setArea(CArea *value) { area = value; }

    float getMinPan() const { return minPan; }
    float getMaxPan() const { return maxPan; }
    void setPanRange(float minimum, float maximum);
    float getMinTilt() const { return minTilt; }
    float getMaxTilt() const { return maxTilt; }
    void setTiltRange(float minimum, float maximum);
    float getMinDimmer() const { return minDimmer; }
    float getMaxDimmer() const { return maxDimmer; }
    void setDimmerRange(float minimum, float maximum);

    const QVector<QPointF> &getControlPoints() const { return controlPoints; }
    void setControlPoints(const QVector<QPointF> &points) { controlPoints = points; }

    CFixtureParams getParams() const;
    const QRect &getBoundingRect() const { return boundingRect; }
    void updateBoundingRect();

protected:
    // Deletes every channel and beam (subclasses rebuilding from a profile).
    void clearChannelsAndBeams();
    // One beam per profile beam (through the core builder) and one patched
    // channel per profile channel, appended; needs a profile.
    void createBeamsAndChannels();

    // What the fixture kinds share. `ownKind` is the unpatched address of the
    // fixture's own kind: it gives the kind, the universe size and the
    // "not patched" value the address member is compared with.
    void assignAddress(const CFixtureAddr *newAddress, const CFixtureAddr &ownKind);
    bool coversAddress(const CFixtureAddr *at, const CFixtureAddr &ownKind) const;
    // Display name and the four description lines; libraryLabel (translated
    // here) names where the profile comes from.
    void updateDescription(const char *libraryLabel);

    // The element "FIXTURE". A subclass writes writeFixtureStart, its own
    // attributes, then writeFixtureEnd, and reads readFixtureAttributes, its
    // own attributes, then readFixtureContent. Pan and tilt attributes are
    // handled only when withPanTilt is set. "BEAM" positions are plan
    // positions (fixture position plus offset) when beamsOnPlan is set, else
    // offsets inside the fixture. False on a null writer or reader, and
    // writeFixtureEnd also when the writer has failed.
    bool writeFixtureStart(QXmlStreamWriter *writer, bool withPanTilt) const;
    bool writeFixtureEnd(QXmlStreamWriter &writer, bool beamsOnPlan) const;
    // The address read is applied through setAddress; ignoredAddress is the
    // warning for one outside the universe (%1 channel, %2 universe as read).
    bool readFixtureAttributes(QXmlStreamReader *reader, const CFixtureAddr &ownKind, const char *ignoredAddress,
                               bool withPanTilt);
    bool readFixtureContent(QXmlStreamReader *reader, bool beamsOnPlan);

    CFixtureAddr *address;
    CFXLFixture *profile;
    QVector<CChannel *> channels;
    quint32 index;
    CArea *area;
    QString displayName;
    QString name;
    bool invertPan;
    bool invertTilt;
    bool swapPanTilt;
    QPoint position;
    bool listChecked;
    int size;
    int shape;
    float angle;
    quint8 colorIndex;
    QList<CFixtureBeam *> beams;
    float minPan;
    float maxPan;
    float minTilt;
    float maxTilt;
    float minDimmer;
    float maxDimmer;
    bool displayNameDirty;
    QRect boundingRect;
    QVector<QPointF> controlPoints;
    QString description;

private:
    CFixture(const CFixture &) = delete;
    CFixture &operator=(const CFixture &) = delete;
};
