#pragma once

#include "KVLTime.h"
#include "QtSceneEditorInterface.h"

#include <QList>
#include <QWidget>

class CFXLFixture;
class CFixture;
class CSceneArchi;
class QAction;
class QActionGroup;
class QFaderBoardWidget;
class QImageButton;
class QKvlComboBox;
class QKvlTimeDisplay;
class QToolBar;

// The editor of DMX step sequences: the fader board under a bar with Play,
// the play time, the all-faders switch and the universe chooser. While the
// scene plays the board is disabled, so nothing is written during playback.
class QFaderView : public QWidget, public QtSceneEditorInterface
{
    Q_OBJECT
public:
    explicit QFaderView(QWidget *parent = nullptr);
    ~QFaderView() override;

    // QtSceneEditorInterface
    CScene *scene() const override;
    void setScene(CScene *scene) override;
    void setPlayingState(bool playing, bool fromStart) override;
    void refresh(bool flag = false) override;

    QFaderBoardWidget *board() const { return m_board; }
    QImageButton *playButton() const { return m_play; }
    QImageButton *allFadersSwitch() const { return m_allFaders; }
    QKvlComboBox *universeChooser() const { return m_universes; }
    int faderMode() const { return m_mode; }
    int universe() const { return m_universe; }
    KVLTime shownTime() const { return m_lastTime; }

signals:
    void periodicUpdate();

public slots:
    void onModeAllClicked();
    void onPlayButtonClicked();
    void onUniverseValueChanged(int index);
    void onToolbarTriggered(QAction *pAction);
    void onPeriodicUpdate();
    void OnUpdateView();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CSceneArchi *sceneArchi() const;

    int m_universe = 1;
    int m_mode = 1;
    KVLTime m_lastTime;
    QList<CFXLFixture *> m_profiles;
    CFixture *m_firstFixture = nullptr;
    QImageButton *m_play;
    QKvlTimeDisplay *m_time;
    QImageButton *m_allFaders;
    QKvlComboBox *m_universes;
    QFaderBoardWidget *m_board;
    QToolBar *m_toolBar;
    QActionGroup *m_actions;
    bool m_chooserSized = false;
};
