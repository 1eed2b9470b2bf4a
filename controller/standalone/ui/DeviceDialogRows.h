#pragma once

class QFrame;
class QString;
class QWidget;

// The rows of the device dialogs: a fixed-height strip holding a label of
// fixed width and one control, and the thin line between rows.
QWidget *deviceDialogRow(QWidget *parent, const QString &label, QWidget *control, int labelWidth);
QFrame *deviceDialogSeparator(QWidget *parent);
// A length in pixels at the display scale.
int deviceDialogScaled(float value);
