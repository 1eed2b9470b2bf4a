/*
 * Declares a popup colour control whose state is one RangeColor pair plus a control type, a zone
 * and a set of painter paths. Mouse handling and painting are split into HSV, RGB and classic
 * variants of hover, press, drag and paint methods, next to the ordinary Qt event overrides.
 * Geometry, gradients, the classic cursor and the colour dialog sit behind virtual methods, so a
 * derived wheel can replace them one by one. Accessors expose the paths and marker angles, which
 * lets outside code read the layout without painting it.
 */
#pragma once

#include <QColorDialog>
#include <QConicalGradient>
#include <QImage>
#include <QPainterPath>
#include <QPointer>

#include "QControlPopup.h"
#include "RangeColor.h"

class QAction;
class QActionGroup;

// Round colour control editing one colour or a range of two, in an HSV, an
// RGB or a classic hue/saturation disc layout chosen from its context menu.
class QColorWheel : public QControlPopup
{
    Q_OBJECT
public:
    QColorWheel(QWidget *parent, int radius, bool showCentre);
    explicit QColorWheel(QWidget *parent);
    ~QColorWheel() override;

    // The "to" colour comes first and the "from" colour second. Both are QColor, so swapped
    // arguments compile without a warning.
    virtual void setColors(const QColor &toColor, const QColor &fromColor, uchar kindOfChange);
    void setColor(const QColor &color);
    void setControlType(int type);
    int controlType() const { return m_controlType; }
    // Stores the flag and nothing else: the current control type stays as it is and no repaint is
    // requested.
    void setClassicAllowed(bool allowed) { m_classicAllowed = allowed; }
    bool isClassicAllowed() const { return m_classicAllowed; }
    // Requests no repaint, so a visible wheel shows the new markers only when something else makes
    // it paint.
    void setLightMarkers(bool light) { m_lightMarkers = light; }
    bool lightMarkers() const { return m_lightMarkers; }
    void setControlSize(int newRadius);
    void popupAt(const QPoint &globalPos);
    void setRangeMode(bool range) override;

    // Returns a copy; changing the result leaves the wheel as it was.
    RangeColor range() const { return m_range; }
    QColor from() const { return m_range.from; }
    QColor to() const { return m_range.to; }
    int zone() const { return m_zone; }
    int radius() const { return m_radius; }
    QPoint classicCursor() const { return m_classicCursor; }
    int discRadius() const { return m_discRadius; }
    double slotLeftAngle() const { return m_slotLeftAngle; }
    double slotRightAngle() const { return m_slotRightAngle; }
    // Null while there is no dialog, and null again once the dialog has been destroyed, because
    // the member is a QPointer.
    QColorDialog *colorDialog() const { return m_colorDialog; }
    // The context-menu actions, built on first use.
    QActionGroup *modeActions();

    // The path accessors return references to members. They are valid as long as the wheel lives
    // and show later changes to its geometry; copy a path to keep the present shape.
    const QPainterPath &hueRing() const { return m_hueRing; }
    const QPainterPath &stepRing() const { return m_stepRing; }
    const QPainterPath &saturationArc() const { return m_saturationArc; }
    const QPainterPath &valueArc() const { return m_valueArc; }
    const QPainterPath &hsvCentre() const { return m_hsvCentre; }
    const QPainterPath &rgbRing() const { return m_rgbRing; }
    const QPainterPath &redArc() const { return m_redArc; }
    const QPainterPath &greenArc() const { return m_greenArc; }
    const QPainterPath &blueArc() const { return m_blueArc; }
    const QPainterPath &rgbCentre() const { return m_rgbCentre; }
    const QPainterPath &classicDisc() const { return m_classicDisc; }
    const QPainterPath &classicRing() const { return m_classicRing; }
    const QPainterPath &classicSlot() const { return m_classicSlot; }

    // Marker angles (degrees) of the painting.
    static int saturationMarkerAngle(int saturation);
    static int valueMarkerAngle(int value);
    static int redMarkerAngle(int red);
    // Needs a wheel object, unlike the static marker functions above, which work from the channel
    // value alone.
    double classicValueMarkerAngle(int value) const;

    // Being virtual, these reach a derived override only once the QColorWheel constructor has
    // finished; a call made inside that constructor runs this class's own version.
    virtual void buildGeometry();
    virtual void createColorDialog();
    virtual void releaseColorDialog();
    virtual void updateClassicCursor();
    virtual void updateGradients();
    virtual void clearGeometry();

signals:
    void colorChanging(const RangeColor &color, uchar kindOfChange = 0);
    void colorChanged(const RangeColor &color);
    void controlTypeChanged();
    void controlSizeChanged(int iSize);

private slots:
    void computeCursorPositionFromColor(const QColor &color);
    void OnContextMenu(QAction *action);
    void OncolorDialogClose(int result);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    double angleDegrees(const QPoint &pos) const;
    void hoverHsv(const QPoint &pos);
    void hoverRgb(const QPoint &pos);
    void hoverClassic(const QPoint &pos);
    void pressHsv(const QPoint &pos);
    void pressRgb(const QPoint &pos);
    void pressClassic(const QPoint &pos);
    void dragHsv(QMouseEvent *event);
    void dragRgb(QMouseEvent *event);
    void dragClassic(const QPoint &pos);
    void classicEdit(int h, int s, int v);
    void warp(bool hsv);
    void showTip(const QColor &color, const QPoint &globalPos);
    void openDialogIfHidden();
    void paintHsv(QPainter &painter);
    void paintRgb(QPainter &painter);
    void paintClassic(QPainter &painter);
    void markerLine(QPainter &painter, double angle);

    int m_zone = 0;
    bool m_lightMarkers = true;
    QActionGroup *m_modeActions = nullptr;
    int m_controlType = 0;
    QPoint m_classicCursor;
    int m_discRadius = 0;
    double m_slotLeftAngle = 0.0;
    double m_slotRightAngle = 0.0;
    // Default-constructed paths are empty, so reading one before it has been filled yields an
    // empty path, not an error.
    QPainterPath m_hueRing, m_stepRing, m_saturationArc, m_valueArc, m_hsvCentre;
    QPainterPath m_rgbRing, m_redArc, m_greenArc, m_blueArc, m_rgbCentre;
    QPainterPath m_classicDisc, m_classicRing, m_classicSlot;
    QConicalGradient m_hueGradient, m_arcGradient, m_rgbGradient, m_classicRingGradient;
    bool m_showCentre = false;
    bool m_classicAllowed = false;
    QPoint m_pressPos;
    int m_pressHue = 0;
    // A separate flag is needed because 0 is itself a valid hue (red), so m_pressHue alone cannot
    // tell whether a hue was stored.
    bool m_pressHueSet = false;
    int m_radius = 0;
    // Clears itself when the dialog is deleted elsewhere, for example by its parent, where a raw
    // pointer would dangle.
    QPointer<QColorDialog> m_colorDialog;
    RangeColor m_range;
    QImage m_hsvImage;
    QImage m_classicImage;
    bool m_inWarp = false;

    // Static, so these two flags are shared by all wheels in the process: a change made through
    // one wheel applies to the others.
    static bool s_hsvWarp;
    static bool s_rgbWarp;
};
