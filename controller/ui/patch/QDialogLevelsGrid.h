#pragma once

#include "CLiveSnapshot.h"
#include "QDialogBorderless.h"

class QWidgetLevels;

// The live output levels of one DMX universe or LED-pixel bus, in a
// non-modal window with an OK button. onPeriodicUpdate, run on the GUI
// thread after every engine tick, shows the chosen universe's output bytes
// from the engine's live frame (CLiveSnapshot), without the process lock
// (a short copy under the lock when there is no frame); the universe field
// stays within the universes (buses) the show has.
class QDialogLevelsGrid : public QDialogBorderless
{
    Q_OBJECT
public:
    QDialogLevelsGrid(QWidget *parent, int kind);
    ~QDialogLevelsGrid() override;

    int kind() const { return m_kind; }
    QWidgetLevels *levels() const { return m_levels; }

public slots:
    void onPeriodicUpdate();

private:
    void showFrame(const CLiveSnapshot::Frame &frame);

    QWidgetLevels *m_levels;
    int m_kind;
    // The live frame taken last; the frame whose bytes the grid shows (0:
    // none, or bytes read under the lock), its patch stamp and universe.
    quint64 m_lastFrame = 0;
    quint64 m_drawnFrame = 0;
    quint64 m_drawnPatch = 0;
    int m_drawnUniverse = -1;
};
