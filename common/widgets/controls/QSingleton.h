#pragma once

#include <QSharedPointer>

// Holder of a class's one process-wide instance: created (without parent) by
// the first call to instance() and kept until the program ends.
template <class T>
class QSingleton
{
public:
    virtual ~QSingleton() = default;

    static T *instance()
    {
        static const QSharedPointer<T> s_object(new T);
        return s_object.data();
    }
};
