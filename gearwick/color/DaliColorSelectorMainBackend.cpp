#include "DaliColorSelectorMainBackend.h"

#include <QQmlEngine>

#include "ColorModeItem.h"

DaliColorSelectorMainBackend::DaliColorSelectorMainBackend(QObject *parent)
    : QObject(parent)
{
    // QML reads these through properties and hands them back; it never owns them.
    QObject *const owned[] = {&m_capabilities, &m_colorMask, &m_noColor, &m_cctColor, &m_rgbwafColor,
                              &m_xyColor, &m_primaryNColor, &m_colorModes};
    for (QObject *object : owned) {
        object->setParent(this);
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    }
    m_newColor = new DaliColorNoColor(this);
    QQmlEngine::setObjectOwnership(m_newColor, QQmlEngine::CppOwnership);

    m_colorModes.appendList({new ColorModeItem(DaliColor::CM_NO_COLOR, true, this),
                             new ColorModeItem(DaliColor::CM_CCT, true, this),
                             new ColorModeItem(DaliColor::CM_RGBWAF, true, this),
                             new ColorModeItem(DaliColor::CM_XY, true, this),
                             new ColorModeItem(DaliColor::CM_PRIMARY_N, true, this)});

    connect(this, &DaliColorSelectorMainBackend::currentColorModeChanged, this,
            &DaliColorSelectorMainBackend::pUpdateNewColorAccordingToCurrentColorMode);
}

DaliColorSelectorMainBackend::~DaliColorSelectorMainBackend()
{
    // The rows are this object's children: the list lets go of them first.
    m_colorModes.releaseAll();
    if (m_newColor)
        QObject::disconnect(m_newColor, nullptr, this, nullptr);
}

bool DaliColorSelectorMainBackend::isWorkingColor(const DaliColor *color) const
{
    return color == &m_colorMask || color == &m_noColor || color == &m_cctColor || color == &m_rgbwafColor
        || color == &m_xyColor || color == &m_primaryNColor;
}

void DaliColorSelectorMainBackend::setDaliColorCapabilities(const DaliColorCapabilities *aDaliColorCapabilities)
{
    if (!aDaliColorCapabilities) {
        const DaliColorCapabilities defaults;
        m_capabilities.copyFrom(&defaults);
        return;
    }
    m_capabilities.copyFrom(aDaliColorCapabilities);
    m_colorModes.updateColorModeSupport(DaliColor::CM_NO_COLOR, true);
    m_colorModes.updateColorModeSupport(DaliColor::CM_CCT, m_capabilities.isTcCapable());
    m_colorModes.updateColorModeSupport(DaliColor::CM_RGBWAF, m_capabilities.getNumberOfRgbwafChannels() != 0);
    m_colorModes.updateColorModeSupport(DaliColor::CM_XY, m_capabilities.isXyCapable());
    m_colorModes.updateColorModeSupport(DaliColor::CM_PRIMARY_N, m_capabilities.getNumberOfprimaries() != 0);
    m_rgbwafColor.setChannelCount(m_capabilities.getNumberOfRgbwafChannels());
    m_primaryNColor.setChannelCount(m_capabilities.getNumberOfprimaries());
}

void DaliColorSelectorMainBackend::setCurrentColorMode(DaliColor::DaliColorModes aColorMode)
{
    if (aColorMode == m_currentColorMode)
        return;
    m_currentColorMode = aColorMode;
    emit currentColorModeChanged();
}

void DaliColorSelectorMainBackend::pUpdateNewColorAccordingToCurrentColorMode()
{
    switch (m_currentColorMode) {
    case DaliColor::CM_MASK:
        setNewColor(&m_colorMask);
        break;
    case DaliColor::CM_NO_COLOR:
        setNewColor(&m_noColor);
        break;
    case DaliColor::CM_CCT:
        setNewColor(&m_cctColor);
        break;
    case DaliColor::CM_RGBWAF:
        setNewColor(&m_rgbwafColor);
        break;
    case DaliColor::CM_XY:
        setNewColor(&m_xyColor);
        break;
    case DaliColor::CM_PRIMARY_N:
        setNewColor(&m_primaryNColor);
        break;
    default:
        setNewColor(nullptr);
        break;
    }
}

void DaliColorSelectorMainBackend::setNewColor(DaliColor *color)
{
    if (color == m_newColor)
        return;
    if (color && !isWorkingColor(color)) {
        applyColor(color);
        return;
    }
    if (m_newColor)
        QObject::disconnect(m_newColor, nullptr, this, nullptr);
    m_newColor = color;
    if (m_newColor)
        connect(m_newColor, &DaliColor::colorChanged, this, &DaliColorSelectorMainBackend::newColorChanged);
    else
        setCurrentColorMode(DaliColor::CM_UNKNOWN);
    emit newColorChanged();
}

void DaliColorSelectorMainBackend::applyColor(const DaliColor *color)
{
    if (!color) {
        setCurrentColorMode(DaliColor::CM_UNKNOWN);
        return;
    }
    setCurrentColorMode(color->getColorMode());
    pUpdateNewColorAccordingToCurrentColorMode();
    if (m_newColor) {
        m_newColor->copyFrom(color);
        setDaliColorCapabilities(&m_capabilities);
    }
}

void DaliColorSelectorMainBackend::setInitialColor(DaliColor *aColor)
{
    if (!aColor) {
        storeInitialColor(QSharedPointer<DaliColor>());
        return;
    }
    storeInitialColor(QSharedPointer<DaliColor>(aColor->clone(), &QObject::deleteLater));
}

void DaliColorSelectorMainBackend::storeInitialColor(const QSharedPointer<DaliColor> &color)
{
    if (color == m_initialColor || (color && m_initialColor && *color == *m_initialColor)) {
        resetColorSelection();
        return;
    }
    // The copy is the back end's: QML may read it, never own it, and a
    // replaced copy goes only once control is back in the event loop.
    m_initialColor = color;
    if (m_initialColor)
        QQmlEngine::setObjectOwnership(m_initialColor.data(), QQmlEngine::CppOwnership);
    resetColorSelection();
    emit initialColorChanged();
}

DaliColor *DaliColorSelectorMainBackend::cloneNewColor() const
{
    if (!m_newColor)
        return nullptr;
    DaliColor *result = m_newColor->clone();
    // The picker offers 255 (a full RGB component), which DALI reads as
    // "leave this channel as it is" wherever the colour is stored: a scene,
    // the power-on or system-failure colour. What leaves the picker is what
    // its panel shows and says it applies, 254; an ignored channel keeps
    // its level, and so does a channel the target lacks (gear reports those
    // as 255, and the colour it holds must compare equal once taken again).
    if (auto *rgbwaf = qobject_cast<DaliColorRgbwaf *>(result)) {
        for (int c = 0; c < rgbwaf->getChannelCount(); ++c) {
            if (!rgbwaf->isIgnored(c) && rgbwaf->level(c) > DaliColorRgbwaf::LevelApplied)
                rgbwaf->setLevel(c, DaliColorRgbwaf::LevelApplied);
        }
    }
    return result;
}

void DaliColorSelectorMainBackend::resetColorSelection()
{
    applyColor(m_initialColor.data());
}

void DaliColorSelectorMainBackend::Cancel()
{
    emit canceled();
}

void DaliColorSelectorMainBackend::Accept()
{
    emit accepted();
}
