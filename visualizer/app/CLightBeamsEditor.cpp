/*
 * Maps slider positions onto the render engine's light targets and back. Each move of a slider
 * runs one handler, which scales the position into CEngineSettings at once. loadFromEngine() goes
 * the other way, at construction and when a project becomes current, and keeps the sliders silent
 * meanwhile. The formulas of the two directions are inverses of each other and have to be changed
 * together.
 */
#include "CLightBeamsEditor.h"

#include "CEngineSettings.h"
#include "QtKvlWord.h"
#include "Vsca2_Style.h"

#include <QGridLayout>
#include <QLabel>
#include <QSlider>

#include <cmath>

namespace {
QString lightBeamsTr(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text), 0, -1, false);
}

// The slider position of a value: its whole part, where a value that a
// position gave (stored as a float, written in the project and read back)
// lands a hair below that position and still gives it back.
int lightBeamsPosition(double value)
{
    // A value of 28.99995 gives 29, while 28.9 still gives 28.
    return int(std::floor(value + 1e-4));
}
} // namespace

CLightBeamsEditor::CLightBeamsEditor(QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setVerticalSpacing(4);
    auto row = [this, grid](int r, const char *text) {
        auto *label = new QLabel(lightBeamsTr(text), this);
        label->setObjectName(QStringLiteral("gpbLabelHeader"));
        auto *slider = new QSlider(Qt::Horizontal, this);
        slider->setRange(0, 100);
        // No box beside it: the handle shows the value.
        slider->setProperty(Vsca2_Style::ValueInHandleProperty, true);
        label->setBuddy(slider);
        grid->addWidget(label, r, 0);
        grid->addWidget(slider, r, 1);
        return slider;
    };
    m_ambient = row(1, "Ambient lighting");
    m_beams = row(2, "Beams");
    m_fog = row(3, "Fog");
    setMaximumHeight(90);
    connect(m_ambient, &QSlider::valueChanged, this, [this](int v) { onAmbientIntensityChanged(v); });
    connect(m_beams, &QSlider::valueChanged, this, [this](int v) { onBeamsIntensityChanged(v); });
    connect(m_fog, &QSlider::valueChanged, this, [this](int v) { onBeamsRangeChanged(v); });
    loadFromEngine();
}

CLightBeamsEditor::~CLightBeamsEditor() = default;

void CLightBeamsEditor::onAmbientIntensityChanged(double value)
{
    // Position 50 of 100 stores 0.4; loadFromEngine() divides by the same 0.8.
    CEngineSettings::instance().ambientTarget = float(value / double(m_ambient->maximum()) * 0.8);
}

void CLightBeamsEditor::onBeamsIntensityChanged(double value)
{
    CEngineSettings::instance().beamTarget = float(value / double(float(m_beams->maximum())));
}

void CLightBeamsEditor::onBeamsRangeChanged(double value)
{
    CEngineSettings &engine = CEngineSettings::instance();
    engine.fogTarget = float(value / double(m_fog->maximum()));
    // Fog at position 0 is switched off, not just drawn with no density.
    engine.fogEnabled = engine.fogTarget > 0.0f;
}

void CLightBeamsEditor::loadFromEngine()
{
    CEngineSettings &engine = CEngineSettings::instance();
    // Without the block, setValue() would run the handlers and store whole steps: a beam target of
    // 0.505 shows as 50 and would be written back as 0.5.
    const bool ambientBlocked = m_ambient->blockSignals(true);
    const bool beamsBlocked = m_beams->blockSignals(true);
    const bool fogBlocked = m_fog->blockSignals(true);
    m_ambient->setValue(lightBeamsPosition(double(engine.ambientTarget) / 0.8 * m_ambient->maximum()));
    m_beams->setValue(lightBeamsPosition(double(float(m_beams->maximum()) * engine.beamTarget)));
    m_fog->setValue(lightBeamsPosition(double(float(m_fog->maximum()) * engine.fogTarget)));
    // The blocked fog handler cannot set this flag, so it is derived again from the loaded target.
    engine.fogEnabled = engine.fogTarget > 0.0f;
    // The earlier states are put back instead of false, so a block set by a caller outlasts the
    // load.
    m_fog->blockSignals(fogBlocked);
    m_beams->blockSignals(beamsBlocked);
    m_ambient->blockSignals(ambientBlocked);
}

void CLightBeamsEditor::onProjectEvent(CVscaProject *, int event)
{
    if (event == IProjectObserver::Current)
        loadFromEngine();
}
