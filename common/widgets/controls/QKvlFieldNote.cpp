/*
 * Shows or hides one line of text in answer to a field's signals and keeps a flag that a told
 * reason sets and takeUnseen or clearNote drops.
 */
#include "QKvlFieldNote.h"

#include "QKvlIntEdit.h"

QKvlFieldNote::QKvlFieldNote(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("FieldNote"));
    setWordWrap(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    hide();
}

// Each call adds connections and removes none, so following a second field keeps the first.
void QKvlFieldNote::follow(QKvlIntEdit *field)
{
    if (!field)
        return;
    connect(field, &QKvlIntEdit::entryCorrected, this, &QKvlFieldNote::tell);
    connect(field, &QKvlIntEdit::entryTaken, this, &QKvlFieldNote::clearNote);
    connect(field, &QKvlIntEdit::valueChanging, this, [this] {
        // A value dragged or stepped since: the note spoke of the one before.
        if (!isHidden())
            clearNote();
    });
}

// An empty reason hides the label and leaves nothing unseen.
void QKvlFieldNote::tell(const QString &reason)
{
    setText(reason);
    setVisible(!reason.isEmpty());
    m_unseen = !reason.isEmpty();
}

void QKvlFieldNote::clearNote()
{
    clear();
    hide();
    m_unseen = false;
}

bool QKvlFieldNote::takeUnseen()
{
    const bool unseen = m_unseen;
    m_unseen = false;
    return unseen;
}
