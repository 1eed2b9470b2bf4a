/*
 * Draws its own title bar in place of the window manager's frame and stacks it over a content
 * widget, whose last row holds the standard buttons if there are any. Sizes asked for by callers
 * are turned into layout constraints in applySizeRules(). Window flags pass through
 * Win32WindowHelper::frameFlags(), and the title bar's buttons are shown or hidden to match.
 * Showing goes through setVisible(), which sizes and places the dialog first; hiding stores the
 * geometry if it is to be remembered. Clicks on the button row end the dialog through
 * onButtonClicked(), which a subclass can override.
 */
#include "QDialogBorderless.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

#include "QKvlStyle.h"
#include "QKvlWidgetHost.h"
#include "Win32WindowHelper.h"
#include "WidgetKit.h"

namespace {
// Shared by all dialogs and read when a caption is made, so a change reaches buttons made or
// polished afterwards.
bool g_dialogBorderlessUpperCase = true;

float dialogBorderlessUnit()
{
    QKvlStyle *style = QKvlStyle::instance();
    return style ? style->scaled(1, false) : 1.0f;
}

int dialogBorderlessScaled(float v)
{
    return int(QKvlStyle::scaledValue(v, true));
}

// The dialog's own layout: its size hint is at least the minimum the dialog
// was asked for (less the dialog's margins), so that a dialog of fixed size
// (QLayout::SetFixedSize takes the hint) and the first size of a resizable
// one are never smaller than that.
class DialogBorderlessMainLayout : public QVBoxLayout
{
public:
    using QVBoxLayout::QVBoxLayout;

    void setFloor(const QSize &floor)
    {
        if (floor == m_floor)
            return;
        m_floor = floor;
        invalidate();
    }
    // A floor of 300x70 and content of 220x90 give 300x90.
    QSize sizeHint() const override { return QVBoxLayout::sizeHint().expandedTo(m_floor); }
    // Wrapped text makes Qt ask for the height at a width instead of the hint, so the floor has to
    // hold here too.
    int heightForWidth(int width) const override { return qMax(QVBoxLayout::heightForWidth(width), m_floor.height()); }

private:
    QSize m_floor{0, 0};
};

const char *const dialogBorderlessButtonSheet =
    "QToolButton{background-color: none; border: none;} "
    "QToolButton:hover{background-color:rgba(255,255,255,20);} "
    "QToolButton:pressed{background-color:rgba(255,255,255,15); padding:0;}";
} // namespace

