#pragma once

#include "CBlockRackWithDmxIn.h"

#include <QString>

// The recorded-file rack (code 11): a recorder rack whose steps come from a
// recorded-DMX file (".drec", see CDmxRecFile), one recorded step per frame
// lasting one frame period, each holding the values of every recorded
// universe (universe indexes 0 .. count - 1).
//
// The project keeps only the recording's name and the file's path: the rack
// element carries "KVLTLNAME" and "SHWFILE" and an empty step list, and the
// frames are read from the file again whenever the rack is read. The path is
// registered with the resource manager (kind 3, other files) for as long as
// the rack holds it, and a local copy the manager knows for it (a file
// unpacked from a project archive) is read in its place.
//
// A file that cannot be read leaves the rack without steps, with the reason
// in readError(); the rack keeps its path so that it can be relinked, and
// the length last known (the one the project stored, or the file's before)
// so that the block neither shrinks nor saves another length.
// Header-only reading (a block being made for a dropped file) gives one step
// of the recording's length and no frame data; a copy of such a rack reads
// the whole file.
class CBlockRackWithDmxRec : public CBlockRackWithDmxIn
{
public:
    // No path, no name, no step.
    explicit CBlockRackWithDmxRec(CTimeLineBlockArchi *block);
    CBlockRackWithDmxRec(const CBlockRackWithDmxRec &other, CTimeLineBlockArchi *block);
    ~CBlockRackWithDmxRec() override;

    // CRack
    QString displayName() const override { return m_name; }
    // The recording's length; without steps, the length last known.
    KVLTime durationTime() const override;
    int duration() const override { return durationTime().totalMsecs(); }
    bool loadContent(QXmlStreamReader &reader) override;
    bool saveContent(QXmlStreamWriter &writer) override;

    // CBlockRack
    int rackType() const override { return 11; }
    void setMediaCounted(bool counted) override;

    virtual QString filePath() const { return m_filePath; }

    // Takes the path (registered in place of the previous one), then reads
    // the file. False when the file gave no steps.
    bool setFile(const QString &path, bool headerOnly);
    // Reads the held path again; the previous steps are deleted first.
    bool readFile(bool headerOnly);

    bool isHeaderOnly() const { return m_headerOnly; }
    // Why the last read gave no steps; empty after a good read.
    QString readError() const { return m_readError; }

    static void registerRackKind();

private:
    void registerPath(const QString &path);
    // Gives the block the content's length after a read.
    void publishDuration();
    void unregisterPath();

    QString m_filePath;
    QString m_name;
    QString m_readError;
    // Milliseconds; 0 while no length is known.
    int m_knownLength = 0;
    bool m_headerOnly = false;
    bool m_mediaCounted = true;
};
