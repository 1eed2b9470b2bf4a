#pragma once

#include <QFont>
#include <QPointer>
#include <QWidget>

#include "QKvlStyle.h"

// The controller's application style: the light or dark colour set ("StyleMode"
// 1 in the global settings), its fonts, the style-sheet template and its
// variables.
class QTrovaPro2Style : public QKvlStyle
{
    Q_OBJECT
public:
    QTrovaPro2Style();
    ~QTrovaPro2Style() override;

    bool isDarkMode() const { return m_dark; }
    // Registers the fonts, fills the colour table, loads the template and sets
    // the palette and the style-sheet variables.
    void setUp();
    // The application font (Open Sans, scaled 10 pixels).
    QFont regularFont() const override { return m_regularFont; }
    QFont semiBoldFont() const override { return m_semiBoldFont; }

    // The device tree and the stand-alone scene tree draw part of their
    // branches themselves: the style calls their drawTreeBranch(QPainter *,
    // const QStyleOption *) before drawing its own expand and collapse
    // arrows.
    void setDeviceTree(QWidget *tree) { m_deviceTree = tree; }
    void setSceneTree(QWidget *tree) { m_sceneTree = tree; }
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

    void initColors() override;
    QPalette standardPalette() const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

    static constexpr int kColorCount = 93;

private:
    void setStyleSheetVariables();

    bool m_dark = false;
    QFont m_regularFont;
    QFont m_semiBoldFont;
    QPointer<QWidget> m_deviceTree;
    QPointer<QWidget> m_sceneTree;
};
