/*
 * Gives the controller's pages their own type, with CTouchPage's behaviour unchanged.
 */
#pragma once

#include "CTouchPage.h"

// The controller's touch page.
class CTrovaPro2TouchPage : public CTouchPage
{
public:
    explicit CTrovaPro2TouchPage(const QString &name);
    CTrovaPro2TouchPage(const CTrovaPro2TouchPage &other);
};
