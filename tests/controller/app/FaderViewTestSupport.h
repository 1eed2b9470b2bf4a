#pragma once

// The fader view's faders as a user moves them: a fader's handle dragged,
// and the fader of an address of the universe shown (the board scrolled to
// it when it is out of view).

#include "QFader.h"
#include "QFaderBoardWidget.h"
#include "QFaderView.h"
#include "QSliderCustom.h"

#include <QScrollBar>

namespace faderviewtest {

// The handle dragged to the value, as the mouse gives it.
inline void dragFader(QFader *fader, int value)
{
    fader->slider()->setSliderDown(true);
    fader->slider()->setSliderPosition(value / 2);
    fader->slider()->setSliderPosition(value);
    fader->slider()->setSliderDown(false);
}

inline QFader *faderOf(QFaderView *view, int address)
{
    QFaderBoardWidget *board = view->board();
    if (!board->faderAt(address - 1))
        board->scrollBar()->setValue(address - 1);
    return board->faderAt(address - 1);
}

} // namespace faderviewtest
