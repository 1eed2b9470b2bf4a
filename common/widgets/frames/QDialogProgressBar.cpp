/*
 * Builds a small modal dialog around a label and a progress bar, and funnels the ways of
 * dismissing it into one override. The setters pass straight to the two child widgets, so those
 * hold the state. A button click and cancel() both end in reject(), which announces the
 * cancellation before the dialog finishes.
 */
#include "QDialogProgressBar.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "QKvlStyle.h"

namespace {
int progressBarDialogScaled(float v)
{
    return int(QKvlStyle::scaledValue(v, true));
}
} // namespace

QDialogProgressBar::QDialogProgressBar(const QString &title, QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Cancel)
{
    setObjectName(QStringLiteral("QDialogProgressBar"));
    setContentsMargins(0, 0, 0, 0);
    setTitle(title);
    // Minimised, a modal dialog would take the program out of sight with it.
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    // Set before the content goes in, so the title bar offers neither resizing button when the
    // dialog is first shown.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    auto *area = new QWidget(this);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(progressBarDialogScaled(20), progressBarDialogScaled(18), progressBarDialogScaled(20),
                               progressBarDialogScaled(10));
    layout->setSpacing(progressBarDialogScaled(10));
    m_label = new QLabel(area);
    m_label->setObjectName(QStringLiteral("DialogMessageLabel"));
    m_label->setWordWrap(true);
    m_bar = new QProgressBar(area);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    area->setMinimumWidth(progressBarDialogScaled(320));
    setContentWidget(area);
    // Stays null if there is no button box, which is why setCancelButtonText tests it.
    m_cancel = buttonBox() ? buttonBox()->button(QDialogButtonBox::Cancel) : nullptr;
}

QDialogProgressBar::~QDialogProgressBar() = default;

void QDialogProgressBar::setLabelText(const QString &text)
{
    m_label->setText(text);
}

QString QDialogProgressBar::labelText() const
{
    return m_label->text();
}

void QDialogProgressBar::setRange(int minimum, int maximum)
{
    m_bar->setRange(minimum, maximum);
}

void QDialogProgressBar::setValue(int value)
{
    // QProgressBar ignores a value outside its range, so with 0 to 100 a call with 120 leaves the
    // bar where it was.
    m_bar->setValue(value);
}

int QDialogProgressBar::value() const
{
    return m_bar->value();
}

void QDialogProgressBar::setCancelButtonText(const QString &text)
{
    if (m_cancel)
        m_cancel->setText(text);
}

void QDialogProgressBar::cancel()
{
    reject();
}

void QDialogProgressBar::onButtonClicked(QAbstractButton *)
{
    reject();
}

void QDialogProgressBar::reject()
{
    // Emitted first, so directly connected slots run before the dialog is done.
    emit canceled();
    QDialogBorderless::reject();
}
