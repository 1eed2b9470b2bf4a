#pragma once

#include <QObject>

// The process-wide manager of the stand-alone side (devices, zones, scene
// lists, remote messages). The controller creates it once at start-up and
// deletes it at exit, after the hardware output manager; the constructor
// registers the instance, the destructor withdraws it.
class QtKvlStandAloneManager : public QObject
{
public:
    QtKvlStandAloneManager();
    ~QtKvlStandAloneManager() override;

    // The manager, or null before it exists and after it is gone.
    static QtKvlStandAloneManager *instance();
};
