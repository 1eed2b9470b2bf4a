/*
 * Shows a colour as a column of sliders and builds a colour back from them. m_sliders and
 * m_components are parallel lists: the slider at an index edits the component at the same index,
 * and addSlider() is where both grow. A change reported by a slider goes out as colorChanged()
 * without an argument, and the listener then calls color(). A colour set through setColor() goes
 * out once, as the overload that carries the colour.
 */
#include "QWidgetControlColorSliders.h"

#include "QKvlStyle.h"
#include "QWidgetColorSlider.h"
#include "QWidgetRGBColorSlider.h"

#include <QFrame>
#include <QSignalBlocker>
#include <QVBoxLayout>

QWidgetControlColorSliders::QWidgetControlColorSliders(QWidget *parent, int mode) : QWidget(parent), m_mode(mode)
{
    // Must exist before the first addSeparator() or addSlider() call, because both append through
    // layout().
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(0);
    m_rgb = new QWidgetRGBColorSlider(this);
    m_rgb->setSliderLength(int(QKvlStyle::scaledValue(120)));
    layout->addWidget(m_rgb);
    addSeparator();
    connect(m_rgb, &QWidgetRGBColorSlider::colorChanged, this, [this](QKvlColor) { emit colorChanged(); });
    if (mode == 0) {
        // The emitters' short names are shown as they stand.
        addSlider(QStringLiteral("W"), QColor(255, 255, 255), QKvlColor::White, true);
        addSlider(QStringLiteral("WW"), QColor(254, 255, 178), QKvlColor::WarmWhite, true);
        addSlider(QStringLiteral("CW"), QColor(223, 251, 253), QKvlColor::ColdWhite, true);
        addSlider(QStringLiteral("Amber"), QColor(255, 190, 0), QKvlColor::Amber, true);
        addSlider(QStringLiteral("UV"), QColor(85, 12, 170), QKvlColor::UltraViolet, true);
    }
    // Added last, with no separator below it. In mode 0 it gets index 5 in the lists, after the
    // five emitters; in modes 1 and 3 it is index 0.
    if (mode != 2)
        addSlider(tr("Alpha"), QColor(128, 128, 128), QKvlColor::Intensity, false);
    layout->addStretch(1);
}

void QWidgetControlColorSliders::addSeparator()
{
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("HLine"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    // Two units times the pixel ratio, cut to an integer and at least 1: a ratio of 1.5 gives 3.
    line->setFixedHeight(qMax(1, int(2 * devicePixelRatioF())));
    layout()->addWidget(line);
}

QWidgetControlColorSliders::~QWidgetControlColorSliders() = default;

void QWidgetControlColorSliders::addSlider(const QString &name, const QColor &display, int component,
                                           bool separator)
{
    auto *slider = new QWidgetColorSlider(this, display);
    slider->setName(name);
    slider->setSliderLength(int(QKvlStyle::scaledValue(120)));
    slider->setFixedHeight(int(QKvlStyle::scaledValue(30)));
    layout()->addWidget(slider);
    if (separator)
        addSeparator();
    connect(slider, &QWidgetColorSlider::editingFinished, this, [this] { emit colorChanged(); });
    m_sliders.append(slider);
    // Appended together with the slider; if one list grew alone, every later lookup by index would
    // hit the wrong component.
    m_components.append(component);
}

QWidgetColorSlider *QWidgetControlColorSliders::sliderForComponent(int component) const
{
    const int index = m_components.indexOf(component);
    return index < 0 ? nullptr : m_sliders.at(index);
}

QKvlColor QWidgetControlColorSliders::color() const
{
    QKvlColor result;
    // The RGB colour replaces the whole result, so it has to come first; taken after the loop it
    // would wipe out the components written there. Components of inactive sliders are not written
    // at all, which differs from writing 0.
    if (m_rgb->isActive())
        result = m_rgb->color();
    for (int i = 0; i < m_sliders.size(); ++i) {
        if (m_sliders.at(i)->isActive())
            result.setComponent(m_components.at(i), float(m_sliders.at(i)->value()));
    }
    return result;
}

void QWidgetControlColorSliders::setRange(int maximum, bool percent)
{
    m_rgb->setScale(maximum, percent);
    for (QWidgetColorSlider *slider : qAsConst(m_sliders))
        slider->setScale(maximum, percent);
}

void QWidgetControlColorSliders::setColor(QKvlColor color)
{
    {
        // Blocked so that loading the sliders does not emit colorChanged() while some of them
        // still show the old colour. The inner scope ends the block before the single sliders are
        // handled.
        const QSignalBlocker blocker(m_rgb);
        const bool hasRgb = color.isComponentSet(QKvlColor::Red) || color.isComponentSet(QKvlColor::Green)
                            || color.isComponentSet(QKvlColor::Blue);
        // One set component is enough to switch on the shared RGB slider: a colour with only Red
        // set activates it, with Green and Blue passed as getComponent() returns them. Intensity
        // is passed as 1 because the Alpha slider edits it separately.
        if (hasRgb) {
            m_rgb->setActive(true);
            m_rgb->setColor(QKvlColor(color.getComponent(QKvlColor::Red), color.getComponent(QKvlColor::Green),
                                      color.getComponent(QKvlColor::Blue), 1.0f));
        } else {
            m_rgb->setActive(false);
        }
    }
    for (int i = 0; i < m_sliders.size(); ++i) {
        QWidgetColorSlider *slider = m_sliders.at(i);
        const QSignalBlocker blocker(slider);
        const int component = m_components.at(i);
        if (color.isComponentSet(component)) {
            slider->setValue(color.getComponent(component));
            slider->setActive(true);
        } else {
            // The value is left as it was; only the enable state tells color() to skip this
            // slider.
            slider->setActive(false);
        }
    }
    // Sends what the sliders now hold, not the argument. An Amber component passed in mode 1 has
    // no slider there and is therefore lost.
    emit colorChanged(this->color());
}
