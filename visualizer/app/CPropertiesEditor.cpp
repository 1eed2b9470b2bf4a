/*
 * Shows the common properties of the selected objects in a panel and turns edits made there into
 * undo commands. Node and project events keep m_selection and m_selectionIds in step and end in
 * refresh(), which loads the widgets from the objects; rebuilding the material list there fires
 * the index signal that fills the texture and colour rows. Edit handlers go the other way: they
 * build a command for the whole selection and push it. The m_updating counter separates the two
 * directions, so that values written by refresh() are not taken for edits, and selectionEmpty()
 * has to run before the selection is read because it also drops objects that are gone.
 */
#include "CPropertiesEditor.h"

#include "AdvancedTexturePropertieDialog.h"
#include "CAppSettings.h"
#include "CFloatSpinBox.h"
#include "DoubleSpinBoxLabel.h"
#include "CTextBox.h"
#include "CViscora2App.h"
#include "CVscaObject.h"
#include "CVscaObject3D.h"
#include "CVscaProject.h"
#include "ChangeObjectDrawTextureCommand.h"
#include "ChangeObjectLockedCommand.h"
#include "ChangeObjectMaterialColorCommand.h"
#include "ChangeObjectMaterialTextureCommand.h"
#include "ChangeObjectNameCommand.h"
#include "ChangeObjectSelectableCommand.h"
#include "ChangeObjectTransformCommand.h"
#include "ChangeObjectVisibilityCommand.h"
#include "CEngine.h"
#include "CEngineObject.h"
#include "KvlUndoStack.h"
#include "QCustomComboBox.h"
#include "QKvlUndoCommand.h"
#include "QtKvlWord.h"
#include "SMaterial.h"
#include "Vsca2_MainWindow.h"
#include "VscaMaterialSlots.h"
#include "VscaWidgets.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The text is read as Latin-1, so a literal passed here must not hold UTF-8 bytes; the degree sign
// has to be written as \xb0.
QString propertiesTr(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text), 0, -1, false);
}

constexpr int propertiesResetGlyph = 0xE9C5;
constexpr double propertiesCmPerFoot = 30.48;

const char *const propertiesEmptyColourSheet =
    "background-color: qlineargradient(x1: 0 y1: 0 x2: 0, y2: 1, stop: 0 #3F3B4C, stop: 1 #2D2638);";
const char *const propertiesThemedColourSheet =
    "background-color: qlineargradient(x1: 0 y1: 0 x2: 0, y2: 1, stop: 0 %COLOR3%, stop: 1 %COLOR2%);";

QPushButton *propertiesIconButton(int glyph, QWidget *parent, bool checkable = false)
{
    return createIconButton(glyph, 16, QSize(16, 16), parent, checkable);
}

// These four readers exist as plain functions so that loadVector() can take any of them through
// one function pointer type and treat the four rows alike.
QVector3D propertiesPosition(const CVscaObject *o)
{
    return o->position;
}
QVector3D propertiesRotation(const CVscaObject *o)
{
    return o->rotation;
}
QVector3D propertiesScale(const CVscaObject *o)
{
    return o->scale;
}
QVector3D propertiesSize(const CVscaObject *o)
{
    return o->size();
}

// Differs counts a NaN on either side as a difference.
bool propertiesDiffers(float a, float b)
{
    return !(a == b);
}

// The type is tested before the static_cast, so any object may be passed, null included; the
// result is null for everything that is not an Object3D, and callers use that as their test.
CVscaObject3D *propertiesAs3D(CVscaObject *object)
{
    return object && object->getType() == CVscaObject::Object3D ? static_cast<CVscaObject3D *>(object) : nullptr;
}
} // namespace

CPropertiesEditor::CPropertiesEditor(QWidget *parent)
    : QWidget(parent)
{
    buildWidgets();
    // Objects selected before the panel existed send it no event, so the list is seeded from the
    // project here. Later changes arrive through onNodeEvent() and onProjectEvent().
    if (CVscaProject *project = CVscaProject::current()) {
        for (CVscaObject *o : project->selection) {
            if (o && o->isSelected() && !m_selection.contains(o))
                selectObject(o);
        }
    }
    // The first fill comes before connectWidgets(), so the signals it raises reach no handler of
    // this panel. It needs the widgets, hence buildWidgets() must have run.
    refresh();
    connectWidgets();
    m_pivot->hide();
    retranslate();
    // Single shot, and restarted by pushTransform(): a run of changes less than 500 ms apart keeps
    // pushing the end back, and onEndChangeValue() runs once after the last of them.
    m_endOfChange.setSingleShot(true);
    m_endOfChange.setInterval(500);
    connect(&m_endOfChange, &QTimer::timeout, this, &CPropertiesEditor::onEndChangeValue);
}

CPropertiesEditor::~CPropertiesEditor() = default;

// The id is stored beside the pointer at the same index, and selectionEmpty() relies on that
// pairing. Duplicates are not filtered here, so callers check contains() first. The object must
// not be null, since its id is read.
void CPropertiesEditor::selectObject(CVscaObject *object)
{
    m_selection.append(object);
    m_selectionIds.append(object->objectId());
}

int CPropertiesEditor::unselectObject(CVscaObject *object)
{
    int removed = 0;
    // Walking backwards keeps the indices still to be visited valid after a removal. The object is
    // only compared by address, never read, and both lists lose the same index so that they stay
    // parallel. The count tells the caller whether the panel showed the object at all.
    for (int i = m_selection.size() - 1; i >= 0; --i) {
        if (m_selection.at(i) == object) {
            m_selection.removeAt(i);
            m_selectionIds.removeAt(i);
            ++removed;
        }
    }
    return removed;
}

