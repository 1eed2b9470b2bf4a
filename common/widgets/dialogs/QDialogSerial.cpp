#include "QDialogSerial.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QVBoxLayout>

#include "QKvlStyle.h"
#include "WidgetKit.h"

QDialogSerial::QDialogSerial(QWidget *parent, int serialNumber)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
    , m_serial(serialNumber)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);
    setTitle(kvlTr("Serial"));
    const int m10 = int(QKvlStyle::scaledValue(10));
    m_layout = new QVBoxLayout;
    m_layout->setContentsMargins(m10, m10, m10, m10);
    m_edit = new QLineEdit(this);
    m_edit->setValidator(new QIntValidator(m_edit));
    m_layout->addWidget(m_edit);
    setContentLayout(m_layout);
    if (serialNumber > 0)
        m_edit->setText(QStringLiteral("%1").arg(serialNumber));
}

void QDialogSerial::accept()
{
    bool ok = false;
    const int value = m_edit->text().toInt(&ok, 10);
    m_serial = ok ? value : 0;
    QDialog::accept();
}
