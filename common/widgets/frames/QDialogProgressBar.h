#pragma once

#include "QDialogBorderless.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The program's progress dialog: a modal borderless dialog (its own title
// bar, with only a close button, never one that minimises it) holding a label, a
// progress bar and one button (Cancel until the work ends, then whatever the
// caller names, e.g. Close). The button and the title bar's close button
// reject the dialog and emit canceled.
class QDialogProgressBar : public QDialogBorderless
{
    Q_OBJECT
    Q_PROPERTY(QString labelText READ labelText WRITE setLabelText)
    Q_PROPERTY(int value READ value WRITE setValue)
public:
    QDialogProgressBar(const QString &title, QWidget *parent = nullptr);
    ~QDialogProgressBar() override;

    void setLabelText(const QString &text);
    QString labelText() const;
    void setRange(int minimum, int maximum);
    void setValue(int value);
    int value() const;
    void setCancelButtonText(const QString &text);
    QLabel *label() const { return m_label; }
    QProgressBar *bar() const { return m_bar; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void canceled();

public slots:
    // As the button does.
    void cancel();
    void reject() override;
    void onButtonClicked(QAbstractButton *button) override;

private:
    QLabel *m_label = nullptr;
    QProgressBar *m_bar = nullptr;
    QPushButton *m_cancel = nullptr;
};
