/*
 * Offers one box class and two families of modal calls on it. information() and the question calls
 * use a fixed set of buttons and report nothing, a yes or no, or a role number; the calls that
 * begin with show take any standard buttons and return the one clicked. A box built directly gets
 * its icon and check box through setIcon() and addDoNotShowAgain() first, then exec(), after which
 * clickedButton() and doNotShowAgainState() hold the outcome.
 */
#pragma once

#include <QMessageBox>

#include "QDialogBorderless.h"

class QCheckBox;
class QLabel;
class QVBoxLayout;

// The program's message box: a borderless dialog with an optional standard
// icon, a word-wrapped message and standard buttons. exec() returns the role
// number of the clicked button (Yes 5, No 6, Reject 1...), 0 for Escape or
// the close button.
class QBorderlessMessageBox : public QDialogBorderless
{
    Q_OBJECT
public:
    QBorderlessMessageBox(QWidget *parent, const QString &title, const QString &message,
                          QDialogButtonBox::StandardButtons buttons,
                          QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton);
    ~QBorderlessMessageBox() override;

    void addDoNotShowAgain();
    // Prints a warning and gives Unchecked when addDoNotShowAgain() was not called.
    Qt::CheckState doNotShowAgainState() const;
    void setIcon(QMessageBox::Icon icon);
    QAbstractButton *clickedButton() const { return m_clickedButton; }
    QCheckBox *doNotShowAgainBox() const { return m_checkBox; }
    QLabel *messageLabel() const { return m_messageLabel; }
    QLabel *iconLabel() const { return m_iconLabel; }
    QWidget *messageArea() const { return m_messageArea; }

    static void information(QWidget *parent, const QString &title, const QString &message);
    static void information(const QString &title, const QString &message);
    // True for Yes alone; Escape and the close button count as No.
    static bool question(QWidget *parent, const QString &title, const QString &message,
                         QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton);
    // Asks only while settingsKey holds no answer. An answer given with the check box ticked is
    // stored there and returned by later calls without a dialog.
    static bool question(QWidget *parent, const QString &title, const QString &message, const QString &settingsKey,
                         QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton);
    // 5 for Yes, 6 for No, 1 for Cancel, 0 for Escape or the close button.
    static int questionWithCancel(QWidget *parent, const QString &title, const QString &message,
                                  QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton);
    // The four show calls differ only in the icon they pass to showStandard().
    static QDialogButtonBox::StandardButton showInformation(QWidget *parent, const QString &title,
                                                            const QString &message,
                                                            QDialogButtonBox::StandardButtons buttons,
                                                            QDialogButtonBox::StandardButton defaultButton);
    static QDialogButtonBox::StandardButton showWarning(QWidget *parent, const QString &title, const QString &message,
                                                        QDialogButtonBox::StandardButtons buttons,
                                                        QDialogButtonBox::StandardButton defaultButton);
    static QDialogButtonBox::StandardButton showCritical(QWidget *parent, const QString &title,
                                                         const QString &message,
                                                         QDialogButtonBox::StandardButtons buttons,
                                                         QDialogButtonBox::StandardButton defaultButton);
    static QDialogButtonBox::StandardButton showQuestion(QWidget *parent, const QString &title,
                                                         const QString &message,
                                                         QDialogButtonBox::StandardButtons buttons,
                                                         QDialogButtonBox::StandardButton defaultButton);
    // NoButton stands for Escape or the close button: neither clicks a button of the row.
    static QDialogButtonBox::StandardButton showStandard(QWidget *parent, QMessageBox::Icon icon,
                                                         const QString &title, const QString &message,
                                                         QDialogButtonBox::StandardButtons buttons,
                                                         QDialogButtonBox::StandardButton defaultButton);

public slots:
    void onButtonClicked(QAbstractButton *button) override;

private:
    // Made with the box but hidden until setIcon().
    QLabel *m_iconLabel = nullptr;
    QLabel *m_messageLabel = nullptr;
    QString m_message;
    // Null until addDoNotShowAgain().
    QCheckBox *m_checkBox = nullptr;
    // Holds the icon and message row, and below it the check box if there is one.
    QVBoxLayout *m_innerLayout = nullptr;
    // Null until a button is clicked. The button belongs to the button box, so the pointer is good
    // only as long as the dialog.
    QAbstractButton *m_clickedButton = nullptr;
    QWidget *m_messageArea = nullptr;
};
