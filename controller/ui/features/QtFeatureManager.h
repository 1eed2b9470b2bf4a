#pragma once

#include "QtTimeLineGenericManager.h"

// The feature editor's manager. This form carries what the control dialogs
// read of it: the percent display flag, taken from the global settings
// ("timeline/percents", off when absent) when the manager is first asked for
// and kept there whenever it is changed through setPercentMode.
class QtFeatureManager : public QtTimeLineGenericManager
{
public:
    QtFeatureManager();
    ~QtFeatureManager() override;

    // The process-wide manager, built at the first call (GUI thread).
    static QtFeatureManager *instance();

    // Sets the flag and writes it under "timeline/percents".
    void setPercentMode(bool on);
    // Reads the flag again from the settings.
    void reloadSettings();
};
