/*
 * Keeps a combo box in step with the choice index of one parameter. setParameter fills the box
 * from the parameter's texts or pictures and then selects the stored choice, all with the box's
 * signals blocked, so filling does not write anything back. A later selection arrives in
 * OnCurrentIndexChanged, which writes the index to the parameter.
 */
#include "QControlParameterList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "IEffectParameter.h"
#include "QKvlComboBox.h"
#include "QKvlStyle.h"
#include "QtKvlWord.h"

QControlParameterList::QControlParameterList(QWidget *parent) : QControlParameter(parent)
{
    const int margin = int(QKvlStyle::scaledValue(8));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(margin, 0, margin, 0);
    m_label = new QLabel(this);
    m_label->setFixedWidth(labelWidth);
    m_combo = new QKvlComboBox(this);
    layout->addWidget(m_label);
    layout->addWidget(m_combo);
    connect(m_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QControlParameterList::OnCurrentIndexChanged);
}

QControlParameterList::~QControlParameterList() = default;

void QControlParameterList::setParameter(IEffectParameter *parameter)
{
    QControlParameter::setParameter(parameter);
    // This silences only what the row itself emits. The combo box is a sender of its own and needs
    // the separate blockers below.
    const bool wasBlocked = blockSignals(true);
    if (parameter) {
        setLabel(QtKvlWord::tr(parameter->name(), 0, -1, false));
        {
            const QSignalBlocker blocker(m_combo);
            m_combo->clear();
        }
        if (parameter->type() == IEffectParameter::KindTextChoice) {
            const QStringList texts = parameter->choiceTexts();
            for (const QString &text : texts)
                addItem(QIcon(), text);
        } else if (parameter->type() == IEffectParameter::KindPictureChoice) {
            const QList<QPixmap> pictures = parameter->choicePictures();
            for (const QPixmap &picture : pictures)
                addItem(QIcon(picture), QString());
        }
        const QSignalBlocker blocker(m_combo);
        m_combo->setCurrentIndex(parameter->choiceIndex());
    }
    blockSignals(wasBlocked);
}

void QControlParameterList::setLabel(const QString &text)
{
    m_label->setText(text);
    m_label->setToolTip(text);
}

void QControlParameterList::addItem(const QIcon &icon, const QString &text)
{
    // The first item added to an empty combo box becomes current and emits currentIndexChanged.
    // Unblocked, that would write choice 0 over the stored one.
    const QSignalBlocker blocker(m_combo);
    m_combo->addItem(icon, text, QVariant());
}

void QControlParameterList::OnCurrentIndexChanged(int value)
{
    // The combo box reports -1 when it has no current item.
    if (!m_parameter || value < 0)
        return;
    int count = 0;
    if (m_parameter->type() == IEffectParameter::KindTextChoice)
        count = m_parameter->choiceTexts().size();
    else if (m_parameter->type() == IEffectParameter::KindPictureChoice)
        count = m_parameter->choicePictures().size();
    // With no choices the modulo below would divide by zero. With 4 choices, row 6 is written as
    // choice 2.
    if (count == 0)
        return;
    // A list that shows the pictures more than once maps back onto them.
    m_parameter->setChoiceIndex(value % count, true);
}