QDialogBorderless::QDialogBorderless(QWidget *parent, QDialogButtonBox::StandardButtons buttons,
                                     QDialogButtonBox::StandardButton defaultButton)
    : QDialog(parent)
{
    const float x = dialogBorderlessUnit();
    m_defaultButton = defaultButton;
    setAutoFillBackground(true);
    setMouseTracking(true);
    setModal(true);

    m_titleBarHeight = int(x * 30);
    // The base class's version is needed: the one of this class updates the title bar's buttons,
    // which do not exist yet. The same goes for the margins below, where this class's version sets
    // those of the content layout.
    QDialog::setWindowFlags(Win32WindowHelper::frameFlags(Qt::Dialog | Qt::FramelessWindowHint |
                                                          Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint));
    QDialog::setContentsMargins(int(x), int(x), int(x), int(x));

    m_frame = new Win32WindowHelper(this, m_titleBarHeight);

    // applySizeRules() casts m_mainLayout to this type, so the layout must stay one.
    m_mainLayout = new DialogBorderlessMainLayout(this);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);

    m_titleBar = new QWidget(this);
    m_titleBar->setObjectName(QStringLiteral("DialogBorderlessTitleBar"));
    m_titleBar->setFixedHeight(m_titleBarHeight);
    auto *titleLayout = new QHBoxLayout(m_titleBar);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(0);
    titleLayout->setAlignment(Qt::AlignVCenter);

    m_titleLabel = new QLabel(m_titleBar);
    m_titleLabel->setObjectName(QStringLiteral("DialogBorderlessTitle"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    // Presses on the title fall through to the title bar beneath it.
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto makeButton = [&](const char *tip, QStyle::StandardPixmap pixmap) {
        auto *button = new QToolButton(m_titleBar);
        button->setObjectName(QStringLiteral("WindowsButton"));
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(dialogBorderlessScaled(28), dialogBorderlessScaled(28));
        button->setIconSize(QSize(dialogBorderlessScaled(15), dialogBorderlessScaled(15)));
        button->setStyleSheet(QString::fromLatin1(dialogBorderlessButtonSheet));
        button->setToolTip(kvlLibraryTr(QString::fromLatin1(tip)));
        button->setIcon(QIcon(style()->standardPixmap(pixmap, nullptr, this)));
        m_frame->addClientWidget(button);
        return button;
    };
    m_minimizeButton = makeButton("Minimize", QStyle::SP_TitleBarMinButton);
    m_maximizeButton = makeButton("Maximize", QStyle::SP_TitleBarMaxButton);
    // Records which icon is shown; changeEvent() compares it with the window state.
    m_maximizeButton->setProperty("isMaximizeIcon", true);
    m_closeButton = makeButton("Close", QStyle::SP_TitleBarCloseButton);
    connect(m_minimizeButton, &QToolButton::clicked, this, &QDialogBorderless::showMinimized);
    connect(m_maximizeButton, &QToolButton::clicked, this, &QDialogBorderless::onMaximizeClicked);
    connect(m_closeButton, &QToolButton::clicked, this, &QDialogBorderless::close);

    // The empty left part and the one with the buttons have equal stretch, which centres the title
    // on the bar and not on the room the buttons leave: 400 wide with a title of 100 gives 150 on
    // each side.
    auto *leftPart = new QHBoxLayout;
    leftPart->setContentsMargins(0, 0, 0, 0);
    leftPart->setSpacing(0);
    leftPart->addStretch();
    auto *rightPart = new QHBoxLayout;
    rightPart->setContentsMargins(0, 0, 0, 0);
    rightPart->setSpacing(0);
    rightPart->addStretch();
    rightPart->addWidget(m_minimizeButton);
    rightPart->addWidget(m_maximizeButton);
    rightPart->addWidget(m_closeButton);
    titleLayout->addLayout(leftPart, 1);
    titleLayout->addWidget(m_titleLabel, 0, Qt::AlignHCenter);
    titleLayout->addLayout(rightPart, 1);

    m_contentWidget = new QWidget(this);
    m_contentWidget->setObjectName(QStringLiteral("DialogBorderlessContent"));
    m_contentLayout = new QVBoxLayout(m_contentWidget);
    m_contentLayout->setSpacing(0);
    const int m3 = dialogBorderlessScaled(3);
    m_contentLayout->setContentsMargins(m3, m3, m3, m3);
    m_mainLayout->addWidget(m_titleBar);
    m_mainLayout->addWidget(m_contentWidget);

    // Without buttons there is no row at all, so the other methods test m_buttonBox first.
    if (buttons != QDialogButtonBox::NoButton) {
        auto *row = new QWidget(m_contentWidget);
        row->setObjectName(QStringLiteral("DialogButtonBoxDialogBorderless"));
        auto *rowLayout = new QHBoxLayout(row);
        const int m8 = int(x * 8);
        rowLayout->setContentsMargins(m8, m8, m8, m8);
        rowLayout->setSpacing(0);
        m_extraButtonLayout = new QHBoxLayout;
        m_extraButtonLayout->setContentsMargins(0, 0, 0, 0);
        m_extraButtonLayout->setSpacing(int(x * 3));
        m_buttonBox = new QDialogButtonBox(Qt::Horizontal, row);
        m_buttonBox->setStandardButtons(buttons);
        for (QAbstractButton *button : m_buttonBox->buttons()) {
            button->setText(buttonCaption(button->text()));
            button->setObjectName(QStringLiteral("DialogBorderlessButton"));
            button->setMinimumSize(int(x * 40), int(x * 20));
            auto *push = qobject_cast<QPushButton *>(button);
            if (push) {
                // An auto-default button becomes the default as soon as it has the focus; off,
                // only the requested one can be.
                push->setAutoDefault(false);
                push->setDefault(false);
            }
            if (push && defaultButton != QDialogButtonBox::NoButton &&
                m_buttonBox->standardButton(button) == defaultButton) {
                // It gets the focus as well, since keyPressEvent() does not pass a Return pressed
                // elsewhere on to the default button.
                push->setDefault(true);
                push->setFocus();
            }
        }
        rowLayout->addLayout(m_extraButtonLayout);
        rowLayout->addStretch();
        rowLayout->addWidget(m_buttonBox);
        m_contentLayout->addWidget(row);
        connect(m_buttonBox, &QDialogButtonBox::clicked, this, &QDialogBorderless::onButtonClicked);
    }
    updateTitleButtons();
}

QDialogBorderless::~QDialogBorderless() = default;

QString QDialogBorderless::buttonCaption(const QString &text) const
{
    // Translated before it is put in capitals: the lookup needs the original text.
    const QString translated = kvlLibraryTr(text);
    return g_dialogBorderlessUpperCase ? translated.toUpper() : translated;
}

// The text is shown as given, neither translated nor put in capitals. Nothing happens if the row
// lacks that button.
void QDialogBorderless::setButtonText(QDialogButtonBox::StandardButton which, const QString &text)
{
    if (!m_buttonBox)
        return;
    if (QPushButton *button = m_buttonBox->button(which))
        button->setText(text);
}

QDialogButtonBox::StandardButton QDialogBorderless::standardButton(QAbstractButton *button) const
{
    return m_buttonBox ? m_buttonBox->standardButton(button) : QDialogButtonBox::NoButton;
}

void QDialogBorderless::setTitle(const QString &text)
{
    m_titleLabel->setText(text);
    // geometryKey() is made from the window title, so a new title also means another stored
    // geometry.
    setWindowTitle(text);
}

QString QDialogBorderless::title() const
{
    return m_titleLabel->text();
}

void QDialogBorderless::setContentWidget(QWidget *widget)
{
    // Index 0 keeps the content above the button row. A second call does not replace the first
    // widget but puts the new one above it.
    m_contentLayout->insertWidget(0, widget);
    applySizeRules();
    adjustSize();
}

void QDialogBorderless::setContentLayout(QLayout *contentLayout)
{
    m_contentLayout->insertLayout(0, contentLayout);
    applySizeRules();
    adjustSize();
}

void QDialogBorderless::setContentsMargins(int left, int top, int right, int bottom)
{
    // Changes the room around the content only; the dialog's own margins, set in the constructor,
    // stay.
    m_contentLayout->setContentsMargins(left, top, right, bottom);
}

void QDialogBorderless::setResizable(bool resizable)
{
    m_resizable = resizable;
    // Ends the hold of an earlier setFixedSize().
    m_fixedByCaller = false;
    applySizeRules();
}

void QDialogBorderless::setMinimumSize(int width, int height)
{
    // Kept rather than set at once: it covers the whole dialog, title bar included, and
    // applySizeRules() applies it by way of the layout or the window depending on m_resizable.
    m_askedMinimum = QSize(qMax(0, width), qMax(0, height));
    applySizeRules();
}

void QDialogBorderless::setMinimumSize(const QSize &size)
{
    setMinimumSize(size.width(), size.height());
}

void QDialogBorderless::setMinimumWidth(int width)
{
    setMinimumSize(width, m_askedMinimum.height());
}

void QDialogBorderless::setMinimumHeight(int height)
{
    setMinimumSize(m_askedMinimum.width(), height);
}

void QDialogBorderless::applySizeRules()
{
    // A size fixed by the caller wins. A minimum asked for meanwhile is only remembered and takes
    // effect with the next setResizable().
    if (m_fixedByCaller)
        return;
    // The floor is the layout's share: asked 300x200 with margins of 1 on each side gives 298x198.
    const QMargins margins = QDialog::contentsMargins();
    static_cast<DialogBorderlessMainLayout *>(m_mainLayout)
        ->setFloor(QSize(qMax(0, m_askedMinimum.width() - margins.left() - margins.right()),
                         qMax(0, m_askedMinimum.height() - margins.top() - margins.bottom())));
    if (m_resizable) {
        m_mainLayout->setSizeConstraint(QLayout::SetDefaultConstraint);
        // What a fixed size before left (the content's size) ends here: the
        // asked minimum holds where one was asked, the content's elsewhere.
        QDialog::setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        QDialog::setMinimumSize(m_askedMinimum);
    } else {
        // The content's size, at least the asked minimum (the layout's hint).
        m_mainLayout->setSizeConstraint(QLayout::SetFixedSize);
    }
    m_mainLayout->invalidate();
}

void QDialogBorderless::setFixedSize(int width, int height)
{
    m_fixedByCaller = true;
    // With SetFixedSize still on, the layout would put its own hint back over the size set here.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    QDialog::setFixedSize(width, height);
}

void QDialogBorderless::setFixedSize(const QSize &size)
{
    setFixedSize(size.width(), size.height());
}

void QDialogBorderless::setFixedWidth(int width)
{
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    QDialog::setFixedWidth(width);
}

void QDialogBorderless::setFixedHeight(int height)
{
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    QDialog::setFixedHeight(height);
}

// The given size leaves out the title bar: 400x300 with a bar of 30 becomes 400x330.
void QDialogBorderless::resizeWithTitleBar(const QSize &size)
{
    if (m_titleBar)
        resize(size.width(), size.height() + m_titleBar->height());
    else
        resize(size);
}

// The height is given unscaled. The frame helper is told the scaled value too, so that its caption
// stays as high as the visible bar.
void QDialogBorderless::setTitleBarHeight(int height)
{
    QKvlStyle *style = QKvlStyle::instance();
    const float f = style ? style->scaled(1, true) : 1.0f;
    m_titleBarHeight = int(height * f);
    m_titleBar->setFixedHeight(m_titleBarHeight);
    m_frame->setCaptionHeight(m_titleBarHeight);
}

void QDialogBorderless::setWindowFlag(Qt::WindowType flag, bool on)
{
    Qt::WindowFlags flags = windowFlags();
    if (on)
        flags |= flag;
    else
        flags &= ~Qt::WindowFlags(flag);
    setWindowFlags(flags);
}

void QDialogBorderless::setWindowFlags(Qt::WindowFlags flags)
{
    // Changing the flags of a visible window hides it in Qt, so it has to be shown again
    // afterwards; setWindowFlag() and setClosable() come through here as well.
    QDialog::setWindowFlags(Win32WindowHelper::frameFlags(flags));
    updateTitleButtons();
}

void QDialogBorderless::updateTitleButtons()
{
    const Qt::WindowFlags flags = windowFlags();
    m_minimizeButton->setVisible(flags & Qt::WindowMinimizeButtonHint);
    m_maximizeButton->setVisible(flags & Qt::WindowMaximizeButtonHint);
    m_closeButton->setVisible(flags & Qt::WindowCloseButtonHint);
}

void QDialogBorderless::setClosable(bool closable)
{
    setWindowFlag(Qt::WindowCloseButtonHint, closable);
    m_closeButton->setEnabled(closable);
}

// For a row whose buttons were replaced after the constructor had dressed them.
void QDialogBorderless::polishButtons()
{
    if (!m_buttonBox)
        return;
    for (QAbstractButton *button : m_buttonBox->buttons()) {
        button->setText(buttonCaption(button->text()));
        button->setObjectName(QStringLiteral("DialogBorderlessButton"));
    }
}

void QDialogBorderless::setGeometryRemembered()
{
    // From now on placeBeforeShowing() restores the geometry and hideEvent() saves it. The title,
    // which forms the key, should be set before the dialog is shown.
    m_geometryRemembered = true;
}

// A title of My Window gives window/mywindowPos. Dialogs with the same title share one entry.
QString QDialogBorderless::geometryKey() const
{
    QString name = windowTitle();
    name.remove(QLatin1Char(' '));
    return QStringLiteral("window/") + name.toLower() + QStringLiteral("Pos");
}

void QDialogBorderless::setUpperCaseButtons(bool upper)
{
    g_dialogBorderlessUpperCase = upper;
}

bool QDialogBorderless::upperCaseButtons()
{
    return g_dialogBorderlessUpperCase;
}

QSize QDialogBorderless::outerSize() const
{
    return size() + QSize(2 * m_borderWidth, 2 * m_borderWidth);
}

void QDialogBorderless::saveWindowGeometry()
{
    auto settings = QKvlWidgetHost::instance()->settings();
    settings->setValue(geometryKey(), saveGeometry());
}

bool QDialogBorderless::restoreWindowGeometry()
{
    auto settings = QKvlWidgetHost::instance()->settings();
    const QString key = geometryKey();
    // Holding Ctrl while the dialog opens ignores the stored geometry, and the dialog is placed as
    // if there were none.
    if (settings->contains(key) && !(QGuiApplication::keyboardModifiers() & Qt::ControlModifier)) {
        restoreGeometry(settings->value(key).toByteArray());
        QRect desktop;
        for (QScreen *screen : QGuiApplication::screens())
            desktop |= screen->geometry();
        QRect g = geometry();
        if (!desktop.isNull() && !desktop.contains(g)) {
            // The size is cut first so that the moves can then bring both edges inside. On a
            // desktop 3840 wide, a dialog stored at 4000 with a width of 500 is moved to 3340.
            g.setWidth(qMin(g.width(), desktop.width()));
            g.setHeight(qMin(g.height(), desktop.height()));
            if (g.left() < desktop.left())
                g.moveLeft(desktop.left());
            else if (g.right() > desktop.right())
                g.moveRight(desktop.right());
            if (g.top() < desktop.top())
                g.moveTop(desktop.top());
            else if (g.bottom() > desktop.bottom())
                g.moveBottom(desktop.bottom());
            setGeometry(g);
        }
        return true;
    }
    return false;
}

void QDialogBorderless::onButtonClicked(QAbstractButton *button)
{
    if (!m_buttonBox)
        return;
    // accept() and reject() give 1 and 0; a button of another role ends the dialog with its role
    // number, as Reset with 7 or Apply with 8.
    switch (m_buttonBox->buttonRole(button)) {
    case QDialogButtonBox::AcceptRole:
    case QDialogButtonBox::YesRole:
        accept();
        break;
    case QDialogButtonBox::RejectRole:
    case QDialogButtonBox::NoRole:
        reject();
        break;
    default:
        done(int(m_buttonBox->buttonRole(button)));
        break;
    }
}

void QDialogBorderless::onMaximizeClicked()
{
    if (windowState() & Qt::WindowMaximized)
        showNormal();
    else
        showMaximized();
}

// The cancel key rejects; other keys are ignored. QDialog's own handler, which has Return press
// the default button from anywhere, is not called, so Return works only on a focused button.
void QDialogBorderless::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        reject();
        return;
    }
    event->ignore();
}

