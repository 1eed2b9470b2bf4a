#pragma once

#include "QKvlStyle.h"
#include "QtKvlWord.h"

#include <QLineEdit>
#include <QString>
#include <QStyle>
#include <QStyleOptionFrame>

// Small helpers shared by the rule editor's widgets.
namespace TriggerEditor {

// A length through the style's scale factor.
inline int scaled(float value)
{
    return int(QKvlStyle::scaledValue(value));
}

// A fixed text through the translation call.
inline QString word(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text));
}

// The width a line edit needs to show the text whole under its style: the
// text, the two pixels the edit keeps on each side, its text margins and
// its frame.
inline int fieldWidthFor(const QLineEdit *edit, const QString &text)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QMargins margins = edit->textMargins();
    const QSize room(edit->fontMetrics().horizontalAdvance(text) + 2 * 2 + margins.left() + margins.right(),
                     edit->fontMetrics().height());
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, room, edit).width();
}

} // namespace TriggerEditor
