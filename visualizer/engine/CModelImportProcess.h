#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <atomic>
#include <functional>

// Runs a piece of import work in a child process, so that a hostile file
// can neither crash the program nor take more than a bound of memory or
// time: the child's address space may grow by at most the memory bound past
// what it inherits, it is killed once it runs longer than the time bound,
// and its reply (the bytes the work returns) is read through a pipe up to a
// reply bound. Where the platform cannot start such a child (not Linux),
// the work runs in the calling thread.
class CModelImportProcess
{
public:
    enum Outcome {
        Finished,      // the reply is complete
        OutOfTime,     // killed at the time bound
        Failed,        // the child died (a fault, or memory it could not have)
        ReplyTooLarge, // killed when its reply passed the reply bound
        Cancelled,     // killed once the cancel flag was set
    };

    // The cancel flag (may be null) is watched while the child runs.
    static Outcome run(const std::function<QByteArray()> &work, QByteArray &reply, qint64 memoryBound,
                       int timeBoundMs, qint64 replyBound, const std::atomic<bool> *cancel = nullptr);
};
