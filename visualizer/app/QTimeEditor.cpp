#include "QTimeEditor.h"

#include "QTimeEditorText.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOption>
#include <QTime>

QTimeEditor::QTimeEditor(QWidget *parent, const KVLTime &minimum, const KVLTime &maximum)
    : QWidget(parent)
    , m_minimum(minimum)
    , m_maximum(maximum < minimum ? minimum : maximum)
{
    setObjectName(QStringLiteral("QTimeEditor"));
    setFocusPolicy(Qt::StrongFocus);
    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(1);
    grid->setVerticalSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    m_text = new QTimeEditorText(this);
    m_text->setObjectName(QStringLiteral("QTimeEditor"));
    grid->addWidget(m_text, 0, 0, 2, 1);
    m_group = new QButtonGroup(this);
    const int half = qMax(1, height() / 2);
    for (int id = 0; id < 6; ++id) {
        const bool plus = id % 2 == 0;
        auto *button = new QPushButton(plus ? QStringLiteral("+") : QStringLiteral("-"), this);
        button->setObjectName(plus ? QStringLiteral("QTimeEditorPlus") : QStringLiteral("QTimeEditorMinus"));
        button->setMaximumSize(10, half);
        button->setFocusPolicy(Qt::NoFocus);
        m_group->addButton(button, id);
        grid->addWidget(button, plus ? 0 : 1, 1 + id / 2, plus ? Qt::AlignTop : Qt::AlignBottom);
        m_buttons[id] = button;
    }
    m_repeat.setInterval(500);
    connect(m_group, &QButtonGroup::idPressed, this, &QTimeEditor::buttonGroupPressed);
    connect(m_group, &QButtonGroup::idReleased, this, &QTimeEditor::buttonGroupReleased);
    connect(m_text, &QLineEdit::editingFinished, this, &QTimeEditor::onTextChanged);
    connect(m_text, &QLineEdit::returnPressed, this, &QTimeEditor::onValidate);
    connect(m_text, &QTimeEditorText::focusOut, this, &QTimeEditor::timeEditTextFocusOut);
    connect(&m_repeat, &QTimer::timeout, this, &QTimeEditor::timerSpinButtons);
    setTime(KVLTime());
}

void QTimeEditor::showTime()
{
    m_text->setText(m_time.toString(false));
}

void QTimeEditor::setTime(const KVLTime &time)
{
    KVLTime t = time;
    if (t > m_maximum)
        t = m_maximum;
    if (t < m_minimum)
        t = m_minimum;
    m_time = t;
    showTime();
}

void QTimeEditor::setMinimum(const KVLTime &time)
{
    m_minimum = time > m_maximum ? m_maximum : time;
    if (m_time < m_minimum)
        m_time = m_minimum;
    showTime();
}

void QTimeEditor::setMaximum(const KVLTime &time)
{
    m_maximum = time < m_minimum ? m_minimum : time;
    if (m_time > m_maximum)
        m_time = m_maximum;
    showTime();
}

void QTimeEditor::setButtonsVisible(bool visible)
{
    m_buttonsHidden = !visible;
    for (QPushButton *button : m_buttons)
        button->setVisible(visible);
    update();
}

void QTimeEditor::setAlignment(Qt::Alignment alignment)
{
    m_text->setAlignment(alignment);
}

void QTimeEditor::focusText()
{
    m_text->setFocus();
    m_text->selectAll();
}

bool QTimeEditor::parseText(const QString &text, KVLTime *time)
{
    static const QRegularExpression seconds(QStringLiteral("^[0-9]{1,4}$"));
    static const QRegularExpression fraction(QStringLiteral("^[0-9]{1,2}[.:s][0-9]{1,2}$"));
    static const QRegularExpression full(QStringLiteral("^[0-9]{1,2}[.:m][0-9]{1,2}[.:s][0-9]{1,2}$"));
    QTime parsed;
    if (seconds.match(text).hasMatch()) {
        parsed = QTime(0, 0).addSecs(text.toInt());
    } else if (fraction.match(text).hasMatch()) {
        QString t = text;
        t.replace(QRegularExpression(QStringLiteral("[.:s]")), QStringLiteral(":"));
        const QStringList parts = t.split(QLatin1Char(':'));
        const QString part = parts.value(1);
        const int ms = part.size() == 1 ? part.toInt() * 100 : part.toInt() * 10;
        parsed = QTime(0, 0, parts.value(0).toInt(), ms);
    } else if (full.match(text).hasMatch()) {
        QString t = text;
        t.replace(QRegularExpression(QStringLiteral("[.:sm]")), QStringLiteral(":"));
        const QStringList parts = t.split(QLatin1Char(':'));
        const int ms = (parts.value(2).toInt() / 4) * 40;
        parsed = QTime(0, parts.value(0).toInt(), parts.value(1).toInt(), ms);
    } else {
        return false;
    }
    if (!parsed.isValid())
        return false;
    time->setTime(parsed);
    return true;
}

void QTimeEditor::takeText()
{
    KVLTime parsed = m_time;
    if (parseText(m_text->text(), &parsed))
        setTime(parsed);
    else
        setTime(m_time);
}

void QTimeEditor::stepOnce(int id)
{
    KVLTime t = m_time;
    switch (id) {
    case 0:
        t = t.addSecs(60);
        break;
    case 1:
        t = t.addSecs(-60);
        break;
    case 2:
        t = t.addSecs(1);
        break;
    case 3:
        t = t.addSecs(-1);
        break;
    case 4:
        t = t.addMsecs(40);
        break;
    case 5:
        t = t.addMsecs(-40);
        break;
    default:
        return;
    }
    // A step below zero stops at the minimum.
    if (!t.isValid())
        t = m_minimum;
    setTime(t);
    emit timeChanged(m_time);
}

void QTimeEditor::buttonGroupPressed(int id)
{
    stepOnce(id);
    m_pressed = id;
    m_counter = 0;
    m_repeat.setInterval(500);
    m_repeat.start();
}

void QTimeEditor::buttonGroupReleased(int id)
{
    Q_UNUSED(id)
    m_repeat.stop();
}

void QTimeEditor::timerSpinButtons()
{
    if (m_pressed < 0)
        return;
    stepOnce(m_pressed);
    const quint8 c = m_counter;
    if (c > 15) {
        m_counter = quint8(c + 1);
        m_repeat.setInterval(90);
    } else {
        m_counter = quint8(c + 2);
        if (c + 1 > 10)
            m_repeat.setInterval(200);
    }
}

void QTimeEditor::onTextChanged()
{
    m_repeat.stop();
    emit timeChanged(m_time);
}

void QTimeEditor::onValidate()
{
    takeText();
    emit validate();
}

void QTimeEditor::timeEditTextFocusOut(QFocusEvent *event)
{
    Q_UNUSED(event)
    takeText();
}

bool QTimeEditor::event(QEvent *event)
{
    if (event->type() == QEvent::Hide) {
        takeText();
        emit validate();
    } else if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            takeText();
            emit validate();
        }
    } else if (event->type() == QEvent::FocusIn) {
        focusText();
    }
    return QWidget::event(event);
}

void QTimeEditor::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        m_text->clear();
        Q_FALLTHROUGH();
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit m_text->editingFinished();
        m_text->clearFocus();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void QTimeEditor::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
