#pragma once

#include "QDialogBorderless.h"
#include "QKvlColor.h"

// Interface of the colour editing dialog that a colour swatch opens; the
// program provides the dialog through its widget host.
class QDialogColorEditBase : public QDialogBorderless
{
    Q_OBJECT
public:
    explicit QDialogColorEditBase(QWidget *parent = nullptr,
                                  QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::NoButton,
                                  QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton);
    ~QDialogColorEditBase() override;

    // Loads a colour into the dialog and emits colorEdited.
    virtual void applyColor(const QKvlColor &color) = 0;
    virtual QKvlColor color() const = 0;

signals:
    void colorEdited(QKvlColor color);
};
