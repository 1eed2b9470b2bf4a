/*
 * Declares a colour kind without values, which overrides only mode, text, comparison and copying
 * and offers no render.
 */
#pragma once

#include "DaliColor.h"

class DaliColorNoColor : public DaliColor
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DaliColorNoColor(QObject *parent = nullptr);

    DaliColorModes getColorMode() const override;
    void updateTextualValue() override;
    bool isEqual(const DaliColor *other) const override;
    DaliColorNoColor *clone() const override;
    void copyValues(const DaliColor *other) override;
};
