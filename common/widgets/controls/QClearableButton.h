/*
 * Declares a button with a filled and an empty state, which only the owner changes.
 */
#pragma once

#include <QIcon>
#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QImageButton;

// Text button with a small clear button beside it; one text while empty,
// another while filled.
class QClearableButton : public QWidget
{
    Q_OBJECT
public:
    explicit QClearableButton(QWidget *parent = nullptr);
    QClearableButton(const QString &filledText, const QString &emptyText, const QIcon &clearIcon,
                     QWidget *parent = nullptr);

    void setTexts(const QString &filledText, const QString &emptyText);
    // Switches text and clear button without emitting a signal, so it can be called from a
    // clickedClear() slot.
    void setFilled(bool filled);
    bool isFilled() const { return m_filled; }
    void clear() { setFilled(false); }
    void setClearIcon(const QIcon &icon);
    // Both children stay owned by this widget and are exposed for further set-up.
    QPushButton *labelButton() const { return m_labelButton; }
    QImageButton *clearButton() const { return m_clearButton; }

signals:
    void pressed();
    void released();
    void clicked(bool checked = false);
    // Sent only once the owner has made the text button checkable, since a push button is not
    // checkable by default.
    void toggled(bool checked);
    void pressedClear();
    void releasedClear();
    void clickedClear(bool checked = false);
    void toggledClear(bool checked);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    void refresh();

    QHBoxLayout *m_layout = nullptr;
    QPushButton *m_labelButton = nullptr;
    QImageButton *m_clearButton = nullptr;
    QIcon m_clearIcon;
    // Starts empty, so the clear button is hidden at first.
    bool m_filled = false;
    QString m_filledText;
    QString m_emptyText;
};
