#pragma once

#include "QControlParameter.h"

class QImageButton;
class QLabel;

// Boolean row: name label and a glyph check button whose click writes the
// value straight into the parameter.
class QControlCheckBoxParameter : public QControlParameter
{
    Q_OBJECT
public:
    explicit QControlCheckBoxParameter(QWidget *parent = nullptr);
    ~QControlCheckBoxParameter() override;

    void setLabel(const QString &text);
    // Shows a state without emitting or writing anything.
    void setChecked(bool checked);
    bool isChecked() const;

    QLabel *label() const { return m_label; }
    QImageButton *checkButton() const { return m_button; }

signals:
    void stateChanged(bool state);
    void stateEditingFinished();

private slots:
    void onStateChanged(bool state);

private:
    QLabel *m_label = nullptr;
    QImageButton *m_button = nullptr;
};
