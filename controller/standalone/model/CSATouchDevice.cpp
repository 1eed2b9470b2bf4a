/*
 * Keeps a touch panel's pages on the grid its size kind calls for, works out the text its controls
 * show, and reads and writes the panel with its pages. Control texts depend on the leader device,
 * whose pages and entries are looked up by index at each call, so they follow changes there. The
 * device deletes its pages, both on destruction and when load replaces them. Sizes in memory are
 * at full resolution; load converts older files, and save marks its output so that this happens
 * once.
 */
#include "CSATouchDevice.h"

#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSAModelLimits.h"
#include "CSAXml.h"
#include "CScene.h"
#include "CTouchControl.h"
#include "CTrovaPro2TouchPage.h"
#include "QtKvlWord.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <exception>

namespace {

QString touchDeviceTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

// Names of the extra colour kinds a colour control can target.
QString touchDeviceExtraColorName(int index)
{
    static const char *const names[] = {"Red", "Green", "Blue", "White", "Amber", "UV", "Cyan", "Magenta", "Yellow"};
    // The table covers 0 to 8: index 1 gives "Green", while 9 gives "Extra colour 9" with the
    // number shown.
    if (index < 0 || index >= int(sizeof(names) / sizeof(names[0])))
        return touchDeviceTr("Extra colour") + QStringLiteral(" %1").arg(index);
    return touchDeviceTr(names[index]);
}

} // namespace

CSATouchDevice::CSATouchDevice(int deviceSize, const QString &name)
    : CSADeviceInterface(name, QString()), m_deviceSize(deviceSize)
{
    auto *page = new CTrovaPro2TouchPage(touchDeviceTr("Main page"));
    // The generic sizes already have their defaults of 10 here, so a generic controller starts
    // with a 10 by 10 grid and a large panel with 20 by 12.
    const QSize grid = pageGridSize();
    page->setGridSize(grid.width(), grid.height());
    m_pages.append(page);
}

CSATouchDevice::CSATouchDevice(const CSATouchDevice &other)
    : CSADeviceInterface(other.name(), QString()), m_deviceSize(other.m_deviceSize)
{
    qDeleteAll(m_pages);
    m_pages.clear();
    CSATouchDeviceSettings s;
    other.getSettings(s);
    // Applied while the page list is empty, so the regridding inside has no page to work on.
    applySettings(s);
    for (const CTrovaPro2TouchPage *p : other.m_pages)
        m_pages.append(new CTrovaPro2TouchPage(*p));
    // A second pass, because a control may name a page that comes later in the list and all copies
    // must exist first. Pages are matched by position: a control naming the source's third page
    // gets the identity of the third copy. An identity found in no source page is left alone.
    for (CTrovaPro2TouchPage *p : qAsConst(m_pages)) {
        for (CTouchControl *c : p->controls()) {
            CTouchControl::params cs = c->getParams();
            for (int i = 0; i < other.m_pages.size(); ++i) {
                if (!cs.pageId.isEmpty() && other.m_pages.at(i)->identity() == cs.pageId) {
                    cs.pageId = m_pages.at(i)->identity();
                    // The parameters are a local copy, so the new page reaches the control only
                    // through this call.
                    c->setParams(cs);
                    break;
                }
            }
        }
    }
}

CSATouchDevice::~CSATouchDevice()
{
    qDeleteAll(m_pages);
}

QSize CSATouchDevice::gridSizeOfKind(int kind) const
{
    if (kind == SmallPanel)
        return QSize(10, 10);
    if (kind == LargePanel)
        return QSize(20, 12);
    // Any other kind, even an unknown one, takes the generic size.
    return QSize(m_genericWidth, m_genericHeight);
}

QString CSATouchDevice::touchDeviceKindName(int kind)
{
    switch (kind) {
    case SmallPanel: return QStringLiteral("Pavira-4");
    case LargePanel: return QStringLiteral("Pavira-8");
    case GenericController: return QStringLiteral("Generic Controller");
    default: return QString();
    }
}

CTrovaPro2TouchPage *CSATouchDevice::pageAt(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages.at(index) : nullptr;
}

void CSATouchDevice::appendPage(CTrovaPro2TouchPage *page)
{
    // A page listed twice would be deleted twice by the destructor.
    if (page && !m_pages.contains(page))
        m_pages.append(page);
}

