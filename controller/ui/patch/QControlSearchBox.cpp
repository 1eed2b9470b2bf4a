/*
 * Keeps two icons on one spot at the right end of a line edit, shows one or the other by whether
 * there is text, and emits a search on every text change.
 */
#include "QControlSearchBox.h"

#include "QImageButton.h"
#include "QKvlStyle.h"

#include <QLabel>
#include <QStyle>

QControlSearchBox::QControlSearchBox(QWidget *parent)
    : QLineEdit(parent)
{
    const int twelve = int(QKvlStyle::scaledValue(12));
    m_magnifier = new QLabel(this);
    m_magnifier->setCursor(Qt::ArrowCursor);
    m_magnifier->setFixedSize(twelve, twelve);
    if (QKvlStyle *style = QKvlStyle::instance())
        m_magnifier->setPixmap(style->icon(72, false).pixmap(twelve, twelve));
    m_clear = new QImageButton(69, this);
    m_clear->setCursor(Qt::ArrowCursor);
    m_clear->setFixedSize(twelve, twelve);
    m_clear->setIconSize(QSize(twelve, twelve));
    m_clear->setToolTip(tr("Clear search"));
    m_clear->hide();
    // Keeps typed text out from under the icons: an icon of 12 pixels reserves 16.
    setTextMargins(0, 0, twelve + 4, 0);
    // Clearing changes the text, so this click also ends in updateClearButton and a search for the
    // empty text.
    connect(m_clear, &QAbstractButton::clicked, this, &QLineEdit::clear);
    connect(this, &QLineEdit::textChanged, this, &QControlSearchBox::updateClearButton);
}

void QControlSearchBox::updateSearch()
{
    emit search(text());
}

void QControlSearchBox::updateClearButton(const QString &text)
{
    m_clear->setVisible(!text.isEmpty());
    m_magnifier->setVisible(text.isEmpty());
    emit search(text);
}

void QControlSearchBox::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // No layout places these children. With width 100, height 20, frame 1 and a 12-pixel icon, x
    // is 99 - 1 - 12 = 86 and y is (19 - 12 + 2) / 2 = 4.
    for (QWidget *widget : {static_cast<QWidget *>(m_magnifier), static_cast<QWidget *>(m_clear)})
        widget->move(rect().right() - frame - widget->width(), (rect().bottom() - widget->height() + 2) / 2);
}
