#pragma once

#include <QDialog>
#include <QDialogButtonBox>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QLayout;
class QToolButton;
class QVBoxLayout;
class Win32WindowHelper;

// Base of every dialog: a modal frameless dialog with its own title bar
// (centred title; minimise, maximise and close buttons), a content area and
// an optional row of standard buttons whose role gives the result (accept and
// yes 1, reject and no 0, other roles their number). Can remember its
// geometry per title in the global settings.
//
// Its size follows what it was asked, whatever the order of the calls: a
// minimum (setMinimumSize and the like) and whether it is resizable hold
// before and after the content is set. A dialog that is not resizable takes
// its content's size, at least the minimum asked; a resizable one opens
// there too and can be dragged larger, and smaller down to that minimum (to
// its content's minimum when none was asked). A size fixed by setFixedSize
// holds as given; setFixedWidth and setFixedHeight hold until the content is
// set.
class QDialogBorderless : public QDialog
{
    Q_OBJECT
public:
    explicit QDialogBorderless(QWidget *parent = nullptr,
                               QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::NoButton,
                               QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton);
    ~QDialogBorderless() override;

    QDialogButtonBox *buttonBox() const { return m_buttonBox; }
    QHBoxLayout *extraButtonLayout() const { return m_extraButtonLayout; }
    void setButtonText(QDialogButtonBox::StandardButton which, const QString &text);
    QDialogButtonBox::StandardButton standardButton(QAbstractButton *button) const;
    void setTitle(const QString &text);
    QString title() const;
    void setContentWidget(QWidget *widget);
    void setContentLayout(QLayout *layout);
    void setContentsMargins(int left, int top, int right, int bottom);
    void setResizable(bool resizable);
    bool isResizable() const { return m_resizable; }
    void setMinimumSize(int width, int height);
    void setMinimumSize(const QSize &size);
    void setMinimumWidth(int width);
    void setMinimumHeight(int height);
    // The minimum asked (0 where none was).
    QSize askedMinimumSize() const { return m_askedMinimum; }
    void setFixedSize(int width, int height);
    void setFixedSize(const QSize &size);
    void setFixedWidth(int width);
    void setFixedHeight(int height);
    void resizeWithTitleBar(const QSize &size);
    void setTitleBarHeight(int height);
    int titleBarHeight() const { return m_titleBarHeight; }
    void setWindowFlag(Qt::WindowType flag, bool on = true);
    void setWindowFlags(Qt::WindowFlags flags);
    void updateTitleButtons();
    void setClosable(bool closable);
    void polishButtons();
    void setGeometryRemembered();
    bool isGeometryRemembered() const { return m_geometryRemembered; }
    // "window/" + title lower-cased without spaces + "Pos".
    QString geometryKey() const;

    static void setUpperCaseButtons(bool upper);
    static bool upperCaseButtons();

    // Shown, it takes its size and place (remembered, asked for or centred
    // on its parent) before its native window is made, so that a window
    // manager maps it where Qt keeps it.
    void setVisible(bool visible) override;

    virtual QSize outerSize() const;
    virtual void saveWindowGeometry();
    virtual bool restoreWindowGeometry();

    QWidget *titleBar() const { return m_titleBar; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QToolButton *closeButton() const { return m_closeButton; }
    QToolButton *minimizeButton() const { return m_minimizeButton; }
    QToolButton *maximizeButton() const { return m_maximizeButton; }
    QWidget *contentWidget() const { return m_contentWidget; }
    QVBoxLayout *contentLayout() const { return m_contentLayout; }
    Win32WindowHelper *frameHelper() const { return m_frame; }

signals:
    void closeRequested();

public slots:
    virtual void onButtonClicked(QAbstractButton *button);
    void onMaximizeClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString buttonCaption(const QString &text) const;
    // Whether the place was chosen here, not remembered or asked for.
    bool placeBeforeShowing();
    // Centred over the parent's window (the screen without a parent), kept
    // on the screen.
    void centreOnParent();
    // The layout's size constraint and the minimum from what was asked.
    void applySizeRules();

    QWidget *m_titleBar = nullptr;
    QToolButton *m_closeButton = nullptr;
    QToolButton *m_minimizeButton = nullptr;
    QToolButton *m_maximizeButton = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QHBoxLayout *m_extraButtonLayout = nullptr;
    QVBoxLayout *m_mainLayout = nullptr;
    QWidget *m_contentWidget = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    QLabel *m_titleLabel = nullptr;
    int m_borderWidth = 6;
    int m_titleBarHeight = 30;
    bool m_geometryRemembered = false;
    bool m_resizable = false;
    // setFixedSize: the size given holds.
    bool m_fixedByCaller = false;
    QSize m_askedMinimum{0, 0};
    Win32WindowHelper *m_frame = nullptr;
    QDialogButtonBox::StandardButton m_defaultButton = QDialogButtonBox::NoButton;
};
