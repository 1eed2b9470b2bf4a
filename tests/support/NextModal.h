#pragma once

#include <QDialog>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace testsupport {

template <class T>
struct NextModalOf
{
    using type = T;
};

// Answers the next modal dialog a step opens: the active modal widget is
// looked at on the next turn of the event loop, then every 10 ms, and the
// first visible one of the wanted class (QDialog unless named) that is
// ready (when a ready test is given) gets the answer, once; the watch stops
// before the answer runs, so an answer may open a dialog of its own.
//
// As an object (NextModal, or watch<Dialog>()), the watch lasts while the
// object lives, for a step that may open none: nothing is left running after
// the test. answer() and click() start a watch that lasts until it has
// answered or the test function (and data row) that started it has ended,
// so a dialog that never came is not answered in a later test.
class NextModal
{
public:
    explicit NextModal(std::function<void(QDialog *)> answer);
    // A watch for the next modal dialog of the class.
    template <class Dialog>
    static NextModal watch(std::function<void(typename NextModalOf<Dialog>::type *)> answer,
                           std::function<bool(typename NextModalOf<Dialog>::type *)> ready = {})
    {
        return NextModal(wants<Dialog>(std::move(ready)), answerAs<Dialog>(std::move(answer)));
    }
    ~NextModal();
    NextModal(const NextModal &) = delete;
    NextModal &operator=(const NextModal &) = delete;

    // Whether the answer has run.
    bool fired() const { return m_fired; }

    // Answers the next modal dialog of the class.
    template <class Dialog = QDialog>
    static void answer(std::function<void(typename NextModalOf<Dialog>::type *)> answer,
                       std::function<bool(typename NextModalOf<Dialog>::type *)> ready = {})
    {
        start(wants<Dialog>(std::move(ready)), answerAs<Dialog>(std::move(answer)));
    }

    // Clicks the button of the next modal widget whose text, without its
    // '&' and regardless of case, is buttonText's (check sees the widget
    // first); one without such a button is rejected when it is a dialog.
    static void click(const QString &buttonText, std::function<void(QWidget *)> check = {});

private:
    using Wants = std::function<bool(QWidget *)>;
    using Answer = std::function<void(QWidget *)>;

    NextModal(Wants wants, Answer answer);
    static void start(Wants wants, Answer answer);
    // Looks on the next turn of the event loop first, then every 10 ms.
    static void poll(QTimer &timer);
    // The shown modal widget the watch wants, or null.
    static QWidget *wanted(const Wants &wants);

    template <class Dialog>
    static Wants wants(std::function<bool(Dialog *)> ready = {})
    {
        return [ready](QWidget *widget) {
            auto *dialog = qobject_cast<Dialog *>(widget);
            return dialog && (!ready || ready(dialog));
        };
    }
    template <class Dialog>
    static Answer answerAs(std::function<void(Dialog *)> answer)
    {
        return [answer](QWidget *widget) {
            if (answer)
                answer(qobject_cast<Dialog *>(widget));
        };
    }

    QTimer m_timer;
    bool m_fired = false;
};

} // namespace testsupport
