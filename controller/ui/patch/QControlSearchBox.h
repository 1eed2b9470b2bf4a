#pragma once

#include <QLineEdit>

class QImageButton;
class QLabel;

// A search field with a magnifier that becomes a clear button while it
// holds text; every change of the text is a search.
class QControlSearchBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit QControlSearchBox(QWidget *parent = nullptr);

    QImageButton *clearButton() const { return m_clear; }
    QLabel *magnifier() const { return m_magnifier; }

signals:
    void search(const QString &text);

public slots:
    void updateSearch();
    void updateClearButton(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_magnifier = nullptr;
    QImageButton *m_clear = nullptr;
};
