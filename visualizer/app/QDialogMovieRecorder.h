#pragma once

#include "QDialogBorderless.h"
#include "SCameraItem.h"

#include <QList>
#include <QPointer>
#include <QTimer>

class QAction;
class QAviVideoWriter;
class QCameraItemModel;
class QStandardItem;
class QToolBar;
class QTreeView;

// The camera tour of the main 3D view: a list of camera stops with fade and
// hold times that plays in a loop or is recorded once as a Motion-JPEG AVI
// movie (25 frames per second, one frame per 40 ms tick). Non-modal; the
// main window keeps at most one. A movie that cannot be written is
// reported and the recording ends; the file is only put in place when the
// movie is complete.
class QDialogMovieRecorder : public QDialogBorderless
{
    Q_OBJECT

public:
    explicit QDialogMovieRecorder(QWidget *parent = nullptr);
    ~QDialogMovieRecorder() override;

    const QList<SCameraItem> &cameras() const { return m_cameras; }
    QCameraItemModel *model() const { return m_model; }
    QTreeView *view() const { return m_tree; }
    QAction *playAction() const { return m_play; }
    QAction *recordAction() const { return m_record; }
    bool isPlaying() const { return m_playing; }
    bool isRecording() const { return m_recording; }
    int currentIndex() const { return m_index; }
    int framesRecorded() const { return m_framesRecorded; }
    // The widget whose picture is recorded (the main window's first view).
    void setSourceView(QWidget *view) { m_source = view; }

    // The camera state between two stops after t of f ticks of a fade: the
    // offset linearly, the angles the shortest way round.
    static SCameraState interpolate(const SCameraState &from, const SCameraState &to, int tick, int fadeTicks);

public slots:
    void OnPressAdd();
    void OnPressDelete();
    void OnPressMoveUp();
    void OnPressMoveDown();
    void OnItemSettings();
    void OnPressPlay();
    void OnPressRecord();
    void OnCurrentCameraChanged(const QModelIndex &index);
    void OnItemChanged(QStandardItem *item);
    void timerUpdate();

protected:
    // What the user is asked and told; tests answer without dialogs.
    virtual QString askMovieFile();
    virtual void reportError(const QString &text);
    virtual bool askItemSettings(int &fadeTicks, int &holdTicks);
    void done(int result) override;

private:
    void appendRow(const SCameraItem &item);
    void rebuildRows();
    void makeCurrent(int row);
    void setBusyLook(bool busy, QAction *keep);
    void startTour();
    void stopRecording();
    int currentRow() const;

    QList<SCameraItem> m_cameras;
    QToolBar *m_toolBar = nullptr;
    QTreeView *m_tree = nullptr;
    QCameraItemModel *m_model = nullptr;
    QList<QAction *> m_actions;
    QAction *m_play = nullptr;
    QAction *m_record = nullptr;
    bool m_playing = false;
    bool m_recording = false;
    bool m_finished = false;
    bool m_filling = false;
    QTimer m_timer;
    int m_tick = 0;
    int m_index = 0;
    SCameraState m_fadeStart;
    QAviVideoWriter *m_writer = nullptr;
    QSize m_movieSize;
    int m_framesRecorded = 0;
    QPointer<QWidget> m_source;
};
