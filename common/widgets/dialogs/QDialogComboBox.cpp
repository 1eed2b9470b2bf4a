/*
 * Builds a dialog with a label above a combo box and leaves the choice in the combo for the caller
 * to read after the dialog closes.
 */
#include "QDialogComboBox.h"

#include <QLabel>
#include <QVBoxLayout>

#include "QKvlComboBox.h"
#include "QKvlStyle.h"

QDialogComboBox::QDialogComboBox(QWidget *parent, const QStringList &items, const QString &labelText)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);
    const int m = int(QKvlStyle::scaledValue(5));
    m_layout = new QVBoxLayout;
    m_layout->setContentsMargins(m, m, m, m);
    m_layout->setSpacing(m);
    m_label = new QLabel(labelText, this);
    m_comboBox = new QKvlComboBox(this);
    m_comboBox->addItems(items);
    m_comboBox->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_layout->addWidget(m_label);
    m_layout->addWidget(m_comboBox);
    setContentLayout(m_layout);
}

QString QDialogComboBox::currentText() const
{
    // Reads the live combo, so it returns a text after Cancel too; callers must check the dialog
    // result first. With no items it is empty.
    return m_comboBox->currentText();
}

void QDialogComboBox::accept()
{
    QDialog::accept();
}

void QDialogComboBox::reject()
{
    QDialog::reject();
}
