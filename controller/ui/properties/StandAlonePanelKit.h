#pragma once

#include <QList>
#include <QString>

class QImageButton;
class QKvlUndoCommand;
class QObject;
class QWidget;

// What the stand-alone panels share: their translated texts, their tick
// boxes and the way they push a command.
class StandAlonePanelKit
{
public:
    static QString tr(const char *text);
    // The closing line of an information text that points at the manual.
    static QString manualHint();
    // A 20 x 20 tick box with a 12 x 12 picture.
    static QImageButton *checkButton(QWidget *parent);
    // Connects the command to the views (null ones skipped) and pushes it;
    // with blockSignals its first redo refreshes nothing, its undo does.
    static void push(QKvlUndoCommand *command, const QList<QObject *> &views, bool blockSignals);
};
