#pragma once

#include "C2DFrameItemSettings.h"
#include "QKvlUuidManager.h"

#include <QPainterPath>
#include <QPolygonF>

class QXmlStreamReader;
class QXmlStreamWriter;

// One drawn element of the show's 2D plan that is not a fixture: a
// rectangle, a circle, a free polygon, a text label or a picture. Holds its
// outline (plan units) and its settings and reads and writes itself as one
// "KVLTLFRAME" element. As long as it has a media path it holds one use of
// that path in the resource manager under the kind Images.
class C2DFrameItem : public QKvlUuidManager
{
public:
    enum Kind { Rectangle = 0, Circle = 1, Custom = 2, Label = 3, Image = 4 };

    C2DFrameItem();
    // The frame the user draws: takes the outline unchanged and applies the
    // rules of the kind to the settings.
    C2DFrameItem(const QPainterPath &outline, int kind, const C2DFrameItemSettings &settings);
    // A duplicate with a new UUID.
    C2DFrameItem(const C2DFrameItem &other);
    C2DFrameItem &operator=(const C2DFrameItem &) = delete;
    ~C2DFrameItem() override;

    // Reads the attributes of the current "KVLTLFRAME" element; does not
    // move the reader. Never fails.
    bool load(QXmlStreamReader &reader);
    bool save(QXmlStreamWriter &writer) const;

    // Changes the media path together with its registration; on request the
    // outline is rebuilt (the picture rectangle for image frames).
    void setMediaPath(const QString &path, bool rebuildOutline);
    QString mediaPath() const { return m_settings.mediaPath; }

    // Takes over all settings; a changed media path is registered like any
    // other path change.
    void setSettings(const C2DFrameItemSettings &settings);
    const C2DFrameItemSettings &settings() const { return m_settings; }

    const QPainterPath &outline() const { return m_outline; }
    void setOutline(const QPainterPath &outline) { m_outline = outline; }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

    int kind() const { return m_settings.kind; }
    void setKind(int kind) { m_settings.kind = kind; }
    QString name() const { return m_settings.name; }
    void setName(const QString &name) { m_settings.name = name; }
    QString displayedName() const { return m_settings.displayedName; }
    void setDisplayedName(const QString &name) { m_settings.displayedName = name; }
    int layer() const { return m_settings.layer; }
    void setLayer(int layer) { m_settings.layer = layer; }

    QPointF position() const { return m_settings.position; }
    void setPosition(const QPointF &position) { m_settings.position = position; }
    QSize size() const { return m_settings.size; }
    // Every kind but labels is held to at least 12 by 12.
    void setSize(const QSize &size);
    float angle() const { return m_settings.angle; }
    void setAngle(float angle) { m_settings.angle = angle; }

    QColor borderColor() const { return m_settings.borderColor; }
    void setBorderColor(const QColor &color) { m_settings.borderColor = color; }
    QColor backColor() const { return m_settings.backColor; }
    void setBackColor(const QColor &color) { m_settings.backColor = color; }
    QColor textColor() const { return m_settings.textColor; }
    void setTextColor(const QColor &color) { m_settings.textColor = color; }
    float cornerRoundness() const { return m_settings.cornerRoundness; }
    void setCornerRoundness(float roundness) { m_settings.cornerRoundness = roundness; }
    float borderThickness() const { return m_settings.borderThickness; }
    void setBorderThickness(float thickness) { m_settings.borderThickness = thickness; }

    QString text() const { return m_settings.text; }
    void setText(const QString &text) { m_settings.text = text; }
    // The stored family when it is installed, else "Open Sans".
    QString fontFamily() const;
    void setFontFamily(const QString &family) { m_settings.fontFamily = family; }
    int fontSize() const { return m_settings.fontSize; }
    void setFontSize(int size) { m_settings.fontSize = size; }
    // The stored style when the family has it, else the family's first style.
    QString fontStyle() const;
    void setFontStyle(const QString &style) { m_settings.fontStyle = style; }
    quint8 fontFlags() const { return m_settings.fontFlags; }
    void setFontFlags(quint8 flags) { m_settings.fontFlags = flags; }
    bool isUnderline() const { return m_settings.fontFlags & C2DFrameItemSettings::Underline; }
    void setUnderline(bool on);
    bool isStrikeOut() const { return m_settings.fontFlags & C2DFrameItemSettings::StrikeOut; }
    void setStrikeOut(bool on);

    quint16 transformFlags() const { return m_settings.transformFlags; }
    void setTransformFlags(quint16 flags) { m_settings.transformFlags = flags; }

    // Compares what is drawn; UUID, selection, kind and names do not count.
    bool operator==(const C2DFrameItem &other) const;
    bool operator!=(const C2DFrameItem &other) const { return !(*this == other); }

    // The "KVLTLPOINTS" text form of a polygon, and its reader. Points are
    // joined by "-", which is also the sign of negative numbers: the reader
    // tells them apart by position, so negative coordinates read back.
    static QString pointsToText(const QPolygonF &polygon);
    static QPolygonF pointsFromText(const QString &text);

    // Whether the frame's picture counts as one use in the media register:
    // a frame taken out of the show (deleted, or its adding undone) and
    // kept for undo uses nothing, so the next archive leaves its picture
    // out; put back, it counts again.
    void setMediaCounted(bool counted);
    bool isMediaCounted() const { return m_mediaCounted; }

    static QString defaultName(int kind);

private:
    void applyLabelLook();
    void rebuildOutline(const QPolygonF &points);

    bool m_selected;
    bool m_mediaCounted = true;
    QPainterPath m_outline;
    C2DFrameItemSettings m_settings;
};