// Objects can go without an event (a project destroyed with its scene):
// an entry whose identity no longer names the same object is dropped
// before the list is read.
bool CPropertiesEditor::selectionEmpty()
{
    // Only the stored id is looked up and the stored pointer is merely compared, so a pointer to a
    // destroyed object is never followed. The walk goes backwards because entries are removed on
    // the way. Handlers call this as their emptiness test and thereby get a pruned list, which is
    // why it is not const.
    for (int i = m_selection.size() - 1; i >= 0; --i) {
        if (CVscaObject::objectById(m_selectionIds.at(i)) != m_selection.at(i)) {
            m_selection.removeAt(i);
            m_selectionIds.removeAt(i);
        }
    }
    return m_selection.isEmpty();
}

QSize CPropertiesEditor::minimumSizeHint() const
{
    return QSize(300, 300);
}

// The factor goes from stored centimetres to shown units: loading multiplies by it, changeAxis()
// divides. Without settings the panel is metric. The metric case returns exactly 1.0, which
// applyUnits() and refresh() rely on when they compare with ==. In feet, a stored 304.8 is shown
// as 10.
double CPropertiesEditor::positionFactor()
{
    CAppSettings *s = CAppSettings::instance();
    return !s || s->unitSystem() ? 1.0 : 1.0 / propertiesCmPerFoot;
}

void CPropertiesEditor::buildWidgets()
{
    // Wide enough for the longest row label, three values with their unit
    // and the row buttons without clipping any of them.
    setMinimumSize(430, 400);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 0, 13, 0);

    auto *nameRow = new QHBoxLayout();
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("gpbLabelHeader"));
    m_name = new CTextBox(this);
    m_nameLabel->setBuddy(m_name);
    m_nameReset = propertiesIconButton(propertiesResetGlyph, this);
    nameRow->addWidget(m_nameLabel);
    nameRow->addWidget(m_name);
    nameRow->addWidget(m_nameReset);
    column->addLayout(nameRow);

    auto *rule = new QWidget(this);
    rule->setObjectName(QStringLiteral("horSep"));
    rule->setFixedHeight(2);
    column->addWidget(rule);

    auto *grid = new QGridLayout();
    grid->setHorizontalSpacing(2);
    const char *axisTexts[] = {"<b><font color='red'>X</font></b>", "<b><font color='green'>Y</font></b>",
                               "<b><font color='blue'>Z</font></b>"};
    // Grid row 0 holds the axis letters. The value boxes take columns 4, 6 and 8, which leaves 5,
    // 7 and 9 free for the small buttons beside them, and column 10 holds the reset buttons.
    for (int axis = 0; axis < 3; ++axis) {
        auto *label = new QLabel(QString::fromLatin1(axisTexts[axis]), this);
        label->setObjectName(QStringLiteral("gpbLabelXYZ"));
        grid->addWidget(label, 0, 4 + 2 * axis);
    }
    struct BoxKind
    {
        float minimum;
        int decimals;
        double step;
    };
    // One entry per row, in the order position, rotation, scale, size. The same row index is used
    // for m_boxes, m_rowLabels, m_resets and the handler table in connectWidgets(), so a new or
    // moved row has to change in all of them. Scale starts at 0.1 and size at 1, which keeps zero
    // and negative values out of those boxes. The position entry is only a start, as applyUnits()
    // sets its range, decimals and step again.
    const BoxKind kinds[] = {{-10000.0f, 0, 10.0}, {-10000.0f, 0, 1.0}, {0.1f, 1, 1.0}, {1.0f, 0, 10.0}};
    for (int row = 0; row < 4; ++row) {
        m_rowLabels[row] = new QLabel(this);
        m_rowLabels[row]->setObjectName(QStringLiteral("gpbLabelHeader"));
        grid->addWidget(m_rowLabels[row], row + 1, 0, 1, 2);
        for (int axis = 0; axis < 3; ++axis) {
            auto *box = new CFloatSpinBox(this, 0.0f, kinds[row].minimum, 10000.0f);
            box->setDecimals(kinds[row].decimals);
            box->setSingleStep(kinds[row].step);
            box->setMaximumSize(76, 19);
            m_boxes[row][axis] = box;
            grid->addWidget(box, row + 1, 4 + 2 * axis);
        }
        m_resets[row] = propertiesIconButton(propertiesResetGlyph, this);
        grid->addWidget(m_resets[row], row + 1, 10);
    }
    for (int axis = 0; axis < 3; ++axis) {
        m_boxes[1][axis]->setSuffix(QStringLiteral(" ") + QChar(0x00B0));
        m_boxes[2][axis]->setSuffix(QStringLiteral(" x"));
        m_boxes[3][axis]->setSuffix(QStringLiteral(" cm"));
        // The turn buttons sit in grid row 2, the rotation row, each one column to the right of
        // the box for its axis.
        m_rotate45[axis] = propertiesIconButton(0xE96F, this);
        grid->addWidget(m_rotate45[axis], 2, 5 + 2 * axis);
    }
    m_pivot = propertiesIconButton(0xE941, this, true);
    grid->addWidget(m_pivot, 2, 3);

    m_visible = new QCheckBox(this);
    m_selectable = new QCheckBox(this);
    m_locked = new QCheckBox(this);
    m_drawTexture = new QCheckBox(this);
    for (QCheckBox *check : {m_visible, m_selectable, m_locked, m_drawTexture})
        check->setLayoutDirection(Qt::RightToLeft);
    grid->addWidget(m_drawTexture, 6, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(m_visible, 6, 4);
    grid->addWidget(m_selectable, 6, 5, 1, 3, Qt::AlignHCenter);
    grid->addWidget(m_locked, 6, 8, 1, 3, Qt::AlignLeft);

    m_materialLabel = new QLabel(propertiesTr("Material"), this);
    m_materials = new QCustomComboBox(this);
    m_materials->setFocusPolicy(Qt::StrongFocus);
    grid->addWidget(m_materialLabel, 8, 0, 1, 2);
    grid->addWidget(m_materials, 8, 4, 1, 5);

    m_textureLabel = new QLabel(this);
    m_textureLabel->setObjectName(QStringLiteral("gpbLabelHeader"));
    m_texture = new CTextBox(this);
    m_texture->setReadOnly(true);
    m_textureSet = propertiesIconButton(0xE9BA, this);
    m_textureDelete = propertiesIconButton(propertiesResetGlyph, this);
    grid->addWidget(m_textureLabel, 9, 0, 1, 2);
    grid->addWidget(m_texture, 9, 4, 1, 5);
    grid->addWidget(m_textureSet, 9, 9);
    grid->addWidget(m_textureDelete, 9, 10);
    m_textureMapping = new QPushButton(this);
    grid->addWidget(m_textureMapping, 10, 4, 1, 5);

    m_colorLabel = new QLabel(this);
    m_colorLabel->setObjectName(QStringLiteral("gpbLabelHeader"));
    m_color = new QPushButton(this);
    m_colorReset = propertiesIconButton(propertiesResetGlyph, this);
    grid->addWidget(m_colorLabel, 11, 0, 1, 2);
    grid->addWidget(m_color, 11, 4, 1, 5);
    grid->addWidget(m_colorReset, 11, 10);
    // Row 7 stays an empty gap between the flags and the material rows.
    grid->setRowMinimumHeight(7, 6);

    column->addLayout(grid);
    column->addStretch();
    // Must come last: it writes to the position boxes and their row label, which have to exist by
    // now.
    applyUnits();
}

