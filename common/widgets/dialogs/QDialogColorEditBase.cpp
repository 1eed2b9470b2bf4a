/*
 * Supplies the constructor, which passes its arguments on to QDialogBorderless, and the destructor
 * of the abstract colour dialog.
 */
#include "QDialogColorEditBase.h"

QDialogColorEditBase::QDialogColorEditBase(QWidget *parent, QDialogButtonBox::StandardButtons buttons,
                                           QDialogButtonBox::StandardButton defaultButton)
    : QDialogBorderless(parent, buttons, defaultButton)
{
}

QDialogColorEditBase::~QDialogColorEditBase() = default;
