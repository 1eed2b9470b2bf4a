/*
 * Keeps one working colour per colour mode and points m_newColor at the one that is being edited.
 * Changing the mode emits currentColorModeChanged, whose slot picks the matching working colour
 * and passes it to setNewColor(), which moves the colorChanged connection to it and emits
 * newColorChanged. The working colours live as long as the back end, so values edited in one mode
 * are still there after a visit to another. resetColorSelection() copies the initial colour back
 * into its working colour, and cloneNewColor() hands out the result.
 */
#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QtQml/qqmlregistration.h>

#include "ColorModesListModel.h"
#include "DaliColor.h"
#include "DaliColorCapabilities.h"
#include "DaliColorCct.h"
#include "DaliColorMask.h"
#include "DaliColorNoColor.h"
#include "DaliColorPrimaryN.h"
#include "DaliColorRgbwaf.h"
#include "DaliColorXy.h"

// The model behind a DALI colour picker: the colour it opened with, one
// working colour of each kind, the modes the target allows and the result.
class DaliColorSelectorMainBackend : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(const DaliColorCapabilities *daliColorCapabilities READ getDaliColorCapabilities CONSTANT)
    Q_PROPERTY(const DaliColor *initialColor READ getInitialColor NOTIFY initialColorChanged)
    Q_PROPERTY(const DaliColor *newColor READ getNewColor NOTIFY newColorChanged)
    Q_PROPERTY(const ColorModesListModel *colorModesList READ getColorModesList CONSTANT)
    Q_PROPERTY(DaliColor::DaliColorModes currentColorMode READ getCurrentColorMode WRITE setCurrentColorMode NOTIFY currentColorModeChanged)
    Q_PROPERTY(DaliColorMask *colorMask READ getColorMask CONSTANT)
    Q_PROPERTY(DaliColorNoColor *noColor READ getNoColor CONSTANT)
    Q_PROPERTY(DaliColorCct *cctColor READ getCctColor CONSTANT)
    Q_PROPERTY(DaliColorRgbwaf *rgbwafColor READ getRgbwafColor CONSTANT)
    Q_PROPERTY(DaliColorXy *xyColor READ getXyColor CONSTANT)
    Q_PROPERTY(DaliColorPrimaryN *primaryNColor READ getPrimaryNColor CONSTANT)

public:
    explicit DaliColorSelectorMainBackend(QObject *parent = nullptr);
    ~DaliColorSelectorMainBackend() override;

    const DaliColorCapabilities *getDaliColorCapabilities() const { return &m_capabilities; }
    const DaliColor *getInitialColor() const { return m_initialColor.data(); }
    const DaliColor *getNewColor() const { return m_newColor; }
    const ColorModesListModel *getColorModesList() const { return &m_colorModes; }
    DaliColor::DaliColorModes getCurrentColorMode() const { return m_currentColorMode; }
    DaliColorMask *getColorMask() { return &m_colorMask; }
    DaliColorNoColor *getNoColor() { return &m_noColor; }
    DaliColorCct *getCctColor() { return &m_cctColor; }
    DaliColorRgbwaf *getRgbwafColor() { return &m_rgbwafColor; }
    DaliColorXy *getXyColor() { return &m_xyColor; }
    DaliColorPrimaryN *getPrimaryNColor() { return &m_primaryNColor; }

    Q_INVOKABLE void setDaliColorCapabilities(const DaliColorCapabilities *aDaliColorCapabilities);
    Q_INVOKABLE void setCurrentColorMode(DaliColor::DaliColorModes aColorMode);
    // Stores a clone, so later changes to the caller's object do not reach the picker. A colour
    // equal to the stored one only resets the selection and emits no initialColorChanged.
    Q_INVOKABLE void setInitialColor(DaliColor *aColor);
    // Returns null when no working colour is selected.
    Q_INVOKABLE DaliColor *cloneNewColor() const;
    Q_INVOKABLE void resetColorSelection();
    Q_INVOKABLE void Cancel();
    Q_INVOKABLE void Accept();

signals:
    void initialColorChanged();
    void newColorChanged();
    void colorModesListChanged();
    void currentColorModeChanged();
    void canceled();
    void accepted();

private slots:
    void pUpdateNewColorAccordingToCurrentColorMode();

private:
    void setNewColor(DaliColor *color);
    // The mode is set first, since that selects the working colour to copy into. The capabilities
    // are applied again after the copy, so that the channel counts are those of the target.
    void applyColor(const DaliColor *color);
    void storeInitialColor(const QSharedPointer<DaliColor> &color);
    bool isWorkingColor(const DaliColor *color) const;

    DaliColorCapabilities m_capabilities;
    QSharedPointer<DaliColor> m_initialColor;
    // Null or one of the working colours below, once a mode has been chosen; until then a plain
    // DaliColorNoColor made by the constructor. A foreign colour given to setNewColor() is copied,
    // never pointed to.
    DaliColor *m_newColor = nullptr;
    DaliColor::DaliColorModes m_currentColorMode = DaliColor::CM_UNKNOWN;
    DaliColorMask m_colorMask;
    DaliColorNoColor m_noColor;
    DaliColorCct m_cctColor;
    DaliColorRgbwaf m_rgbwafColor;
    DaliColorXy m_xyColor;
    DaliColorPrimaryN m_primaryNColor;
    ColorModesListModel m_colorModes;
};
