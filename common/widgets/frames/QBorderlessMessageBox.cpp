/*
 * Lays out an icon, a message and an optional check box inside the borderless dialog, and wraps it
 * in static calls that block in exec(). onButtonClicked() replaces the base class's accept or
 * reject by the clicked button's role number, so results are compared with roles and not with
 * QDialog::Accepted. The static calls differ in how the box lives: deleted by exec() itself, held
 * by a QPointer where the check box is read afterwards, or on the stack where the clicked button
 * is.
 */
#include "QBorderlessMessageBox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QVBoxLayout>

#include "QKvlStyle.h"
#include "QKvlWidgetHost.h"
#include "WidgetKit.h"

namespace {
int messageBoxScaled(float v)
{
    return int(QKvlStyle::scaledValue(v, true));
}
} // namespace

QBorderlessMessageBox::QBorderlessMessageBox(QWidget *parent, const QString &title, const QString &message,
                                             QDialogButtonBox::StandardButtons buttons,
                                             QDialogButtonBox::StandardButton defaultButton)
    : QDialogBorderless(parent, buttons, defaultButton)
    , m_message(message)
{
    setObjectName(QStringLiteral("QBorderlessMessageBox"));
    // Clears the content margins only; the inner layout below brings its own.
    setContentsMargins(0, 0, 0, 0);
    setTitle(title);

    m_messageArea = new QWidget(this);
    m_messageArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_innerLayout = new QVBoxLayout(m_messageArea);
    m_innerLayout->setContentsMargins(messageBoxScaled(20), messageBoxScaled(22), messageBoxScaled(20),
                                      messageBoxScaled(22));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(messageBoxScaled(10));
    m_iconLabel = new QLabel(m_messageArea);
    // A hidden widget takes no room in the layout, so a box without an icon has no gap until
    // setIcon() shows it.
    m_iconLabel->hide();
    m_messageLabel = new QLabel(message, m_messageArea);
    m_messageLabel->setObjectName(QStringLiteral("DialogMessageLabel"));
    m_messageLabel->setWordWrap(true);
    // Longer messages wrap at this width instead of widening the dialog.
    m_messageLabel->setMaximumWidth(messageBoxScaled(600));
    row->addWidget(m_iconLabel);
    row->addWidget(m_messageLabel);
    m_innerLayout->addLayout(row);
    m_messageArea->setMinimumSize(messageBoxScaled(300), messageBoxScaled(70));
    // Last, since it also sizes the dialog from what the message area holds by now.
    setContentWidget(m_messageArea);
}

QBorderlessMessageBox::~QBorderlessMessageBox() = default;

// Ok has the accept role, 0, the same number Escape gives; m_clickedButton tells the two apart. It
// is set before done() ends exec(), so the caller finds it there.
void QBorderlessMessageBox::onButtonClicked(QAbstractButton *button)
{
    m_clickedButton = button;
    done(buttonBox() ? int(buttonBox()->buttonRole(button)) : 0);
}

// To be called once, before exec(): doNotShowAgainState() reads only the box made last.
void QBorderlessMessageBox::addDoNotShowAgain()
{
    m_innerLayout->addSpacing(messageBoxScaled(12));
    m_checkBox = new QCheckBox(kvlLibraryTr(QStringLiteral("Do not show again")), m_messageArea);
    m_checkBox->setObjectName(QStringLiteral("DialogMessageCheckBox"));
    m_innerLayout->addWidget(m_checkBox);
}

Qt::CheckState QBorderlessMessageBox::doNotShowAgainState() const
{
    if (!m_checkBox) {
        qWarning("No CheckBox");
        return Qt::Unchecked;
    }
    return m_checkBox->checkState();
}

void QBorderlessMessageBox::setIcon(QMessageBox::Icon icon)
{
    m_iconLabel->setPixmap(QMessageBox::standardIcon(icon));
    m_iconLabel->show();
}

