#pragma once

#include <QPushButton>
#include <QStringList>
#include <QVector>

class QHBoxLayout;
class QImageButton;
class QMenu;

// Push button with a default choice (the first enabled one) on its main part
// and a menu of the other choices behind a narrow arrow part (of the one
// choice when there is no other).
class QSplitButton : public QPushButton
{
    Q_OBJECT

public:
    explicit QSplitButton(QWidget *parent = nullptr);

    void setItems(const QStringList &texts, const QVector<int> &ids = QVector<int>(), bool adjustWidth = false);
    void setItemEnabled(int position, bool enabled);
    int defaultIndex() const;
    void updateMenu();
    QString currentText() const { return m_currentText; }
    QMenu *menu() const { return m_actionMenu; }
    QImageButton *unfoldButton() const { return m_unfoldButton; }

    // Room for the widest choice beside the arrow part, so that a layout
    // shows the text whole; at least the arrow part and an ellipsis.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked(int iIndex);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onDefaultButtonClicked();
    void onUnfoldButtonClicked();
    void onActionClicked(QAction *action);

private:
    int hintHeight() const;
    QSize hintFor(int textWidth) const;

    QString m_currentText;
    QStringList m_itemTexts;
    QVector<int> m_itemIds;
    QVector<bool> m_itemEnabled;
    QHBoxLayout *m_layout = nullptr;
    QImageButton *m_unfoldButton = nullptr;
    QMenu *m_actionMenu = nullptr;
};
