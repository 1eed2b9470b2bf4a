#pragma once

#include <QMutex>
#include <QString>

#include <atomic>

class CSceneArchi;
class QIODevice;
class UniverseBufferList;

// The scene's output reduced to the steps a stand-alone device plays,
// precomputed into "<identity>.emp" in the application-data folder before a
// show is written to such a device, and read back by the show writer.
//
// Layout (QDataStream defaults, big-endian): the step count N (quint32),
// then N records in the order their computation finishes: index, fade and
// wait in ticks (qint32 each; step 0 carries its fade as wait), the DMX
// universes (512-byte buffers) and the LED-pixel buses (1536-byte buffers),
// each as list size, buffer count (8 bits each) and the buffers.
//
// The steps are computed in parallel on the global thread pool, each with
// its own buffers, output records and block states (the automation values
// of the blocks playing at its tick), reading the scene's blocks only; the file is written through a
// QSaveFile, so a failed computation leaves an existing file as it was.
// Callers hold the process lock for the whole computation.
class CSceneOutputFile
{
public:
    // folder: where the file lives; empty for the writable application-data
    // location, read once here.
    explicit CSceneOutputFile(CSceneArchi *scene, const QString &folder = QString());
    ~CSceneOutputFile();
    CSceneOutputFile(const CSceneOutputFile &) = delete;
    CSceneOutputFile &operator=(const CSceneOutputFile &) = delete;

    // "<identity>.emp" when the identity is a plain UUID (no braces, nothing
    // that could act on a path); an empty text and a message otherwise.
    static QString fileNameFor(const QString &identity, QString *error = nullptr);
    // The file's full path; empty with a message when the scene's identity
    // is refused.
    QString filePath(QString *error = nullptr) const;

    // Computes every step and replaces the file. False with a message when
    // the name is refused, a count is out of bounds, or the file cannot be
    // written; the file on disk is then left untouched.
    bool computeSteps(int dmxUniverses, int ledPixelBuses, QString *error = nullptr);
    // Deletes the file when it exists; false with a message when it exists
    // and cannot be removed or its name is refused.
    bool removeOutputFile(QString *error = nullptr);
    // Steps written and steps to write by the last computation.
    void progress(int &done, int &total) const;

    // Buffers one block of the file can carry (8-bit counts).
    static constexpr int MaxBuffers = 255;
    // The most steps one scene's file holds.
    static constexpr int MaxSteps = 1000000;
    static constexpr int DmxChannels = 512;
    static constexpr int LedPixelChannels = 1536;

private:
    struct StepJob;
    void computeStep(int step, StepJob &job);

    CSceneArchi *m_scene;
    QString m_folder;
    QMutex m_writeLock;
    std::atomic<int> m_done;
    std::atomic<int> m_total;
};
