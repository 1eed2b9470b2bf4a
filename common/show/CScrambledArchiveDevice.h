#pragma once

#include <QByteArray>
#include <QIODevice>

class QFileDevice;

// A random-access view of an archive file in its plain zip form while the
// file on disk stays scrambled: reads and writes at the two exchanged blocks
// go to each other's place, everything else passes through. Nothing is
// copied and the file on disk is never unscrambled in place.
//
// Reads go through a window of the file kept in memory, so that the zip
// reader's many small reads and short seeks (a central directory is read a
// few bytes at a time) cost no system call each. Writes go straight to the
// file and drop the window.
//
// The file device must be open (for reading, or for writing: a QSaveFile
// works, committed by its owner after this device is closed) and must
// outlive this device. Closing this device leaves the file open.
class CScrambledArchiveDevice : public QIODevice
{
    Q_OBJECT
public:
    // scrambled false: the file is a plain zip (a ".zip" archive) and is
    // passed through unchanged.
    CScrambledArchiveDevice(QFileDevice *file, bool scrambled, QObject *parent = nullptr);
    ~CScrambledArchiveDevice() override;

    // Opens this device in the file's own mode (read only or write only).
    bool open(OpenMode mode) override;
    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 pos) override;

    // The position in the file of the byte at position pos of the plain zip.
    static qint64 filePosition(qint64 pos, bool scrambled);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    bool fillWindow(qint64 pos);
    // Bytes from pos that lie in one run of the file (at most remaining).
    qint64 runLength(qint64 pos, qint64 remaining) const;

    QFileDevice *m_file;
    bool m_scrambled;
    QByteArray m_window;
    qint64 m_windowStart = 0;
    qint64 m_size = 0;
};
