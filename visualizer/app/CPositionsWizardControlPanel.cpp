/*
 * Turns slider, box and list input into positions for the wizard's selected objects. Slider and
 * box slots meet in setValues(), which clamps, stores and shows the values and then runs the
 * layout on objects freshly gathered by collectFixtures(). A counter, m_busy, is raised whenever
 * the code itself writes to the controls; the slots return while it is set, so a value shown never
 * counts as input. One class serves every layout, and m_kind decides which controls exist, their
 * ranges and how many objects are needed.
 */
#include "CPositionsWizardControlPanel.h"

#include "CFloatSpinBox.h"
#include "CPositionsWizard.h"
#include "CVscaFixture.h"
#include "CVscaObject.h"
#include "CVscaPositionLayouts.h"
#include "CVscaProject.h"
#include "DoubleSpinBoxLabel.h"
#include "QCustomComboBox.h"
#include "QVsca2Slider.h"
#include "QtKvlWord.h"
#include "Vsca2_Style.h"
#include "VscaWidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {
QString wizardPanelTr(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text), 0, -1, false);
}

const char *const wizardAxisTexts[3] = {"<b><font color='red'>X</font></b>", "<b><font color='green'>Y</font></b>",
                                        "<b><font color='blue'>Z</font>"};

bool wizardIsFixtureOrLight(const CVscaObject *o)
{
    return o->getType() == CVscaObject::Fixture || (o->getType() == CVscaObject::Light && o->ownerFixture);
}

// The objects a layout may move: fixtures, lights that belong to a fixture, and 3D objects. Other
// types count only through their children, in collectFixtures().
bool wizardQualifies(const CVscaObject *o)
{
    return wizardIsFixtureOrLight(o) || o->getType() == CVscaObject::Object3D;
}

bool wizardHasPlanPosition(const CVscaObject *o)
{
    // A light that passes wizardIsFixtureOrLight() is still refused here unless it is itself a
    // CVscaFixture.
    const auto *fixture = dynamic_cast<const CVscaFixture *>(o);
    return fixture && fixture->hasPlanPosition();
}

// A matrix dimension written the shortest way.
QString wizardNumber(float value)
{
    return QString::number(double(value), 'g', 6);
}
} // namespace

