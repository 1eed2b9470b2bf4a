#pragma once

#include <QMutex>
#include <QTime>

#include "KVLTime.h"
#include "QDialogBorderless.h"

class CTimeLine;
class CTimeLineBlock;
class QAudioTrackSource;
class QClearableButton;
class QLineEdit;
class QTimeEditingWidget;
class QVBoxLayout;

// Makes an audio block for a timeline: the user picks an MP3 or WAV file, the
// dialog makes the block, waits until the file's length is known and shows
// name, duration, start and end (name and start editable). After an accepted
// dialog the caller takes the block with takeBlock(); otherwise the dialog
// deletes it.
class QDialogGetAudioTrackPath : public QDialogBorderless
{
    Q_OBJECT
public:
    QDialogGetAudioTrackPath(QWidget *parent, CTimeLine *timeLine, const KVLTime &startTime,
                             QAudioTrackSource *source = nullptr);
    ~QDialogGetAudioTrackPath() override;

    // The prepared block; the dialog keeps owning it.
    CTimeLineBlock *block() const { return m_block; }
    // Hands the block over to the caller (null when there is none).
    CTimeLineBlock *takeBlock();
    bool isLoaded() const { return m_loaded; }
    bool isLoading() const { return m_block && !m_loaded; }

    QClearableButton *fileButton() const { return m_fileButton; }
    QLineEdit *nameEdit() const { return m_nameEdit; }
    QTimeEditingWidget *durationField() const { return m_durationField; }
    QTimeEditingWidget *startField() const { return m_startField; }
    QTimeEditingWidget *endField() const { return m_endField; }

    void loadTrack(const QString &path);

protected slots:
    void onAudioTrackLoaded();
    void onPathTriggerPressed();
    void onPathTriggerClearPressed();
    void onStartTimeEdited(QTime time);
    void accept() override;
    void reject() override;

protected:
    // Asks the user for the audio file; empty when cancelled.
    virtual QString askAudioFilePath();

private:
    QWidget *addPropertyRow(const QString &title, QWidget *field);
    void createConnect();
    void disconnectAll();
    void updateFields();
    void alignStartToTick();
    void setStartTimeFromField(const KVLTime &time);
    void deleteBlock();
    void setLoadingState(bool loading);

    QMutex m_mutex;
    QVBoxLayout *m_layout = nullptr;
    QClearableButton *m_fileButton = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QTimeEditingWidget *m_durationField = nullptr;
    QTimeEditingWidget *m_startField = nullptr;
    QTimeEditingWidget *m_endField = nullptr;
    CTimeLineBlock *m_block = nullptr;
    CTimeLine *m_timeLine = nullptr;
    KVLTime m_startTime;
    bool m_loaded = false;
    int m_knownDuration = 0;
    // Counts the blocks made, so that word about an earlier file is ignored.
    quint64 m_blockSerial = 0;
    QAudioTrackSource *m_source = nullptr;
    QMetaObject::Connection m_fileConnection;
    QMetaObject::Connection m_clearConnection;
    QMetaObject::Connection m_startConnection;
};
