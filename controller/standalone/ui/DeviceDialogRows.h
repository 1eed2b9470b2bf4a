#pragma once

class QFrame;
class QKvlFieldNote;
class QString;
class QWidget;

// The rows of the device dialogs: a fixed-height strip holding a label of
// fixed width and one control, and the thin line between rows.
QWidget *deviceDialogRow(QWidget *parent, const QString &label, QWidget *control, int labelWidth);
QFrame *deviceDialogSeparator(QWidget *parent);
// The note under a row (one deviceDialogRow made), lined up with its
// control: why a typed number was not taken as it stood.
QKvlFieldNote *deviceDialogNote(QWidget *parent, const QWidget *row);
// A length in pixels at the display scale.
int deviceDialogScaled(float value);
