#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CTrovaPro2TouchPage;

// Inserts a page into a touch device's page list (at its end unless
// setIndex says otherwise). Owns the page while it is out of the list.
class AddTouchPageCommand : public QKvlUndoCommand
{
    Q_OBJECT

public:
    AddTouchPageCommand(QList<CTrovaPro2TouchPage *> *pages, CTrovaPro2TouchPage *page, QObject *view,
                        QUndoCommand *parent = nullptr);
    ~AddTouchPageCommand() override;

    void setIndex(int index) { m_index = index; }

    void undo() override;
    void redo() override;

signals:
    void selectIndex(int index);

private:
    QList<CTrovaPro2TouchPage *> *m_pages;
    bool m_owns = false;
    CTrovaPro2TouchPage *m_page;
    int m_index;
};
