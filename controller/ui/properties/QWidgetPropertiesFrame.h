#pragma once

#include "C2DFrameItemSettings.h"
#include "QKvlColor.h"
#include "QWidgetProperties.h"

#include <QList>

class C2DFrameItem;
class QButtonCheckBox;
class QControlColorPalettePreset;
class QKvlComboBox;
class QKvlIntEdit;
class QFont;
class QLabel;
class QPushButton;
class QSliderCustom;
class QTextEdit;
class QWidgetPropertiesView;

// The panel of 2D plan items (shapes, labels, images): layer, position,
// angle, size, opacity, corner radius, border thickness, text, the text's
// font (from the font dialog) and vertical text, for every selected item at
// once. A value is previewed on the items
// while it is dragged or typed; the committed edit is one "Edit frame" step
// whose old values are those of the last refresh.
class QWidgetPropertiesFrame : public QWidgetProperties
{
    Q_OBJECT
public:
    QWidgetPropertiesFrame(const QList<C2DFrameItem *> &frames, QWidgetPropertiesView *dock);

    const QList<C2DFrameItem *> &shownObject() const { return m_frames; }
    // Kind flags: some label, some image, some shape, all movable, all
    // rotatable, all resizable, all rectangles.
    enum KindFlag { SomeLabel = 1, SomeImage = 2, SomeShape = 4, AllMovable = 8, AllRotatable = 16,
                    AllResizable = 32, AllRectangles = 64 };
    int kindFlags() const { return m_kindFlags; }
    void focusText();

    QKvlComboBox *layerCombo() const { return m_layer; }
    QKvlIntEdit *xEdit() const { return m_x; }
    QKvlIntEdit *widthEdit() const { return m_width; }
    QKvlIntEdit *heightEdit() const { return m_height; }
    QKvlIntEdit *angleEdit() const { return m_angle; }
    QSliderCustom *opacitySlider() const { return m_opacity; }
    QSliderCustom *cornerSlider() const { return m_corner; }
    QSliderCustom *borderSlider() const { return m_border; }
    QTextEdit *textEdit() const { return m_text; }
    // The "F" button of the Text row: opens the font dialog.
    QPushButton *fontButton() const { return m_fontButton; }
    // The row labels built, in order.
    QStringList rowLabels() const;

    QString title() const override;
    void disconnectEditors() override;
    void updateProperties() override;
    bool isEmpty() const override { return m_frames.isEmpty(); }
    void cancelPreviews() override;

public slots:
    void onLayerChanged(int index);
    void onXPosPreview(int value);
    void onXPosEdited(int value);
    void onYPosPreview(int value);
    void onYPosEdited(int value);
    void onAnglePreview(int value);
    void onAngleEdited(int value);
    void onWidthPreview(int value);
    void onWidthEdited(int value);
    void onHeightPreview(int value);
    void onHeightEdited(int value);
    void onBackgroundOpacityPreview(int value);
    void onBackgroundOpacityEdited(int value);
    void onCornerRadiusPreview(int value);
    void onCornerRadiusEdited(int value);
    void onBorderThicknessPreview(int value);
    void onBorderThicknessEdited(int value);
    void onColorBackgroundPreview(QKvlColor color);
    void onColorBackgroundEdited(QKvlColor color);
    void onColorBackgroundCancel();
    void onColorBorderPreview(QKvlColor color);
    void onColorBorderEdited(QKvlColor color);
    void onColorBorderCancel();
    void onTextColorPreview(QKvlColor color);
    void onTextColorEdited(QKvlColor color);
    void onTextColorCancel();
    void onTextPreview();
    void onTextEdited();
    void onOpenFontDialog();
    void previewFont(const QFont &font);
    void onChangeOrientation(bool vertical);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectEditors();
    void updateKindFlags();
    void dropStaleFrames();
    void refreshPlan();
    // Applies change() to a copy of each frame's record taken from the last
    // refresh (old) and from now (new), and pushes one "Edit frame" step
    // when some frame changes.
    template <class Change>
    void commit(QWidget *editor, Change change);
    template <class Preview>
    void preview(QWidget *editor, Preview apply);

    QWidgetPropertiesView *m_dock;
    QList<C2DFrameItem *> m_frames;
    // The records of the last refresh (the values before any preview).
    QList<C2DFrameItemSettings> m_snapshots;
    int m_kindFlags = 0;
    QKvlComboBox *m_layer = nullptr;
    QKvlIntEdit *m_x = nullptr;
    QKvlIntEdit *m_y = nullptr;
    QKvlIntEdit *m_angle = nullptr;
    QKvlIntEdit *m_width = nullptr;
    QKvlIntEdit *m_height = nullptr;
    QSliderCustom *m_opacity = nullptr;
    QSliderCustom *m_corner = nullptr;
    QSliderCustom *m_border = nullptr;
    QLabel *m_picture = nullptr;
    QControlColorPalettePreset *m_background = nullptr;
    QControlColorPalettePreset *m_borderColor = nullptr;
    QControlColorPalettePreset *m_textColor = nullptr;

public:
    QControlColorPalettePreset *backgroundControl() const { return m_background; }
    QControlColorPalettePreset *textColorControl() const { return m_textColor; }

private:
    QTextEdit *m_text = nullptr;
    QPushButton *m_fontButton = nullptr;
    QButtonCheckBox *m_vertical = nullptr;
};
