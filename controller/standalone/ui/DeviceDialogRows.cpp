#include "DeviceDialogRows.h"

#include "QKvlFieldNote.h"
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

QKvlFieldNote *deviceDialogNote(QWidget *parent, const QWidget *row)
{
    auto *note = new QKvlFieldNote(parent);
    const QLabel *label = row ? row->findChild<QLabel *>() : nullptr;
    // The row's margin and label: the text starts where the control does.
    note->setIndent(int(QKvlStyle::scaledValue(10)) + (label ? label->minimumWidth() : 0));
    note->setContentsMargins(0, 0, int(QKvlStyle::scaledValue(16)), int(QKvlStyle::scaledValue(4)));
    return note;
}

int deviceDialogScaled(float value)
{
    return int(QKvlStyle::scaledValue(value));
}
