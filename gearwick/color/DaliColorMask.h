/*
 * Declares a colour kind that carries no value of its own and keeps the base class's answer that
 * no render is available.
 */
#pragma once

#include "DaliColor.h"

class DaliColorMask : public DaliColor
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DaliColorMask(QObject *parent = nullptr);

    DaliColorModes getColorMode() const override;
    void updateTextualValue() override;
    bool isEqual(const DaliColor *other) const override;
    DaliColorMask *clone() const override;
    void copyValues(const DaliColor *other) override;
};
