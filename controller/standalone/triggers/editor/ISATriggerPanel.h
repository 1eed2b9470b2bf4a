#pragma once

class CSAControllerDevice;

// What a rule row asks of the panel it sits in: the controller device whose
// rule the panel shows (null when it shows none). The panel implements it;
// a row whose parent does not falls back to the device of its own rule.
class ISATriggerPanel
{
public:
    virtual ~ISATriggerPanel() = default;
    virtual CSAControllerDevice *shownDevice() const = 0;
};