void CPropertiesEditor::connectWidgets()
{
    // textChanged also fires when refresh() or loadEmpty() sets the text, not just on typing, so
    // the handler depends on its m_updating test to tell the two apart.
    connect(m_name, &QLineEdit::textChanged, this, &CPropertiesEditor::onPropertiesNameChanged);
    connect(m_nameReset, &QPushButton::clicked, this, &CPropertiesEditor::onPropertiesNameReset);
    using Slot = void (CPropertiesEditor::*)(float, bool);
    // Indexed by row and axis exactly like m_boxes, so the loop below can pair each box with its
    // handler. An entry in the wrong place would edit another property without any compile error,
    // as all twelve have the same signature.
    const Slot handlers[4][3] = {
        {&CPropertiesEditor::onPropertiesPositionXChanged, &CPropertiesEditor::onPropertiesPositionYChanged,
         &CPropertiesEditor::onPropertiesPositionZChanged},
        {&CPropertiesEditor::onPropertiesRotationXChanged, &CPropertiesEditor::onPropertiesRotationYChanged,
         &CPropertiesEditor::onPropertiesRotationZChanged},
        {&CPropertiesEditor::onPropertiesScaleXChanged, &CPropertiesEditor::onPropertiesScaleYChanged,
         &CPropertiesEditor::onPropertiesScaleZChanged},
        {&CPropertiesEditor::onPropertiesSizeXChanged, &CPropertiesEditor::onPropertiesSizeYChanged,
         &CPropertiesEditor::onPropertiesSizeZChanged}};
    for (int row = 0; row < 4; ++row) {
        for (int axis = 0; axis < 3; ++axis) {
            // Two signals with separate jobs: valueChanging carries a value to apply and pushes a
            // command, while valueChanged marks the end of that edit and closes the last command
            // to merging.
            connect(m_boxes[row][axis], &CFloatSpinBox::valueChanging, this, handlers[row][axis]);
            connect(m_boxes[row][axis], &CFloatSpinBox::valueChanged, this,
                    &CPropertiesEditor::onPropertiesChangedFinal);
        }
    }
    connect(m_resets[0], &QPushButton::clicked, this, &CPropertiesEditor::onPropertiesPositionReset);
    connect(m_resets[1], &QPushButton::clicked, this, &CPropertiesEditor::onPropertiesRotationReset);
    connect(m_resets[2], &QPushButton::clicked, this, &CPropertiesEditor::onPropertiesScaleReset);
    // The size row resets through the scale: the objects go back to scale 1 on all axes and no
    // size is written.
    connect(m_resets[3], &QPushButton::clicked, this, &CPropertiesEditor::onPropertiesScaleReset);
    connect(m_rotate45[0], &QPushButton::clicked, this, &CPropertiesEditor::onPropertiesRotateX45);
    connect(m_rotate45[1], &QPushButton::clicked, this, &CPropertiesEditor::onPropertiesRotateY45);
    connect(m_rotate45[2], &QPushButton::clicked, this, &CPropertiesEditor::onPropertiesRotateZ45);
    connect(m_pivot, &QPushButton::clicked, this, &CPropertiesEditor::onPropertiesRotationLink);
    connect(m_visible, &QCheckBox::stateChanged, this, &CPropertiesEditor::onCheckVisible);
    connect(m_selectable, &QCheckBox::stateChanged, this, &CPropertiesEditor::onCheckSelectable);
    connect(m_locked, &QCheckBox::stateChanged, this, &CPropertiesEditor::onCheckLocked);
    connect(m_drawTexture, &QCheckBox::stateChanged, this, &CPropertiesEditor::onCheckDrawTexture);
    // This handler is also how refresh() fills the texture and colour rows: clearing and refilling
    // the list changes the current index, which leads to onIndexMaterialChanged().
    connect(m_materials, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CPropertiesEditor::onIndexMaterialChanged);
    connect(m_textureSet, &QPushButton::clicked, this, &CPropertiesEditor::onPropertiesTextureSet);
    connect(m_textureDelete, &QPushButton::clicked, this, &CPropertiesEditor::onPropertiesTextureReset);
    connect(m_textureMapping, &QPushButton::clicked, this, &CPropertiesEditor::onAdvancedClicked);
    connect(m_color, &QPushButton::clicked, this, &CPropertiesEditor::onPropertiesColor);
    connect(m_colorReset, &QPushButton::clicked, this, &CPropertiesEditor::onPropertiesColorReset);
}