void QBorderlessMessageBox::information(QWidget *parent, const QString &title, const QString &message)
{
    auto *box = new QBorderlessMessageBox(parent, title, message, QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
    // exec() deletes the box on its way out, so nothing may touch it after the call returns.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->exec();
}

void QBorderlessMessageBox::information(const QString &title, const QString &message)
{
    information(nullptr, title, message);
}

bool QBorderlessMessageBox::question(QWidget *parent, const QString &title, const QString &message,
                                     QDialogButtonBox::StandardButton defaultButton)
{
    auto *box = new QBorderlessMessageBox(parent, title, message, QDialogButtonBox::Yes | QDialogButtonBox::No,
                                          defaultButton);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Only Yes (5) compares equal; No (6), Escape and the close button (0) all give false.
    return box->exec() == QDialogButtonBox::YesRole;
}

bool QBorderlessMessageBox::question(QWidget *parent, const QString &title, const QString &message,
                                     const QString &settingsKey, QDialogButtonBox::StandardButton defaultButton)
{
    auto settings = QKvlWidgetHost::instance()->settings();
    // A stored answer is returned without showing anything; an invalid variant means no answer is
    // stored under the key.
    const QVariant stored = settings->value(settingsKey);
    if (stored.isValid())
        return stored.toBool();
    // exec() runs a nested event loop in which the parent, and the box with it, may be destroyed;
    // the QPointer then reads null. Delete-on-close is left off because the check box is read
    // after exec().
    QPointer<QBorderlessMessageBox> box = new QBorderlessMessageBox(
        parent, title, message, QDialogButtonBox::Yes | QDialogButtonBox::No, defaultButton);
    box->addDoNotShowAgain();
    const bool answer = box->exec() == QDialogButtonBox::YesRole;
    if (box && box->doNotShowAgainState() == Qt::Checked) {
        // With the box ticked, whatever ended the dialog is remembered: true for Yes, false
        // otherwise. sync() writes it out at once.
        settings->setValue(settingsKey, answer);
        settings->sync();
    }
    delete box;
    return answer;
}

int QBorderlessMessageBox::questionWithCancel(QWidget *parent, const QString &title, const QString &message,
                                              QDialogButtonBox::StandardButton defaultButton)
{
    auto *box = new QBorderlessMessageBox(
        parent, title, message, QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel,
        defaultButton);
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box->exec();
}

QDialogButtonBox::StandardButton QBorderlessMessageBox::showInformation(
    QWidget *parent, const QString &title, const QString &message, QDialogButtonBox::StandardButtons buttons,
    QDialogButtonBox::StandardButton defaultButton)
{
    return showStandard(parent, QMessageBox::Information, title, message, buttons, defaultButton);
}

QDialogButtonBox::StandardButton QBorderlessMessageBox::showWarning(QWidget *parent, const QString &title,
                                                                    const QString &message,
                                                                    QDialogButtonBox::StandardButtons buttons,
                                                                    QDialogButtonBox::StandardButton defaultButton)
{
    return showStandard(parent, QMessageBox::Warning, title, message, buttons, defaultButton);
}

QDialogButtonBox::StandardButton QBorderlessMessageBox::showCritical(
    QWidget *parent, const QString &title, const QString &message, QDialogButtonBox::StandardButtons buttons,
    QDialogButtonBox::StandardButton defaultButton)
{
    return showStandard(parent, QMessageBox::Critical, title, message, buttons, defaultButton);
}

QDialogButtonBox::StandardButton QBorderlessMessageBox::showQuestion(
    QWidget *parent, const QString &title, const QString &message, QDialogButtonBox::StandardButtons buttons,
    QDialogButtonBox::StandardButton defaultButton)
{
    return showStandard(parent, QMessageBox::Question, title, message, buttons, defaultButton);
}

QDialogButtonBox::StandardButton QBorderlessMessageBox::showStandard(
    QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &message,
    QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton defaultButton)
{
    QBorderlessMessageBox box(parent, title, message, buttons, defaultButton);
    box.setIcon(icon);
    if (box.exec() == -1)
        return QDialogButtonBox::Cancel;
    // Buttons can share a role (Ok and Save are both accept), so the button itself is looked up
    // and not the role. Escape or the close button leaves it null, which gives NoButton and not
    // Cancel.
    return box.m_clickedButton ? box.standardButton(box.m_clickedButton) : QDialogButtonBox::NoButton;
}
