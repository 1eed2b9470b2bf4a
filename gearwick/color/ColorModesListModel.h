#pragma once

#include "DaliColor.h"
#include "ListModel.h"

// The selectable colour modes of the colour selector, in the order of its
// editor panels.
class ColorModesListModel : public Vantor::Datamodels::ListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("This must be instanciated from c++")

public:
    explicit ColorModesListModel(QObject *parent = nullptr);

    Q_INVOKABLE void updateColorModeSupport(DaliColor::DaliColorModes aColorMode, bool aSupport);
    Q_INVOKABLE int colorModeIndex(DaliColor::DaliColorModes aColorMode) const;
};
