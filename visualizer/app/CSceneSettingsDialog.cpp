/*
 * Edits the units, stage size, grid, snapping, patch and rendering options, applying each change
 * at once instead of on Ok. The constructor remembers the old values, builds the controls, fills
 * them and only then connects the signals. Each slot writes to the project, the application
 * settings or the engine settings, and most then call updateControls() to show the stored state
 * again. Lengths are stored in centimetres and converted only on their way to and from the boxes.
 * reject() writes the remembered values back, while accepting needs no further step here.
 */
#include "CSceneSettingsDialog.h"

#include "CAppSettings.h"
#include "CEngine.h"
#include "CEngineSettings.h"
#include "CViscora2App.h"
#include "CFloatSpinBox.h"
#include "CVscaProject.h"
#include "QKvlStyle.h"
#include "QtKvlWord.h"
#include "VscaWidgets.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {
// The English literal is the lookup key. It is read as Latin-1, so a character outside that set
// would not survive.
QString sceneSettingsTr(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text), 0, -1, false);
}

// Feet per centimetre: a foot is 30.48 cm.
constexpr double sceneSettingsCmPerFoot = 30.48;
} // namespace

// Centimetres per displayed unit: a stored length is divided by it for display, and an entered one
// is multiplied by it for storage. In feet, a stored 1000 shows as 32.81 and an entered 10 is
// stored as 304.8. Without a settings object the factor is 1, that is, metric.
double CSceneSettingsDialog::unitFactor()
{
    CAppSettings *s = CAppSettings::instance();
    return !s || s->unitSystem() ? 1.0 : sceneSettingsCmPerFoot;
}

// The limits given here are a starting point; updateControls() sets decimals, range and suffix
// again for the current unit.
QDoubleSpinBox *CSceneSettingsDialog::makeLength(QWidget *parent)
{
    // The value box of every panel: a typed value replaces the one shown,
    // a drag on it changes it.
    auto *box = new CFloatSpinBox(parent, 1.0f, 1.0f, 10000.0f);
    box->setSingleStep(1.0);
    box->setMaximumWidth(90);
    return box;
}

