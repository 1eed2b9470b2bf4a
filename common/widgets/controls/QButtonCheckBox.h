/*
 * Declares a check box that stores no checked state of its own and leaves it to the inner button.
 */
#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

// The program's check box: a flat glyph button with a text label beside it.
class QButtonCheckBox : public QWidget
{
    Q_OBJECT
public:
    explicit QButtonCheckBox(QWidget *parent = nullptr, const QString &text = QString());

    bool isChecked() const;
    void setChecked(bool checked);
    void setText(const QString &text);
    QString text() const;
    // The child stays owned by this widget; toggling it directly also emits toggled().
    QPushButton *checkButton() const { return m_checkButton; }
    QLabel *label() const { return m_label; }

signals:
    // Emitted on real changes only; setChecked() with the current state is silent.
    void toggled(bool checked);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_checkButton = nullptr;
    QLabel *m_label = nullptr;
    QHBoxLayout *m_layout = nullptr;
};
