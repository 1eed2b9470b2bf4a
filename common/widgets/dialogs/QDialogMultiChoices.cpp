/*
 * Builds a message dialog whose body is a growing column of radio buttons, tied together by one
 * button group. Each addChoice() appends a row below the text, and a click is passed on as
 * indexChoiceChanged with the position of that row.
 */
#include "QDialogMultiChoices.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "QDialogMessage.h"
#include "QKvlStyle.h"

QDialogMultiChoices::QDialogMultiChoices(const QString &title, const QString &text, QWidget *parent)
    : QDialogBorderless(parent ? parent : QDialogMessage::defaultParent(), QDialogButtonBox::Ok,
                        QDialogButtonBox::NoButton)
    , m_text(text)
{
    auto s = [](float v) { return int(QKvlStyle::scaledValue(v)); };
    setObjectName(QStringLiteral("QDialogMessage"));
    setContentsMargins(0, 0, 0, 0);
    setTitle(title);
    m_mainLayout = new QVBoxLayout;
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    m_choicesLayout = new QVBoxLayout;
    m_choicesLayout->setContentsMargins(s(10), s(10), s(10), s(10));
    m_choicesLayout->setSpacing(s(10));
    m_textLabel = new QLabel(text, this);
    m_textLabel->setWordWrap(true);
    m_textLabel->setMinimumWidth(s(200));
    m_textLabel->setMaximumWidth(s(700));
    m_choicesLayout->addWidget(m_textLabel);
    m_group = new QButtonGroup(this);
    // idClicked comes from user clicks, not from setChecked(), so preselecting a choice emits
    // nothing.
    connect(m_group, &QButtonGroup::idClicked, this, &QDialogMultiChoices::indexChoiceChanged);
    m_mainLayout->addLayout(m_choicesLayout);
    setContentLayout(m_mainLayout);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
}

// A non-null extra is put on the same row as the button and then belongs to that row, so it must
// not already sit in another layout.
void QDialogMultiChoices::addChoice(const QString &text, QLayout *extra, bool checked)
{
    auto *radio = new QRadioButton(text, this);
    radio->setChecked(checked);
    auto *row = new QHBoxLayout;
    m_choicesLayout->addLayout(row);
    row->addWidget(radio);
    if (extra)
        row->addLayout(extra);
    // The group's size before the insertion serves as the id, so ids follow the order of the
    // calls: 0 for the first choice, 1 for the second.
    m_group->addButton(radio, m_group->buttons().size());
}