CSceneSettingsDialog::CSceneSettingsDialog(QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Ok)
{
    // Everything reject() puts back is read here, before any control exists that could change it.
    CAppSettings *s = CAppSettings::instance();
    CVscaProject *project = CVscaProject::current();
    if (s) {
        m_oldImportPositions = s->autoImportPositions();
        m_oldSelectImported = s->autoSelectImportedFixtures();
        m_oldMetric = s->unitSystem();
        m_oldGridWidth = s->gridWidth();
        m_oldGridHeight = s->gridHeight();
        m_oldGridSnap = s->gridSnapping();
        m_oldMeshSnap = s->meshSnapping();
        m_oldAntiAliasing = s->antiAliasing();
        m_oldShadow = s->shadow();
        // Remembers whether the key existed at all, since quality() returns a value either way. On
        // cancel a key that was absent is removed again, not written with that value.
        m_qualityStored = s->contains(QStringLiteral("Quality"));
        m_oldStoredQuality = s->quality();
    }
    if (project)
        m_oldStage = project->sceneSize;
    // The main window holds the mark, not the frame around it.
    if (CViscora2App *app = CViscora2App::instance())
        m_oldModified = app->isModified();
    // The engine's running quality is kept apart from the stored one, because the two may differ
    // when the dialog opens.
    m_oldQuality = CEngineSettings::instance().quality;

    auto *content = new QWidget(this);
    content->setFixedSize(600, 300);
    auto *column = new QVBoxLayout(content);
    const int gap = int(QKvlStyle::scaledValue(10));
    column->setSpacing(gap);
    column->setContentsMargins(gap, gap, gap, gap);
    // Creates a label without text and appends it to m_labels. retranslate() assigns texts by
    // index, so the order of these calls must match its list: a label added in between shifts
    // every later text.
    auto label = [this, content](int minimumWidth = 0) {
        auto *l = new QLabel(content);
        if (minimumWidth)
            l->setMinimumWidth(minimumWidth);
        m_labels << l;
        return l;
    };

    auto *units = new QHBoxLayout();
    units->addWidget(label(100));
    m_metric = new QRadioButton(content);
    m_imperial = new QRadioButton(content);
    m_metric->setMinimumWidth(100);
    m_imperial->setMinimumWidth(100);
    m_imperial->hide();
    // The two button groups keep the unit choice and the quality choice separately exclusive; all
    // these radio buttons share one parent, so without groups they would exclude one another.
    m_units = new QButtonGroup(this);
    m_units->addButton(m_metric);
    m_units->addButton(m_imperial);
    units->addWidget(m_metric);
    units->addWidget(m_imperial);
    units->addStretch();
    column->addLayout(units);

    auto *grid = new QGridLayout();
    for (auto &box : m_stage)
        box = makeLength(content);
    m_gridWidth = makeLength(content);
    m_gridHeight = makeLength(content);
    m_meshSnap = makeLength(content);
    m_gridSnap = makeLength(content);
    m_reset = createIconButton(0xE9C5, 16, QSize(16, 16), content, false);
    // One row each for stage, grid spacing and snapping; a null entry leaves its cell empty and
    // creates no label, which the text order in retranslate() relies on.
    QWidget *rows[3][3] = {{m_stage[0], m_stage[1], m_stage[2]},
                           {m_gridWidth, m_gridHeight, nullptr},
                           {m_meshSnap, m_gridSnap, nullptr}};
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(label(), r, 0);
        for (int c = 0; c < 3; ++c) {
            if (!rows[r][c])
                continue;
            // Each value takes two columns, label then box: the third one (c = 2) lands in columns
            // 5 and 6, which leaves column 7 for the reset button.
            grid->addWidget(label(), r, 1 + 2 * c);
            grid->addWidget(rows[r][c], r, 2 + 2 * c);
        }
    }
    grid->addWidget(m_reset, 0, 7);
    column->addLayout(grid);

    auto *patch = new QHBoxLayout();
    patch->addWidget(label(100), 0, Qt::AlignTop);
    auto *boxes = new QVBoxLayout();
    m_importPositions = new QCheckBox(content);
    m_selectImported = new QCheckBox(content);
    boxes->addWidget(m_importPositions);
    boxes->addWidget(m_selectImported);
    patch->addLayout(boxes);
    patch->addStretch();
    column->addLayout(patch);

    auto *quality = new QHBoxLayout();
    quality->addWidget(label(100));
    m_low = new QRadioButton(content);
    m_medium = new QRadioButton(content);
    m_best = new QRadioButton(content);
    m_quality = new QButtonGroup(this);
    for (QRadioButton *b : {m_low, m_medium, m_best}) {
        b->setMinimumWidth(100);
        m_quality->addButton(b);
        quality->addWidget(b);
    }
    quality->addStretch();
    column->addLayout(quality);

    auto *shadow = new QHBoxLayout();
    shadow->addWidget(label(100));
    m_shadow = new QCheckBox(content);
    shadow->addWidget(m_shadow);
    shadow->addStretch();
    column->addLayout(shadow);
    auto *aa = new QHBoxLayout();
    aa->addWidget(label(100));
    m_antiAliasing = new QCheckBox(content);
    aa->addWidget(m_antiAliasing);
    aa->addStretch();
    column->addLayout(aa);
    column->addStretch();
    setContentWidget(content);

    retranslate();
    // Runs before the connections below, so filling the controls for the first time reaches no
    // slot.
    updateControls();

    using Spin = void (QDoubleSpinBox::*)(double);
    const Spin changed = &QDoubleSpinBox::valueChanged;
    connect(m_stage[0], changed, this, &CSceneSettingsDialog::onSceneSizeXChanged);
    connect(m_stage[1], changed, this, &CSceneSettingsDialog::onSceneSizeYChanged);
    connect(m_stage[2], changed, this, &CSceneSettingsDialog::onSceneSizeZChanged);
    connect(m_reset, &QPushButton::clicked, this, &CSceneSettingsDialog::onSceneSizeReset);
    connect(m_gridWidth, changed, this, &CSceneSettingsDialog::onGridWidthChanged);
    connect(m_gridHeight, changed, this, &CSceneSettingsDialog::onGridHeightChanged);
    connect(m_meshSnap, changed, this, &CSceneSettingsDialog::onSnappingMeshsChanged);
    connect(m_gridSnap, changed, this, &CSceneSettingsDialog::onSnappingGridChanged);
    // clicked() is emitted for user actions and not for setChecked(), so updateControls() can set
    // these buttons without starting a unit change.
    connect(m_metric, &QRadioButton::clicked, this, &CSceneSettingsDialog::onMetricPressed);
    connect(m_imperial, &QRadioButton::clicked, this, &CSceneSettingsDialog::onImperialPressed);
    connect(m_importPositions, &QCheckBox::stateChanged, this, &CSceneSettingsDialog::onAutoImportPositionsChecked);
    connect(m_selectImported, &QCheckBox::stateChanged, this,
            &CSceneSettingsDialog::onAutoSelectImportedFixturesChecked);
    connect(m_quality, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
            &CSceneSettingsDialog::onChangeRenderingQuality);
    connect(m_shadow, &QCheckBox::stateChanged, this, &CSceneSettingsDialog::onShadowChecked);
    connect(m_antiAliasing, &QCheckBox::stateChanged, this, &CSceneSettingsDialog::onAntiAliasingChecked);
}

