/*
 * Declares the swatch button together with the slots through which the dialog, the picker and the
 * hold timer report back. Signals separate a running edit (colorChanging) from an accepted one
 * (colorChanged) and a dropped one (colorChangeCanceled).
 */
#pragma once

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPointer>
#include <QTimer>

#include "QKvlColor.h"

#include "QColorPicker.h"

// Colour swatch button: paints a colour as a rounded swatch from a cached
// pixmap and edits it through the program's colour dialog or the pop-up
// colour picker.
class QButtonColor : public QAbstractButton
{
    Q_OBJECT
public:
    explicit QButtonColor(QWidget *parent = nullptr);
    ~QButtonColor() override;

    // With notify false the colour changes without any signal, which suits loading a value from a
    // model.
    void setColor(const QKvlColor &color, bool notify = true);
    QKvlColor color() const { return m_committed; }
    QKvlColor displayColor() const { return m_display; }
    void setPaintMode(int mode);
    int paintMode() const { return m_paintMode; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    void setDialogMode(int mode) { m_dialogMode = mode; }
    int dialogMode() const { return m_dialogMode; }
    void setDialogButtons(QDialogButtonBox::StandardButtons buttons) { m_dialogButtons = buttons; }
    // Governs both routes to the dialog: the release outside picker mode and the double click in
    // picker mode.
    void setDialogEnabled(bool enabled) { m_dialogEnabled = enabled; }
    bool isDialogEnabled() const { return m_dialogEnabled; }
    // With picker true a left press opens the pop-up, at once or, if delayed, after a hold of 200
    // ms. With picker false a release opens the dialog.
    void setPickerMode(bool picker, bool delayed = false);
    bool isPickerMode() const { return m_pickerMode; }
    // Hides the base class's setText(). The text is drawn in paint mode 1 only; call refresh() to
    // redraw a swatch that is already cached.
    void setText(const QString &text) { m_text = text; }
    QString text() const { return m_text; }
    void refresh();
    bool isDirty() const { return m_dirty; }
    bool isHovered() const { return m_hovered; }
    QColorPicker *picker() const { return m_picker; }
    QPixmap cache() const { return m_cache; }

    static QPixmap paintSwatch(const QKvlColor &color, int paintMode, const QSize &size, const QString &text,
                               bool hovered, bool highlighted);

signals:
    void colorChanged(QKvlColor oldColor, QKvlColor newColor);
    // Accompanies the two-colour overload. Connecting to either needs qOverload or a cast to pick
    // the signature.
    void colorChanged(QKvlColor color);
    void colorChanging(QKvlColor color);
    void colorChangeCanceled();
    void buttonToggled(QKvlColor color);
    void closeDialog();

public slots:
    void onDialogColorChanging(QKvlColor color);
    void onDialogColorChanged();
    void onDialogColorCanceled();
    void onPickerColorChanged(int id, QColor color);
    void onPickerColorChanging(int id, QColor color);
    void onTimerTimeOut();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    void openPicker();

    // Painted colour; differs from m_committed only while an edit is being previewed.
    QKvlColor m_display;
    QKvlColor m_committed;
    QPixmap m_cache;
    // True when m_cache no longer matches the state; cleared by paintEvent() alone.
    bool m_dirty = true;
    bool m_hovered = false;
    bool m_highlighted = false;
    int m_paintMode = 0;
    QString m_text;
    int m_dialogMode = 0;
    QDialogButtonBox::StandardButtons m_dialogButtons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    bool m_pickerMode = false;
    bool m_delayedPicker = false;
    bool m_dialogEnabled = true;
    // Guarded pointer, because the picker is deleted on close, outside this class's control.
    QPointer<QColorPicker> m_picker;
    QTimer m_holdTimer;
};
