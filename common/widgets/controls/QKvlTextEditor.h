#pragma once

#include <QPlainTextEdit>

// Multi-line plain text field without undo history of its own; reports the
// end of an edit at every loss of focus.
class QKvlTextEditor : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit QKvlTextEditor(QWidget *parent = nullptr);
    QKvlTextEditor(const QString &text, QWidget *parent = nullptr);
    ~QKvlTextEditor() override;

signals:
    void editingFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