void CSATouchDevice::getSettings(CSATouchDeviceSettings &settings) const
{
    CSADeviceInterface::getSettings(settings);
    settings.deviceSize = m_deviceSize;
    settings.genericWidth = m_genericWidth;
    settings.genericHeight = m_genericHeight;
    settings.theme = m_theme;
    settings.autoNavType = m_autoNavType;
    settings.autoNavAlign = m_autoNavAlign;
}

void CSATouchDevice::applySettings(const CSATouchDeviceSettings &settings)
{
    CSADeviceInterface::applySettings(settings, false);
    m_deviceSize = settings.deviceSize;
    m_genericWidth = settings.genericWidth;
    m_genericHeight = settings.genericHeight;
    m_theme = settings.theme;
    m_autoNavType = settings.autoNavType;
    m_autoNavAlign = settings.autoNavAlign;
    // Comes last because the grid is computed from the kind and generic sizes set above.
    regridPages();
}

void CSATouchDevice::regridPages()
{
    const QSize grid = pageGridSize();
    for (CTrovaPro2TouchPage *p : qAsConst(m_pages)) {
        // Pages already on the right grid are not touched. Changing a small panel to a large one
        // takes its pages from 10 by 10 to 20 by 12.
        if (p->gridSize() != grid)
            p->setGridSize(grid.width(), grid.height());
    }
}

QString CSATouchDevice::targetName(int zone, int scene) const
{
    // The cast gives null without a leader or with one that is no controller, and the name is then
    // empty.
    auto *leader = dynamic_cast<CSAControllerDevice *>(leaderDevice());
    CSADevicePage *page = leader ? leader->pageAt(zone) : nullptr;
    if (!page)
        return QString();
    // Scene -1 means the zone itself. Other values are positions in the page's entry list, and one
    // outside it gives an empty name.
    if (scene == -1)
        return page->name();
    CSAConfigScene *entry = page->sceneAt(scene);
    return entry && entry->scene() ? entry->scene()->getName() : QString();
}

QString CSATouchDevice::controlText(const CTouchControl *control) const
{
    // Controls of type 9 have no text, whatever their target.
    if (!control || control->type() == 9)
        return QString();
    const QString t = targetName(control->zoneIndex(), control->sceneIndex());
    const int target = control->target();
    switch (target) {
    case 0: return t.isEmpty() ? QStringLiteral("No scene Found") : t;
    case 6:
    case 9:
    case 10:
    case 11: return control->defaultName();
    case 7: return t.isEmpty() ? QStringLiteral("Start Zone") : t;
    case 8:
        // Only this device's own pages are searched, by identity and not by position, so
        // reordering pages keeps the text and a page no longer listed gives none.
        for (const CTrovaPro2TouchPage *p : m_pages) {
            if (p->identity() == control->pageId())
                return p->name();
        }
        return QString();
    case 20: {
        // With colour 1 and a target named "Front" the text is "Green Front"; without a target it
        // is just "Green".
        const QString colour = touchDeviceExtraColorName(control->extraColorId());
        return t.isEmpty() ? colour : colour + QLatin1Char(' ') + t;
    }
    default: return t.isEmpty() ? control->defaultName() : control->defaultName() + QLatin1Char(' ') + t;
    }
}

