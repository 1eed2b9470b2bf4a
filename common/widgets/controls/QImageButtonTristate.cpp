/*
 * Shows one of three images, tinted in a colour that depends on the state, hovering and whether
 * the button is enabled. The state is kept in m_state, which setState() sets from code and
 * onClicked() advances before announcing it.
 */
#include "QImageButtonTristate.h"

#include "QKvlStyle.h"

QImageButtonTristate::QImageButtonTristate(const QImage &pictureOff, const QImage &pictureOn,
                                           const QImage &pictureAny, QWidget *parent)
    : QImageButton(-1, parent, false)
    , m_pictureAny(pictureAny)
    , m_pictureOn(pictureOn)
    , m_pictureOff(pictureOff)
{
    // The base constructor made the button checkable; that is undone here because m_state, not
    // Qt's check state, holds the state.
    setCheckable(false);
    setFlat(true);
    setHovered(false);
    connect(this, &QAbstractButton::clicked, this, &QImageButtonTristate::onClicked);
    updateIcon(false);
}

void QImageButtonTristate::setState(int value)
{
    // With the third state disallowed, every non-zero value folds to 1, so setState(2) stores 1.
    if (!m_thirdState && value != 0)
        value = 1;
    m_state = value;
    updateIcon(false);
}

void QImageButtonTristate::updateIcon(bool)
{
    switch (m_state) {
    case 0:
        m_currentColor = isHovered() ? m_hoverColor : m_colorOff;
        break;
    case 1:
        m_currentColor = m_colorOn;
        break;
    case 2:
        m_currentColor = isHovered() ? m_hoverColor : m_colorAny;
        break;
    default:
        break;
    }
    QImage picture;
    if (isEnabled()) {
        if (m_state == 0)
            picture = QKvlStyle::tintImage(m_pictureOff, m_currentColor);
        else if (m_state == 1)
            picture = QKvlStyle::tintImage(m_pictureOn, m_currentColor);
        else if (m_state == 2)
            picture = QKvlStyle::tintImage(m_pictureAny, m_currentColor);
    } else {
        // A disabled button shows the "on" picture whatever m_state is, while m_currentColor still
        // holds the colour of the enabled look.
        picture = QKvlStyle::tintImage(m_pictureOn, m_disabledColor);
    }
    showPicture(QPixmap::fromImage(picture));
}

void QImageButtonTristate::onClicked(bool)
{
    // Clicks run 0, 2, 1, 0. Without the third state the 2 that follows 0 is folded to 1 below,
    // which leaves 0, 1, 0.
    int next = m_state;
    if (m_state == 0)
        next = 2;
    else if (m_state == 2)
        next = 1;
    else if (m_state == 1)
        next = 0;
    if (!m_thirdState && next != 0)
        next = 1;
    m_state = next;
    emit stateTristateClicked(eState(m_state));
}