// Positions follow the settings' unit system: centimetres, or feet with
// two decimals (a whole foot is too coarse a step for placing objects).
void CPropertiesEditor::applyUnits()
{
    // Remembering the unit shown lets refresh() notice a changed setting by comparison. The range
    // is scaled along with the values, so the limit stays the same distance: 10000 cm becomes
    // about 328.08 ft.
    const bool metric = positionFactor() == 1.0;
    m_metricShown = metric;
    for (int axis = 0; axis < 3; ++axis) {
        CFloatSpinBox *box = m_boxes[0][axis];
        box->setSuffix(metric ? QStringLiteral(" cm") : QStringLiteral(" ft"));
        box->setDecimals(metric ? 0 : 2);
        box->setSingleStep(metric ? 10.0 : 1.0);
        const double limit = 10000.0 * positionFactor();
        box->setRange(-limit, limit);
    }
    if (m_rowLabels[0])
        m_rowLabels[0]->setText(metric ? propertiesTr("Position (cm)") : propertiesTr("Position (ft)"));
}

void CPropertiesEditor::retranslate()
{
    m_nameLabel->setText(propertiesTr("Name"));
    applyUnits();
    m_rowLabels[1]->setText(propertiesTr("Rotation"));
    m_rowLabels[2]->setText(propertiesTr("Scale"));
    m_rowLabels[3]->setText(propertiesTr("Size"));
    const QString by45 = QtKvlWord::tr(QString::fromLatin1("Rotate by 45\xb0"), 0, -1, false);
    for (QPushButton *b : m_rotate45) {
        b->setToolTip(by45);
        b->setStatusTip(by45);
    }
    const auto tips = [](QPushButton *b, const QString &text) {
        b->setToolTip(text);
        b->setStatusTip(text);
    };
    tips(m_pivot, propertiesTr("Use a pivot point between multiple object"));
    tips(m_nameReset, propertiesTr("Set the default name"));
    tips(m_resets[0], propertiesTr("Reinitialize the position to (0, 0, 0)"));
    // The comma after each \xb0 ends the hex escape; a hex digit directly after it would be read
    // as part of the escape.
    tips(m_resets[1], QtKvlWord::tr(QString::fromLatin1("Reinitialize the orientation to (0\xb0, 0\xb0, 0\xb0)"), 0,
                                    -1, false));
    tips(m_resets[2], propertiesTr("Reinitialize the scale to (1, 1, 1)"));
    tips(m_resets[3], propertiesTr("Reinitialize the size to (1, 1, 1)"));
    m_textureLabel->setText(propertiesTr("Texture Set/Delete"));
    m_colorLabel->setText(propertiesTr("Selected Color"));
    m_visible->setText(propertiesTr("Visible"));
    m_selectable->setText(propertiesTr("Selectable"));
    m_locked->setText(propertiesTr("Locked"));
    m_drawTexture->setText(propertiesTr("Texture"));
    m_textureMapping->setText(propertiesTr("Texture mapping") + QStringLiteral("..."));
}

void CPropertiesEditor::onNodeEvent(CVscaObject *node, int event)
{
    // Geometry and look changes may come without a node (a transform of
    // several objects): they reload the panel all the same.
    if (!node && event != INodeObserver::GeometryChanged && event != INodeObserver::VisualAspectChanged
        && event != INodeObserver::FlagsChanged)
        return;
    // The first test lets a null node through only for the geometry, visual aspect and flags
    // events, so their branch must not read the node. The other cases may, because for them a null
    // node has already returned.
    switch (event) {
    case INodeObserver::Created:
        if (node->isSelected()) {
            if (!m_selection.contains(node))
                selectObject(node);
            refresh();
        }
        break;
    case INodeObserver::Deleted:
        // Also when the object is no longer marked selected: a pointer to
        // an object on its way out must not stay in the list.
        if (unselectObject(node) > 0 || node->isSelected())
            refresh();
        break;
    case INodeObserver::GeometryChanged:
    case INodeObserver::VisualAspectChanged:
    case INodeObserver::FlagsChanged:
        refresh();
        break;
    case INodeObserver::Patched:
    case INodeObserver::Renamed:
        if (node->isSelected())
            refresh();
        break;
    case INodeObserver::SelectionChanged:
        // The selected flag decides, not the list: the event is the same for selecting and
        // unselecting. The contains() test keeps a repeated event from entering an object twice,
        // which would apply a relative edit to it twice.
        if (node->isSelected()) {
            if (!m_selection.contains(node))
                selectObject(node);
        } else {
            unselectObject(node);
        }
        refresh();
        break;
    default:
        break;
    }
}

void CPropertiesEditor::onProjectEvent(CVscaProject *project, int event)
{
    if (event != IProjectObserver::Current)
        return;
    // The whole list is replaced, since its entries belong to the project that was current before.
    // With no project it stays empty and refresh() goes to the disabled state.
    m_selection.clear();
    m_selectionIds.clear();
    if (project) {
        for (CVscaObject *o : project->selection) {
            if (o && !m_selection.contains(o))
                selectObject(o);
        }
    }
    refresh();
}

// Called by refresh() with m_updating raised. That matters because clearing the name and
// unchecking the boxes emit the same signals as a user's edit.
void CPropertiesEditor::loadEmpty()
{
    m_name->setPlaceholderText(QString());
    m_name->setText(QString());
    m_name->mixed = false;
    m_name->setEnabled(false);
    m_nameReset->setEnabled(false);
    for (QPushButton *b : m_resets)
        b->setEnabled(false);
    for (QPushButton *b : m_rotate45)
        b->setEnabled(false);
    m_pivot->setEnabled(false);
    m_pivot->setChecked(false);
    for (auto &row : m_boxes) {
        for (CFloatSpinBox *box : row) {
            box->setValue(0.0f, false);
            box->setEnabled(false);
        }
    }
    for (QCheckBox *check : {m_visible, m_selectable, m_locked, m_drawTexture}) {
        check->setEnabled(false);
        check->setChecked(false);
    }
    m_materials->setEnabled(false);
    m_texture->setEnabled(false);
    m_textureSet->setEnabled(false);
    m_textureDelete->setEnabled(false);
    m_colorReset->setEnabled(false);
    m_color->setEnabled(false);
    m_color->setText(QString());
    if (m_color->styleSheet() != QLatin1String(propertiesThemedColourSheet))
        m_color->setStyleSheet(QString::fromLatin1(propertiesEmptyColourSheet));
    m_textureMapping->setEnabled(false);
}

