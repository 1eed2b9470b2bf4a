#pragma once

#include <QLineEdit>
#include <QPoint>

class QDoubleSpinBox;

// The text of a CFloatSpinBox: read-only at rest; dragging it with the left
// button changes the value (a tenth of a step per pixel, a hundredth with
// Ctrl; up raises it) with the cursor held in place; a digit key (or "-"
// when the box holds negative values) makes it editable, the value typed
// replacing the one shown, until editing ends or the focus leaves.
class DoubleSpinBoxLabel : public QLineEdit
{
    Q_OBJECT

public:
    DoubleSpinBoxLabel(const QString &text, QDoubleSpinBox *spinBox);

    bool isDragging() const { return m_dragging; }
    bool isTyping() const { return m_typing; }
    double dragValue() const { return m_dragValue; }

private slots:
    void onEditingFinished();

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QDoubleSpinBox *m_spinBox;
    QPoint m_anchor;
    double m_dragValue = 0.0;
    bool m_dragging = false;
    bool m_moved = false;
    bool m_typing = false;
};
