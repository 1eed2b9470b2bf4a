/*
 * Puts two four-field IPv4 editors, one for the address and one for the mask, into a dialog and
 * converts between them and a single "address/mask" text. The caller fills the editors before the
 * dialog is shown and reads them afterwards; reads and writes go straight to the editors.
 */
#include "QtKvlIPChoiceWidget.h"

#include "QtKvlIPControl.h"
#include "QtKvlWord.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QtKvlIPChoiceWidget::QtKvlIPChoiceWidget(QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);
    setTitle(QtKvlWord::tr(QStringLiteral("IP Address")));

    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(10, 10, 10, 10);
    const QString labels[2] = {QtKvlWord::tr(QStringLiteral("IP Address")) + QStringLiteral(": "),
                               QtKvlWord::tr(QStringLiteral("Mask")) + QStringLiteral(": ")};
    // Pointers to the members let one loop build both rows and still store each editor in its own
    // member.
    QtKvlIPControl **editors[2] = {&m_address, &m_mask};
    for (int i = 0; i < 2; ++i) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(5);
        row->addWidget(new QLabel(labels[i], this));
        row->addStretch();
        *editors[i] = new QtKvlIPControl(this);
        row->addWidget(*editors[i]);
        layout->addLayout(row);
    }
    setContentLayout(layout);
}

QHostAddress QtKvlIPChoiceWidget::address() const
{
    return m_address->address();
}

QHostAddress QtKvlIPChoiceWidget::mask() const
{
    return m_mask->address();
}

void QtKvlIPChoiceWidget::setAddress(const QHostAddress &address)
{
    m_address->setAddress(address);
}

void QtKvlIPChoiceWidget::setMask(const QHostAddress &mask)
{
    m_mask->setAddress(mask);
}

void QtKvlIPChoiceWidget::setAddressText(const QString &text)
{
    // Empty text splits into one empty part, which makes a null address and clears the fields;
    // parts after the second are ignored.
    const QStringList parts = text.split(QLatin1Char('/'));
    setAddress(QHostAddress(parts.value(0).trimmed()));
    setMask(parts.size() > 1 ? QHostAddress(parts.at(1).trimmed()) : QHostAddress());
}

QString QtKvlIPChoiceWidget::addressText() const
{
    const QHostAddress a = address();
    if (a == QHostAddress(QHostAddress::AnyIPv4))
        return QString();
    return QStringLiteral("%1/%2").arg(a.toString(), mask().toString());
}

void QtKvlIPChoiceWidget::accept()
{
    QDialog::accept();
}