CSceneSettingsDialog::~CSceneSettingsDialog() = default;

// Maps an engine quality value to its button, or to null for a value that has none. The numbers
// must agree with those in onChangeRenderingQuality().
QAbstractButton *CSceneSettingsDialog::qualityButton(int quality) const
{
    switch (quality) {
    case 4:
        return m_low;
    case 8:
        return m_medium;
    case 32:
        return m_best;
    default:
        return nullptr;
    }
}

void CSceneSettingsDialog::retranslate()
{
    setTitle(sceneSettingsTr("Settings..."));
    // In creation order of the labels: unit, four for the stage, three for the grid, three for
    // snapping, then patch, quality, shadow and antialiasing, 15 in all.
    const char *texts[] = {"Unit:      ", "Stage size:", "Width", "Height", "Depth", "Grid spacing:", "Width",
                           "Height", "Snapping:", "Object dst", "Grid dst", "Patch:", "Rendering quality",
                           "Shadow:", "AntiAliasing:"};
    for (int i = 0; i < m_labels.size() && i < int(sizeof(texts) / sizeof(texts[0])); ++i)
        m_labels.at(i)->setText(sceneSettingsTr(texts[i]));
    m_metric->setText(sceneSettingsTr("Meters"));
    m_imperial->setText(sceneSettingsTr("Foot"));
    m_importPositions->setText(sceneSettingsTr("Automatically import the 2D positions"));
    m_importPositions->setToolTip(
        sceneSettingsTr("In the position wizard, you can import the 2D positions of the fixtures patched in the "
                        "lighting software.")
        + QLatin1Char('\n')
        + sceneSettingsTr("By checking this option, the 2D positions of the fixtures selected in Viscora 2 will be "
                          "automatically imported from the lighting software."));
    m_selectImported->setText(sceneSettingsTr("Select the imported fixtures"));
    m_selectImported->setToolTip(sceneSettingsTr(
        "Check this option if you want to automatically select the fixtures newly patched in the lighting software."));
    m_low->setText(sceneSettingsTr("Low"));
    m_medium->setText(sceneSettingsTr("Medium"));
    m_best->setText(sceneSettingsTr("Best"));
    m_shadow->setText(sceneSettingsTr("Activate"));
    m_antiAliasing->setText(sceneSettingsTr("Activate"));
    // The unit suffixes are translated as well, and they are set there.
    updateControls();
}

// Shows the stored state in the controls. The control passed as except keeps its value, so that a
// box is not rewritten while the user types in it; its decimals, range and suffix are still
// updated. Settings or a project that do not exist leave their controls as they are.
void CSceneSettingsDialog::updateControls(QWidget *except)
{
    // Makes the guarded slots ignore the signals raised by setting values here. Otherwise display
    // rounding would reach the stored data: 1000 cm shows as 32.81 ft, which converts back to
    // about 1000.05 cm. It is a counter, so a nested call does not lift the guard early.
    ++m_refreshing;
    CAppSettings *s = CAppSettings::instance();
    CVscaProject *project = CVscaProject::current();
    const double factor = unitFactor();
    const bool metric = factor == 1.0;
    const QString suffix = metric ? sceneSettingsTr(" cm") : sceneSettingsTr(" ft");
    auto show = [&](QDoubleSpinBox *box, double stored) {
        // Decimals come first because the spin box rounds its limits and value to them: with 0
        // decimals, a minimum of 0.01 would become 0.
        box->setDecimals(metric ? 0 : 2);
        box->setRange(metric ? 1.0 : 0.01, 10000.0);
        box->setSuffix(suffix);
        if (box != except)
            box->setValue(stored / factor);
    };
    if (project) {
        show(m_stage[0], double(project->sceneSize.x()));
        show(m_stage[1], double(project->sceneSize.y()));
        show(m_stage[2], double(project->sceneSize.z()));
    }
    if (s) {
        if (m_importPositions != except)
            m_importPositions->setChecked(s->autoImportPositions());
        if (m_selectImported != except)
            m_selectImported->setChecked(s->autoSelectImportedFixtures());
        m_metric->setChecked(s->unitSystem());
        m_imperial->setChecked(!s->unitSystem());
        show(m_gridWidth, double(s->gridWidth()));
        show(m_gridHeight, double(s->gridHeight()));
        show(m_gridSnap, double(s->gridSnapping()));
        show(m_meshSnap, double(s->meshSnapping()));
        m_shadow->setChecked(s->shadow());
        m_antiAliasing->setChecked(s->antiAliasing());
    }
    if (QAbstractButton *b = qualityButton(CEngineSettings::instance().quality)) {
        b->setChecked(true);
    } else {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
        // all are cleared. This shows a quality that matches none of the three choices.
        m_quality->setExclusive(false);
        for (QAbstractButton *q : m_quality->buttons())
            q->setChecked(false);
        m_quality->setExclusive(true);
    }
    --m_refreshing;
}

