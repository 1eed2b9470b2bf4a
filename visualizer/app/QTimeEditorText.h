#pragma once

#include <QLineEdit>

// The text of a QTimeEditor; tells when it loses the focus.
class QTimeEditorText : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

signals:
    void focusOut(QFocusEvent *event);

protected:
    void focusOutEvent(QFocusEvent *event) override;
};
