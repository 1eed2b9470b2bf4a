#pragma once

#include <QObject>

// The process-wide recorder of DMX input. The controller creates it once at
// start-up ("Initializing hardware") and deletes it at exit, right after the
// hardware output manager; the constructor registers the instance, the
// destructor withdraws it.
class QtKvlRecorderManager : public QObject
{
public:
    QtKvlRecorderManager();
    ~QtKvlRecorderManager() override;

    // The recorder, or null before it exists and after it is gone.
    static QtKvlRecorderManager *instance();
};
