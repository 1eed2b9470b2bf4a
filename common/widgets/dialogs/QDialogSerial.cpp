#include "QDialogSerial.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QVBoxLayout>

#include <climits>

#include "QDialogMessage.h"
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
    const QString text = m_edit->text().trimmed();
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!text.isEmpty() && !ok) {
        // The field lets through more digits than a serial number holds (or
        // a lone sign): taken as 0 it would clear the device's serial number.
        // Say so and let the user put it right.
        QDialogMessage::create(kvlTr("Serial"),
                               kvlTr("A serial number is a whole number up to %1").arg(INT_MAX) + QStringLiteral("."),
                               QDialogButtonBox::Ok, this)
            ->exec();
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    m_serial = ok ? value : 0;
    QDialog::accept();
}
