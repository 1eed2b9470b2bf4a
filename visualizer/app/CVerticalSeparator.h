#pragma once

#include <QWidget>

// A thin vertical rule between groups of the status line; its colour comes
// from the style sheet ("vertSep").
class CVerticalSeparator : public QWidget
{
public:
    explicit CVerticalSeparator(QWidget *parent = nullptr);
};
