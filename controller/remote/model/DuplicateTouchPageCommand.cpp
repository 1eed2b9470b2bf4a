/*
 * Prepares the base command to add a page that is a copy of another, with its own undo text and a
 * position behind the source.
 */
#include "DuplicateTouchPageCommand.h"

#include <QCoreApplication>

DuplicateTouchPageCommand::DuplicateTouchPageCommand(QList<CTrovaPro2TouchPage *> *pages,
                                                     CTrovaPro2TouchPage *newPage, int sourceIndex, QObject *view,
                                                     QUndoCommand *parent)
    : AddTouchPageCommand(pages, newPage, view, parent)
{
    setText(QCoreApplication::translate("DuplicateTouchPageCommand", "Duplicate Touch page"));
    // A source at index 2 gives index 3.
    setIndex(sourceIndex + 1);
}

DuplicateTouchPageCommand::~DuplicateTouchPageCommand() = default;
