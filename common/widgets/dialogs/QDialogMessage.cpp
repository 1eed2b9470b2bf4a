/*
 * Builds a message box on QDialogBorderless and wraps it in blocking helpers for a notice, a
 * yes/no question and a yes/no/cancel question. The helpers go through create(), so their dialog
 * lives on the heap and is gone once exec() has returned; they use only the result and their own
 * locals afterwards. The optional check box is added to the same outer layout after construction,
 * and its accessors work whether or not it exists.
 */
#include "QDialogMessage.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "QButtonCheckBox.h"
#include "QKvlStyle.h"
#include "QKvlWidgetHost.h"
#include "WidgetKit.h"

namespace {
int dialogMessageScaled(float v)
{
    // Truncates rather than rounds: a scaled value of 12.5 becomes 12 pixels.
    return int(QKvlStyle::scaledValue(v));
}
} // namespace

QWidget *QDialogMessage::defaultParent()
{
    return QKvlWidgetHost::instance()->mainWindow();
}

// Uses two nested layouts: the inner one pads the text, while the outer one has no margins, so
// that the line added by addDoNotShowAgain can span the full width.
QDialogMessage::QDialogMessage(const QString &title, const QString &text, QDialogButtonBox::StandardButtons buttons,
                               QWidget *parent)
    : QDialogBorderless(parent ? parent : defaultParent(), buttons, QDialogButtonBox::NoButton)
    , m_text(text)
{
    setObjectName(QStringLiteral("QDialogMessage"));
    setContentsMargins(0, 0, 0, 0);
    setTitle(title);
    m_mainLayout = new QVBoxLayout;
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    auto *inner = new QVBoxLayout;
    const int m10 = dialogMessageScaled(10);
    inner->setContentsMargins(m10, m10, m10, m10);
    inner->setSpacing(m10);
    m_textLabel = new QLabel(text, this);
    m_textLabel->setWordWrap(true);
    m_textLabel->setMinimumWidth(dialogMessageScaled(200));
    m_textLabel->setMaximumWidth(dialogMessageScaled(700));
    inner->addWidget(m_textLabel, 1);
    m_mainLayout->addLayout(inner, 1);
    setContentLayout(m_mainLayout);
    // Changing a window flag hides a widget that is already visible, so this belongs here, before
    // the dialog is first shown.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setMinimumSize(dialogMessageScaled(200), dialogMessageScaled(100));
    setResizable(true);
}

// Merges the three buttons into one flag set. NoButton is zero, so it fills an unused place: Yes,
// No, NoButton gives the same dialog as Yes | No.
QDialogMessage::QDialogMessage(const QString &title, const QString &text, QDialogButtonBox::StandardButton button1,
                               QDialogButtonBox::StandardButton button2, QDialogButtonBox::StandardButton button3,
                               QWidget *parent)
    : QDialogMessage(title, text, QDialogButtonBox::StandardButtons(button1 | button2 | button3), parent)
{
}

QDialogMessage::~QDialogMessage() = default;

QDialogMessage *QDialogMessage::create(const QString &title, const QString &text,
                                       QDialogButtonBox::StandardButtons buttons, QWidget *parent)
{
    return kvlNewDeletedOnClose<QDialogMessage>(title, text, buttons, parent);
}

void QDialogMessage::information(const QString &title, const QString &text)
{
    create(title, text, QDialogButtonBox::Ok)->exec();
}

bool QDialogMessage::question(const QString &title, const QString &text)
{
    // Anything but acceptance gives false, so a dismissed dialog can't be told from a No;
    // questionWithCancel makes that distinction.
    return create(title, text, QDialogButtonBox::Yes | QDialogButtonBox::No)->exec() == QDialog::Accepted;
}

int QDialogMessage::questionWithCancel(const QString &title, const QString &text)
{
    QDialogMessage *dialog =
        create(title, text, QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    // No and Cancel both reject the dialog: tell them apart by the button.
    QDialogButtonBox::StandardButton clicked = QDialogButtonBox::NoButton;
    // The lambda writes to a local of this function by reference, which holds because exec() below
    // blocks until the dialog has ended.
    connect(dialog->buttonBox(), &QDialogButtonBox::clicked, dialog,
            [&clicked, dialog](QAbstractButton *button) { clicked = dialog->standardButton(button); });
    const int result = dialog->exec();
    if (clicked == QDialogButtonBox::Yes)
        return result;
    if (clicked == QDialogButtonBox::No)
        return QDialog::Rejected;
    // Reached for Cancel and also when no button was clicked, as with Escape, where clicked is
    // still NoButton.
    return Cancelled;
}

// Each call appends another line and box, and m_doNotShowAgain then refers to the newest one, so
// call it once per dialog.
void QDialogMessage::addDoNotShowAgain(bool checked)
{
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("HLine"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    m_mainLayout->addWidget(line, 1);
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(dialogMessageScaled(10), dialogMessageScaled(5), dialogMessageScaled(10),
                               dialogMessageScaled(5));
    layout->setSpacing(dialogMessageScaled(10));
    m_doNotShowAgain = new QButtonCheckBox(this, kvlTr("Do not show again"));
    m_doNotShowAgain->setChecked(checked);
    layout->addWidget(m_doNotShowAgain);
    m_mainLayout->addLayout(layout);
}

bool QDialogMessage::isDoNotShowAgainChecked() const
{
    return m_doNotShowAgain && m_doNotShowAgain->isChecked();
}

void QDialogMessage::setDoNotShowAgainChecked(bool checked)
{
    if (!m_doNotShowAgain)
        return;
    // Signals are blocked so that slots connected to the box don't take a state set by code for a
    // user's choice.
    m_doNotShowAgain->blockSignals(true);
    m_doNotShowAgain->setChecked(checked);
    m_doNotShowAgain->blockSignals(false);
}

void QDialogMessage::setButtonText(QDialogButtonBox::StandardButton which, const QString &text)
{
    QDialogBorderless::setButtonText(which, text);
}
