/*
 * Edits a time in four line edits, hours to hundredths, by vertical drag, wheel or typing. Field
 * events pass through eventFilter(): a drag leads through dragStep() to stepBy(), a double click
 * or Tab opens a field for typing, and commitField() or onEditingFinished() reads the typed text
 * back. These paths change m_time through setTime(), which rewrites only the read-only fields.
 * m_edited tells the release and leave steps that there is something to report with
 * userTimeChanged().
 */
#include "QKvlTimeEdit.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOption>
#include <QWheelEvent>
#include <cmath>

#include "QKvlStyle.h"

namespace {
// Upper limits by field index; the last field counts hundredths, not milliseconds, hence 99.
const int kTimeEditMaxima[4] = {23, 59, 59, 99};

void timeEditMoveCursor(const QPoint &globalPos)
{
    QScreen *screen = QGuiApplication::screenAt(globalPos);
    if (screen)
        QCursor::setPos(screen, globalPos);
    else
        QCursor::setPos(globalPos);
}

// The width a field needs to show two digits whole: the digits, the line
// edit's own text margins and the frame the style draws around its contents.
int timeEditFieldWidth(QLineEdit *field)
{
    field->ensurePolished();
    QStyleOptionFrame option;
    option.initFrom(field);
    // The size is only a probe: what counts is how much narrower the style makes the contents than
    // this rectangle.
    option.rect = QRect(0, 0, 100, 20);
    option.lineWidth =
        field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const int chrome = option.rect.width() - contents.width();
    // QLineEdit keeps 2 pixels clear on either side of its text.
    const int lineEditMargins = 2 * 2;
    const QMargins text = field->textMargins();
    return field->fontMetrics().horizontalAdvance(QStringLiteral("99")) + lineEditMargins + text.left() + text.right()
           + chrome + 1;
}
} // namespace

QKvlTimeEdit::QKvlTimeEdit(QWidget *parent, Qt::Alignment alignment)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    const int side = int(QKvlStyle::scaledValue(5));
    layout->setContentsMargins(side, 0, side, 0);
    layout->setSpacing(0);

    ensurePolished();
    setObjectName(QStringLiteral("QKvlTimeEditWidget"));

    for (int i = 0; i < 4; ++i) {
        auto *field = new QLineEdit(this);
        // The name is set before the width is measured, so that style-sheet rules for it already
        // count in the metrics.
        field->setObjectName(QStringLiteral("QKvlTimeEdit"));
        field->installEventFilter(this);
        field->setFixedWidth(timeEditFieldWidth(field));
        // Read-only is the resting state, in which a field can be dragged and refreshDisplays()
        // may write to it. Clearing the flag is what opens it for typing.
        field->setReadOnly(true);
        field->setValidator(new QIntValidator(0, kTimeEditMaxima[i], this));
        connect(field, &QLineEdit::editingFinished, this, &QKvlTimeEdit::onEditingFinished);
        // Backspace, Delete, cut and paste change the text as digits do: the
        // field is then committed when it is left, and shows its value again.
        connect(field, &QLineEdit::textEdited, this, [this] { m_edited = true; });
        m_fields[i] = field;
    }
    auto makeUnit = [this](const QString &text) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("QKvlTimeEdit"));
        return label;
    };
    m_hourLabel = makeUnit(QStringLiteral("h"));
    QLabel *minuteLabel = makeUnit(QStringLiteral("m"));
    QLabel *secondLabel = makeUnit(QStringLiteral("s"));

    // Left and right leave out one stretch; any other alignment gets both, which centres the row.
    if (alignment != Qt::AlignLeft)
        layout->addStretch();
    layout->addWidget(m_fields[0]);
    layout->addWidget(m_hourLabel);
    layout->addWidget(m_fields[1]);
    layout->addWidget(minuteLabel);
    layout->addWidget(m_fields[2]);
    layout->addWidget(secondLabel);
    layout->addWidget(m_fields[3]);
    if (alignment != Qt::AlignRight)
        layout->addStretch();

    // The hours start hidden, and until setHoursVisible(true) is called setTime() refuses an hour
    // or more.
    m_fields[0]->hide();
    m_hourLabel->hide();
    installEventFilter(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setTabOrder(m_fields[0], m_fields[1]);
    setTabOrder(m_fields[1], m_fields[2]);
    setTabOrder(m_fields[2], m_fields[3]);
    setTime(QTime(0, 0, 0, 0));
}

