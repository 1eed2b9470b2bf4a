#include "QMainWindowBorderlessTitleBar.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOption>
#include <QToolButton>

#include "QElideLabel.h"
#include "QKvlStyle.h"
#include "QMainWindowBorderless.h"
#include "QWidgetAppIcon.h"
#include "Win32WindowHelper.h"
#include "WidgetKit.h"

QMainWindowBorderlessTitleBar::QMainWindowBorderlessTitleBar(QWidget *parent)
    : QWidget(parent)
    , m_owner(qobject_cast<QMainWindowBorderless *>(parent))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    policy.setHeightForWidth(sizePolicy().hasHeightForWidth());
    setSizePolicy(policy);
    setMinimumSize(0, 0);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignVCenter);
    m_leftLayout = new QHBoxLayout;
    m_leftLayout->setSpacing(0);
    m_leftLayout->setContentsMargins(0, 0, 0, 0);
    m_rightLayout = new QHBoxLayout;
    m_rightLayout->setSpacing(0);
    m_rightLayout->setContentsMargins(0, 0, 0, 0);

    m_appIcon = new QWidgetAppIcon(this);
    m_menuBar = new QMenuBar(this);

    m_applicationName = new QLabel(QGuiApplication::applicationDisplayName(), this);
    m_applicationName->setObjectName(QStringLiteral("TitleBarApplicationName"));
    m_applicationName->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_applicationName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_applicationName->setAutoFillBackground(false);
    // A frame may be built before the application takes its final name.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QLabel *label = m_applicationName;
        connect(app, &QGuiApplication::applicationDisplayNameChanged, label,
                [label] { label->setText(QGuiApplication::applicationDisplayName()); });
    }

    m_projectName = new QElideLabel(this);
    m_projectName->setObjectName(QStringLiteral("TitleBarProjectName"));
    m_projectName->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_projectName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_projectName->setAutoFillBackground(false);

    m_minimizeButton = new QToolButton(this);
    m_maximizeButton = new QToolButton(this);
    m_closeButton = new QToolButton(this);
    m_maximizeButton->setProperty("isMaximizeIcon", true);
    for (QToolButton *b : {m_minimizeButton, m_maximizeButton, m_closeButton})
        b->setObjectName(QStringLiteral("WindowsButton"));
    m_minimizeButton->setToolTip(kvlLibraryTr(QStringLiteral("Minimize")));
    m_maximizeButton->setToolTip(kvlLibraryTr(QStringLiteral("Maximize")));
    m_closeButton->setToolTip(kvlLibraryTr(QStringLiteral("Close")));

    QKvlStyle *kvlStyle = QKvlStyle::instance();
    const QPalette palette = kvlStyle ? kvlStyle->standardPalette() : QPalette();
    QColor hover = palette.color(QPalette::WindowText);
    hover.setAlpha(50);
    QColor pressedColor = palette.color(QPalette::WindowText);
    pressedColor.setAlpha(100);
    const QString sheet = QStringLiteral("QToolButton{background-color: none; border: none;} "
                                         "QToolButton:hover{background-color:%0;} "
                                         "QToolButton:pressed{background-color:%1; padding:0;}")
                              .arg(hover.name(QColor::HexArgb), pressedColor.name(QColor::HexArgb));
    const int iconSide = int(QKvlStyle::scaledValue(15));
    for (QToolButton *b : {m_minimizeButton, m_maximizeButton, m_closeButton}) {
        b->setStyleSheet(sheet);
        b->setIconSize(QSize(iconSide, iconSide));
    }
    m_minimizeButton->setIcon(QIcon(style()->standardPixmap(QStyle::SP_TitleBarMinButton, nullptr, this)));
    m_restorePixmap = style()->standardPixmap(QStyle::SP_TitleBarNormalButton, nullptr, this);
    m_maximizePixmap = style()->standardPixmap(QStyle::SP_TitleBarMaxButton, nullptr, this);
    m_closeButton->setIcon(QIcon(style()->standardPixmap(QStyle::SP_TitleBarCloseButton, nullptr, this)));
    m_maximizeButton->setIcon(QIcon(m_maximizePixmap));

    m_rightLayout->addStretch();
    m_rightLayout->addWidget(m_minimizeButton);
    m_rightLayout->addWidget(m_maximizeButton);
    m_rightLayout->addWidget(m_closeButton);
    m_leftLayout->addWidget(m_appIcon);
    m_leftLayout->addWidget(m_menuBar, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_leftLayout->addStretch();
    layout->addLayout(m_leftLayout);
    layout->addWidget(m_applicationName, 0, Qt::AlignHCenter);
    layout->addWidget(m_projectName, 0, Qt::AlignHCenter);
    layout->addLayout(m_rightLayout);

    if (m_owner) {
        connect(m_minimizeButton, &QToolButton::clicked, m_owner, &QMainWindowBorderless::onMinimizeButtonClicked);
        connect(m_maximizeButton, &QToolButton::clicked, m_owner, &QMainWindowBorderless::onMaximizeButtonClicked);
        connect(m_closeButton, &QToolButton::clicked, m_owner, &QMainWindowBorderless::onCloseButtonClicked);
        if (Win32WindowHelper *frame = m_owner->frameHelper()) {
            frame->addClientWidget(m_menuBar);
            frame->addClientWidget(m_minimizeButton);
            frame->addClientWidget(m_maximizeButton);
            frame->addClientWidget(m_closeButton);
        }
    }
}

void QMainWindowBorderlessTitleBar::setProjectName(const QString &name)
{
    m_projectName->setText(QStringLiteral(" - ") + name);
}

void QMainWindowBorderlessTitleBar::setAppIcon(const QPixmap &pixmap)
{
    m_appIcon->setIcon(pixmap);
}

void QMainWindowBorderlessTitleBar::refreshButtonIcons()
{
    m_minimizeButton->setIcon(QIcon(style()->standardPixmap(QStyle::SP_TitleBarMinButton, nullptr, this)));
    m_closeButton->setIcon(QIcon(style()->standardPixmap(QStyle::SP_TitleBarCloseButton, nullptr, this)));
    m_restorePixmap = style()->standardPixmap(QStyle::SP_TitleBarNormalButton, nullptr, this);
    m_maximizePixmap = style()->standardPixmap(QStyle::SP_TitleBarMaxButton, nullptr, this);
}

void QMainWindowBorderlessTitleBar::paintEvent(QPaintEvent *)
{
    paintStyledBackground(this);
}

void QMainWindowBorderlessTitleBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QToolButton *b : {m_minimizeButton, m_maximizeButton, m_closeButton})
        b->setFixedSize(height(), height());
}
