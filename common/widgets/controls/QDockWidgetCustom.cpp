/*
 * Moves a dock's content into a separate window and back. m_content is the widget that travels,
 * and a non-null m_detachedWindow means that it is currently outside the dock. onDetachPressed
 * hides the dock and builds the window, whose closeRequested signal leads to onAttachPressed,
 * which shows the dock again, takes the content back and discards the window. With a scroll area
 * the travelling widget is the wrapper around it, so scrolling works in both places.
 */
#include "QDockWidgetCustom.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStyleOption>
#include <QToolBar>
#include <QVBoxLayout>

#include "KvlUndoKeys.h"
#include "QDialogBorderless.h"
#include "QKvlStyle.h"
#include "QtKvlWord.h"
#include "WidgetKit.h"

QDockWidgetCustom::QDockWidgetCustom(const QString &title, bool detachable, QWidget *parent, bool scrollable,
                                     Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags)
    , m_title(title)
{
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::NoDockWidgetFeatures);

    QWidget *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("DockTitleWidget"));
    if (detachable) {
        auto *layout = new QHBoxLayout(bar);
        layout->setContentsMargins(10, 0, 0, 0);
        layout->setSpacing(5);
        m_titleLabel = new QLabel(bar);
        layout->addWidget(m_titleLabel, 1);
        layout->addStretch();
        m_toolBar = new QToolBar(this);
        m_toolBar->setIconSize(QSize(12, 12));
        m_toolBar->setContentsMargins(0, 0, 0, 0);
        m_toolBar->setFixedHeight(26);
        m_detachAction = new QAction(kvlTr("Detach window"), m_toolBar);
        if (QKvlStyle::instance())
            m_detachAction->setIcon(QKvlStyle::instance()->icon(102, false));
        m_toolBar->addAction(m_detachAction);
        connect(m_detachAction, &QAction::triggered, this, &QDockWidgetCustom::onDetachPressed);
        layout->addWidget(m_toolBar);
    }
    // The custom bar replaces the standard one for every dock. When the dock is not detachable it
    // stays empty and m_titleLabel stays null, which retranslate() has to check.
    setTitleBarWidget(bar);

    if (scrollable) {
        auto *wrapper = new QWidget(this);
        auto *layout = new QVBoxLayout(wrapper);
        layout->setContentsMargins(0, 0, 0, 0);
        m_scrollArea = new QScrollArea(wrapper);
        m_scrollArea->setWidgetResizable(true);
        // A dock narrower than its content scrolls it sideways rather than
        // cutting off its right-hand fields.
        m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        layout->addWidget(m_scrollArea);
        // The base method puts the wrapper into the dock itself; this class's setWidget would
        // place it in the scroll area.
        QDockWidget::setWidget(wrapper);
        m_content = wrapper;
    }
    // Runs after the title label has been created, so that the label gets its first text here.
    retranslate();
    connect(this, &QDockWidget::dockLocationChanged, this, &QDockWidgetCustom::onDockLocationChanged);
    connect(this, &QDockWidget::topLevelChanged, this, &QDockWidgetCustom::onTopLevelChanged);
}

QDockWidgetCustom::~QDockWidgetCustom()
{
    // The detached window has no parent: take it down with the dock.
    delete m_detachedWindow;
}

void QDockWidgetCustom::setWidget(QWidget *widget)
{
    if (m_scrollArea)
        m_scrollArea->setWidget(widget);
    else
        QDockWidget::setWidget(widget);
    // Read back from the dock rather than taken from the argument: with a scroll area the dock's
    // widget is still the wrapper, not the widget just set.
    m_content = QDockWidget::widget();
}

void QDockWidgetCustom::setTitleSuffix(const QString &suffix)
{
    m_titleSuffix = suffix;
    retranslate();
}

void QDockWidgetCustom::setWindowInformation()
{
    qDebug("void QDockWidgetCustom::setWindowInformation()");
}

