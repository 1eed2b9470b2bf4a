#pragma once

#include "QDialogBorderless.h"

class QKvlFieldNote;
class QLabel;
class QSpinBox;
class QVBoxLayout;

// Small modal dialog asking for one whole number within a range (OK and
// Cancel). A typed number outside the range is taken as the nearer bound
// and an empty or unreadable one keeps the value, each with the reason
// under the field; the OK that ended such typing is refused, so that the
// user sees what is used before it is taken.
class QDialogSpinBox : public QDialogBorderless
{
    Q_OBJECT
public:
    QDialogSpinBox(QWidget *parent, int minimum, int maximum, const QString &labelText);

    int value() const;
    void setValue(int value);
    QSpinBox *spinBox() const { return m_spinBox; }
    QLabel *label() const { return m_label; }
    QKvlFieldNote *note() const { return m_note; }

public slots:
    void accept() override;
    void reject() override;

private:
    // Typing ended: the note says what became of the typed text.
    void checkTyped();

    QVBoxLayout *m_layout = nullptr;
    QLabel *m_label = nullptr;
    QSpinBox *m_spinBox = nullptr;
    QKvlFieldNote *m_note = nullptr;
    bool m_edited = false;
    QString m_typed;
};