// Fills one row of three boxes. The selection must not be empty, since the first object supplies
// the value shown; an axis is marked mixed as soon as one other object differs from it. The
// comparison is exact and uses stored values, before the factor is applied, so two positions that
// look equal in rounded feet can still be mixed.
void CPropertiesEditor::loadVector(int row, QVector3D (*read)(const CVscaObject *), double factor, bool keepFocused)
{
    const QVector3D first = read(m_selection.first());
    bool mixed[3] = {false, false, false};
    for (int i = 1; i < m_selection.size(); ++i) {
        const QVector3D v = read(m_selection.at(i));
        for (int axis = 0; axis < 3; ++axis)
            mixed[axis] = mixed[axis] || propertiesDiffers(v[axis], first[axis]);
    }
    for (int axis = 0; axis < 3; ++axis) {
        CFloatSpinBox *box = m_boxes[row][axis];
        // Only a number being typed is kept: a box that merely has the
        // focus (after a step, a drag, an undo) shows the objects' value,
        // which its next step starts from.
        if (keepFocused && box->hasFocus() && box->label()->isTyping())
            box->setMixed(mixed[axis]);
        else
            box->setValue(float(double(first[axis]) * factor), mixed[axis]);
    }
}

void CPropertiesEditor::refresh()
{
    // A call made while the counter is raised is dropped, not postponed. Code that blocks
    // refreshing and needs the panel reloaded afterwards has to call refresh() itself once the
    // counter is down, as onPropertiesNameReset() does.
    if (m_updating) {
        qDebug() << "refresh ko";
        return;
    }
    ++m_updating;
    // A change of unit is picked up here, before any position is loaded, so that the new range,
    // decimals and suffix are in place when the converted values are written.
    if (m_metricShown != (positionFactor() == 1.0))
        applyUnits();
    if (selectionEmpty()) {
        loadEmpty();
        --m_updating;
        return;
    }
    CVscaObject *first = m_selection.first();

    // Name.
    bool nameMixed = false;
    // With several objects the placeholder shows the first name followed by dots, such as "Lamp,
    // ...". The text itself is cleared only when the names differ; if all are equal it stays and
    // can be edited as one name.
    QString placeholder = first->name;
    QString text = first->name;
    if (m_selection.size() > 1) {
        placeholder += QStringLiteral(", ...");
        for (CVscaObject *o : m_selection) {
            if (o->name != first->name) {
                nameMixed = true;
                text.clear();
                break;
            }
        }
    }
    // While the name box has the focus its text is left alone, so that a refresh does not
    // overwrite what is being typed or move the cursor. Only the mixed mark follows the objects.
    if (m_name->hasFocus()) {
        if (m_name->mixed != nameMixed) {
            m_name->mixed = nameMixed;
            m_name->update();
        }
    } else {
        m_name->setPlaceholderText(placeholder);
        m_name->mixed = nameMixed;
        m_name->setText(text);
        m_name->update();
    }
    m_name->setEnabled(true);
    m_nameReset->setEnabled(m_name->mixed || !m_name->text().isEmpty());

    // The first object speaks for the whole selection: its lock decides whether the position,
    // rotation, scale and size boxes can be edited.
    const bool editable = !first->locked;
    loadVector(0, propertiesPosition, positionFactor(), true);
    for (CFloatSpinBox *box : m_boxes[0])
        box->setEnabled(editable);
    m_resets[0]->setEnabled(editable);

    // Unlike the other rows, the rotation of a single object is written back even into a box where
    // a number is being typed. Typing is protected only when several objects are selected.
    loadVector(1, propertiesRotation, 1.0, m_selection.size() > 1);
    m_pivot->setEnabled(true);
    for (int axis = 0; axis < 3; ++axis) {
        m_rotate45[axis]->setEnabled(editable);
        m_boxes[1][axis]->setEnabled(editable);
    }
    m_resets[1]->setEnabled(true);

    loadVector(2, propertiesScale, 1.0, true);
    for (CFloatSpinBox *box : m_boxes[2])
        box->setEnabled(editable);
    m_resets[2]->setEnabled(true);

    if (CEngineObject *engine = first->getEngineObject()) {
        loadVector(3, propertiesSize, 1.0, true);
        const QVector3D extent = engine->size();
        // A size can be edited only along an axis where the engine object has an extent. For a
        // flat object of 100 x 0 x 50, the middle box stays disabled. Groups show their size but
        // cannot be given one here.
        for (int axis = 0; axis < 3; ++axis)
            m_boxes[3][axis]->setEnabled(first->getType() != CVscaObject::Group && extent[axis] != 0.0f && editable);
        m_resets[3]->setEnabled(first->getType() != CVscaObject::Group);
        m_visible->setEnabled(true);
        m_visible->setChecked(first->visible);
        m_selectable->setEnabled(true);
        m_selectable->setChecked(first->selectable);
        m_locked->setEnabled(true);
        m_locked->setChecked(first->locked);
    } else {
        for (CFloatSpinBox *box : m_boxes[3]) {
            box->setValue(0.0f, false);
            box->setEnabled(false);
        }
        m_resets[3]->setEnabled(false);
    }

    if (CVscaObject3D *object = propertiesAs3D(first)) {
        m_drawTexture->setEnabled(true);
        m_drawTexture->setChecked(first->drawTexture);
        m_materials->setEnabled(object->materials.size() > 1);
        // Each entry keeps the slot it stands for: empty slots are not
        // listed, so an entry's position is not its slot.
        m_materials->clear();
        m_materials->addItem(propertiesTr("All"), 0);
        for (int slot = 1; slot < object->materials.size(); ++slot) {
            if (const SMaterial *material = object->materials.at(slot).data())
                m_materials->addItem(material->name, slot);
        }
        m_textureMapping->setEnabled(vscaMaterialAt(object, 0) != nullptr);
    } else {
        // Either way the list ends with the single entry for slot 0. An old list has to be cleared
        // first: adding to it would leave the current index as it was, no signal would fire, and
        // the texture and colour rows would keep the values of the object shown before.
        const bool wasEmpty = m_materials->count() == 0;
        m_materials->setEnabled(false);
        if (wasEmpty) {
            m_materials->addItem(propertiesTr("All"), 0);
        } else {
            // Only "All" stands for an object without slots of its own.
            m_materials->clear();
            m_materials->addItem(propertiesTr("All"), 0);
        }
        m_textureMapping->setEnabled(false);
    }
    --m_updating;
}

