#pragma once

#include "sDaliCommand.h"

#include <QList>
#include <QString>
#include <QVector>

class IDaliRack;
class QXmlStreamReader;
class QXmlStreamWriter;

// The content of a DALI block: the ordered DALI commands to send and, for
// the preset kinds, the integer parameters they are made from. Kinds by
// type code: -1 plain command list, 0 on, 1 off, 2 start scene, 3 dimmer,
// 4 colour, 5 fade, 6 start-up configuration.
//
// The action owns its commands; removeCommand() hands one back without
// deleting it. It keeps a pointer to the rack that owns it, whose targets
// the preset kinds copy into the commands they make.
//
// XML: "KVLTLACTION" with "TYPE", holding "COMMANDS" ("NB", one "COMMAND"
// each) and "PARAMS" ("NB", one "PARAM" with "INDEX" and "VALUE" each).
// Callers hold the process-wide QTimerLocker.
class CDaliAction
{
public:
    explicit CDaliAction(IDaliRack *rack);
    CDaliAction(const CDaliAction &) = delete;
    CDaliAction &operator=(const CDaliAction &) = delete;
    virtual ~CDaliAction();

    virtual int presetType() const = 0;
    virtual QString presetName() const = 0;
    // Reads the content of the "KVLTLACTION" element the reader stands on.
    virtual bool load(QXmlStreamReader &reader);
    // Reads a "COMMANDS" element over the current commands; false (debug
    // line "Wrong number of commands") when "NB" differs from what was read.
    virtual bool loadCommands(QXmlStreamReader &reader);
    // Reads a "PARAMS" element, then refresh(). A "PARAM" with a negative
    // "INDEX" (or one past MaxParams) has no slot: skipped, with a debug line.
    virtual bool loadParams(QXmlStreamReader &reader);
    virtual bool save(QXmlStreamWriter &writer) const;
    virtual bool saveCommands(QXmlStreamWriter &writer) const;
    virtual bool saveParams(QXmlStreamWriter &writer) const;
    // Makes the commands again from the parameters.
    virtual void refresh() = 0;
    // Appends the commands the parameters give.
    virtual void buildCommands() = 0;
    // The rack's target list was replaced or read: the preset kinds give
    // their made commands a copy of it (nothing else changes); a plain
    // command list keeps each command's own targets.
    virtual void rackTargetsChanged() {}

    IDaliRack *rack() const { return m_rack; }
    void setRack(IDaliRack *rack) { m_rack = rack; }
    QVector<qint32> params() const { return m_params; }
    // Replaces the parameters, then refresh().
    void setParams(const QVector<qint32> &params);

    const QList<sDaliCommand *> &commands() const { return m_commands; }
    int commandCount() const { return m_commands.size(); }
    sDaliCommand *commandAt(int index) const { return m_commands.value(index, nullptr); }
    int indexOfCommand(sDaliCommand *command) const { return m_commands.indexOf(command); }
    // Takes ownership; a negative index appends.
    void insertCommand(sDaliCommand *command, int index = -1);
    // Every occurrence, not deleted; the number removed.
    int removeCommand(sDaliCommand *command);
    // Nothing when the command is not listed.
    void moveCommand(sDaliCommand *command, int index);
    void clearCommands();

    // The most commands and parameters an action reads.
    static constexpr int MaxCommands = 1 << 16;
    static constexpr int MaxParams = 1024;

protected:
    QList<sDaliCommand *> m_commands;
    IDaliRack *m_rack;
    QVector<qint32> m_params;
};
