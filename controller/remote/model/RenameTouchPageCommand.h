#pragma once

#include "QKvlUndoCommand.h"

#include <QString>

class CTouchPage;

// Gives a page a new name.
class RenameTouchPageCommand : public QKvlUndoCommand
{
    Q_OBJECT

public:
    RenameTouchPageCommand(CTouchPage *page, const QString &name, QObject *view, QUndoCommand *parent = nullptr);
    ~RenameTouchPageCommand() override;

    void undo() override;
    void redo() override;

private:
    QString m_newName;
    QString m_oldName;
    CTouchPage *m_page;
};
