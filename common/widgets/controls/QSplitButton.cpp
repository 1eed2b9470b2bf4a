/*
 * Builds a button whose main part triggers the first enabled choice and whose arrow part opens a
 * menu of the others. setItems() fills three parallel lists (texts, ids, enabled flags) indexed by
 * position, and updateMenu() derives the label and the menu from them. Clicks on either part end
 * in clicked(int) with the choice's id, not its position. The size hints and paintEvent() share
 * one geometry, with a square as wide as the button is high kept for the arrow.
 */
#include "QSplitButton.h"

#include <QAction>
#include <QEnterEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include "QImageButton.h"
#include "QKvlStyle.h"

QSplitButton::QSplitButton(QWidget *parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("StandardButton"));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(int(QKvlStyle::scaledValue(8)), 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch();
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("VLine"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    m_layout->addWidget(line);
    m_unfoldButton = new QImageButton(10, this);
    // Mouse events the arrow does not take must stop there; passed on to this button, they could
    // trigger the default choice.
    m_unfoldButton->setAttribute(Qt::WA_NoMousePropagation);
    m_unfoldButton->setMouseTracking(true);
    m_layout->addWidget(m_unfoldButton);
    m_actionMenu = new QMenu(m_unfoldButton);
    m_actionMenu->hide();
    setMouseTracking(true);
    installEventFilter(this);
    // This is QPushButton's own clicked signal; the class's clicked(int) is a separate one,
    // emitted from the slots below.
    connect(this, &QPushButton::clicked, this, &QSplitButton::onDefaultButtonClicked);
    connect(m_unfoldButton, &QAbstractButton::clicked, this, &QSplitButton::onUnfoldButtonClicked);
    connect(m_actionMenu, &QMenu::triggered, this, &QSplitButton::onActionClicked);
}

// Replaces all choices and enables each of them, so earlier setItemEnabled() calls are lost.
void QSplitButton::setItems(const QStringList &texts, const QVector<int> &ids, bool adjustWidth)
{
    m_itemTexts = texts;
    m_itemIds.clear();
    m_itemEnabled.clear();
    for (int i = 0; i < texts.size(); ++i) {
        // Missing ids fall back to the position: three texts with the single id 7 get the ids 7, 1
        // and 2.
        m_itemIds << (i < ids.size() ? ids.at(i) : i);
        m_itemEnabled << true;
    }
    if (adjustWidth) {
        int widest = int(QKvlStyle::scaledValue(50));
        const QFontMetrics metrics(font());
        for (const QString &text : texts)
            widest = qMax(widest, metrics.horizontalAdvance(text));
        setMinimumWidth(int(QKvlStyle::scaledValue(48)) + widest);
        setMaximumWidth(int(QKvlStyle::scaledValue(150)));
    }
    updateMenu();
}

// Only records the flag and ignores a position out of range. Call updateMenu() afterwards to bring
// the label and the menu into line.
void QSplitButton::setItemEnabled(int position, bool enabled)
{
    if (position >= 0 && position < m_itemEnabled.size())
        m_itemEnabled[position] = enabled;
}

// Gives -1 when there are no choices or none is enabled.
int QSplitButton::defaultIndex() const
{
    return m_itemEnabled.indexOf(true);
}

void QSplitButton::updateMenu()
{
    int shown = defaultIndex();
    if (m_itemTexts.isEmpty()) {
        m_currentText.clear();
        shown = -1;
    } else {
        // With every choice disabled the first one still supplies the label; paintEvent() then
        // uses the disabled colour and a click emits nothing.
        if (shown < 0)
            shown = 0;
        m_currentText = m_itemTexts.at(shown);
    }
    m_actionMenu->clear();
    // The choice on the main part is left out. With A disabled and B and C enabled, B is the label
    // and the menu holds A, greyed, and C.
    for (int i = 0; i < m_itemTexts.size(); ++i) {
        if (i == shown)
            continue;
        QAction *action = m_actionMenu->addAction(m_itemTexts.at(i));
        // The menu skips an entry, so an action's place in it differs from its position in the
        // lists; the position travels with the action.
        action->setData(i);
        action->setEnabled(m_itemEnabled.at(i));
    }
    // A single choice is listed itself: the arrow part never opens an
    // empty menu.
    if (m_actionMenu->isEmpty() && shown >= 0) {
        QAction *action = m_actionMenu->addAction(m_itemTexts.at(shown));
        action->setData(shown);
        action->setEnabled(m_itemEnabled.at(shown));
    }
    updateGeometry();
    update();
}

int QSplitButton::hintHeight() const
{
    const QFontMetrics metrics(font());
    const int framed = metrics.height() + 2 * int(QKvlStyle::scaledValue(4));
    // The tallest of the plain button, the text with its padding and the arrow button wins, so
    // none is cut off.
    return qMax(qMax(QPushButton::sizeHint().height(), framed), m_unfoldButton->sizeHint().height());
}

QSize QSplitButton::hintFor(int textWidth) const
{
    // The text area is the button less scaled(8) at the left and a square as
    // wide as the button is high at the right (the arrow part).
    const int height = hintHeight();
    const int margin = int(QKvlStyle::scaledValue(8));
    // The second margin is spare room after the text. If scaledValue(8) is 8, a text 60 wide on a
    // button 24 high asks for 8 + 60 + 8 + 24 = 100.
    return QSize(margin + textWidth + margin + height, height);
}

QSize QSplitButton::sizeHint() const
{
    // Polishing applies the style's font first; otherwise the text could be measured in another
    // one.
    ensurePolished();
    const QFontMetrics metrics(font());
    // Measuring every choice keeps the hint steady when another one becomes the default.
    int widest = metrics.horizontalAdvance(m_currentText);
    for (const QString &text : m_itemTexts)
        widest = qMax(widest, metrics.horizontalAdvance(text));
    return hintFor(widest);
}

QSize QSplitButton::minimumSizeHint() const
{
    ensurePolished();
    return hintFor(QFontMetrics(font()).horizontalAdvance(QChar(0x2026)));
}

void QSplitButton::onDefaultButtonClicked()
{
    const int position = defaultIndex();
    if (position >= 0)
        emit clicked(m_itemIds.at(position));
}

void QSplitButton::onUnfoldButtonClicked()
{
    // exec() returns only once the menu is closed; a chosen action reaches onActionClicked()
    // through the triggered signal.
    m_actionMenu->exec(m_unfoldButton->mapToGlobal(m_unfoldButton->rect().center()));
    update();
}

void QSplitButton::onActionClicked(QAction *action)
{
    const int position = action ? action->data().toInt() : -1;
    // The bounds check covers a missing action as well, which counts as position -1.
    if (position >= 0 && position < m_itemIds.size())
        emit clicked(m_itemIds.at(position));
}

bool QSplitButton::eventFilter(QObject *watched, QEvent *event)
{
    // Moves over the arrow and entries from its side are consumed here, before QPushButton handles
    // them.
    if (watched == this) {
        if (event->type() == QEvent::MouseMove
            && m_unfoldButton->geometry().contains(static_cast<QMouseEvent *>(event)->pos()))
            return true;
        if (event->type() == QEvent::Enter
            && static_cast<QEnterEvent *>(event)->pos().x() > m_unfoldButton->geometry().left()) {
            event->ignore();
            return true;
        }
    }
    return QPushButton::eventFilter(watched, event);
}

void QSplitButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // Only the widget background comes from the style; the label is drawn below, since the
    // button's own text is never set.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setFont(font());
    QRect area = rect();
    area.setLeft(area.left() + int(QKvlStyle::scaledValue(8)));
    // Keeps the text clear of the arrow's square; what does not fit ends in an ellipsis.
    area.setRight(area.right() - height());
    const QString text = fontMetrics().elidedText(m_currentText, Qt::ElideRight, area.width());
    QKvlStyle *kit = QKvlStyle::instance();
    int colorIndex = 34;
    if (isEnabled() && defaultIndex() >= 0)
        colorIndex = underMouse() ? 31 : 30;
    painter.setPen(kit ? kit->color(colorIndex) : palette().color(QPalette::ButtonText));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
}
