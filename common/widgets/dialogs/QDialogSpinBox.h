#pragma once

#include "QDialogBorderless.h"

class QLabel;
class QSpinBox;
class QVBoxLayout;

// Small modal dialog asking for one whole number within a range (OK and Cancel).
class QDialogSpinBox : public QDialogBorderless
{
    Q_OBJECT
public:
    QDialogSpinBox(QWidget *parent, int minimum, int maximum, const QString &labelText);

    int value() const;
    void setValue(int value);
    QSpinBox *spinBox() const { return m_spinBox; }
    QLabel *label() const { return m_label; }

public slots:
    void accept() override;
    void reject() override;

private:
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_label = nullptr;
    QSpinBox *m_spinBox = nullptr;
};
