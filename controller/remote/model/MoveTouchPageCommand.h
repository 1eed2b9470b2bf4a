#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CTrovaPro2TouchPage;

// Moves a page within a touch device's page list.
class MoveTouchPageCommand : public QKvlUndoCommand
{
    Q_OBJECT

public:
    MoveTouchPageCommand(QList<CTrovaPro2TouchPage *> *pages, int from, int to, QObject *view,
                         QUndoCommand *parent = nullptr);
    ~MoveTouchPageCommand() override;

    void undo() override;
    void redo() override;

private:
    void move(int from, int to);

    QList<CTrovaPro2TouchPage *> *m_pages;
    int m_from;
    int m_to;
};
