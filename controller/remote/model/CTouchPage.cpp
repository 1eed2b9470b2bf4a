/*
 * Holds the controls of one touch page, answers questions about their placement and reads and
 * writes the page as XML. A placement question turns a control's record into a rectangle of grid
 * cells, by its stored position or its anchor, and tests that rectangle against the grid and the
 * other controls. The tests only answer: adding or changing a control does not run them, so a
 * caller that needs a legal layout has to ask first. Loading keeps the raw attributes and unknown
 * child elements beside the interpreted fields, and saving merges the two.
 */
#include "CTouchPage.h"

#include <QDebug>
#include <QUuid>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Child elements other than controls one page may bring from a file.
constexpr int touchPageMaxChildren = 256;

// The last cell covered is x + width - 1: in a grid 5 wide, x 3 with width 2 ends in cell 4 and
// fits, while x 4 would end in cell 5 and does not.
bool touchPageInside(const QRect &r, const QSize &grid)
{
    return r.x() >= 0 && r.y() >= 0 && r.x() + r.width() - 1 < grid.width() && r.y() + r.height() - 1 < grid.height();
}

// Rectangles that only share an edge do not overlap: with x 0 and width 2 beside x 2, the test 2 <
// 0 + 2 fails.
bool touchPageOverlap(const QRect &a, const QRect &b)
{
    return a.x() < b.x() + b.width() && b.x() < a.x() + a.width() && a.y() < b.y() + b.height()
        && b.y() < a.y() + a.height();
}

} // namespace

CTouchPage::CTouchPage(const QString &name) : m_identity(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    m_params.name = name;
}

CTouchPage::~CTouchPage()
{
    qDeleteAll(m_controls);
}

// The kept attributes include the source's KVLUID and NAME, but save() puts this page's current
// values in their place, so the copy is not written with the source's identity.
void CTouchPage::copyKeptFrom(const CTouchPage &source)
{
    m_attributes = source.m_attributes;
    m_children = source.m_children;
}

void CTouchPage::setGridSize(int width, int height)
{
    m_gridWidth = width;
    m_gridHeight = height;
}

bool CTouchPage::appendControl(CTouchControl *control)
{
    if (!control)
        return false;
    control->setPage(this);
    m_controls.append(control);
    return true;
}

void CTouchPage::insertControl(int index, CTouchControl *control)
{
    if (!control)
        return;
    control->setPage(this);
    // An index outside the list is clamped: 9 in a list of 3 inserts at the end, -1 at the front.
    m_controls.insert(qBound(0, index, m_controls.size()), control);
}

// Only the list changes: the control's page pointer stays, and the destructor no longer deletes
// the control, so the caller has to keep or delete it.
void CTouchPage::removeControl(CTouchControl *control)
{
    m_controls.removeOne(control);
}

int CTouchPage::indexOfControl(const CTouchControl *control) const
{
    if (!control)
        return -1;
    for (int i = 0; i < m_controls.size(); ++i) {
        if (m_controls.at(i)->getUuid() == control->getUuid())
            return i;
    }
    return -1;
}

CTouchControl *CTouchPage::duplicateControl(const CTouchControl *source, bool newIdentity)
{
    if (!source)
        return nullptr;
    auto *copy = new CTouchControl(*source, newIdentity);
    copy->setPage(this);
    return copy;
}

CTouchControl *CTouchPage::createControl(int type)
{
    return new CTouchControl(type, this);
}

CTouchControl *CTouchPage::controlByAutoNav(int kind) const
{
    for (CTouchControl *c : m_controls) {
        if (c->autoNav() == kind)
            return c;
    }
    return nullptr;
}

QList<CTouchControl *> CTouchPage::autoNavControls() const
{
    QList<CTouchControl *> result;
    for (CTouchControl *c : m_controls) {
        if (c->autoNav() != -1)
            result.append(c);
    }
    return result;
}

