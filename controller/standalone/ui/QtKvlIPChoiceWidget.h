#pragma once

#include "QDialogBorderless.h"

#include <QHostAddress>

class QtKvlIPControl;

// Small dialog editing a network device's IP address and mask; it keeps no
// value of its own.
class QtKvlIPChoiceWidget : public QDialogBorderless
{
    Q_OBJECT

public:
    explicit QtKvlIPChoiceWidget(QWidget *parent = nullptr);

    QHostAddress address() const;
    QHostAddress mask() const;
    void setAddress(const QHostAddress &address);
    void setMask(const QHostAddress &mask);

    QtKvlIPControl *addressEditor() const { return m_address; }
    QtKvlIPControl *maskEditor() const { return m_mask; }

    // Fills both editors from a device's ADDRESS text "address/mask"; a
    // text without "/" puts what it holds into the address editor and
    // leaves the mask empty.
    void setAddressText(const QString &text);
    // The ADDRESS text to store after Ok, or an empty text when the
    // address reads 0.0.0.0 (nothing given: leave the device as it is).
    QString addressText() const;

public slots:
    void accept() override;

private:
    QtKvlIPControl *m_address = nullptr;
    QtKvlIPControl *m_mask = nullptr;
};
