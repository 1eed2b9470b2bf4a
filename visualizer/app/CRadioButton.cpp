/*
 * Builds a checkable button from three labels and keeps their look in step with its checked state.
 * The constructor creates the labels, then sets the first look and texts; later changes arrive
 * through toggled() and nextCheckState(), which both end in updateCheckedLook(). The button itself
 * paints only its style sheet background, and the labels draw the rest.
 */
#include "CRadioButton.h"

#include "QtKvlWord.h"
#include "Vsca2_Style.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOption>

CRadioButton::CRadioButton(int glyph, const QString &title, const QString &tip, QButtonGroup *group, QWidget *parent)
    : QAbstractButton(parent)
    , m_title(title)
    , m_tip(tip)
{
    setCheckable(true);
    setObjectName(QStringLiteral("rbt"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    setFixedWidth(100);
    m_radio = new QLabel(this);
    m_radio->setObjectName(QStringLiteral("rbtRadio"));
    layout->addWidget(m_radio);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("rbtIcon"));
    m_icon->setFixedWidth(16);
    Vsca2_Style *style = Vsca2_Style::instance();
    if (style)
        m_icon->setPixmap(style->icon(glyph)->pixmap(QSize(12, 12), QIcon::Active));
    layout->addWidget(m_icon);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("rbtTitle"));
    if (style) {
        if (QFont *font = style->loadTextFont())
            m_titleLabel->setFont(*font);
    }
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_titleLabel);
    // The oversized spacer takes the spare width, so the labels stay packed at the left.
    layout->addItem(new QSpacerItem(9999, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    if (group)
        group->addButton(this);
    updateCheckedLook();
    retranslate();
    // Covers changes made without a click here, such as another button of an exclusive group being
    // chosen.
    connect(this, &QAbstractButton::toggled, this, &CRadioButton::updateCheckedLook);
}

void CRadioButton::updateCheckedLook()
{
    // The indicator is drawn by the style, so that it shows the state
    // whatever the style sheet says.
    if (Vsca2_Style *style = Vsca2_Style::instance()) {
        const qreal ratio = devicePixelRatioF();
        // Sized in device pixels but painted in logical ones: at a ratio of 1.5 it has 18 by 18
        // pixels and still covers 12 by 12.
        QPixmap indicator(QSize(12, 12) * ratio);
        indicator.setDevicePixelRatio(ratio);
        indicator.fill(Qt::transparent);
        QPainter painter(&indicator);
        QStyle::State state = isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
        state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
        style->drawIndicator(true, state, QRect(0, 0, 12, 12), &painter);
        painter.end();
        m_radio->setPixmap(indicator);
        m_radio->setFixedSize(12, 12);
    }
    const QString state = isChecked() ? QStringLiteral("true") : QStringLiteral("false");
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_radio), static_cast<QWidget *>(m_icon),
                       static_cast<QWidget *>(m_titleLabel)}) {
        w->setProperty("checked", state);
        // A style sheet does not re-evaluate its property selectors when a dynamic property
        // changes; unpolish and polish force it to.
        w->style()->unpolish(w);
        w->style()->polish(w);
        w->update();
    }
}

// Clicking the checked button of an exclusive group changes nothing and emits no toggled(), so the
// look is refreshed here as well.
void CRadioButton::nextCheckState()
{
    QAbstractButton::nextCheckState();
    updateCheckedLook();
}

void CRadioButton::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void CRadioButton::retranslate()
{
    m_titleLabel->setText(QtKvlWord::tr(m_title, 0, -1, false));
    const QString tip = QtKvlWord::tr(m_tip, 0, -1, false);
    for (QLabel *label : {m_radio, m_icon, m_titleLabel}) {
        label->setToolTip(tip);
        label->setStatusTip(tip);
    }
}
