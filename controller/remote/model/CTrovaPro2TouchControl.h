#pragma once

#include "CTouchControl.h"

// The controller's touch control: twice the base size, a default target by
// kind, and the defaults of each target (button mode, default name, icon,
// zone and scene) applied whenever the target changes.
class CTrovaPro2TouchControl : public CTouchControl
{
    Q_OBJECT

public:
    CTrovaPro2TouchControl(int type, CTouchPage *page);
    CTrovaPro2TouchControl(const CTrovaPro2TouchControl &source, bool newIdentity);

    void setIcon(const QString &path, bool preset) override;
    void setTarget(int target) override;
    void setParams(const params &record) override;

    static QSize defaultGridSize(int type);
    // Sets the fields that the current target fixes.
    void applyTargetDefaults();
};
