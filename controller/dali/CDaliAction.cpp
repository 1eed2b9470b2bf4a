/*
 * Keeps the command list and parameter list that the kinds of DALI action share, and moves both to
 * and from XML. load() walks the element and hands each section to loadCommands() or loadParams().
 * save() writes commands before parameters, and that order matters on reading: loadParams() ends
 * in refresh(), which lets a preset kind rework the commands just read. The pointers in m_commands
 * are owned here, so the code that empties the list also deletes them, except removeCommand().
 */
#include "CDaliAction.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

CDaliAction::CDaliAction(IDaliRack *rack)
    : m_rack(rack)
{
}

CDaliAction::~CDaliAction()
{
    qDeleteAll(m_commands);
}

bool CDaliAction::load(QXmlStreamReader &reader)
{
    bool result = true;
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("KVLTLACTION"))
            break;
        if (!reader.isStartElement())
            continue;
        // The loader is called on the left of &&, so a section that fails does not keep the later
        // ones from being read. Unknown elements are skipped whole, children included.
        if (reader.name() == QLatin1String("COMMANDS"))
            result = loadCommands(reader) && result;
        else if (reader.name() == QLatin1String("PARAMS"))
            result = loadParams(reader) && result;
        else
            reader.skipCurrentElement();
    }
    return result;
}

bool CDaliAction::loadCommands(QXmlStreamReader &reader)
{
    clearCommands();
    // A missing or unreadable "NB" counts as 0, which matches an empty section alone.
    const int expected = reader.attributes().value(QLatin1String("NB")).toInt();
    int read = 0;
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("COMMANDS"))
            break;
        if (!reader.isStartElement())
            continue;
        // Commands past the limit are skipped and not counted: with "NB" 65537 and as many
        // elements, 65536 are kept and the count check below fails.
        if (reader.name() != QLatin1String("COMMAND") || m_commands.size() >= MaxCommands) {
            reader.skipCurrentElement();
            continue;
        }
        auto *command = new sDaliCommand;
        command->load(reader);
        m_commands.append(command);
        ++read;
    }
    // On a mismatch the commands already read stay in the list; the caller learns of it through
    // the result.
    if (read != expected) {
        qDebug() << "Wrong number of commands";
        return false;
    }
    return true;
}

bool CDaliAction::loadParams(QXmlStreamReader &reader)
{
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("PARAMS"))
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("PARAM")) {
            const QXmlStreamAttributes a = reader.attributes();
            const int index = a.value(QLatin1String("INDEX")).toInt();
            // Indices outside [0, MaxParams) have no slot.
            if (index >= 0 && index < MaxParams) {
                // Growing fills the gap with zeros: INDEX 3 as the first entry of an empty list
                // gives four parameters, the first three 0. An index the file leaves out keeps the
                // value it had.
                if (index >= m_params.size())
                    m_params.resize(index + 1);
                m_params[index] = a.value(QLatin1String("VALUE")).toInt();
            } else {
                qDebug() << "CDaliAction::loadParams: PARAM INDEX" << index << "skipped";
            }
        }
        // Moves to the end tag of this child, so elements nested inside it are never taken for
        // parameters.
        reader.skipCurrentElement();
    }
    refresh();
    return true;
}

bool CDaliAction::save(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("KVLTLACTION"));
    // load() does not read this back, since the kind is settled by the object it is called on.
    writer.writeAttribute(QStringLiteral("TYPE"), QString::number(presetType()));
    saveCommands(writer);
    saveParams(writer);
    writer.writeEndElement();
    return true;
}

bool CDaliAction::saveCommands(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("COMMANDS"));
    writer.writeAttribute(QStringLiteral("NB"), QString::number(m_commands.size()));
    for (const sDaliCommand *command : m_commands)
        command->save(writer);
    writer.writeEndElement();
    return true;
}

bool CDaliAction::saveParams(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("PARAMS"));
    writer.writeAttribute(QStringLiteral("NB"), QString::number(m_params.size()));
    for (int i = 0; i < m_params.size(); ++i) {
        writer.writeStartElement(QStringLiteral("PARAM"));
        writer.writeAttribute(QStringLiteral("INDEX"), QString::number(i));
        writer.writeAttribute(QStringLiteral("VALUE"), QString::number(m_params.at(i)));
        writer.writeEndElement();
    }
    writer.writeEndElement();
    return true;
}

void CDaliAction::setParams(const QVector<qint32> &params)
{
    m_params = params;
    refresh();
}

void CDaliAction::insertCommand(sDaliCommand *command, int index)
{
    if (!command)
        return;
    // An index past the end appends as well: 7 in a list of three puts the command last.
    if (index < 0 || index > m_commands.size())
        m_commands.append(command);
    else
        m_commands.insert(index, command);
}

int CDaliAction::removeCommand(sDaliCommand *command)
{
    return m_commands.removeAll(command);
}

void CDaliAction::moveCommand(sDaliCommand *command, int index)
{
    const int from = m_commands.indexOf(command);
    if (from < 0)
        return;
    // The found command makes the list at least one long, so the upper bound is never negative.
    // With three commands, index 9 moves to position 2 and -4 to position 0.
    m_commands.move(from, qBound(0, index, m_commands.size() - 1));
}

void CDaliAction::clearCommands()
{
    qDeleteAll(m_commands);
    // Without this the list would keep pointers to deleted commands.
    m_commands.clear();
}