CPositionsWizardControlPanel::CPositionsWizardControlPanel(int kind, CPositionsWizard *wizard, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_wizard(wizard)
{
    // Held until all controls exist, so that none of the setup below is taken for input.
    m_busy = 1;
    auto *grid = new QGridLayout(this);
    grid->setSpacing(4);
    grid->setVerticalSpacing(4);
    grid->setContentsMargins(5, 0, 20, 0);
    QFont *textFont = Vsca2_Style::instance() ? Vsca2_Style::instance()->loadTextFont() : nullptr;

    int firstRow = 0;
    int stretchRow = 0;
    bool link = false;
    QString suffix = QStringLiteral(" cm");
    // A first row of 1 leaves row 0 free for the line's mode buttons or the matrix's size list.
    // The stretch row is the one after the last axis and takes up the spare height.
    switch (kind) {
    case PositionsCircle:
    case PositionsStar:
        m_axes = 3;
        stretchRow = 3;
        break;
    case PositionsLine:
        m_axes = 3;
        firstRow = 1;
        stretchRow = 4;
        break;
    case PositionsImport:
        m_axes = 2;
        stretchRow = 2;
        link = true;
        suffix.clear();
        break;
    case PositionsRectangle:
        m_axes = 2;
        stretchRow = 2;
        link = true;
        break;
    case PositionsMatrix:
        m_axes = 3;
        firstRow = 1;
        stretchRow = 4;
        link = true;
        break;
    default:
        break;
    }

    if (kind == PositionsLine) {
        auto *modes = new QHBoxLayout();
        modes->setContentsMargins(0, 0, 0, 0);
        modes->setSpacing(4);
        for (int mode = 0; mode < 3; ++mode) {
            m_modes[mode] = new QRadioButton(this);
            m_modes[mode]->setCheckable(true);
            modes->addWidget(m_modes[mode]);
        }
        // Checked before toggled is connected, so this starts no change of mode.
        m_modes[0]->setChecked(true);
        grid->addLayout(modes, 0, 0, 1, 4);
    }
    if (kind == PositionsMatrix) {
        m_sizeLabel = new QLabel(this);
        m_sizeList = new QCustomComboBox(this);
        m_sizeList->setFocusPolicy(Qt::StrongFocus);
        if (textFont)
            m_sizeLabel->setFont(*textFont);
        grid->addWidget(m_sizeLabel, 0, 0);
        grid->addWidget(m_sizeList, 0, 2, 1, 2);
    }
    m_fixedBoxes = kind == PositionsImport || kind == PositionsMatrix || kind == PositionsRectangle;
    for (int axis = 0; axis < m_axes; ++axis) {
        m_axisLabels[axis] = new QLabel(QString::fromLatin1(wizardAxisTexts[axis]), this);
        m_sliders[axis] = new QVsca2Slider(this);
        // The slider counts thousandths of the box's range, whatever that range is; sliderMoved()
        // and setAxisShown() convert with the same 1000.
        m_sliders[axis]->setRange(0, 1000);
        m_sliders[axis]->setFixedWidth(140);
        // This range is only a start: updateControls() replaces it with that of the layout.
        m_boxes[axis] = new CFloatSpinBox(this, 0.0f, -999.999f, 999.999f);
        m_boxes[axis]->setWrapping(false);
        m_boxes[axis]->setSuffix(suffix);
        if (m_fixedBoxes)
            m_boxes[axis]->setFixedSize(70, 19);
        if (textFont) {
            m_axisLabels[axis]->setFont(*textFont);
            m_boxes[axis]->setFont(*textFont);
        }
        grid->addWidget(m_axisLabels[axis], firstRow + axis, 0);
        grid->addWidget(m_sliders[axis], firstRow + axis, 2);
        grid->addWidget(m_boxes[axis], firstRow + axis, 3);
    }
    if (link) {
        // Spans the X and Y rows. While it is checked, setValues() replaces Y by X; a matrix's Z
        // stays independent.
        m_link = createIconButton(59713, 16, QSize(16, 16), this, true);
        m_link->setCheckable(true);
        m_link->setChecked(true);
        grid->addWidget(m_link, firstRow, 1, 2, 1);
    }
    grid->setRowStretch(stretchRow, 10);

    const auto boxChanged = QOverload<double>::of(&QDoubleSpinBox::valueChanged);
    using SliderSlot = void (CPositionsWizardControlPanel::*)(int);
    using BoxSlot = void (CPositionsWizardControlPanel::*)(double);
    // Width, height and depth stand for axes 0, 1 and 2, in the order of m_values.
    const SliderSlot sliderSlots[3] = {&CPositionsWizardControlPanel::onWidthSliderChanged,
                                       &CPositionsWizardControlPanel::onHeightSliderChanged,
                                       &CPositionsWizardControlPanel::onDepthSliderChanged};
    const BoxSlot boxSlots[3] = {&CPositionsWizardControlPanel::onWidthValueChanged,
                                 &CPositionsWizardControlPanel::onHeightValueChanged,
                                 &CPositionsWizardControlPanel::onDepthValueChanged};
    for (int axis = 0; axis < m_axes; ++axis) {
        connect(m_sliders[axis], &QSlider::valueChanged, this, sliderSlots[axis]);
        connect(m_boxes[axis], boxChanged, this, boxSlots[axis]);
    }
    if (m_link)
        connect(m_link, &QPushButton::toggled, this, [this](bool on) { onHeightChecked(on ? Qt::Checked : Qt::Unchecked); });
    for (QRadioButton *mode : m_modes) {
        if (mode)
            connect(mode, &QRadioButton::toggled, this, &CPositionsWizardControlPanel::onSpacingChanged);
    }
    if (m_sizeList)
        connect(m_sizeList, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &CPositionsWizardControlPanel::onSizeChanged);
    retranslate();
    m_busy = 0;
    // Runs after m_busy is back to 0 because it raises and lowers the counter itself. It also
    // reads the wizard's selection, which must be filled by then.
    updateControls();
}

CPositionsWizardControlPanel::~CPositionsWizardControlPanel() = default;

void CPositionsWizardControlPanel::retranslate()
{
    if (m_sizeLabel)
        m_sizeLabel->setText(wizardPanelTr("Size"));
    const char *modeTexts[3] = {"Lengths", "Spacing", "Rotating"};
    for (int mode = 0; mode < 3; ++mode) {
        if (m_modes[mode])
            m_modes[mode]->setText(wizardPanelTr(modeTexts[mode]));
    }
    for (int axis = 0; axis < m_axes; ++axis)
        m_axisLabels[axis]->setText(QString::fromLatin1(wizardAxisTexts[axis]));
}

// Counts the objects this layout would act on and, if a list is given, appends them in order. A
// null object stands for the whole selection. isAvailable() and applyLayout() both use it, so the
// count that offers a layout is the count it gets.
int CPositionsWizardControlPanel::collectFixtures(QList<CVscaObject *> *list, CVscaObject *object, bool descend)
{
    if (!object) {
        const QVector<CVscaObject *> &selection = m_wizard->selection();
        // A single selected object is opened up: a parent holding six fixtures counts as six. With
        // two or more objects selected, each is judged by itself and its children are left alone.
        const bool look = m_kind == PositionsImport || selection.size() == 1;
        int count = 0;
        for (CVscaObject *o : selection)
            count += collectFixtures(list, o, look);
        return count;
    }
    // The import takes only fixtures that have a position in the plan, so a selection of others
    // hides this layout.
    if (m_kind == PositionsImport) {
        if (wizardIsFixtureOrLight(object) && wizardHasPlanPosition(object)) {
            if (list)
                list->append(object);
            return 1;
        }
        return 0;
    }
    int count = 0;
    if (wizardQualifies(object)) {
        if (list)
            list->append(object);
        count = 1;
    }
    // A fixture or light is taken whole, so its children are not counted beside it. A 3D object
    // counts itself and also the children that qualify.
    if (descend && !wizardIsFixtureOrLight(object)) {
        for (CVscaObject *child : object->getChildren())
            count += collectFixtures(list, child, descend);
    }
    return count;
}

bool CPositionsWizardControlPanel::isAvailable()
{
    const int count = collectFixtures(nullptr, nullptr, false);
    // "Free" must stay available whatever the selection, as the wizard falls back to it. Import
    // works on a single object, matrix and rectangle need four, and circle, star and line need
    // two.
    switch (m_kind) {
    case PositionsFree:
        return true;
    case PositionsImport:
        return count >= 1;
    case PositionsMatrix:
    case PositionsRectangle:
        return count >= 4;
    default:
        return count >= 2;
    }
}

// Gives the limits of the boxes, and through them the scale of the sliders. Line ranges are the
// only ones that go below zero, and they depend on the line mode, so a change of mode needs
// updateControls().
void CPositionsWizardControlPanel::rangeOf(double &minimum, double &maximum) const
{
    switch (m_kind) {
    case PositionsCircle:
    case PositionsStar:
        minimum = 0.0;
        maximum = 1000.0;
        break;
    case PositionsImport:
        minimum = 0.0;
        maximum = 100.0;
        break;
    case PositionsLine: {
        const double limits[3] = {10000.0, 1000.0, 360.0};
        // The bound keeps the index inside the table for any stored mode.
        maximum = limits[qBound(0, m_lineMode, 2)];
        minimum = -maximum;
        break;
    }
    default:
        minimum = 0.0;
        maximum = 10000.0;
        break;
    }
}

// Lists every way to arrange the objects in full rows: 12 objects give 1 × 12, 2 × 6, 3 × 4, 4 ×
// 3, 6 × 2 and 12 × 1. Call it only with m_busy raised and a size list present, since refilling
// the list changes its current index and would otherwise start a layout.
void CPositionsWizardControlPanel::fillSizes(int count)
{
    m_sizes.clear();
    // The loop below ends at half the count, which is 0 for one object, so that case is added by
    // hand. A count of 0 leaves the list empty.
    if (count == 1) {
        m_sizes.append({1.0f, 1.0f});
    } else if (count > 1) {
        for (int i = 1; i <= count / 2; ++i) {
            if (count % i != 0)
                continue;
            const QPair<float, float> a(float(count / i), float(i));
            const QPair<float, float> b(float(i), float(count / i));
            if (!m_sizes.contains(a))
                m_sizes.append(a);
            // A square pair equals its own mirror, so 2 × 2 is added once. Later divisors meet
            // pairs already there: for 12, the divisor 4 finds 3 × 4 and 4 × 3 again.
            if (a != b && !m_sizes.contains(b))
                m_sizes.append(b);
        }
    }
    // Pairs sort by the first number, then the second, so the entry taken as the default below is
    // 1 × count.
    std::sort(m_sizes.begin(), m_sizes.end());
    m_sizeList->clear();
    for (const QPair<float, float> &size : m_sizes)
        m_sizeList->addItem(QStringLiteral("%1 \u00d7 %2").arg(wizardNumber(size.first), wizardNumber(size.second)));
    if ((m_matrixSize.first <= 0.0f || m_matrixSize.second <= 0.0f) && !m_sizes.isEmpty())
        m_matrixSize = m_sizes.first();
    // A size missing from the list gives index -1, which shows no choice.
    m_sizeList->setCurrentIndex(m_sizes.indexOf(m_matrixSize));
}

// Brings only the size list up to date after a change of selection; unlike updateControls(), it
// keeps the axis values.
void CPositionsWizardControlPanel::refreshSizes()
{
    if (!m_sizeList)
        return;
    ++m_busy;
    const int count = collectFixtures(nullptr, nullptr, false);
    // A size the new count does not allow is dropped for the first one.
    if (qRound(m_matrixSize.first * m_matrixSize.second) != count)
        m_matrixSize = {0.0f, 0.0f};
    fillSizes(count);
    --m_busy;
}

// Starts the panel afresh: ranges of the layout and mode, controls at their zero, size list
// refilled. It moves no object, because the slots are held off by m_busy.
void CPositionsWizardControlPanel::updateControls()
{
    ++m_busy;
    const int count = collectFixtures(nullptr, nullptr, false);
    double minimum = 0.0;
    double maximum = 0.0;
    rangeOf(minimum, maximum);
    if (m_sizeList) {
        // With 3 × 4 chosen and 10 objects left, 12 differs from 10, so the size is cleared and
        // fillSizes() picks 1 × 10.
        if (qRound(m_matrixSize.first * m_matrixSize.second) != count)
            m_matrixSize = {0.0f, 0.0f};
        fillSizes(count);
    }
    for (int axis = 0; axis < m_axes; ++axis) {
        // The range comes first, as a spin box clamps the value it is given to the range in force.
        m_boxes[axis]->setRange(minimum, maximum);
        // For a range from -1000 to 1000, zero lies at slider position 500; for ranges that start
        // at 0 it lies at position 0.
        m_sliders[axis]->setDefaultPosition(minimum < 0.0 ? 500 : 0);
        m_sliders[axis]->setValue(m_sliders[axis]->defaultPosition());
        m_boxes[axis]->setValue(0.0f, false);
    }
    fitBoxWidths();
    if (m_axes > 1) {
        m_sliders[1]->setEnabled(true);
        m_boxes[1]->setEnabled(true);
    }
    // Any first change of an axis counts as a change; until then the
    // layouts get 1 for it.
    m_values[0] = m_values[1] = m_values[2] = 1.0f;
    --m_busy;
}

// Shows a value in both controls of an axis, ignoring axes the panel lacks. Callers hold m_busy,
// or the slider would report its rounded position as new input. With a range of -10000 to 10000,
// the value 2500 puts the slider at 625.
void CPositionsWizardControlPanel::setAxisShown(int axis, float value)
{
    if (axis >= m_axes)
        return;
    double minimum = m_boxes[axis]->minimum();
    double maximum = m_boxes[axis]->maximum();
    if (maximum > minimum)
        m_sliders[axis]->setValue(qRound((double(value) - minimum) * 1000.0 / (maximum - minimum)));
    m_boxes[axis]->setValue(value, false);
}

// The single way in for axis values: links, clamps, stores and shows them, then lays the objects
// out. Returns false, with no object touched, when no value differs from the stored one.
bool CPositionsWizardControlPanel::setValues(float x, float y, float z)
{
    ++m_busy;
    if (m_link && m_link->isChecked())
        y = x;
    float wanted[3] = {x, y, z};
    // Clamped against the current range, which for the line follows its mode. The other layouts
    // take the values as they come from the controls.
    if (m_kind == PositionsCircle || m_kind == PositionsStar || m_kind == PositionsLine) {
        double minimum = 0.0;
        double maximum = 0.0;
        rangeOf(minimum, maximum);
        for (float &v : wanted)
            v = qBound(float(minimum), v, float(maximum));
    }
    bool changed[3] = {false, false, false};
    for (int axis = 0; axis < 3; ++axis) {
        if (wanted[axis] == m_values[axis])
            continue;
        m_values[axis] = wanted[axis];
        setAxisShown(axis, wanted[axis]);
        changed[axis] = true;
    }
    --m_busy;
    if (!changed[0] && !changed[1] && !changed[2])
        return false;
    // Does nothing for circle and star, which follow below because they need to know which axes
    // changed.
    applyLayout();
    if (m_kind == PositionsCircle || m_kind == PositionsStar) {
        QList<CVscaObject *> objects;
        collectFixtures(&objects, nullptr, false);
        CVscaProject *project = CVscaProject::current();
        if (project && !objects.isEmpty()) {
            ++m_busy;
            // -1 marks an axis that was not changed; no real radius can be mistaken for it, as
            // these layouts clamp to 0 and above. Setting Y to 300 passes -1, 300, -1.
            const float a = changed[0] ? m_values[0] : -1.0f;
            const float b = changed[1] ? m_values[1] : -1.0f;
            const float c = changed[2] ? m_values[2] : -1.0f;
            if (m_kind == PositionsCircle)
                CVscaPositionLayouts::layoutCircle(project, objects, a, b, c);
            else
                CVscaPositionLayouts::layoutStar(project, objects, a, b, c);
            --m_busy;
        }
        // Only the axis last set shows a radius: the circle lies across it.
        ++m_busy;
        // Goes by the first changed axis and zeroes those that did not change, in the store as
        // well as on screen, so that moving one of them later is compared with 0. After Y is set
        // to 300, X and Z show 0.
        for (int axis = 0; axis < 3; ++axis) {
            if (!changed[axis])
                continue;
            for (int other = 0; other < 3; ++other) {
                if (other == axis || changed[other])
                    continue;
                m_values[other] = 0.0f;
                setAxisShown(other, 0.0f);
            }
            break;
        }
        --m_busy;
    }
    return true;
}

void CPositionsWizardControlPanel::applyLayout()
{
    // Gathered anew on each call, so a layout acts on the selection as it is now.
    QList<CVscaObject *> objects;
    collectFixtures(&objects, nullptr, false);
    CVscaProject *project = CVscaProject::current();
    if (objects.isEmpty() || !project)
        return;
    // Keeps control signals that arrive during the layout from starting a second one.
    ++m_busy;
    switch (m_kind) {
    case PositionsImport:
        CVscaPositionLayouts::applyImportedPositions(project, objects, m_values[0], m_values[1]);
        break;
    case PositionsLine:
        CVscaPositionLayouts::layoutLine(project, objects, QVector3D(m_values[0], m_values[1], m_values[2]),
                                         m_lineMode, false);
        break;
    case PositionsMatrix:
        // Refused by the layout when the size does not match the objects.
        CVscaPositionLayouts::layoutMatrix(project, objects, qRound(m_matrixSize.first), qRound(m_matrixSize.second),
                                           m_values[0], m_values[1], m_values[2]);
        break;
    case PositionsRectangle:
        CVscaPositionLayouts::layoutRectangle(project, objects, m_values[0], m_values[1]);
        break;
    default:
        break;
    }
    --m_busy;
}

void CPositionsWizardControlPanel::sliderMoved(int axis, int position)
{
    if (m_busy || axis >= m_axes)
        return;
    const double minimum = m_boxes[axis]->minimum();
    const double maximum = m_boxes[axis]->maximum();
    float v[3] = {m_values[0], m_values[1], m_values[2]};
    // Position 3 in a range of 0 to 10000 gives 30, so one slider step is worth 10 there; values
    // in between have to be typed in the box.
    v[axis] = float(minimum + (maximum - minimum) * double(position) / 1000.0);
    setValues(v[0], v[1], v[2]);
}

void CPositionsWizardControlPanel::onWidthSliderChanged(int position)
{
    sliderMoved(0, position);
}
void CPositionsWizardControlPanel::onHeightSliderChanged(int position)
{
    sliderMoved(1, position);
}
void CPositionsWizardControlPanel::onDepthSliderChanged(int position)
{
    sliderMoved(2, position);
}

// The box slots hand over the typed value with the two stored ones, so only their own axis can
// count as changed, apart from a linked Y.
void CPositionsWizardControlPanel::onWidthValueChanged(double value)
{
    if (!m_busy)
        setValues(float(value), m_values[1], m_values[2]);
}
void CPositionsWizardControlPanel::onHeightValueChanged(double value)
{
    if (!m_busy)
        setValues(m_values[0], float(value), m_values[2]);
}
void CPositionsWizardControlPanel::onDepthValueChanged(double value)
{
    if (!m_busy)
        setValues(m_values[0], m_values[1], float(value));
}

void CPositionsWizardControlPanel::onHeightChecked(int state)
{
    Q_UNUSED(state)
    if (m_busy)
        return;
    // On switching the link on, this pulls Y to X and lays the objects out if the two differed: X
    // 200 and Y 300 become 200 and 200. On switching it off, nothing differs and no object moves.
    setValues(m_values[0], m_values[1], m_values[2]);
    // Puts the controls back to zero without moving the objects just placed.
    updateControls();
}

void CPositionsWizardControlPanel::onSizeChanged(int index)
{
    if (m_busy)
        return;
    // Index -1 comes when the list has no current entry; the stored size is then cleared to 0 × 0.
    if (index < 0 || index >= m_sizes.size()) {
        if (m_matrixSize.first == 0.0f && m_matrixSize.second == 0.0f)
            return;
        m_matrixSize = {0.0f, 0.0f};
    } else {
        // Choosing the size already in use does not run the layout again.
        if (m_sizes.at(index) == m_matrixSize)
            return;
        m_matrixSize = m_sizes.at(index);
    }
    applyLayout();
}

// The mode is stored first because updateControls() reads it for the new ranges. Values stored
// under the old mode are dropped there, since a length means nothing as an angle. The switch
// itself moves no object: setValues() gets the values just reset and finds no difference.
bool CPositionsWizardControlPanel::setLineMode(int mode)
{
    if (mode == m_lineMode)
        return false;
    m_lineMode = mode;
    updateControls();
    retranslate();
    setValues(m_values[0], m_values[1], m_values[2]);
    return true;
}

void CPositionsWizardControlPanel::setSuffix(const QString &suffix)
{
    for (int axis = 0; axis < m_axes; ++axis)
        m_boxes[axis]->setSuffix(suffix);
    // The suffix is part of the measured text, so the widths have to follow it.
    fitBoxWidths();
}

void CPositionsWizardControlPanel::fitBoxWidths()
{
    if (m_fixedBoxes)
        return;
    // The box's hint measures its range's texts in the box's font, but the
    // text field draws them in its own (the style's): the field's font
    // decides, so that "300 cm" shows its last letter whole.
    for (int axis = 0; axis < m_axes; ++axis) {
        CFloatSpinBox *box = m_boxes[axis];
        QLineEdit *field = box->label();
        // Polishing lets the style set the field's font before it is measured.
        field->ensurePolished();
        // Both ends of the range are measured, as the minimum with its sign can be the longer
        // text. If the field's font needs 60 pixels and the box's 55, the 5 missing ones are added
        // to the hint: a hint of 80 gives 80 + 5 + 4 = 89, and no box gets narrower than 65.
        int drawn = 0;
        int hinted = 0;
        for (const double value : {box->minimum(), box->maximum()}) {
            const QString text = box->prefix() + box->textFromValue(value) + box->suffix();
            drawn = qMax(drawn, field->fontMetrics().horizontalAdvance(text));
            hinted = qMax(hinted, box->fontMetrics().horizontalAdvance(text));
        }
        // The field's own margins, two pixels on each side.
        const int width = qMax(65, box->sizeHint().width() + qMax(0, drawn - hinted) + 4);
        // Equal minimum and maximum fix the width, so the boxes of a panel do not stretch with the
        // grid.
        box->setMinimumWidth(width);
        box->setMaximumWidth(width);
    }
}

void CPositionsWizardControlPanel::onSpacingChanged(bool checked)
{
    Q_UNUSED(checked)
    if (m_busy || !m_modes[0])
        return;
    // Reads the buttons and not the signal's argument: one click toggles two buttons and so runs
    // this twice. The second time setLineMode() finds the mode already set and returns at once.
    if (m_modes[2]->isChecked()) {
        setLineMode(2);
        // Follows setLineMode(), so the box widths are fitted to the new range and the new suffix
        // together.
        setSuffix(QStringLiteral(" ") + QChar(0x00B0));
    } else {
        setLineMode(m_modes[1]->isChecked() ? 1 : 0);
        setSuffix(QStringLiteral(" cm"));
    }
}