QLineEdit *QKvlTimeEdit::field(int index) const
{
    return (index >= 0 && index < 4) ? m_fields[index] : nullptr;
}

// Emits nothing: the user-input paths report the change themselves, so a time set by the program
// is not taken for an edit.
void QKvlTimeEdit::setTime(const QTime &t)
{
    // isHidden, not isVisible: a window not shown yet still takes any hour
    // once the hours are enabled.
    if (m_fields[0]->isHidden() && t.hour() >= 1)
        return;
    m_time = t;
    refreshDisplays();
}

void QKvlTimeEdit::setHoursVisible(bool visible)
{
    m_fields[0]->setVisible(visible);
    m_hourLabel->setVisible(visible);
}

// Locking makes eventFilter() pass field events on unhandled, so drag, wheel stepping and opening
// for typing stop here. It is separate from the fields' own read-only flag. The dynamic property
// lets a style sheet tell the locked state.
void QKvlTimeEdit::setReadOnly(bool locked)
{
    m_locked = locked;
    setProperty("readOnly", locked);
}

bool QKvlTimeEdit::hasFieldFocus() const
{
    for (QLineEdit *field : m_fields)
        if (field->hasFocus())
            return true;
    return false;
}

int QKvlTimeEdit::fieldIndex(QObject *object) const
{
    for (int i = 0; i < 4; ++i)
        if (m_fields[i] == object)
            return i;
    return -1;
}

void QKvlTimeEdit::refreshDisplays()
{
    const int parts[4] = {m_time.hour(), m_time.minute(), m_time.second(), m_time.msec() / 10};
    for (int i = 0; i < 4; ++i)
        if (m_fields[i]->isReadOnly())
            m_fields[i]->setText(QStringLiteral("%1").arg(parts[i], 2, 10, QLatin1Char('0')));
}

void QKvlTimeEdit::enterTyping(QLineEdit *field)
{
    field->setReadOnly(false);
    field->setFocus();
    field->selectAll();
}

// Moves the time by n units of the field, carrying into the larger parts: 1 s after 0:59 is 1:00.
// Hundredths move by 40 ms, so they run 00, 04, 08. With hours hidden, a step from 59:59 to one
// hour is refused by setTime(); with hours shown, QTime wraps past midnight.
void QKvlTimeEdit::stepBy(int index, int n)
{
    if (index == 3) {
        const int step = n * 40;
        if (step < -m_time.msecsSinceStartOfDay())
            return;
        setTime(m_time.addMSecs(step));
        return;
    }
    static const int unit[3] = {3600, 60, 1};
    const int step = n * unit[index];
    // A step below zero is dropped whole rather than cut: at 30 s, one minute down is -60 < -30
    // and changes nothing.
    if (step < -(m_time.msecsSinceStartOfDay() / 1000))
        return;
    setTime(m_time.addSecs(step));
}

