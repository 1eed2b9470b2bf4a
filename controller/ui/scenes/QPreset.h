#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

class CFXLChannel;
class CFXLPreset;

// A square button showing a channel preset's picture (and the fine-channel
// mark for the low byte of a 16-bit pair). A right press asks for the preset
// menu.
class QPreset : public QWidget
{
    Q_OBJECT
public:
    explicit QPreset(QWidget *parent = nullptr);

    void setPreset(CFXLChannel *channel, CFXLPreset *preset, int value);
    CFXLPreset *preset() const { return m_preset; }
    void setFineMark(bool on);
    bool hasFineMark() const { return m_fine; }
    void setCheckable(bool checkable) { m_checkable = checkable; }
    bool isOn() const { return m_on; }
    virtual void setOn(bool on);

signals:
    void selectionChanged(QPreset *preset, Qt::MouseButton button);
    void showMenu();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QRect pictureRect() const;

    QImage m_picture;
    QPixmap m_fineMark;
    QColor m_background{20, 20, 20};
    QColor m_background2{40, 40, 40};
    QColor m_selected{255, 255, 255};
    QColor m_black{0, 0, 0};
    bool m_checkable = false;
    bool m_on = false;
    bool m_fine = false;
    bool m_hover = false;
    CFXLPreset *m_preset = nullptr;
    CFXLChannel *m_channel = nullptr;
};
