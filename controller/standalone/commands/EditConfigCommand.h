#pragma once

#include "QKvlUndoCommand.h"
#include <QColor>

#include <QString>

class CSAConfig;

// Name and colour of a configuration; redo and undo exchange the kept
// values with the configuration's.
class EditConfigCommand : public QKvlUndoCommand
{
public:
    EditConfigCommand(CSAConfig *config, const QString &name, const QColor &color, QUndoCommand *parent = nullptr,
                      QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    void exchange();

    CSAConfig *m_config;
    QString m_name;
    QColor m_color;
};
