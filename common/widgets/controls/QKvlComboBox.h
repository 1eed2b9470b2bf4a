#pragma once

#include <QComboBox>

// Combo box that ignores the mouse wheel while closed, swallows the Undo and
// Redo keys and opens a list at least as wide as its widest entry, beside
// itself from the first opening on.
class QKvlComboBox : public QComboBox
{
public:
    explicit QKvlComboBox(QWidget *parent = nullptr);
    ~QKvlComboBox() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showPopup() override;
};