// Bits 1, 2 and 4 of the alignment pick left, right or middle; 32, 64 and 128 pick top, bottom or
// middle. A 2 by 2 control with alignment 130 (128 + 2) in a 5 by 5 grid gets x = 5 - 2 = 3 and y
// = (5 - 2) / 2 = 1. A non-zero alignment overrides the stored position, and an axis without a bit
// falls to 0.
QPoint CTouchPage::anchoredPos(const CTouchControl::params &record, const QSize &grid) const
{
    const int align = record.gridAlign;
    if (align == 0)
        return record.gridPos;
    const QSize g = grid.isValid() ? grid : gridSize();
    const int w = record.gridSize.width();
    const int h = record.gridSize.height();
    int x = 0;
    if (align & 1)
        x = 0;
    else if (align & 2)
        x = g.width() - w;
    else if (align & 4)
        x = (g.width() - w) / 2;
    int y = 0;
    if (align & 32)
        y = 0;
    else if (align & 64)
        y = g.height() - h;
    else if (align & 128)
        y = (g.height() - h) / 2;
    return QPoint(x, y);
}

QRect CTouchPage::controlRect(const CTouchControl::params &record, const QSize &grid) const
{
    return QRect(anchoredPos(record, grid), record.gridSize);
}

// No control is left out of the test, so the cells a control occupies now count as taken even for
// itself.
bool CTouchPage::isAreaFree(const QPoint &pos, const QSize &size) const
{
    const QRect r(pos, size);
    if (!touchPageInside(r, gridSize()))
        return false;
    for (const CTouchControl *c : m_controls) {
        if (touchPageOverlap(r, controlRect(c->getParams())))
            return false;
    }
    return true;
}

bool CTouchPage::isAnchorFree(int alignment, const QSize &size, int excludedTarget) const
{
    // The nine sums of one horizontal and one vertical bit, such as 33 = 32 + 1 for top left.
    // Another value becomes alignment 0 at position (0, 0), which probes the top left corner.
    static const int anchors[] = {33, 34, 36, 65, 66, 68, 129, 130, 132};
    CTouchControl::params probe;
    probe.gridSize = size;
    probe.gridAlign = std::find(std::begin(anchors), std::end(anchors), alignment) != std::end(anchors) ? alignment : 0;
    probe.gridPos = QPoint(0, 0);
    const QRect r = controlRect(probe);
    for (const CTouchControl *c : m_controls) {
        if (c->autoNav() != -1 || c->target() == excludedTarget)
            continue;
        if (touchPageOverlap(r, controlRect(c->getParams())))
            return false;
    }
    return true;
}

bool CTouchPage::fitsGridSize(const QSize &size) const
{
    QList<QRect> rects;
    // Anchors are worked out for the asked size: a control 2 wide at the right edge has x 3 in a
    // grid 5 wide but x 2 in one 4 wide, so controls that are apart now may collide there.
    for (const CTouchControl *c : m_controls)
        rects.append(controlRect(c->getParams(), size));
    for (int i = 0; i < rects.size(); ++i) {
        if (!touchPageInside(rects.at(i), size))
            return false;
        for (int k = i + 1; k < rects.size(); ++k) {
            if (touchPageOverlap(rects.at(i), rects.at(k)))
                return false;
        }
    }
    return true;
}

// With asNew, the controls on the page are obstacles where they stand. Without it, a control is
// not tested against its own old place, and the others in the same change count at their proposed
// place, so two controls may swap cells in one step.
bool CTouchPage::isPlacementValid(const QList<CTouchControl *> &controls, const QList<CTouchControl::params> &records,
                                  bool asNew) const
{
    if (controls.size() != records.size())
        return false;
    for (int i = 0; i < records.size(); ++i) {
        const QRect r = controlRect(records.at(i));
        if (!touchPageInside(r, gridSize()))
            return false;
        for (const CTouchControl *c : m_controls) {
            if (!asNew && controls.at(i) && c->getUuid() == controls.at(i)->getUuid())
                continue;
            if (records.at(i).autoNav != -1 && c->autoNav() == records.at(i).autoNav)
                return false;
            QRect other = controlRect(c->getParams());
            if (!asNew) {
                const int k = controls.indexOf(const_cast<CTouchControl *>(c));
                if (k >= 0)
                    other = controlRect(records.at(k));
            }
            if (touchPageOverlap(r, other))
                return false;
        }
    }
    return true;
}

