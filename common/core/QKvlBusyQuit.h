#pragma once

class QEvent;
class QObject;

// A quit the user asks for while the GUI thread is busy with a long piece of
// work (an import, a project being read or saved), noted instead of lost:
// the work looks at it (poll() during the work) and ends early, and once it
// is done whoever ran it takes the request (take()) and quits the program
// its usual way (asking to save what is modified).
//
// What asks to quit: a click on a widget marked ClosesProgram (the main
// window frame's close button), a close of the application's main window
// (the window manager's close) and the Quit key (QKeySequence::Quit).
class QKvlBusyQuit
{
public:
    // The property (true) of a widget whose click closes the program.
    static const char *const ClosesProgram;

    // Whether events of the type (a QEvent::Type) are the user's input: the
    // mouse, keys and shortcuts, touch, the wheel, drags, tablets.
    static bool isUserInput(int type);
    // Whether the event, to that receiver, asks the program to quit.
    static bool isQuitRequest(QObject *receiver, QEvent *event);
    // Notes a quit asked for.
    static void ask();
    // Whether a quit was asked for and not taken yet.
    static bool asked();
    // asked(), and forgets it.
    static bool take();

    // For a long piece of work on the GUI thread, also one that holds the
    // process lock: every call answers whether the program is to quit (a
    // quit asked for, or SIGTERM or SIGINT, QKvlQuitSignals), and at most
    // every 50 ms of calls the window system's events come in first. Of
    // them only what asks to quit is taken (noted as ask() does); every
    // other user input and close is dropped (the program is busy), timers
    // and socket notifiers wait, and posted events (repaints) run.
    static bool poll();
};
