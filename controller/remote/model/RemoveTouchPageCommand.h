#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CTrovaPro2TouchPage;

// Takes a page out of a touch device's page list; undo puts it back at its
// index. Owns the page while it is out of the list.
class RemoveTouchPageCommand : public QKvlUndoCommand
{
    Q_OBJECT

public:
    RemoveTouchPageCommand(QList<CTrovaPro2TouchPage *> *pages, CTrovaPro2TouchPage *page, QObject *view,
                           QUndoCommand *parent = nullptr);
    ~RemoveTouchPageCommand() override;

    void undo() override;
    void redo() override;

signals:
    void selectIndex(int index);

private:
    QList<CTrovaPro2TouchPage *> *m_pages;
    bool m_owns = false;
    int m_index;
    CTrovaPro2TouchPage *m_page;
};
