#pragma once

#include "QKvlUndoCommand.h"

#include <QString>

class CSAConfig;

// Appends a new white configuration; undo takes it out again (never
// deleted: views may still point at it).
class AddConfigCommand : public QKvlUndoCommand
{
public:
    explicit AddConfigCommand(const QString &name, QUndoCommand *parent = nullptr, QObject *view = nullptr);
    CSAConfig *config() const { return m_config; }

    void redo() override;
    void undo() override;

private:
    CSAConfig *m_config;
};
