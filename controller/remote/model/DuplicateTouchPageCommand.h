#pragma once

#include "AddTouchPageCommand.h"

// Inserts the copy of a page right behind its source.
class DuplicateTouchPageCommand : public AddTouchPageCommand
{
    Q_OBJECT

public:
    DuplicateTouchPageCommand(QList<CTrovaPro2TouchPage *> *pages, CTrovaPro2TouchPage *newPage, int sourceIndex,
                              QObject *view, QUndoCommand *parent = nullptr);
    ~DuplicateTouchPageCommand() override;
};
