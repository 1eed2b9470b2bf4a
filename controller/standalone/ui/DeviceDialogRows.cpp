#include "DeviceDialogRows.h"

#include "QKvlStyle.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyledItemDelegate>

QWidget *deviceDialogRow(QWidget *parent, const QString &label, QWidget *control, int labelWidth)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(int(QKvlStyle::scaledValue(10)), 0, int(QKvlStyle::scaledValue(16)), 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignVCenter);
    auto *text = new QLabel(label, row);
    text->setContentsMargins(0, 0, 0, 0);
    // Wider than asked when the translated label needs it, never cut.
    text->setFixedWidth(qMax(int(QKvlStyle::scaledValue(labelWidth)), text->sizeHint().width()));
    layout->addWidget(text);
    if (auto *box = qobject_cast<QComboBox *>(control))
        box->setItemDelegate(new QStyledItemDelegate(box));
    control->setParent(row);
    layout->addWidget(control);
    row->setFixedHeight(control->sizeHint().height() + int(QKvlStyle::scaledValue(4)));
    return row;
}

QFrame *deviceDialogSeparator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("HLine"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(int(QKvlStyle::scaledValue(2) * parent->devicePixelRatioF()));
    return line;
}

int deviceDialogScaled(float value)
{
    return int(QKvlStyle::scaledValue(value));
}
