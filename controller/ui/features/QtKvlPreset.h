#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

class CFXLPreset;
class QMouseEvent;
class QPaintEvent;

// A square tile showing the picture of one profile preset; a selectable
// tile toggles its selection on left presses.
class QtKvlPreset : public QWidget
{
    Q_OBJECT

public:
    explicit QtKvlPreset(QWidget *parent = nullptr);
    ~QtKvlPreset() override;

    // Stores the caller's data; shows the preset (null clears the tile). The
    // preset already shown rebuilds nothing.
    void setPreset(void *data, CFXLPreset *preset);
    CFXLPreset *preset() const { return m_preset; }
    void *data() const { return m_data; }
    QPixmap picture() const { return m_picture; }

    void setSelectable(bool selectable) { m_selectable = selectable; }
    bool isSelectable() const { return m_selectable; }
    // Repaints only when the state changes.
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setMenuEnabled(bool enabled) { m_menuEnabled = enabled; }
    bool isMenuEnabled() const { return m_menuEnabled; }

    QColor frameColor() const { return m_frameColor; }
    QColor fillColor() const { return m_fillColor; }

signals:
    void selectionChanged(QtKvlPreset *tile, Qt::MouseButton button);
    void showMenu(QtKvlPreset *tile);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    CFXLPreset *m_preset = nullptr;
    void *m_data = nullptr;
    QPixmap m_picture;
    bool m_selectable = false;
    bool m_selected = false;
    bool m_menuEnabled = false;
    QColor m_frameColor;
    QColor m_fillColor;
};