bool QDialogBorderless::eventFilter(QObject *watched, QEvent *event)
{
    // The row's buttons are not auto-default, so a focused one that is not
    // the default let Return pass: pressed on that button, Return presses it,
    // as Space does. A Return typed elsewhere (and passed on) presses nothing.
    if (event->type() == QEvent::KeyPress && m_buttonBox) {
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *button = qobject_cast<QPushButton *>(watched);
        // The default button is left out, as QPushButton answers Return itself there. The test
        // against the row keeps out buttons since removed from it.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && button && !button->isDefault()
            && button->isEnabled() && m_buttonBox->buttons().contains(button)) {
            button->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void QDialogBorderless::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    removeEventFilter(m_frame);
    // Emitted whether or not the base class accepted the event.
    emit closeRequested();
}

void QDialogBorderless::showEvent(QShowEvent *event)
{
    // The button box makes its first accept button the default when it is
    // shown; without a requested default no button of the row is one.
    if (m_buttonBox && m_defaultButton == QDialogButtonBox::NoButton)
        for (QAbstractButton *button : m_buttonBox->buttons())
            if (auto *push = qobject_cast<QPushButton *>(button))
                push->setDefault(false);
    // The row as it is shown (a subclass may have set other buttons).
    if (m_buttonBox)
        for (QAbstractButton *button : m_buttonBox->buttons())
            button->installEventFilter(this);
    QDialog::showEvent(event);
}

void QDialogBorderless::setVisible(bool visible)
{
    // Only a real change from hidden to shown places the dialog; a repeated setVisible(true)
    // leaves it where the user moved it.
    const bool showing = visible && isWindow() && !testAttribute(Qt::WA_WState_Visible);
    const bool placedHere = showing && placeBeforeShowing();
    QDialog::setVisible(visible);
    // A place chosen here is chosen again at the next showing, as Qt does
    // for a dialog nobody placed.
    if (placedHere)
        setAttribute(Qt::WA_Moved, false);
}

bool QDialogBorderless::placeBeforeShowing()
{
    // A native window made at one place and moved just before it is mapped
    // is reported back at the place of the window manager's frame it was put
    // into meanwhile, a frame not yet placed: under openbox Qt then keeps a
    // frameless dialog at the screen's top-left while it shows elsewhere, and
    // the lists and dialogs placed from it land off by its own offset. Its
    // size and place taken before its native window is made, nothing moves
    // it before it is mapped. (A dialog shown again keeps its native window:
    // a new place then is still a move before the mapping.)
    ensurePolished();
    if (QLayout *own = layout())
        own->activate();
    // adjustSize() marks the dialog as explicitly resized; with the mark cleared again, the next
    // showing sizes it anew. A size the caller gave is kept.
    if (!testAttribute(Qt::WA_Resized)) {
        adjustSize();
        setAttribute(Qt::WA_Resized, false);
    }
    // A remembered place comes before one set by move(), and that before centring. Returning false
    // leaves WA_Moved as it is.
    if (m_geometryRemembered && restoreWindowGeometry())
        return false;
    if (testAttribute(Qt::WA_Moved))
        return false;
    // Placing can drop a maximized state asked for before the showing, so it is put back.
    const Qt::WindowStates state = windowState();
    if (windowFlags() & Qt::FramelessWindowHint)
        centreOnParent();
    else
        adjustPosition(parentWidget());
    if (windowState() != state)
        setWindowState(state);
    return true;
}

void QDialogBorderless::centreOnParent()
{
    // Qt's own placement leaves room above and to the left for a frame of
    // the window manager, which a frameless dialog never gets: it would
    // show that much above and left of the centre.
    QWidget *over = parentWidget() ? parentWidget()->window() : nullptr;
    // Without a parent the dialog is centred on the free area of its own screen.
    QScreen *screen = over ? over->screen() : this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->availableGeometry() : QRect();
    const QRect area = over ? QRect(over->mapToGlobal(QPoint(0, 0)), over->size()) : desktop;
    QRect shown(QPoint(0, 0), size());
    shown.moveCenter(area.center());
    if (!desktop.isEmpty()) {
        // Kept on the screen, its title bar first.
        shown.moveLeft(qMax(desktop.left(), qMin(shown.left(), desktop.right() + 1 - shown.width())));
        // The far edge is fitted first and the near one last, so the top wins when both cannot
        // fit: 1200 high on a desktop of 1040 starting at 0 gives -160 from qMin, then 0 from
        // qMax.
        shown.moveTop(qMax(desktop.top(), qMin(shown.top(), desktop.bottom() + 1 - shown.height())));
    }
    move(shown.topLeft());
}

void QDialogBorderless::hideEvent(QHideEvent *event)
{
    // Runs however the dialog ended, by button, Escape or close.
    if (m_geometryRemembered)
        saveWindowGeometry();
    QDialog::hideEvent(event);
}

void QDialogBorderless::changeEvent(QEvent *event)
{
    if (event->type() != QEvent::WindowStateChange || isFullScreen())
        return;
    // Comparing icon and state means that a change such as minimizing does not set the icon again.
    const bool maximizeIcon = m_maximizeButton->property("isMaximizeIcon").toBool();
    if ((windowState() & Qt::WindowMaximized) && maximizeIcon) {
        m_maximizeButton->setProperty("isMaximizeIcon", false);
        m_maximizeButton->setToolTip(kvlLibraryTr(QStringLiteral("Show Normal")));
        m_maximizeButton->setIcon(QIcon(style()->standardPixmap(QStyle::SP_TitleBarNormalButton, nullptr, this)));
    } else if (!(windowState() & Qt::WindowMaximized) && !maximizeIcon) {
        m_maximizeButton->setProperty("isMaximizeIcon", true);
        m_maximizeButton->setToolTip(kvlLibraryTr(QStringLiteral("Maximize")));
        m_maximizeButton->setIcon(QIcon(style()->standardPixmap(QStyle::SP_TitleBarMaxButton, nullptr, this)));
    }
}