void QKvlTimeEdit::dragStep(QLineEdit *field, int index, const QPoint &globalPos, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(field);
    const int dy = globalPos.y() - m_pressPos.y();
    // The pointer goes back to the press point after every move, so dy is the distance since the
    // last move and a drag cannot run into the screen edge. The move event caused by this jump has
    // dy 0 and ends at the next test.
    timeEditMoveCursor(m_pressPos);
    if (dy == 0)
        return;
    const float sensitivity = (modifiers & Qt::ShiftModifier) ? m_fineDragSensitivity : m_dragSensitivity;
    // Moving up raises the value, as y grows downwards. Fractions gather until they round to a
    // step: at a sensitivity of 0.1, 4 pixels up give 0.4 and no step, 2 more give 0.6 and one
    // step.
    m_accumulator -= float(dy) * sensitivity;
    const int n = int(std::round(m_accumulator));
    if (n == 0)
        return;
    stepBy(index, n);
    m_accumulator = 0.0f;
    // stepBy() reports nothing; this flag makes the button release report the drag.
    m_edited = true;
}

QTime QKvlTimeEdit::withPart(int index, int value) const
{
    const int h = m_time.hour(), m = m_time.minute(), s = m_time.second(), ms = m_time.msec();
    switch (index) {
    case 0:
        return QTime(value, m, s, ms);
    case 1:
        return QTime(h, value, s, ms);
    case 2:
        return QTime(h, m, value, ms);
    default:
        // Hundredths become milliseconds cut to the 40 ms grid that stepBy() uses: 50 gives 500,
        // then 12 * 40 = 480, shown as 48.
        return QTime(h, m, s, (value * 10 / 40) * 40);
    }
}

// Text that is empty or out of range leaves m_time alone, but the signal is still emitted and the
// field shows the stored value again.
void QKvlTimeEdit::commitField(QLineEdit *field, int index)
{
    bool ok = false;
    const int v = field->text().toInt(&ok);
    if (ok && v >= 0 && v <= kTimeEditMaxima[index])
        setTime(withPart(index, v));
    emit userTimeChanged(m_time);
    m_edited = false;
    // Must come before refreshDisplays(), which skips fields that are not read-only.
    field->setReadOnly(true);
    refreshDisplays();
}

// Returns false when there is no field to go to, such as back from the minutes while the hours are
// hidden; the key then takes its normal course and can leave the widget.
bool QKvlTimeEdit::moveBetweenFields(int index, bool forward)
{
    int target = -1;
    if (forward) {
        if (index < 3)
            target = index + 1;
    } else {
        if (index == 1 && !m_fields[0]->isHidden())
            target = 0;
        else if (index >= 2)
            target = index - 1;
    }
    if (target < 0)
        return false;
    QLineEdit *next = m_fields[target];
    // Moving the focus first commits a pending edit of the old field through FocusAboutToChange.
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    next->setReadOnly(false);
    next->selectAll();
    return true;
}

