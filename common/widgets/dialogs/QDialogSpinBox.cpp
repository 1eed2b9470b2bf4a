#include "QDialogSpinBox.h"

#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "QKvlStyle.h"

QDialogSpinBox::QDialogSpinBox(QWidget *parent, int minimum, int maximum, const QString &labelText)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);
    const int m = int(QKvlStyle::scaledValue(5));
    m_layout = new QVBoxLayout;
    m_layout->setContentsMargins(m, m, m, m);
    m_layout->setSpacing(m);
    m_label = new QLabel(labelText, this);
    m_spinBox = new QSpinBox(this);
    m_spinBox->setMaximum(maximum);
    m_spinBox->setMinimum(minimum);
    m_spinBox->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_layout->addWidget(m_label);
    m_layout->addWidget(m_spinBox);
    setContentLayout(m_layout);
}

int QDialogSpinBox::value() const
{
    return m_spinBox->value();
}

void QDialogSpinBox::setValue(int value)
{
    m_spinBox->setValue(value);
}

void QDialogSpinBox::accept()
{
    QDialog::accept();
}

void QDialogSpinBox::reject()
{
    QDialog::reject();
}
