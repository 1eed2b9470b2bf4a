#pragma once

#include "QDialogBorderless.h"

class QLineEdit;
class QVBoxLayout;

// Entry of a device serial number; 0 when empty. Ok on text that does not
// read as a number (too many digits, a lone sign) is refused with a message.
class QDialogSerial : public QDialogBorderless
{
    Q_OBJECT
public:
    QDialogSerial(QWidget *parent, int serialNumber);

    int serialNumber() const { return m_serial; }
    QLineEdit *lineEdit() const { return m_edit; }

public slots:
    void accept() override;

private:
    QVBoxLayout *m_layout = nullptr;
    QLineEdit *m_edit = nullptr;
    int m_serial = 0;
};