bool QKvlTimeEdit::eventFilter(QObject *watched, QEvent *event)
{
    const int index = fieldIndex(watched);
    if (index < 0 || m_locked)
        return false;
    QLineEdit *f = m_fields[index];

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (isEnabled() && me->button() == Qt::LeftButton && f->isReadOnly()) {
            m_pressPos = me->globalPos();
            m_accumulator = 0.0f;
            m_pressed = true;
            f->setCursor(Qt::BlankCursor);
        }
        // Swallowed even while typing, so a press does not reach the line edit and move its text
        // cursor.
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_pressed = false;
        if (f->isReadOnly())
            f->setCursor(Qt::SizeVerCursor);
        // The steps of a drag are reported together here, not one by one.
        if (m_edited) {
            m_edited = false;
            emit userTimeChanged(m_time);
        }
        return true;
    case QEvent::MouseButtonDblClick:
        if (!isEnabled())
            return false;
        enterTyping(f);
        f->setCursor(Qt::IBeamCursor);
        return true;
    case QEvent::MouseMove: {
        if (!isEnabled())
            return false;
        auto *me = static_cast<QMouseEvent *>(event);
        if (m_pressed && f->isReadOnly()) {
            dragStep(f, index, me->globalPos(), me->modifiers());
            return true;
        }
        if (f->isReadOnly()) {
            f->setCursor(Qt::SizeVerCursor);
            return false;
        }
        f->setCursor(Qt::IBeamCursor);
        return true;
    }
    case QEvent::KeyPress: {
        if (f->isReadOnly())
            return false;
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() >= Qt::Key_0 && ke->key() <= Qt::Key_9) {
            // The first digit replaces the whole value and later ones add to it: over 12, typing 3
            // and 4 gives 3, then 34.
            if (!m_edited)
                f->selectAll();
            m_edited = true;
            return false;
        }
        if (ke->key() == Qt::Key_Tab) {
            if (index == 3) {
                // Committing resets m_edited, so the focus change that follows does not report
                // again. Returning false lets Tab go on to the next widget.
                if (m_edited)
                    commitField(f, index);
                return false;
            }
            return moveBetweenFields(index, true);
        }
        if (ke->key() == Qt::Key_Backtab)
            return moveBetweenFields(index, false);
        return false;
    }
    case QEvent::FocusIn: {
        auto *fe = static_cast<QFocusEvent *>(event);
        // Only focus by Tab opens the field; after a click it stays read-only and can be dragged.
        if (fe->reason() == Qt::TabFocusReason || fe->reason() == Qt::BacktabFocusReason)
            f->setReadOnly(false);
        return false;
    }
    case QEvent::FocusOut:
        f->setReadOnly(true);
        // Setting the cursor also drops the selection.
        f->setCursorPosition(2);
        m_pressed = false;
        return false;
    // Comes before FocusOut, while the typed text still stands. It also catches an emptied field,
    // for which the validator keeps QLineEdit from emitting editingFinished().
    case QEvent::FocusAboutToChange:
        if (m_edited)
            commitField(f, index);
        return false;
    case QEvent::Wheel: {
        // Without focus the wheel is left alone, so scrolling a page across the field does not
        // change the time.
        if (!f->hasFocus())
            return false;
        auto *we = static_cast<QWheelEvent *>(event);
        const int sign = we->angleDelta().y() > 0 ? 1 : -1;
        if (f->isReadOnly()) {
            stepBy(index, sign);
            emit userTimeChanged(m_time);
            m_edited = true;
            return false;
        }
        // A field being typed in steps from what it shows, and shows the
        // new value; the change is reported once, when the field is left,
        // so that the whole edit is one change.
        bool ok = false;
        const int shown = f->text().toInt(&ok);
        if (ok && shown >= 0 && shown <= kTimeEditMaxima[index])
            setTime(withPart(index, shown));
        stepBy(index, sign);
        const int parts[4] = {m_time.hour(), m_time.minute(), m_time.second(), m_time.msec() / 10};
        // Written by hand because refreshDisplays() skips a field open for typing.
        f->setText(QStringLiteral("%1").arg(parts[index], 2, 10, QLatin1Char('0')));
        f->selectAll();
        m_edited = true;
        return false;
    }
    default:
        return false;
    }
}

void QKvlTimeEdit::wheelEvent(QWheelEvent *event)
{
    QWidget *focused = QApplication::focusWidget();
    // Accepting keeps a surrounding scroll area from moving while one of the fields has the focus;
    // otherwise the parent gets the wheel.
    if (focused && isAncestorOf(focused))
        event->accept();
    else
        event->ignore();
}

void QKvlTimeEdit::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void QKvlTimeEdit::onEditingFinished()
{
    auto *f = qobject_cast<QLineEdit *>(sender());
    if (f)
        f->clearFocus();
    if (!m_edited)
        return;
    const int index = fieldIndex(f);
    if (index < 0) {
        m_edited = false;
        emit userTimeChanged(m_time);
        if (f)
            f->setReadOnly(true);
        return;
    }
    const int v = f->text().toInt();
    if (index == 0)
        setTime(withPart(0, v));
    else if (v >= 0 && v <= kTimeEditMaxima[index])
        setTime(withPart(index, v));
    m_edited = false;
    emit userTimeChanged(m_time);
    f->setReadOnly(true);
}
