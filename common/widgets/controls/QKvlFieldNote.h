#pragma once

#include <QLabel>

class QKvlIntEdit;

// The line under a field that says why the field did not take what was
// typed as it stood and what it uses instead (QKvlIntEdit::entryCorrected);
// hidden while there is nothing to say. A dialog asks it on OK whether a
// correction is still unseen: the first OK after one is refused, so that
// no corrected number is taken before the user could read why.
class QKvlFieldNote : public QLabel
{
    Q_OBJECT

public:
    explicit QKvlFieldNote(QWidget *parent = nullptr);

    // Shows the field's corrections; hides once the field's next entry is
    // taken as typed or its value is dragged or stepped.
    void follow(QKvlIntEdit *field);
    // Shows the reason, unseen until takeUnseen.
    void tell(const QString &reason);
    void clearNote();
    // True once after a correction told since the last call: the caller
    // refuses the OK that asked.
    bool takeUnseen();

private:
    bool m_unseen = false;
};
