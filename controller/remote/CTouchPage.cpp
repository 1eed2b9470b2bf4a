/*
 * Loads, copies and saves a touch page together with the controls it owns. load() sorts child
 * elements into controls, which parse themselves, and records that are kept for save(). The page
 * deletes its controls when it is destroyed or loaded again, so pointers taken from controls() end
 * there. The grid size is not part of the XML handled here and stays as set.
 */
#include "CTouchPage.h"

#include "CTouchControl.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

// save() walks this list and adds no names of its own, so an attribute left out here would not be
// written for a new page. The empty values are placeholders for the UUID, the name and the control
// count.
CTouchPage::CTouchPage(const QString &name) : m_name(name)
{
    m_attributes.append(QStringLiteral("KVLUID"), QString());
    m_attributes.append(QStringLiteral("NAME"), QString());
    m_attributes.append(QStringLiteral("BACKGROUND_IMAGE_PATH"), QString());
    m_attributes.append(QStringLiteral("BACKGROUND_IMAGE_UID"), QString());
    m_attributes.append(QStringLiteral("BACKGROUND_IMAGE_FIT"), QStringLiteral("0"));
    m_attributes.append(QStringLiteral("TOUCHCONTROL"), QString());
}

CTouchPage::CTouchPage(const CTouchPage &other)
    : m_name(other.m_name), m_gridSize(other.m_gridSize), m_attributes(other.m_attributes), m_children(other.m_children)
{
    for (const CTouchControl *c : other.m_controls) {
        // Copies are made one by one because both pages delete their controls; sharing the
        // pointers would free them twice.
        auto *copy = new CTouchControl(*c, true);
        copy->setPage(this);
        m_controls.append(copy);
    }
}

CTouchPage::~CTouchPage()
{
    qDeleteAll(m_controls);
}

void CTouchPage::setGridSize(int width, int height)
{
    m_gridSize = QSize(width, height);
}

void CTouchPage::appendControl(CTouchControl *control)
{
    // A second entry for the same control would make the destructor delete it twice.
    if (!control || m_controls.contains(control))
        return;
    control->setPage(this);
    m_controls.append(control);
}

CTouchControl *CTouchPage::createControl(int type)
{
    return new CTouchControl(type, this);
}

bool CTouchPage::load(QXmlStreamReader &reader)
{
    m_attributes = reader.attributes();
    const QString uid = m_attributes.value(QLatin1String("KVLUID")).toString();
    // An element without KVLUID leaves the page's present UUID in place.
    if (!uid.isEmpty())
        setUuid(uid);
    m_name = m_attributes.value(QLatin1String("NAME")).toString();
    qDeleteAll(m_controls);
    m_controls.clear();
    m_children.clear();
    bool ok = true;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError() || reader.isEndElement())
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("TOUCHCONTROL")) {
            if (m_controls.size() >= MaxControls) {
                qWarning() << "CTouchPage::load: more than" << MaxControls << "controls, the rest is left out";
                // Moves the reader past the whole surplus element; otherwise its end tag would end
                // the loop and cut off the rest of the page.
                reader.skipCurrentElement();
                continue;
            }
            // The type 0 is provisional, as load() sets it from the element. Going through the
            // virtual createControl() lets a derived page supply its own control class.
            CTouchControl *c = createControl(0);
            ok = c->load(reader) && ok;
            c->setPage(this);
            m_controls.append(c);
        } else {
            CXmlElementRecord child;
            ok = child.read(reader) && ok;
            m_children.append(child);
        }
    }
    return ok && !reader.hasError();
}

bool CTouchPage::save(QXmlStreamWriter &writer) const
{
    QXmlStreamAttributes out;
    for (const QXmlStreamAttribute &attribute : m_attributes) {
        const QString key = attribute.qualifiedName().toString();
        if (key == QLatin1String("KVLUID"))
            out.append(key, getUuid());
        else if (key == QLatin1String("NAME"))
            out.append(key, m_name);
        else if (key == QLatin1String("TOUCHCONTROL"))
            out.append(key, QString::number(m_controls.size()));
        else
            out.append(attribute);
    }
    writer.writeStartElement(QStringLiteral("TOUCHPAGE"));
    writer.writeAttributes(out);
    for (const CTouchControl *c : m_controls) {
        // Stops at the first control that fails and leaves the page element open, so the output is
        // unusable after false.
        if (!c->save(writer))
            return false;
    }
    // Other children follow the controls, even if they stood between them when read.
    for (const CXmlElementRecord &child : m_children)
        child.write(writer);
    writer.writeEndElement();
    return !writer.hasError();
}
