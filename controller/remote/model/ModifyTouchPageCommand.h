#pragma once

#include "CTouchPage.h"
#include "QKvlUndoCommand.h"

// Gives a page a new record (name, background image, fit).
class ModifyTouchPageCommand : public QKvlUndoCommand
{
    Q_OBJECT

public:
    ModifyTouchPageCommand(CTouchPage *page, const CTouchPage::params &record, QObject *view,
                           QUndoCommand *parent = nullptr);
    ~ModifyTouchPageCommand() override;

    void undo() override;
    void redo() override;

private:
    CTouchPage::params m_newRecord;
    CTouchPage::params m_oldRecord;
    CTouchPage *m_page;
};
