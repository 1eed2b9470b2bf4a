#pragma once

#include <QHostAddress>
#include <QWidget>

class QLineEdit;

// Editor of an IPv4 address: four one-octet fields separated by dots. It
// keeps no address of its own; address() is recomputed from the texts. A
// full stop or comma moves to the next field, Left/Backspace at the start of
// a field to the previous one, and a zero typed into an empty, zero or
// wholly selected field completes it and moves on.
class QtKvlIPControl : public QWidget
{
    Q_OBJECT

public:
    explicit QtKvlIPControl(QWidget *parent = nullptr);

    // Empty fields and texts that are not numbers count as 0, so the
    // result is never null (four empty fields give 0.0.0.0).
    QHostAddress address() const;
    // A null address empties the fields; no signal is emitted.
    void setAddress(const QHostAddress &address);

    // The field of an octet (0 the most significant), for tests and focus.
    QLineEdit *field(int index) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void signalTextChanged(QLineEdit *pEdit);
    void validAddressChanged();

public slots:
    void slotTextChanged(QLineEdit *pEdit);

private:
    int indexOf(QObject *object) const;
    void focusNext(int index);
    void focusPrevious(int index);

    QLineEdit *m_fields[4] = {nullptr, nullptr, nullptr, nullptr};
    // The field the focus moved to by itself (a zero typed, a whole
    // octet), as long as no key was typed there: the separator the user
    // types next belongs to that octet and moves no further.
    int m_advancedTo = -1;
};
