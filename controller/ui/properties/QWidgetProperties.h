#pragma once

#include "QWidgetPropertiesList.h"

#include <QString>

class QKvlUndoCommand;

// The base of every property panel: a list of labelled rows showing one
// object (or several of one kind) of the show. A panel fills its editors in
// updateProperties() with its editor signals disconnected, and turns each
// edit into one undo command: compare, build the command, push it, refresh.
// Before reading its object a panel checks that the object is still in the
// show (an undo may have taken it out); when it is not, the panel reports
// itself empty and the dock removes it.
class QWidgetProperties : public QWidgetPropertiesList
{
public:
    explicit QWidgetProperties(QWidget *parent = nullptr);

    // The word the dock's title shows ("Block", "Fixture"...).
    virtual QString title() const = 0;
    virtual void disconnectEditors() {}
    // Rewrites every editor from the shown object(s).
    virtual void updateProperties() {}
    // True when the panel has no object (left) to show.
    virtual bool isEmpty() const { return false; }
    // Cancels what the panel previews before it is left.
    virtual void cancelPreviews() {}
    // Reads its object again and refreshes its fields.
    virtual void reloadPanel() { updateProperties(); }

    // Names typed into panels: trimmed, inner white space one blank.
    static QString simplifiedName(const QString &text) { return text.simplified(); }

protected:
    // Connects the command to the views that show the object (null ones are
    // skipped), pushes it (its redo changes the model) and refreshes the
    // panel: the panel pattern's last steps.
    void pushAndRefresh(QKvlUndoCommand *command, const QList<QObject *> &views = {});
};
