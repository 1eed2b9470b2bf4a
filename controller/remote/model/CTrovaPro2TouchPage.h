#pragma once

#include "CTouchPage.h"

// The controller's touch page: its controls are CTrovaPro2TouchControl, and
// it holds at most one control of each of the targets 9, 10 and 11 among
// those it duplicates.
class CTrovaPro2TouchPage : public CTouchPage
{
public:
    explicit CTrovaPro2TouchPage(const QString &name);
    // A new identity, the source's grid, name and background, and copies
    // of its controls with new UUIDs.
    CTrovaPro2TouchPage(const CTrovaPro2TouchPage &source);

    CTouchControl *duplicateControl(const CTouchControl *source, bool newIdentity) override;
    CTouchControl *createControl(int type) override;
};
