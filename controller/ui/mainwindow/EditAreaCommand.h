#pragma once

#include <QColor>
#include <QString>

#include "QKvlUndoCommand.h"

class CArea;

// "Edit zone": gives a zone a new name and colour; undo restores the old ones.
class EditAreaCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    EditAreaCommand(CArea *area, const QString &name, const QColor &color, QUndoCommand *parent = nullptr,
                    QObject *view = nullptr);
    ~EditAreaCommand() override;

    void redo() override;
    void undo() override;

private:
    CArea *m_area;
    QString m_newName;
    QColor m_newColor;
    QString m_oldName;
    QColor m_oldColor;
};
