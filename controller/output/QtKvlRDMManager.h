#pragma once

#include <QObject>

// The process-wide RDM manager. The controller creates it once at start-up
// ("Initializing hardware") and deletes it at exit, after the LED-pixel
// profile manager; the constructor registers the instance, the destructor
// withdraws it.
class QtKvlRDMManager : public QObject
{
public:
    QtKvlRDMManager();
    ~QtKvlRDMManager() override;

    // The manager, or null before it exists and after it is gone.
    static QtKvlRDMManager *instance();
};