bool CTouchPage::load(QXmlStreamReader &reader)
{
    m_attributes = reader.attributes();
    const QXmlStreamAttributes &a = m_attributes;
    const QString identity = a.value(QLatin1String("KVLUID")).toString();
    if (!identity.isEmpty())
        m_identity = identity;
    // A missing NAME empties the name, whereas missing image attributes leave the current values.
    m_params.name = a.value(QLatin1String("NAME")).toString();
    if (a.hasAttribute(QLatin1String("BACKGROUND_IMAGE_PATH")))
        m_params.imagePath = a.value(QLatin1String("BACKGROUND_IMAGE_PATH")).toString();
    if (a.hasAttribute(QLatin1String("BACKGROUND_IMAGE_UID")))
        m_params.imageUid = a.value(QLatin1String("BACKGROUND_IMAGE_UID")).toString();
    if (a.hasAttribute(QLatin1String("BACKGROUND_IMAGE_FIT")))
        m_params.imageFit = a.value(QLatin1String("BACKGROUND_IMAGE_FIT")).toInt();
    // The UID names the image's file in a touch-panel export: only its own
    // form is taken; anything else gets a new one.
    if (!CTouchControl::isImageUid(m_params.imageUid) && (!m_params.imageUid.isEmpty() || !m_params.imagePath.isEmpty())) {
        qWarning() << "CTouchPage::load: background image UID" << m_params.imageUid << "replaced";
        m_params.imageUid = CTouchControl::newImageUid();
    }
    m_children.clear();
    // The first end tag this loop sees is taken as the page's own, so each branch has to consume
    // its child up to the child's end tag.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError() || reader.isEndElement())
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("TOUCHCONTROL")) {
            if (m_controls.size() >= MaxControls) {
                qWarning() << "CTouchPage::load: more than" << MaxControls << "controls, the rest is left out";
                reader.skipCurrentElement();
                continue;
            }
            CTouchControl *c = createControl(reader.attributes().value(QLatin1String("TYPE")).toInt());
            c->load(reader);
            appendControl(c);
        } else {
            CXmlElementRecord child;
            // Read even beyond the limit, because reading is what moves the reader to the child's
            // end tag.
            child.read(reader);
            if (m_children.size() < touchPageMaxChildren)
                m_children.append(child);
        }
    }
    return true;
}

bool CTouchPage::save(QXmlStreamWriter &writer) const
{
    QList<QPair<QString, QString>> known = {
        {QStringLiteral("KVLUID"), m_identity},
        {QStringLiteral("NAME"), m_params.name},
        {QStringLiteral("BACKGROUND_IMAGE_PATH"), m_params.imagePath},
        {QStringLiteral("BACKGROUND_IMAGE_UID"), m_params.imageUid},
        {QStringLiteral("BACKGROUND_IMAGE_FIT"), QString::number(m_params.imageFit)},
        {QStringLiteral("TOUCHCONTROL"), QString::number(m_controls.size())},
    };
    QXmlStreamAttributes out;
    // Attributes keep the order they were read in; a known one gets its current value and leaves
    // the list, and what remains is added behind. Read as NAME, X, KVLUID, they come out in that
    // order, followed by the image attributes and TOUCHCONTROL.
    for (const QXmlStreamAttribute &attribute : m_attributes) {
        const QString key = attribute.qualifiedName().toString();
        auto it = std::find_if(known.begin(), known.end(),
                               [&key](const QPair<QString, QString> &k) { return k.first == key; });
        if (it != known.end()) {
            out.append(key, it->second);
            known.erase(it);
        } else {
            out.append(attribute);
        }
    }
    for (const QPair<QString, QString> &k : qAsConst(known))
        out.append(k.first, k.second);
    writer.writeStartElement(QStringLiteral("TOUCHPAGE"));
    writer.writeAttributes(out);
    for (const CTouchControl *c : m_controls) {
        if (!c->save(writer))
            return false;
    }
    // Unknown children go behind all controls, even if they stood between them in the file.
    for (const CXmlElementRecord &child : m_children)
        child.write(writer);
    writer.writeEndElement();
    return !writer.hasError();
}