int CPropertiesEditor::currentSlot() const
{
    // The slot comes from the entry's data, not from its position. With slots 1 and 3 filled and
    // slot 2 empty, the list holds "All", 1 and 3, so index 2 gives slot 3. No current entry, as
    // happens while the list is being cleared, and unreadable data both give 0, the value of
    // "All".
    const int index = m_materials->currentIndex();
    if (index < 0)
        return 0;
    bool ok = false;
    const int slot = m_materials->itemData(index).toInt(&ok);
    return ok && slot > 0 ? slot : 0;
}

// It does not test m_updating, on purpose of the flow from refresh(), which raises the counter
// before it rebuilds the list; with such a test the two rows would never follow the selection.
// This is harmless to undo, as the method only writes to widgets and pushes no command.
void CPropertiesEditor::onIndexMaterialChanged(int index)
{
    Q_UNUSED(index)
    m_texture->setEnabled(true);
    m_textureSet->setEnabled(true);
    m_textureDelete->setEnabled(true);
    m_color->setEnabled(true);
    if (selectionEmpty())
        return;
    CVscaObject *first = m_selection.first();
    CVscaObject3D *first3D = propertiesAs3D(first);
    const int slot = currentSlot();

    QString text;
    QString placeholder;
    bool mixed = false;
    if (m_selection.size() == 1) {
        if (first3D) {
            if (const SMaterial *material = vscaMaterialAt(first3D, slot)) {
                text = material->textureFile;
                placeholder = text;
            }
        }
    } else if (first3D) {
        // Over several objects the textures are compared in slot 0, whichever slot is chosen.
        // Objects that are not 3D are passed over, and a missing material counts as an empty path,
        // so it equals a material without a texture.
        const SMaterial *own = vscaMaterialAt(first3D, 0);
        const QString firstTexture = own ? own->textureFile : QString();
        if (!firstTexture.isEmpty())
            placeholder = firstTexture + QStringLiteral(", ...");
        text = firstTexture;
        for (CVscaObject *o : m_selection) {
            CVscaObject3D *other = propertiesAs3D(o);
            if (!other)
                continue;
            const SMaterial *material = vscaMaterialAt(other, 0);
            if ((material ? material->textureFile : QString()) != firstTexture) {
                mixed = true;
                text.clear();
                break;
            }
        }
    }
    m_texture->setPlaceholderText(placeholder);
    m_texture->mixed = mixed;
    m_texture->setText(text);
    m_texture->update();
    m_textureDelete->setEnabled(mixed || !text.isEmpty());

    QColor colour(Qt::transparent);
    bool hasColour = false;
    // A fixture, or an object owned by one, shows the colour of its first child in slot 0 if it
    // has children. Other 3D objects show their own colour in the chosen slot.
    const bool ofFixture = first->getType() == CVscaObject::Fixture || first->ownerFixture != nullptr;
    if (ofFixture && first->hasChildren()) {
        if (const SMaterial *material = vscaMaterialAt(propertiesAs3D(first->getChildren().first()), 0)) {
            colour = material->color;
            hasColour = true;
        }
    } else if (first3D) {
        if (const SMaterial *material = vscaMaterialAt(first3D, slot)) {
            colour = material->color;
            hasColour = true;
        }
    }
    // Without a material the button still opens the colour dialog but shows dots instead of a
    // name. Its background turns black then, because name() leaves out the alpha and gives #000000
    // for the transparent colour.
    if (!hasColour) {
        m_colorReset->setEnabled(false);
        m_color->setEnabled(true);
        m_color->setText(QStringLiteral("..."));
    } else {
        m_colorReset->setEnabled(colour.isValid());
        m_color->setEnabled(colour.isValid());
        m_color->setText(colour.name());
    }
    m_color->setStyleSheet(QStringLiteral("background-color: %1").arg(colour.name()));
    m_color->update();
}

// Common path of the transform edits. For every selected object it copies the present transform,
// lets the edit change that copy, and pushes all copies as one command, so the whole selection is
// undone in one step. The transforms are in the order of m_selection, which the command receives
// beside them; an edit must change only its own copy, not the object.
template <typename Edit> void CPropertiesEditor::pushTransform(const char *text, bool restartTimer, Edit edit)
{
    if (m_updating || selectionEmpty())
        return;
    ++m_updating;
    QList<SObjectTransform> transforms;
    for (CVscaObject *o : m_selection) {
        SObjectTransform t;
        t.position = o->position;
        t.rotation = o->rotation;
        t.scale = o->scale;
        t.orientation = QQuaternion(1.0f, 0.0f, 0.0f, 0.0f);
        // A size of -1 on all axes stands for no size given, as the scale applies here. The size
        // edit in changeAxis() turns this round: it fills in the size and sets the scale to -1.
        t.size = QVector3D(-1.0f, -1.0f, -1.0f);
        edit(o, t);
        transforms.append(t);
    }
    // Lowered before the push, so that change events raised by the command can reach refresh() and
    // reload the boxes. loadVector() keeps a number that is still being typed.
    --m_updating;
    pushUndoCommand(new ChangeObjectTransformCommand(propertiesTr(text), m_selection, transforms));
    if (restartTimer)
        m_endOfChange.start();
}

