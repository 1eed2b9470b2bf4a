/*
 * Combines a text button and a clear button into one widget and forwards the signals of both under
 * separate names. m_filled decides which text is shown and whether the clear button is visible;
 * the setters store their value and let refresh() bring the children in line. A click on the clear
 * button is only reported, so the owner has to call clear() to empty the widget.
 */
#include "QClearableButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

#include "QImageButton.h"
#include "QKvlStyle.h"
#include "WidgetKit.h"

QClearableButton::QClearableButton(QWidget *parent)
    : QWidget(parent)
    , m_filledText(kvlTr("Edit"))
    , m_emptyText(kvlTr("Add..."))
{
    // Without a style instance the icon stays empty and the button still works.
    if (QKvlStyle::instance())
        m_clearIcon = QIcon(QPixmap::fromImage(QKvlStyle::instance()->iconImage(88, QColor())));
    build();
}

QClearableButton::QClearableButton(const QString &filledText, const QString &emptyText, const QIcon &clearIcon,
                                   QWidget *parent)
    : QWidget(parent)
    , m_clearIcon(clearIcon)
    , m_filledText(filledText)
    , m_emptyText(emptyText)
{
    build();
}

// Shared by both constructors. The texts and the icon must be set before it runs, because it ends
// with refresh(), which reads them.
void QClearableButton::build()
{
    setObjectName(QStringLiteral("QClearableButton"));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_labelButton = new QPushButton(this);
    // Style sheets can address the button by this name, which differs from its class.
    m_labelButton->setObjectName(QStringLiteral("QClickableLabel"));
    m_clearButton = new QImageButton(88, 88, this, false);
    const int s12 = int(QKvlStyle::scaledValue(12));
    m_clearButton->setFixedSize(s12, s12);
    m_clearButton->setIconSize(QSize(s12, s12));
    m_clearButton->setCheckable(false);
    m_clearButton->setToolTip(kvlTr("Clear"));
    // The text button takes all the stretch, so it fills the full width while the clear button is
    // hidden.
    m_layout->addWidget(m_labelButton, 1);
    m_layout->addWidget(m_clearButton, 0);
    connect(m_labelButton, &QPushButton::pressed, this, &QClearableButton::pressed);
    connect(m_labelButton, &QPushButton::released, this, &QClearableButton::released);
    connect(m_labelButton, &QPushButton::clicked, this, &QClearableButton::clicked);
    connect(m_labelButton, &QPushButton::toggled, this, &QClearableButton::toggled);
    connect(m_clearButton, &QPushButton::pressed, this, &QClearableButton::pressedClear);
    connect(m_clearButton, &QPushButton::released, this, &QClearableButton::releasedClear);
    connect(m_clearButton, &QPushButton::clicked, this, &QClearableButton::clickedClear);
    // The clear button is not checkable, so this fires only if the owner makes it so through
    // clearButton().
    connect(m_clearButton, &QPushButton::toggled, this, &QClearableButton::toggledClear);
    refresh();
}

void QClearableButton::setTexts(const QString &filledText, const QString &emptyText)
{
    m_filledText = filledText;
    m_emptyText = emptyText;
    refresh();
}

void QClearableButton::setFilled(bool filled)
{
    m_filled = filled;
    refresh();
}

void QClearableButton::setClearIcon(const QIcon &icon)
{
    m_clearIcon = icon;
    refresh();
}

// Needs both child buttons to exist, so call it only after build() has created them.
void QClearableButton::refresh()
{
    m_labelButton->setText(m_filled ? m_filledText : m_emptyText);
    m_clearButton->setIcon(m_clearIcon);
    m_clearButton->setVisible(m_filled);
    m_clearButton->updateIcon(false);
    update();
}

void QClearableButton::paintEvent(QPaintEvent *)
{
    paintStyledBackground(this);
}
