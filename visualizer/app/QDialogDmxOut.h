#pragma once

#include "QDialogBorderless.h"

class QComboBox;
class QControlDmxOut;
class QHideEvent;
class QResizeEvent;
class QShowEvent;
class QTimerEvent;

// "Dmx input": the levels of one universe of the last DMX frame received
// from the controller, refreshed every 25 ms while the window is shown. The
// selector lists the show's universes, at most the 40 the frame holds.
class QDialogDmxOut : public QDialogBorderless
{
public:
    explicit QDialogDmxOut(QWidget *parent = nullptr);
    ~QDialogDmxOut() override;

    QComboBox *universeSelector() const { return m_universe; }
    QControlDmxOut *levelView() const { return m_view; }
    bool isRefreshing() const { return m_timer != 0; }
    // The same as one refresh tick.
    void refresh();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QComboBox *m_universe = nullptr;
    QControlDmxOut *m_view = nullptr;
    int m_timer = 0;
};