void QDockWidgetCustom::retranslate()
{
    // Title and suffix are translated separately and then joined, so "A" and "B" give "A - B". The
    // window title set below is also what onDetachPressed gives to the detached window.
    QString text = QtKvlWord::tr(m_title, 0, -1, false);
    if (!m_titleSuffix.isEmpty())
        text += QStringLiteral(" - ") + QtKvlWord::tr(m_titleSuffix, 0, -1, false);
    if (m_titleLabel)
        m_titleLabel->setText(text);
    setWindowTitle(text);
}

void QDockWidgetCustom::onDetachPressed()
{
    if (m_detachedWindow)
        return;
    hide();
    m_detachedWindow = new QDialogBorderless(nullptr, QDialogButtonBox::NoButton, QDialogButtonBox::NoButton);
    m_detachedWindow->setObjectName(QStringLiteral("ControlPanelWindow"));
    m_detachedWindow->setTitle(windowTitle());
    m_detachedWindow->layout()->setContentsMargins(0, 0, 0, 0);
    // The flags are set before show(), because changing them on a visible window would hide it.
    m_detachedWindow->setWindowFlags(m_detachedWindow->windowFlags() | Qt::WindowMinimizeButtonHint |
                                     Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    m_detachedWindow->setModal(false);
    // A window of its own: the main window's undo and redo keys do not
    // reach it, so it carries them itself.
    addUndoRedoKeys(m_detachedWindow);
    if (m_content)
        m_detachedWindow->setContentWidget(m_content);
    m_detachedWindow->setContentsMargins(1, 0, 1, 1);
    m_detachedWindow->installEventFilter(this);
    m_detachedWindow->setResizable(true);
    m_detachedWindow->setGeometryRemembered();
    if (m_content) {
        m_detachedWindow->setMinimumSize(m_content->minimumSize());
        // Qt hides a widget that is given a new parent, so it has to be shown explicitly after the
        // move.
        m_content->show();
    }
    // The hidden dock keeps its last size, which the window takes over.
    m_detachedWindow->resizeWithTitleBar(size());
    m_detachedWindow->show();
    connect(m_detachedWindow, &QDialogBorderless::closeRequested, this, &QDockWidgetCustom::onAttachPressed);
}

void QDockWidgetCustom::onAttachPressed()
{
    show();
    // The content must be back in the dock before the window is deleted, or it could be destroyed
    // as the window's child. The base method is needed here, since this class's setWidget would
    // put the wrapper into its own scroll area.
    if (m_content)
        QDockWidget::setWidget(m_content);
    if (m_detachedWindow) {
        m_detachedWindow->removeEventFilter(this);
        // This slot can run from the window's own closeRequested signal, so the sender must
        // outlive the call; deletion waits for the event loop.
        m_detachedWindow->deleteLater();
    }
    // Allows the next detach and keeps the destructor from deleting the window a second time.
    m_detachedWindow = nullptr;
}

void QDockWidgetCustom::onDockLocationChanged(Qt::DockWidgetArea)
{
}

void QDockWidgetCustom::onTopLevelChanged(bool)
{
}

void QDockWidgetCustom::onClosePressed()
{
}

bool QDockWidgetCustom::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_detachedWindow && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        qDebug("Escape pressed");
        // Escape is swallowed before the detached window handles it. The content returns to the
        // dock through closeRequested instead.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void QDockWidgetCustom::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // Draws the background and border that the style or a style sheet gives the widget, since the
    // base class's painting is not called.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (isFloating()) {
        const QColor border = QKvlStyle::instance() ? QKvlStyle::instance()->color(1) : QColor(Qt::gray);
        painter.setPen(QPen(border, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        // A pen 2 wide straddles the outline, so the inset of 1 keeps the border inside: a 200 x
        // 100 dock gets a 198 x 98 rectangle at (1, 1).
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}