// With difference set, the value is added to each object's own; otherwise all objects get the same
// value. For objects at 0 and 100, a difference of 10 gives 10 and 110, while a plain 50 puts both
// at 50.
void CPropertiesEditor::changeAxis(TransformPart part, int axis, float value, bool difference)
{
    switch (part) {
    case PositionPart: {
        // Boxes show positions in the user's unit but objects store centimetres, so differences
        // are converted as well: 2 ft adds 60.96. Rotation, scale and size are shown as stored and
        // need no conversion.
        const float stored = float(double(value) / positionFactor());
        pushTransform("Object position changed", true, [=](CVscaObject *, SObjectTransform &t) {
            t.position[axis] = difference ? t.position[axis] + stored : stored;
        });
        break;
    }
    case RotationPart:
        pushTransform("Object rotation changed", true, [=](CVscaObject *, SObjectTransform &t) {
            t.rotation[axis] = difference ? t.rotation[axis] + value : value;
        });
        break;
    case ScalePart:
        pushTransform("Object scale changed", true, [=](CVscaObject *, SObjectTransform &t) {
            t.scale[axis] = difference ? t.scale[axis] + value : value;
        });
        break;
    case SizePart:
        pushTransform("Object size changed", true, [=](CVscaObject *o, SObjectTransform &t) {
            t.scale = QVector3D(-1.0f, -1.0f, -1.0f);
            // The edit starts from the object's full current size, so the two axes not edited keep
            // their size. The -1 values set by pushTransform() must not remain in them.
            t.size = o->size();
            t.size[axis] = difference ? t.size[axis] + value : value;
        });
        break;
    }
}

void CPropertiesEditor::onPropertiesPositionXChanged(float value, bool difference)
{
    changeAxis(PositionPart, 0, value, difference);
}
void CPropertiesEditor::onPropertiesPositionYChanged(float value, bool difference)
{
    changeAxis(PositionPart, 1, value, difference);
}
void CPropertiesEditor::onPropertiesPositionZChanged(float value, bool difference)
{
    changeAxis(PositionPart, 2, value, difference);
}
void CPropertiesEditor::onPropertiesRotationXChanged(float value, bool difference)
{
    changeAxis(RotationPart, 0, value, difference);
}
void CPropertiesEditor::onPropertiesRotationYChanged(float value, bool difference)
{
    changeAxis(RotationPart, 1, value, difference);
}
void CPropertiesEditor::onPropertiesRotationZChanged(float value, bool difference)
{
    changeAxis(RotationPart, 2, value, difference);
}
void CPropertiesEditor::onPropertiesScaleXChanged(float value, bool difference)
{
    changeAxis(ScalePart, 0, value, difference);
}
void CPropertiesEditor::onPropertiesScaleYChanged(float value, bool difference)
{
    changeAxis(ScalePart, 1, value, difference);
}
void CPropertiesEditor::onPropertiesScaleZChanged(float value, bool difference)
{
    changeAxis(ScalePart, 2, value, difference);
}
void CPropertiesEditor::onPropertiesSizeXChanged(float value, bool difference)
{
    changeAxis(SizePart, 0, value, difference);
}
void CPropertiesEditor::onPropertiesSizeYChanged(float value, bool difference)
{
    changeAxis(SizePart, 1, value, difference);
}
void CPropertiesEditor::onPropertiesSizeZChanged(float value, bool difference)
{
    changeAxis(SizePart, 2, value, difference);
}

void CPropertiesEditor::onPropertiesPositionReset()
{
    pushTransform("Object position changed", true,
                  [](CVscaObject *, SObjectTransform &t) { t.position = QVector3D(0.0f, 0.0f, 0.0f); });
}

void CPropertiesEditor::onPropertiesRotationReset()
{
    pushTransform("Object rotation changed", false,
                  [](CVscaObject *, SObjectTransform &t) { t.rotation = QVector3D(0.0f, 0.0f, 0.0f); });
}

void CPropertiesEditor::onPropertiesScaleReset()
{
    pushTransform("Object scale changed", false,
                  [](CVscaObject *, SObjectTransform &t) { t.scale = QVector3D(1.0f, 1.0f, 1.0f); });
}

void CPropertiesEditor::onPropertiesSizeReset()
{
    onPropertiesScaleReset();
}

void CPropertiesEditor::rotateBy45(int axis)
{
    pushTransform("Object rotation changed", false, [axis](CVscaObject *, SObjectTransform &t) {
        // Rounds to the nearest multiple of 45 and goes one step further: 0 gives 45, 20 gives 45
        // and 30 gives 90. From 315, k is 8 and 360 % 360 wraps to 0. The remainder keeps the
        // sign, so -90 becomes -45 and not 315.
        const int k = int(std::floor(double(t.rotation[axis]) / 45.0 + 1.0 + 0.5));
        t.rotation[axis] = float((k * 45) % 360);
    });
}

void CPropertiesEditor::onPropertiesRotateX45()
{
    rotateBy45(0);
}
void CPropertiesEditor::onPropertiesRotateY45()
{
    rotateBy45(1);
}
void CPropertiesEditor::onPropertiesRotateZ45()
{
    rotateBy45(2);
}

void CPropertiesEditor::onPropertiesRotationLink() {}

void CPropertiesEditor::onChangeCoords(bool clicked)
{
    Q_UNUSED(clicked)
}

void CPropertiesEditor::onPropertiesChangedFinal()
{
    // In Qt's undo scheme an id of -1 means that a command does not merge. Setting it when an edit
    // is finished makes the next edit of the same box start an undo step of its own.
    if (QKvlUndoCommand *last = lastUndoCommand())
        last->setMergeId(-1);
}

void CPropertiesEditor::onEndChangeValue()
{
    endUndoMacro();
}

void CPropertiesEditor::onPropertiesNameChanged(const QString &name)
{
    if (m_updating || selectionEmpty())
        return;
    // The counter stays raised during the push, so a rename event caused by this very keystroke
    // does not reload the panel while the name is being typed.
    ++m_updating;
    pushUndoCommand(new ChangeObjectNameCommand(m_selection, name));
    --m_updating;
}

