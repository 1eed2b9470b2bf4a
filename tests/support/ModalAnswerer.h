#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace testsupport {

// Answers every modal dialog while it lives, for a road that opens many:
// Yes or No to questions (by default and by their words), Ok to messages,
// Close to a finished memory test; a dialog without these buttons is
// rejected. Notes each dialog's texts and class; picks the entry of a
// pop-up menu when one is asked for.
class ModalAnswerer
{
public:
    enum Answer { No, Yes };

    explicit ModalAnswerer(Answer toQuestions = No);
    ModalAnswerer(const ModalAnswerer &) = delete;
    ModalAnswerer &operator=(const ModalAnswerer &) = delete;

    // The label texts of each dialog answered (joined by '|'), the text of
    // each finished memory test, and the faults of a menu pick.
    QStringList texts;
    // The class names of the dialogs answered.
    QStringList dialogs;
    // Questions holding one of these words are answered Yes.
    QStringList yesTo;
    // The entry to pick in the next pop-up menu; emptied once picked.
    QString menuEntry;
    // Entries to pick one after the other, each in the pop-up menu open
    // then: an entry that opens a submenu is pointed at (as a user does),
    // and the next entry is picked in that submenu. Emptied as they go.
    QStringList menuPath;
    // Called while a memory test shows its progress (the test runs on).
    std::function<void()> duringTest;
    // Dialogs the answerer leaves to the test.
    std::function<bool(QDialog *)> leave;

    // How many of the texts hold the words.
    int count(const QString &words) const;

private:
    void answer();
    bool pickInMenu();

    Answer m_toQuestions;
    QTimer m_timer;
};

} // namespace testsupport