bool CSATouchDevice::load(QXmlStreamReader &reader)
{
    try {
        const QXmlStreamAttributes a = reader.attributes();
        setName(CSAXml::text(a, "KVLTLNAME"));
        setUuid(CSAXml::text(a, "KVLUID"));
        m_deviceSize = CSAXml::number(a, "DEVICE_SIZE");
        // A file without the attribute counts as version 1 and is scaled.
        const int version = CSAXml::number(a, "VERSION", 1);
        // Version 1 kept the grids at half resolution.
        const int f = version == 1 ? 2 : 1;
        m_theme = CSAXml::number(a, "THEME_TYPE");
        // Grids are bounded: a damaged file brings no size beyond them.
        m_genericWidth = f * qBound(1, CSAXml::number(a, "GENERIC_WIDTH", 10 / f), MaxGridCells / f);
        // Bounded in file units, then scaled. In version 1 a height of 6 becomes 12, a missing one
        // is 5 and becomes 10, and the limit of 5000 becomes 10000.
        m_genericHeight = f * qBound(1, CSAXml::number(a, "GENERIC_HEIGHT", 10 / f), MaxGridCells / f);
        m_autoNavType = CSAXml::number(a, "AUTO_NAV_TYPE");
        m_autoNavAlign = CSAXml::number(a, "AUTO_NAV_ALIGN", 64);
        // Drops the constructor's main page as well, so the list holds just what the file brings.
        qDeleteAll(m_pages);
        m_pages.clear();
        bool result = true;
        m_kept.clear();
        // Pages inside TOUCH_PAGES, up to the device's end tag.
        bool inPages = false;
        // The page container is entered rather than read as a whole, so its pages turn up in this
        // same loop and the flag remembers whether the reader is inside it.
        while (CSAXml::next(reader) && !CSAXml::isEnd(reader, "KVLTLDEVICE")) {
            if (CSAXml::isEnd(reader, "TOUCH_PAGES"))
                inPages = false;
            if (!reader.isStartElement())
                continue;
            if (reader.name() == QLatin1String("TOUCH_PAGES")) {
                inPages = true;
                continue;
            }
            if (reader.name() != QLatin1String("TOUCHPAGE")) {
                // Unknown elements between pages are dropped; those directly below the device are
                // kept for save.
                if (inPages)
                    reader.skipCurrentElement();
                else
                    CSAXml::keepUnknown(reader, m_kept);
                continue;
            }
            if (m_pages.size() >= CSAModelLimits::MaxTouchPages) {
                qWarning() << "CSATouchDevice::load: more than" << CSAModelLimits::MaxTouchPages
                           << "touch pages, the rest is left out";
                // Moves past the whole page, so its children are not taken for children of the
                // device.
                reader.skipCurrentElement();
                continue;
            }
            auto *page = new CTrovaPro2TouchPage(QString());
            result = page->load(reader);
            const QSize grid = pageGridSize();
            // Set after the page has loaded, so the device's grid wins over a size the page may
            // have read.
            page->setGridSize(grid.width(), grid.height());
            if (version == 1) {
                const int half = MaxGridCells / 2;
                for (CTouchControl *c : page->controls()) {
                    const QPoint pos = c->gridPos();
                    // Bounding before doubling keeps the result within 10000 and the
                    // multiplication from overflowing: position (3, 4) becomes (6, 8), and 7000
                    // becomes 10000.
                    c->setGridPos(QPoint(qBound(-half, pos.x(), half), qBound(-half, pos.y(), half)) * 2);
                    const QSize size = c->gridSize();
                    c->setGridSize(QSize(int(std::lround(qBound(-half, size.width(), half) * 2.0)),
                                         int(std::lround(qBound(-half, size.height(), half) * 2.0))));
                }
            }
            m_pages.append(page);
        }
        return result;
    } catch (const std::exception &) {
        qWarning() << "CSATouchDevice::load";
        return false;
    }
}

bool CSATouchDevice::save(QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("KVLTLDEVICE"));
    // Must stay above 1 as long as full-resolution sizes are written, or the next load would
    // double them.
    writer.writeAttribute(QStringLiteral("VERSION"), QStringLiteral("2"));
    writer.writeAttribute(QStringLiteral("KVLTLROLE"), QStringLiteral("1"));
    writer.writeAttribute(QStringLiteral("ISCSACONFIGDEVICE"), QStringLiteral("0"));
    writer.writeAttribute(QStringLiteral("KVLUID"), getUuid());
    writer.writeAttribute(QStringLiteral("KVLTLNAME"), name());
    writer.writeAttribute(QStringLiteral("DEVICE_SIZE"), QString::number(m_deviceSize));
    writer.writeAttribute(QStringLiteral("THEME_TYPE"), QString::number(m_theme));
    writer.writeAttribute(QStringLiteral("GENERIC_WIDTH"), QString::number(m_genericWidth));
    writer.writeAttribute(QStringLiteral("GENERIC_HEIGHT"), QString::number(m_genericHeight));
    writer.writeAttribute(QStringLiteral("AUTO_NAV_TYPE"), QString::number(m_autoNavType));
    writer.writeAttribute(QStringLiteral("AUTO_NAV_ALIGN"), QString::number(m_autoNavAlign));
    writer.writeStartElement(QStringLiteral("TOUCH_PAGES"));
    for (const CTrovaPro2TouchPage *p : qAsConst(m_pages)) {
        if (!p->save(writer))
            return false;
    }
    writer.writeEndElement();
    // Written after the page container is closed; inside it, load would skip these elements.
    if (!CSAXml::writeKept(writer, m_kept))
        return false;
    writer.writeEndElement();
    return true;
}
