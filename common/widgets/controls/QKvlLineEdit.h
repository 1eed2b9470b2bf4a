#pragma once

#include <QLineEdit>

// Line edit for renaming in place: Escape restores the text it was opened
// with, and every way of leaving it emits editingFinished.
class QKvlLineEdit : public QLineEdit
{
public:
    explicit QKvlLineEdit(const QString &text, QWidget *parent = nullptr);

    void setSelectAllOnFocus(bool selectAll) { m_selectAllOnFocus = selectAll; }
    QString initialText() const { return m_initialText; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_selectAllOnFocus = false;
    QString m_initialText;
};