void CPropertiesEditor::onPropertiesNameReset()
{
    if (m_updating || selectionEmpty())
        return;
    ++m_updating;
    // An empty name asks for the default one. Refreshing is blocked during the push, so the panel
    // is reloaded explicitly afterwards to show the name the objects ended up with.
    pushUndoCommand(new ChangeObjectNameCommand(m_selection, QString()));
    --m_updating;
    refresh();
}

void CPropertiesEditor::onCheckVisible(int state)
{
    // refresh() sets this box from the first object, which emits stateChanged too. Without the
    // m_updating test, merely selecting an object could push a command and give its state to the
    // whole selection.
    if (m_updating || selectionEmpty())
        return;
    pushUndoCommand(new ChangeObjectVisibilityCommand(m_selection, state == Qt::Checked));
}

void CPropertiesEditor::onCheckLocked(int state)
{
    if (m_updating || selectionEmpty())
        return;
    pushUndoCommand(new ChangeObjectLockedCommand(m_selection, state == Qt::Checked));
}

void CPropertiesEditor::onCheckDrawTexture(int state)
{
    if (m_updating || selectionEmpty())
        return;
    pushUndoCommand(new ChangeObjectDrawTextureCommand(m_selection, state == Qt::Checked));
}

void CPropertiesEditor::onCheckSelectable(int state)
{
    if (m_updating || selectionEmpty())
        return;
    // Unlike the other flag handlers this one keeps the counter raised while pushing, so events
    // from the command do not reload the panel. The box already shows the new state.
    ++m_updating;
    pushUndoCommand(new ChangeObjectSelectableCommand(m_selection, state == Qt::Checked));
    --m_updating;
}

void CPropertiesEditor::onPropertiesColor()
{
    if (m_updating || selectionEmpty())
        return;
    // The modal dialog runs its own event loop, so events still arrive while it is open. The
    // raised counter keeps them from reloading the panel or starting other edits; it is lowered
    // before the push so that the result is shown.
    ++m_updating;
    QColor start(Qt::white);
    if (m_selection.size() == 1) {
        // The button's text doubles as the current colour, in the form #rrggbb. The dots shown
        // without a material do not parse as a colour, so the dialog then starts from white, as it
        // does for several objects.
        const QColor named(m_color->text());
        if (named.isValid())
            start = named;
    }
    const QColor colour = QColorDialog::getColor(start, CViscora2App::mainWindow(), QString());
    --m_updating;
    if (colour.isValid())
        pushUndoCommand(new ChangeObjectMaterialColorCommand(m_selection, currentSlot(), colour));
}

void CPropertiesEditor::onPropertiesColorReset()
{
    if (m_updating || selectionEmpty())
        return;
    pushUndoCommand(new ChangeObjectMaterialColorCommand(m_selection, currentSlot(), vscaDefaultMaterialColor()));
}

void CPropertiesEditor::onPropertiesTextureSet()
{
    if (m_updating || selectionEmpty())
        return;
    ++m_updating;
    QString start = QCoreApplication::applicationDirPath() + QStringLiteral("/Library/Textures");
    // The dialog opens at the present texture only if that file still exists; otherwise it opens
    // in the library folder beside the program.
    if (!m_texture->text().isEmpty() && QFileInfo(m_texture->text()).isFile())
        start = m_texture->text();
    const QString file = QFileDialog::getOpenFileName(
        this, QString(), start,
        propertiesTr("All Supported Files") + QStringLiteral(" (*.jpg *.bmp *.png *.gif *.avi *.mov *.mp4)"));
    if (file.isEmpty()) {
        // Each early return has to lower the counter, or the panel would ignore all later edits
        // and refreshes.
        --m_updating;
        return;
    }
    m_texture->mixed = false;
    m_texture->setText(file);
    // Only still images are preloaded; video files are left out.
    if (!ChangeObjectMaterialTextureCommand::isVideoFile(file))
        CEngine::instance()->preloadTexture(file);
    // A new texture keeps the mapping already set, taken from slot 0 of the first object even when
    // another slot is chosen. Without such a material it starts unshifted at scale 1.
    QPointF offset(0.0, 0.0);
    QPointF scale(1.0, 1.0);
    if (const SMaterial *own = vscaMaterialAt(propertiesAs3D(m_selection.first()), 0)) {
        offset = QPointF(double(own->textureOffsetU), double(own->textureOffsetV));
        scale = QPointF(double(own->textureScaleU), double(own->textureScaleV));
    }
    --m_updating;
    pushUndoCommand(new ChangeObjectMaterialTextureCommand(m_selection, file, offset, scale, currentSlot()));
}

void CPropertiesEditor::onPropertiesTextureReset()
{
    if (m_updating || selectionEmpty())
        return;
    // Removing a texture uses the same command as setting one, with an empty path and zero offset
    // and scale. The text box is not touched here; it follows when the panel is refreshed.
    pushUndoCommand(
        new ChangeObjectMaterialTextureCommand(m_selection, QString(), QPointF(0.0, 0.0), QPointF(0.0, 0.0), currentSlot()));
}

void CPropertiesEditor::onAdvancedClicked()
{
    if (m_updating)
        return;
    ++m_updating;
    // Same condition as the one under which refresh() enables the button: the first object needs a
    // material in slot 0. It is tested again because the selection may have been pruned since
    // then.
    if (selectionEmpty() || !vscaMaterialAt(propertiesAs3D(m_selection.first()), 0)) {
        --m_updating;
        return;
    }
    AdvancedTexturePropertieDialog dialog(m_selection, CViscora2App::mainWindow());
    if (dialog.exec() != QDialog::Accepted) {
        --m_updating;
        return;
    }
    // The results are read while the dialog still exists, and the counter is lowered before the
    // push so that the panel can reload. File, offset and scale go out in one command and are
    // therefore undone together.
    const QString file = dialog.textureFile();
    const QPointF offset(double(dialog.offsetU()), double(dialog.offsetV()));
    const QPointF scale(double(dialog.scaleU()), double(dialog.scaleV()));
    --m_updating;
    pushUndoCommand(new ChangeObjectMaterialTextureCommand(m_selection, file, offset, scale, currentSlot()));
}
