/*
 * Keeps a live copy of the scene's selection and shows the one layout panel that fits it. Node and
 * project events update the copy and end in reselect(), which passes the current layout through
 * setCurrentLayout() again; a click on a layout button gets there directly. The panels read the
 * copy through selection() to count and place their objects. Buttons and panels are both indexed
 * by layout kind, and m_refreshing keeps reselect() out while they are being built or switched.
 */
#include "CPositionsWizard.h"

#include "CAppSettings.h"
#include "CPositionsWizardControlPanel.h"
#include "CRadioButton.h"
#include "CVscaObject.h"
#include "CVscaProject.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
struct WizardLayoutLook
{
    int glyph;
    const char *title;
    const char *tip;
};

// Indexed by PositionsLayoutKind, so the rows must stay in the order of that enum, whatever the
// order on screen.
const WizardLayoutLook wizardLooks[PositionsKindCount] = {
    {59740, "Circle", "Align the selected objects on a circle."},
    {59740, "Star", "Align the selected objects like an star."},
    {59829, "Free", "Set the position of the selected objects freely."},
    {59822, "Import", "Import the 2D positions defined in the lighting software."},
    {59741, "Line", "Align the selected objects on a line."},
    {59742, "Matrix", "Align the selected objects on a matrix."},
    {59743, "Rectangle", "Align the selected objects on a square or a rectangle."}};
} // namespace

CPositionsWizard::CPositionsWizard(QWidget *parent)
    : QWidget(parent)
{
    // Until the panels exist their entries are null, and reselect() must not run on them.
    ++m_refreshing;
    m_buttons.resize(PositionsKindCount);
    m_panels.resize(PositionsKindCount);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(2);

    auto *buttonColumn = new QWidget(this);
    auto *buttons = new QVBoxLayout(buttonColumn);
    buttons->setContentsMargins(4, 4, 4, 4);
    buttons->setSpacing(0);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    // The order on screen only; each button is still stored under its kind, so this list can be
    // rearranged freely.
    const int buttonOrder[] = {PositionsFree, PositionsLine, PositionsRectangle, PositionsCircle,
                               PositionsStar, PositionsMatrix, PositionsImport};
    for (int kind : buttonOrder) {
        const WizardLayoutLook &look = wizardLooks[kind];
        m_buttons[kind] = new CRadioButton(look.glyph, QString::fromLatin1(look.title), QString::fromLatin1(look.tip),
                                           m_group, buttonColumn);
        buttons->addWidget(m_buttons[kind]);
    }
    buttons->addItem(new QSpacerItem(1, 9999, QSizePolicy::Minimum, QSizePolicy::Expanding));
    grid->addWidget(buttonColumn, 0, 0);
    grid->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);

    auto *panelColumn = new QWidget(this);
    auto *panels = new QVBoxLayout(panelColumn);
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(0);
    const int panelOrder[] = {PositionsFree, PositionsLine, PositionsRectangle, PositionsCircle,
                              PositionsStar, PositionsMatrix, PositionsImport};
    // The selection has to be filled before the panels are made: a panel's constructor calls
    // updateControls(), which counts the selected objects through this wizard.
    if (CVscaProject *project = CVscaProject::current()) {
        for (CVscaObject *o : project->selection) {
            if (o && o->isSelected() && !m_selection.contains(o))
                selectObject(o);
        }
    }
    for (int kind : panelOrder) {
        m_panels[kind] = new CPositionsWizardControlPanel(kind, this, panelColumn);
        panels->addWidget(m_panels[kind]);
    }
    panels->addStretch();
    grid->addWidget(panelColumn, 0, 2);
    --m_refreshing;

    // Needs every button and panel in place. "Free" is already the current layout, so this only
    // sets what is shown and resets no panel.
    setCurrentLayout(PositionsFree);
    for (CRadioButton *button : m_buttons)
        connect(button, &CRadioButton::clicked, this, &CPositionsWizard::onPositionsWizardControlPanelSelected);
}

CPositionsWizard::~CPositionsWizard() = default;

// Both lists grow together, so index i means the same object in each. Callers check for duplicates
// first.
void CPositionsWizard::selectObject(CVscaObject *object)
{
    m_selection.append(object);
    m_selectionIds.append(object->objectId());
}

