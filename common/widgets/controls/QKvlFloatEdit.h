#pragma once

#include <QDoubleValidator>
#include <QLineEdit>
#include <QPoint>

// Number field for a float that is dragged vertically and stepped by the
// wheel while in display mode, and typed into after a digit key or a
// double-click. The last decimal is dropped when it is 0; a unit suffix can
// follow the number.
class QKvlFloatEdit : public QLineEdit
{
    Q_OBJECT

public:
    // Accepts "," as well as "." and ignores the edit's suffix.
    class QKvlFloatValidator : public QDoubleValidator
    {
    public:
        QKvlFloatValidator(double bottom, double top, int decimals, QKvlFloatEdit *parent);
        State validate(QString &input, int &pos) const override;
        void fixup(QString &input) const override;

    private:
        QKvlFloatEdit *m_edit;
    };

    explicit QKvlFloatEdit(QWidget *parent = nullptr, int decimals = 1);

    float value() const { return m_value; }
    void setValue(float v);
    void setRange(float minimum, float maximum);
    void setMinimum(float minimum);
    void setMaximum(float maximum);
    float minimum() const { return m_minimum; }
    float maximum() const { return m_maximum; }
    void setValidator(QKvlFloatValidator *validator);
    void setDecimals(int decimals);
    void setDecimals(int shortDecimals, int decimals);
    void setDragSteps(float step, float fineStep);
    void setWheelStep(float step);
    void setSuffix(const QString &suffix);
    QString suffix() const { return m_suffix; }
    void setShowAllDecimals(bool all);

signals:
    void valueChanging(float value);
    void valueChanged(float value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private slots:
    void onEditingFinished();

private:
    void refresh();
    float textNumber() const;

    float m_dragStep = 0.1f;
    float m_fineDragStep = 0.01f;
    float m_wheelStep = 1.0f;
    bool m_dragging = false;
    QPoint m_reference;
    float m_value = 0.0f;
    int m_decimals = 1;
    int m_shortDecimals = 0;
    int m_shortDivisor = 10;
    int m_scale = 10;
    float m_minimum;
    float m_maximum;
    bool m_edited = false;
    QString m_suffix;
    bool m_allDecimals = false;
};