// Stores one stage dimension, axis 0 to 2 for x, y and z, in centimetres. The project check also
// protects stageChanged(), which uses the current project without testing it.
void CSceneSettingsDialog::setStageAxis(int axis, double value)
{
    CVscaProject *project = CVscaProject::current();
    if (m_refreshing || !project)
        return;
    project->sceneSize[axis] = float(value * unitFactor());
    stageChanged();
    // The edited box is left alone and the others are reloaded from the project.
    updateControls(m_stage[axis]);
}

// Follows every write to sceneSize, from the boxes, the reset button and reject(). It refits the
// room to the new size, marks the matrices and the G-buffer as out of date and sets the modified
// mark. A current project must exist, and the size must already be written.
void CSceneSettingsDialog::stageChanged()
{
    CVscaProject *project = CVscaProject::current();
    project->fitRoomToSceneSize();
    project->matricesDirty = true;
    if (CEngine *engine = CEngine::instance())
        engine->gBufferDirty = true;
    // Tells reject() that there is a stage size to restore.
    m_stageEdited = true;
    if (CViscora2App *app = CViscora2App::instance())
        app->setModified(true);
}

void CSceneSettingsDialog::onSceneSizeXChanged(double value)
{
    setStageAxis(0, value);
}

void CSceneSettingsDialog::onSceneSizeYChanged(double value)
{
    setStageAxis(1, value);
}

void CSceneSettingsDialog::onSceneSizeZChanged(double value)
{
    setStageAxis(2, value);
}

void CSceneSettingsDialog::onSceneSizeReset(bool)
{
    CVscaProject *project = CVscaProject::current();
    if (m_refreshing || !project)
        return;
    // In centimetres whatever unit is shown; in feet the boxes read 32.81, 16.40 and 32.81.
    project->sceneSize = QVector3D(1000.0f, 500.0f, 1000.0f);
    stageChanged();
    // The reset button is not a value box, so all three stage boxes take the new values.
    updateControls(m_reset);
}

void CSceneSettingsDialog::onGridWidthChanged(double value)
{
    CAppSettings *s = CAppSettings::instance();
    if (m_refreshing || !s)
        return;
    // Width and height are stored together. The height is passed on from the settings, not from
    // its box, so it does not pick up display rounding.
    s->setGridSize(float(value * unitFactor()), s->gridHeight());
    updateControls(m_gridWidth);
}

void CSceneSettingsDialog::onGridHeightChanged(double value)
{
    CAppSettings *s = CAppSettings::instance();
    if (m_refreshing || !s)
        return;
    s->setGridSize(s->gridWidth(), float(value * unitFactor()));
    updateControls(m_gridHeight);
}

void CSceneSettingsDialog::onSnappingMeshsChanged(double value)
{
    CAppSettings *s = CAppSettings::instance();
    if (m_refreshing || !s)
        return;
    s->setMeshSnapping(float(value * unitFactor()));
    updateControls(m_meshSnap);
}

void CSceneSettingsDialog::onSnappingGridChanged(double value)
{
    CAppSettings *s = CAppSettings::instance();
    if (m_refreshing || !s)
        return;
    // As with the other lengths, the conversion uses the unit active at this moment.
    s->setGridSnapping(float(value * unitFactor()));
    updateControls(m_gridSnap);
}