void CPositionsWizard::unselectObject(CVscaObject *object)
{
    // Runs backwards so that a removal does not shift entries still to be visited.
    for (int i = m_selection.size() - 1; i >= 0; --i) {
        if (m_selection.at(i) == object) {
            m_selection.removeAt(i);
            m_selectionIds.removeAt(i);
        }
    }
}

const QVector<CVscaObject *> &CPositionsWizard::selection()
{
    // Objects can go without an event (a project destroyed with its
    // scene): their entries are dropped before the list is read.
    for (int i = m_selection.size() - 1; i >= 0; --i) {
        // The stored id is looked up and the pointer only compared, never followed, since its
        // object may be gone.
        if (CVscaObject::objectById(m_selectionIds.at(i)) != m_selection.at(i)) {
            m_selection.removeAt(i);
            m_selectionIds.removeAt(i);
        }
    }
    return m_selection;
}

// Makes a layout current, or "Free" when the number is out of range or the layout's panel refuses
// the selection. All buttons and panels are then brought in line, as a change of selection can
// also alter which of the other layouts are offered.
void CPositionsWizard::setCurrentLayout(int kind)
{
    if (kind < 0 || kind >= PositionsKindCount)
        kind = PositionsFree;
    ++m_refreshing;
    bool changed;
    CPositionsWizardControlPanel *chosen = m_panels.value(kind);
    if (chosen && !chosen->isAvailable()) {
        changed = m_current != PositionsFree;
        kind = PositionsFree;
    } else {
        // Only a real change resets the panel's controls. Choosing the same layout again, or a new
        // selection under it, leaves the values as set.
        changed = kind != m_current;
        CAppSettings *settings = CAppSettings::instance();
        // With automatic import on, the import panel is reset each time, even if it was already
        // current.
        if (kind == PositionsImport && settings && settings->autoImportPositions())
            changed = true;
    }
    m_current = kind;
    for (int k = 0; k < PositionsKindCount; ++k) {
        CPositionsWizardControlPanel *panel = m_panels.at(k);
        CRadioButton *button = m_buttons.at(k);
        if (!panel || !button)
            continue;
        if (panel->isAvailable()) {
            button->show();
            if (k == m_current) {
                button->setChecked(true);
                panel->show();
                if (changed)
                    panel->updateControls();
            } else {
                button->setChecked(false);
                panel->hide();
            }
        } else {
            button->hide();
            button->setChecked(false);
            panel->hide();
        }
    }
    --m_refreshing;
}

void CPositionsWizard::onPositionsWizardControlPanelSelected()
{
    // The layout is found by the sender's place among the buttons, so this works only as a slot of
    // one of them; any other caller gives -1 and so "Free".
    const int kind = m_buttons.indexOf(qobject_cast<CRadioButton *>(sender()));
    setCurrentLayout(kind < 0 ? int(PositionsFree) : kind);
}

void CPositionsWizard::reselect()
{
    if (m_refreshing)
        return;
    // A fallback to "Free" is stored as the current layout. With the matrix on four objects,
    // dropping one leads to "Free", and adding it again does not bring the matrix back.
    setCurrentLayout(selection().isEmpty() ? int(PositionsFree) : m_current);
    // The matrix sizes follow the selection (a size of the old count must
    // not be laid out over the new objects).
    if (m_current == PositionsMatrix)
        m_panels.at(PositionsMatrix)->refreshSizes();
}

void CPositionsWizard::onNodeEvent(CVscaObject *node, int event)
{
    if (!node)
        return;
    switch (event) {
    case INodeObserver::Created:
        if (node->isSelected() && !m_selection.contains(node))
            selectObject(node);
        break;
    case INodeObserver::Deleted:
        unselectObject(node);
        break;
    case INodeObserver::SelectionChanged:
        if (node->isSelected()) {
            if (!m_selection.contains(node))
                selectObject(node);
        } else {
            unselectObject(node);
        }
        break;
    default:
        // Other events return here, so they do not cost a refresh of all panels.
        return;
    }
    reselect();
}

void CPositionsWizard::onProjectEvent(CVscaProject *project, int event)
{
    if (event != IProjectObserver::Current)
        return;
    // The entries belong to the previous project; a null project leaves the list empty, which
    // leads to "Free".
    m_selection.clear();
    m_selectionIds.clear();
    if (project) {
        for (CVscaObject *o : project->selection) {
            if (o && o->isSelected() && !m_selection.contains(o))
                selectObject(o);
        }
    }
    reselect();
}