void CSceneSettingsDialog::onMetricPressed()
{
    CAppSettings *s = CAppSettings::instance();
    if (m_refreshing || !s)
        return;
    // The unit must be stored before updateControls(), which derives factor, decimals and suffix
    // from it. The stored lengths do not change, only how they are shown.
    s->setUnitSystem(true);
    updateControls(m_metric);
    ITranslatable::retranslateAll();
}

void CSceneSettingsDialog::onImperialPressed()
{
    CAppSettings *s = CAppSettings::instance();
    if (m_refreshing || !s)
        return;
    s->setUnitSystem(false);
    updateControls(m_imperial);
    // Refreshes the other translatable widgets too, since their texts may name a unit.
    ITranslatable::retranslateAll();
}

void CSceneSettingsDialog::onAutoImportPositionsChecked(int state)
{
    CAppSettings *s = CAppSettings::instance();
    if (m_refreshing || !s)
        return;
    // Any state other than unchecked counts as on.
    s->setAutoImportPositions(state != Qt::Unchecked);
    updateControls(m_importPositions);
}

void CSceneSettingsDialog::onAutoSelectImportedFixturesChecked(int state)
{
    CAppSettings *s = CAppSettings::instance();
    if (m_refreshing || !s)
        return;
    s->setAutoSelectImportedFixtures(state != Qt::Unchecked);
    updateControls(m_selectImported);
}

// Applies the chosen quality to the running engine and stores it in the settings. A button that is
// neither low nor medium counts as best, 32. No refresh guard is needed, because buttonClicked()
// is not emitted by setChecked().
void CSceneSettingsDialog::onChangeRenderingQuality(QAbstractButton *button)
{
    const int quality = button == m_low ? 4 : button == m_medium ? 8 : 32;
    CEngineSettings::instance().quality = quality;
    if (CAppSettings *s = CAppSettings::instance())
        s->setQuality(unsigned(quality));
    CEngine::instance()->applyRenderSettings();
    updateControls(button);
}

void CSceneSettingsDialog::onShadowChecked(int state)
{
    // Stored before the engine call: applyRenderSettings() takes no arguments, so the new value
    // has to be in place by then.
    if (CAppSettings *s = CAppSettings::instance())
        s->setShadow(state != Qt::Unchecked);
    CEngine::instance()->applyRenderSettings();
}

void CSceneSettingsDialog::onAntiAliasingChecked(int state)
{
    if (CAppSettings *s = CAppSettings::instance())
        s->setAntiAliasing(state != Qt::Unchecked);
    CEngine::instance()->applyRenderSettings();
}

// Undoes the whole dialog, since every edit has already taken effect. Shared state is restored
// first, then the engine and the translatable widgets are refreshed, and the base class closes the
// dialog last.
void CSceneSettingsDialog::reject()
{
    CAppSettings *s = CAppSettings::instance();
    if (s) {
        s->setAutoImportPositions(m_oldImportPositions);
        s->setAutoSelectImportedFixtures(m_oldSelectImported);
    }
    // Skipped when the stage was not edited, so that cancelling neither refits the room nor
    // touches the modified mark.
    if (CVscaProject *project = CVscaProject::current(); project && m_stageEdited) {
        project->sceneSize = m_oldStage;
        stageChanged();
        // Must come after stageChanged(), which sets the mark. A project that was unmodified
        // before the dialog is unmodified again, and one with earlier changes keeps its mark.
        if (CViscora2App *app = CViscora2App::instance())
            app->setModified(m_oldModified);
    }
    CEngineSettings::instance().quality = m_oldQuality;
    if (s) {
        // The stored quality too: Cancel leaves nothing of the dialog behind.
        if (m_qualityStored)
            s->setQuality(m_oldStoredQuality);
        else
            s->remove(QStringLiteral("Quality"));
        s->setUnitSystem(m_oldMetric);
        s->setGridSize(m_oldGridWidth, m_oldGridHeight);
        s->setGridSnapping(m_oldGridSnap);
        s->setMeshSnapping(m_oldMeshSnap);
        s->setAntiAliasing(m_oldAntiAliasing);
        s->setShadow(m_oldShadow);
    }
    CEngine::instance()->applyRenderSettings();
    // Set again after applyRenderSettings(), so the engine ends with the remembered quality
    // whatever that call left there.
    CEngineSettings::instance().quality = m_oldQuality;
    ITranslatable::retranslateAll();
    QDialogBorderless::reject();
}
